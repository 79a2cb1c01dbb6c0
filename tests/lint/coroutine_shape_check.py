#!/usr/bin/env python3
"""Finds the two coroutine shapes that g++ 12 miscompiles.

1. A lambda that captures by copy inside a co_await expression: g++ 12 destroys the closure
   twice when the awaited call suspends (a double free once the lambda owns memory). Name the
   task first, then await it:

       auto task = platform::RunOnWorkerPool([path] { ... });
       auto result = co_await std::move(task);

2. A co_await inside the condition of if, while or switch: g++ 12 can resume a destroyed frame.
   Take the result into a variable first.

3. An awaiter built in the co_await expression itself (co_await Awaiter{...}) or a co_await
   inside a braced initialiser (x = {a, co_await t}): g++ 12 destroys the temporary twice.
   Name the awaiter, or the awaited result, first.
"""
import pathlib
import re
import sys

ROOTS = ("src", "tests", "app", "bench")
EXTENSIONS = {".cpp", ".h", ".hpp", ".cc"}


def strip_comments_and_strings(text):
    # Keeps line breaks so reported line numbers stay right.
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def statement_after(text, start):
    depth = 0
    for i in range(start, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                return text[start:i]
        elif c == ";" and depth == 0:
            return text[start:i]
    return text[start:]


def copying_captures(statement):
    for match in re.finditer(r"\[([^\[\]]*)\]\s*(\(|\{|mutable)", statement):
        before = statement[: match.start()].rstrip()
        if before and (before[-1].isalnum() or before[-1] in "_)]"):
            continue  # a subscript, not a lambda
        captures = [c.strip() for c in match.group(1).split(",") if c.strip()]
        if any(not (c.startswith("&") or c == "this") for c in captures):
            return match.group(0)
    return None


def condition_awaits(text):
    for match in re.finditer(r"\b(if|while|switch)\s*(constexpr\s*)?\(", text):
        depth, i = 1, match.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        if re.search(r"\bco_await\b", text[match.end():i]):
            yield match.start(), match.group(1)


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    findings = []
    for root in ROOTS:
        for path in sorted((top / root).rglob("*")):
            if path.suffix not in EXTENSIONS or not path.is_file():
                continue
            if "lint/fixtures" in path.relative_to(top).as_posix():
                continue  # the check's own examples of the bad shapes
            text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
            for match in re.finditer(r"\bco_await\b", text):
                lam = copying_captures(statement_after(text, match.end()))
                if lam:
                    line = text.count("\n", 0, match.start()) + 1
                    findings.append(f"{path.relative_to(top)}:{line}: lambda capturing by copy inside co_await: {lam}")
            for match in re.finditer(r"\bco_await\s+[A-Za-z_][\w:]*\s*\{|=\s*\{[^;{}]*\bco_await\b", text):
                line = text.count("\n", 0, match.start()) + 1
                findings.append(f"{path.relative_to(top)}:{line}: temporary built inside a co_await expression")
            for start, keyword in condition_awaits(text):
                line = text.count("\n", 0, start) + 1
                findings.append(f"{path.relative_to(top)}:{line}: co_await inside the condition of {keyword}")
    for f in findings:
        print(f)
    print(f"coroutine shape check: {len(findings)} finding(s)")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
