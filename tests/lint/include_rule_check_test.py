#!/usr/bin/env python3
"""Runs include_rule_check.py on a small tree of good and bad includes (fixtures/include_rule):
every line marked "expect-finding" must be flagged, nothing else, and every rule must flag
something there."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_rule_check  # noqa: E402

MARK = "expect-finding"


def main():
    fixture = pathlib.Path(__file__).parent / "fixtures" / "include_rule"
    expected = set()
    for path in fixture.rglob("*"):
        if path.is_file():
            for number, line in enumerate(path.read_text().splitlines(), start=1):
                if MARK in line:
                    expected.add((path.relative_to(fixture).as_posix(), number))
    found = include_rule_check.findings(fixture)
    flagged = {(relative, line) for relative, line, _, _ in found}
    failures = [f"not flagged: {p}:{n}" for p, n in sorted(expected - flagged)]
    failures += [f"flagged wrongly: {p}:{n}" for p, n in sorted(flagged - expected)]
    rules_seen = {rule for _, _, _, rule in found}
    failures += [f"no fixture line shows the rule: {r.name}" for r in include_rule_check.RULES if r.name not in rules_seen]
    for failure in failures:
        print(failure)
    print(f"include rule check on its fixture: {len(expected)} expected, {len(flagged)} flagged, {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
