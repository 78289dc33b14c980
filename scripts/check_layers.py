#!/usr/bin/env python3
"""Checks the #include lines under src/ against the layer table.

Every folder under src/ has up to two halves: its core half (the sources
compiled into vellomy_core, read from src/CMakeLists.txt, with their
headers) and its windows half (everything else). The table (docs/layers.json,
mirrored in docs/ARCHITECTURE.md) names, for each half, the halves it may
include; what those may include is allowed too. The check fails on:
  - a table that is not a layering: a cycle, a core half allowed a windows
    half, a name that is no half, a windowless half (documents:ui) allowed a
    windows half other than those below every window (shell:ui), or one of
    those allowed a windows half;
  - a half found under src/ that the table does not place;
  - an include of a half the table does not allow, unless the include is
    listed as a known exception (an exception nobody needs any more fails
    too, so the lists only shrink);
  - a doc table that no longer mirrors the data file.
Usage: check_layers.py [--root DIR] [--table FILE] [--doc FILE]
"""

import argparse
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp')
CORE = ''
WINDOWS = ':ui'
EXCEPTION_LISTS = ('upward_includes_to_break',)
DOC_BEGIN = '<!-- layer-table:begin -->'
DOC_END = '<!-- layer-table:end -->'


def core_sources(src):
    """The source paths (relative to src/, without suffix) of vellomy_core."""
    path = os.path.join(src, 'CMakeLists.txt')
    with open(path, encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'add_library\(\s*vellomy_core\b[^)]*\)', text, re.S)
    if not m:
        raise SystemExit(f'{path}: no add_library(vellomy_core ...)')
    stems = set()
    for word in m.group(0).split():
        if word.endswith('.cpp'):
            stems.add(word[:-4])
    return stems


def half_of(rel, core, core_headers):
    folder = rel.split('/', 1)[0]
    stem = rel.rsplit('.', 1)[0]
    if stem in core or rel in core_headers:
        return folder + CORE
    return folder + WINDOWS


def scan(src, core, core_headers):
    """(file, include, from half, to half) for every include between halves."""
    found = []
    halves = set()
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            if '/' not in rel:
                continue
            here = half_of(rel, core, core_headers)
            halves.add(here)
            with open(path, encoding='utf-8', errors='replace') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    # Generated headers (moc, uic) and headers outside src/
                    # are not the program's folders.
                    if not os.path.isfile(os.path.join(src, target)):
                        continue
                    there = half_of(target, core, core_headers)
                    if there != here:
                        found.append((rel, target, here, there))
    return found, halves


def find_cycle(graph):
    """One cycle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def reachable(graph):
    closure = {}
    for start in graph:
        seen = set()
        todo = list(graph[start])
        while todo:
            node = todo.pop()
            if node in seen:
                continue
            seen.add(node)
            todo.extend(graph.get(node, ()))
        closure[start] = seen
    return closure


def doc_rows(doc_path):
    """The rows of the doc's layer table as (half, [allowed halves])."""
    with open(doc_path, encoding='utf-8') as f:
        text = f.read()
    if DOC_BEGIN not in text or DOC_END not in text:
        return None
    body = text.split(DOC_BEGIN, 1)[1].split(DOC_END, 1)[0]
    rows = []
    for line in body.splitlines():
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) < 2 or not cells[0].startswith('`'):
            continue
        allowed = re.findall(r'`([^`]+)`', cells[1])
        rows.append((cells[0].strip('`'), allowed))
    return rows


def check(root, table_path, doc_path):
    errors = []
    with open(table_path, encoding='utf-8') as f:
        table = json.load(f)
    layers = table['layers']
    graph = {}
    for row in layers:
        name = row['half']
        if name in graph:
            errors.append(f'{table_path}: {name} is placed twice')
        graph[name] = list(row.get('may_include', []))
    for name, allowed in graph.items():
        for other in allowed:
            if other not in graph:
                errors.append(f'{table_path}: {name} may include {other}, which the table does not place')
            elif not name.endswith(WINDOWS) and other.endswith(WINDOWS):
                errors.append(f'{table_path}: core half {name} may not include the windows half {other}')
    cycle = find_cycle({k: [x for x in v if x in graph] for k, v in graph.items()})
    if cycle:
        errors.append(f'{table_path}: the table has a cycle: {" -> ".join(cycle)}')
        return errors
    closure = reachable(graph)
    below = set(table.get('below_every_window', []))
    for name in below:
        for other in sorted(closure.get(name, ())):
            if other.endswith(WINDOWS):
                errors.append(f'{table_path}: {name}, below every window, may not include the windows half {other}')
    for name in table.get('windowless', []):
        for other in sorted(closure.get(name, ())):
            if other.endswith(WINDOWS) and other not in below:
                errors.append(f'{table_path}: {name} includes no window, yet may include the windows half {other}')

    src = os.path.join(root, 'src')
    core = core_sources(src)
    core_headers = set(table.get('core_header_only', []))
    includes, halves = scan(src, core, core_headers)
    for half in sorted(halves - set(graph)):
        errors.append(f'src/: {half} is not placed in {table_path}; add its row')

    exceptions = {}
    for key in EXCEPTION_LISTS:
        for item in table.get(key, []):
            exceptions[(item['file'], item['include'])] = key
    used = set()
    actual = {}
    for rel, target, here, there in includes:
        actual.setdefault(here, set()).add(there)
        if here in graph and there in closure[here]:
            continue
        if (rel, target) in exceptions:
            used.add((rel, target))
            continue
        if here in graph:
            kind = 'a windows' if there.endswith(WINDOWS) and not here.endswith(WINDOWS) else 'the'
            errors.append(f'src/{rel} includes "{target}": {here} may not include {kind} half {there}')
    for (rel, target), key in sorted(exceptions.items()):
        if (rel, target) not in used:
            errors.append(f'{table_path}: the exception src/{rel} -> "{target}" ({key}) is no longer needed; remove it')

    if doc_path:
        rows = doc_rows(doc_path)
        expected = [(row['half'], list(row.get('may_include', []))) for row in layers]
        if rows is None:
            errors.append(f'{doc_path}: no layer table between {DOC_BEGIN} and {DOC_END}')
        elif rows != expected:
            errors.append(f'{doc_path}: the layer table does not mirror {table_path}; expected rows:\n'
                          + '\n'.join(doc_line(h, a) for h, a in expected))
    return errors


def doc_line(half, allowed):
    return f'| `{half}` | ' + (', '.join(f'`{a}`' for a in allowed) or '(nothing)') + ' |'


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Checks the includes under src/ against the layer table.')
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--table')
    parser.add_argument('--doc')
    args = parser.parse_args(argv)
    table = args.table or os.path.join(args.root, 'docs', 'layers.json')
    doc = args.doc if args.doc is not None else os.path.join(args.root, 'docs', 'ARCHITECTURE.md')
    errors = check(args.root, table, doc or None)
    for error in errors:
        print(error)
    if errors:
        print(f'{len(errors)} layer error(s)')
        return 1
    print('layers hold')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
