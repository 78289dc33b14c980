#!/usr/bin/env python3
"""Lists the windows' functions longer than a limit, longest first.

The windows' sources are those of src/ that the core library (vellomy_core in
src/CMakeLists.txt) does not list. ctags gives each function's first and last
line; a function that creates objects ("new Q…" or "new T…", most often
widgets) is marked, since builders are what should be split by group once
they grow past the limit.

    long_functions.py [limit=80] [src folder=src]
"""
import re
import subprocess
import sys
from pathlib import Path


def core_sources(src):
    text = (src / "CMakeLists.txt").read_text()
    block = re.search(r"add_library\(vellomy_core STATIC(.*?)\)", text, re.S)
    if not block:
        sys.exit("vellomy_core's source list not found in " + str(src / "CMakeLists.txt"))
    return {src / s for s in block.group(1).split() if s.endswith(".cpp")}


def functions(files):
    """(first line, last line, file, name) of every function defined in files."""
    out = subprocess.run(
        ["ctags", "-x", "--language-force=c++", "--kinds-C++=f", "--fields=+ne",
         "--_xformat=%{line}\t%{end}\t%{input}\t%{scope}::%{name}"] + [str(f) for f in files],
        capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        first, last, file, name = line.split("\t")
        if first.isdigit() and last.isdigit():
            yield int(first), int(last), Path(file), name.lstrip(":")


def main():
    limit = int(sys.argv[1]) if len(sys.argv) > 1 else 80
    src = Path(sys.argv[2] if len(sys.argv) > 2 else "src")
    windows = sorted(set(src.rglob("*.cpp")) - core_sources(src))
    builds = re.compile(r"\bnew\s+[QT][A-Za-z]+\b")
    long = []
    for first, last, file, name in functions(windows):
        length = last - first + 1
        if length > limit:
            body = file.read_text(errors="replace").splitlines()[first - 1:last]
            long.append((length, f"{file}:{first}", name, any(builds.search(l) for l in body)))
    for length, where, name, builder in sorted(long, reverse=True):
        print(f"{length:5d}  {where}  {name}{'  (creates objects)' if builder else ''}")


if __name__ == "__main__":
    main()
