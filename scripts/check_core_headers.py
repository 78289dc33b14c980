#!/usr/bin/env python3
"""No header of the core declares a function the core does not define.

The core's headers are those its sources include (followed through src/);
their function declarations are listed by ctags and each must be defined by
the core library itself (nm), or in one of its sources or headers (ctags: an
inline function leaves no symbol). A declaration whose body
lives in the window library would let a core user link fine until the day it
calls it.

    check_core_headers.py <src folder> <src/CMakeLists.txt> <libvellomy_core.a>

Prints every declaration without a definition and exits 1 if there is one.
"""
import re
import subprocess
import sys
from pathlib import Path


def core_sources(cmake_lists):
    text = Path(cmake_lists).read_text()
    block = re.search(r"add_library\(vellomy_core STATIC(.*?)\)", text, re.S)
    if not block:
        sys.exit("vellomy_core's source list not found in " + cmake_lists)
    return [s for s in block.group(1).split() if s.endswith(".cpp")]


def include_closure(src, sources):
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    seen, todo = set(), [src / s for s in sources]
    headers = set()
    while todo:
        path = todo.pop()
        if path in seen or not path.exists():
            continue
        seen.add(path)
        if path.suffix == ".h":
            headers.add(path)
        for name in include.findall(path.read_text(errors="replace")):
            target = src / name
            if target.exists():
                todo.append(target)
    return sorted(headers)


def tags(headers):
    """(qualified name, kind, file, line text) of every function in headers."""
    out = subprocess.run(
        ["ctags", "-o", "-", "--language-force=c++", "--c++-kinds=pf", "--fields=+Ksn", "--extras=-q"]
        + [str(h) for h in headers],
        capture_output=True, text=True, check=True).stdout
    result = []
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) < 4:
            continue
        name, file, pattern = parts[0], parts[1], parts[2]
        fields = dict(f.split(":", 1) for f in parts[3:] if ":" in f)
        kind = parts[3] if ":" not in parts[3] else fields.get("kind", "")
        scope = ""
        for key in ("class", "struct", "namespace", "union"):
            if key in fields:
                scope = fields[key]
        qualified = (scope + "::" if scope else "") + name
        result.append((qualified.replace(" ", ""), kind, file, pattern, fields.get("line", "?")))
    return result


def defined_names(library):
    out = subprocess.run(["nm", "-C", "--defined-only", library], capture_output=True, text=True,
                         check=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3 or parts[1] not in "TtWwVvi":
            continue
        symbol = parts[2]
        # The name up to its parameter list; template arguments may hold "(".
        depth, end = 0, len(symbol)
        for i, c in enumerate(symbol):
            if c == "<":
                depth += 1
            elif c == ">":
                depth -= 1
            elif c == "(" and depth == 0 and not symbol.startswith("operator()", i - 8):
                end = i
                break
        name = symbol[:end]
        # A function template's instance starts with its return type.
        if " " in name and not name.split("::")[-1].startswith("operator"):
            name = name.rsplit(" ", 1)[-1]
        names.add(re.sub(r"<[^<>]*>$", "", name).replace(" ", ""))
    return names


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    src, cmake_lists, library = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    sources = core_sources(cmake_lists)
    headers = include_closure(src, sources)
    all_tags = tags(headers)
    inline = {q for q, kind, *_ in all_tags + tags([src / s for s in sources]) if kind in ("f", "function")}
    defined = defined_names(library)
    missing = []
    for qualified, kind, file, pattern, line in all_tags:
        if kind not in ("p", "prototype"):
            continue
        # Defaulted, deleted and pure virtual members have no body to look for.
        if re.search(r"=\s*(default|delete|0)\s*;", pattern):
            continue
        if qualified in inline or qualified in defined:
            continue
        missing.append(f"{Path(file).relative_to(src)}:{line}: {qualified}")
    for m in missing:
        print(m)
    print(f"{len(headers)} core headers, {len(missing)} declared functions the core does not define")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
