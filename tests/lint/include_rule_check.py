#!/usr/bin/env python3
"""Holds the layer rule on #include lines.

The system's code is written against the interfaces in src/platform/<area>/; the Linux code behind
them lives in src/platform/linux/ (and src/platform/webext/ inside the web process). So:

- services, player, bridge and host never include a backend header (platform/linux/..., platform/webext/...);
- an interface folder src/platform/<area>/ never includes its backend either;
- only src/platform/linux/ and src/platform/webext/ include GLib, GIO, GTK, GDK, WebKit, libsoup
  or X11 headers.

The executables (app/, tests/, bench/) choose the backends, so they may include backend headers;
so may src/host/module/, the loadable module's entry, which is the app in library form.
"""
import pathlib
import re
import sys
from typing import NamedTuple

EXTENSIONS = {".cpp", ".h", ".hpp", ".cc"}
BACKENDS = ("src/platform/linux/", "src/platform/webext/")
BACKEND_HEADERS = r"platform/(linux|webext)/"
# glib.h, glib-object.h, gio/..., gtk/..., gdk/..., webkit2/..., libsoup/..., the C++ bindings
# (glibmm.h, gtkmm/...), jsc/... and X11/....
TOOLKIT_HEADERS = r"(glib|gio|gobject|gmodule|gtk|gdk|webkit|libsoup)[\w.-]*(/|\.h$)|(jsc|X11)/"


class Rule(NamedTuple):
    name: str
    applies_to: tuple  # path prefixes relative to the tree's top
    exempt: tuple  # prefixes inside applies_to the rule leaves alone
    forbidden: str  # regex on the included name


RULES = (
    Rule("services, player, bridge and host include only the platform interfaces",
         ("src/services/", "src/player/", "src/bridge/", "src/host/"), ("src/host/module/",), BACKEND_HEADERS),
    Rule("an interface of src/platform never includes its backend", ("src/platform/",), BACKENDS, BACKEND_HEADERS),
    Rule("only src/platform/linux and src/platform/webext include GLib, GIO, GTK, GDK, WebKit, libsoup or X11",
         ("src/", "app/"), BACKENDS, TOOLKIT_HEADERS),
)

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"\n]+)[>"]', re.M)


def strip_comments(text):
    # Keeps line breaks so reported line numbers stay right.
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
    return pattern.sub(lambda m: m.group(0) if m.group(0).startswith('"') else re.sub(r"[^\n]", " ", m.group(0)), text)


def findings(top):
    top = pathlib.Path(top)
    found = []
    for path in sorted(top.rglob("*")):
        if path.suffix not in EXTENSIONS or not path.is_file():
            continue
        relative = path.relative_to(top).as_posix()
        rules = [r for r in RULES if relative.startswith(r.applies_to) and not (r.exempt and relative.startswith(r.exempt))]
        if not rules:
            continue
        text = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
        for match in INCLUDE.finditer(text):
            header = match.group(1).strip()
            line = text.count("\n", 0, match.start()) + 1
            for rule in rules:
                if re.match(rule.forbidden, header):
                    found.append((relative, line, header, rule.name))
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else "."
    found = findings(top)
    for relative, line, header, rule in found:
        print(f"{relative}:{line}: includes {header}: {rule}")
    print(f"include rule check: {len(found)} finding(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
