#!/usr/bin/env python3
"""Runs coroutine_shape_check.py on a small tree of coroutine shapes (fixtures/coroutine_shapes):
every line marked "expect-finding" must be flagged, nothing else."""
import pathlib
import re
import subprocess
import sys

MARK = "expect-finding"


def main():
    here = pathlib.Path(__file__).parent
    fixture = here / "fixtures" / "coroutine_shapes"
    expected = set()
    for path in fixture.rglob("*.cpp"):
        for number, line in enumerate(path.read_text().splitlines(), start=1):
            if MARK in line:
                expected.add((path.relative_to(fixture).as_posix(), number))
    run = subprocess.run([sys.executable, str(here / "coroutine_shape_check.py"), str(fixture)],
                         capture_output=True, text=True)
    flagged = {(m.group(1), int(m.group(2))) for m in re.finditer(r"^(\S+?):(\d+): ", run.stdout, re.M)}
    failures = [f"not flagged: {p}:{n}" for p, n in sorted(expected - flagged)]
    failures += [f"flagged wrongly: {p}:{n}" for p, n in sorted(flagged - expected)]
    for failure in failures:
        print(failure)
    print(f"coroutine shape check on its fixture: {len(expected)} expected, {len(flagged)} flagged, {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
