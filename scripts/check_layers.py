#!/usr/bin/env python3
"""Checks the #include lines under src/ against the layer table.

Every folder under src/ holds one layer: core (its sources are compiled into
vellomy_core, read from src/CMakeLists.txt, with their headers and the core's
header-only files the table names) or windows (everything else). The table
(docs/layers.json, mirrored in docs/ARCHITECTURE.md) names, for each folder,
its layer and the folders it may include; what those may include is allowed
too. The check fails on:
  - a table that is not a layering: a cycle, a core folder allowed a windows
    folder, a name that is no folder of the table, a windowless folder
    (documents_ui) allowed a windows folder other than those below every
    window (shell), or one of those allowed a windows folder;
  - a folder under src/ that the table does not place, or a file whose layer
    is not its folder's (a folder that mixes core and windows files);
  - an include of a folder the table does not allow, unless the include is
    listed as a known exception (an exception nobody needs any more fails
    too, so the lists only shrink);
  - two folders that include each other, directly or round a longer cycle,
    counting the listed exceptions too;
  - a doc table that no longer mirrors the data file;
  - a file outside the wiring folder that names another folder's window
    through its accessor (the table's "window_accessors" header): features
    get what they need from the wiring, so windows stay swappable.
Usage: check_layers.py [--root DIR] [--table FILE] [--doc FILE]
"""

import argparse
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp')
CORE = 'core'
WINDOWS = 'windows'
LAYERS = (CORE, WINDOWS)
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


def folder_of(rel):
    return rel.split('/', 1)[0]


def layer_of(rel, core, core_headers):
    stem = rel.rsplit('.', 1)[0]
    if stem in core or rel in core_headers:
        return CORE
    return WINDOWS


def scan(src, core, core_headers):
    """The layer of every file, and (file, include) for every include
    between folders."""
    layers = {}
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            if '/' not in rel:
                continue
            layers[rel] = layer_of(rel, core, core_headers)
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
                    if folder_of(target) != folder_of(rel):
                        found.append((rel, target))
    return layers, found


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
    """The rows of the doc's layer table as (folder, layer, [allowed folders])."""
    with open(doc_path, encoding='utf-8') as f:
        text = f.read()
    if DOC_BEGIN not in text or DOC_END not in text:
        return None
    body = text.split(DOC_BEGIN, 1)[1].split(DOC_END, 1)[0]
    rows = []
    for line in body.splitlines():
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) < 3 or not cells[0].startswith('`'):
            continue
        allowed = re.findall(r'`([^`]+)`', cells[2])
        rows.append((cells[0].strip('`'), cells[1], allowed))
    return rows


def check_table(table, table_path):
    """The table's own errors, its graph, and the layer of each folder."""
    errors = []
    graph = {}
    layer = {}
    for row in table['layers']:
        name = row['folder']
        if name in graph:
            errors.append(f'{table_path}: {name} is placed twice')
        if row.get('layer') not in LAYERS:
            errors.append(f'{table_path}: {name} has no layer ({" or ".join(LAYERS)})')
        graph[name] = list(row.get('may_include', []))
        layer[name] = row.get('layer')
    for name, allowed in graph.items():
        for other in allowed:
            if other not in graph:
                errors.append(f'{table_path}: {name} may include {other}, which the table does not place')
            elif layer[name] == CORE and layer[other] == WINDOWS:
                errors.append(f'{table_path}: core folder {name} may not include the windows folder {other}')
    cycle = find_cycle({k: [x for x in v if x in graph] for k, v in graph.items()})
    if cycle:
        errors.append(f'{table_path}: the table has a cycle: {" -> ".join(cycle)}')
        return errors, graph, layer, None
    closure = reachable(graph)
    below = set(table.get('below_every_window', []))
    for name in sorted(below):
        for other in sorted(closure.get(name, ())):
            if layer.get(other) == WINDOWS:
                errors.append(f'{table_path}: {name}, below every window, may not include the windows folder {other}')
    for name in table.get('windowless', []):
        for other in sorted(closure.get(name, ())):
            if layer.get(other) == WINDOWS and other not in below:
                errors.append(f'{table_path}: {name} includes no window, yet may include the windows folder {other}')
    return errors, graph, layer, closure


def check(root, table_path, doc_path):
    with open(table_path, encoding='utf-8') as f:
        table = json.load(f)
    errors, graph, layer, closure = check_table(table, table_path)
    if closure is None:
        return errors

    src = os.path.join(root, 'src')
    core = core_sources(src)
    core_headers = set(table.get('core_header_only', []))
    file_layers, includes = scan(src, core, core_headers)
    for folder in sorted({folder_of(rel) for rel in file_layers} - set(graph)):
        errors.append(f'src/{folder}/ is not placed in {table_path}; add its row')
    for rel, found in sorted(file_layers.items()):
        folder = folder_of(rel)
        if folder in layer and layer[folder] in LAYERS and found != layer[folder]:
            where = 'is compiled into vellomy_core' if found == CORE else 'is not in vellomy_core'
            errors.append(f'src/{rel} {where}, yet {folder} is a {layer[folder]} folder: '
                          f'a folder holds one layer, move the file')

    exceptions = {}
    for key in EXCEPTION_LISTS:
        for item in table.get(key, []):
            exceptions[(item['file'], item['include'])] = key
    used = set()
    actual = {}
    for rel, target in includes:
        here, there = folder_of(rel), folder_of(target)
        actual.setdefault(here, set()).add(there)
        if here in graph and there in closure[here]:
            continue
        if (rel, target) in exceptions:
            used.add((rel, target))
            continue
        if here in graph:
            kind = ('a windows' if layer.get(there) == WINDOWS and layer.get(here) == CORE else 'the')
            errors.append(f'src/{rel} includes "{target}": {here} may not include {kind} folder {there}')
    for (rel, target), key in sorted(exceptions.items()):
        if (rel, target) not in used:
            errors.append(f'{table_path}: the exception src/{rel} -> "{target}" ({key}) is no longer needed; remove it')
    # Whole folders, exceptions counted: no exception may close a cycle.
    cycle = find_cycle(actual)
    if cycle:
        errors.append(f'src/: folders include each other: {" -> ".join(cycle)}')

    if table.get('window_accessors'):
        errors += check_accessors(src, table['window_accessors'], table.get('wiring', 'app'))

    if doc_path:
        rows = doc_rows(doc_path)
        expected = [(row['folder'], row.get('layer'), list(row.get('may_include', []))) for row in table['layers']]
        if rows is None:
            errors.append(f'{doc_path}: no layer table between {DOC_BEGIN} and {DOC_END}')
        elif rows != expected:
            errors.append(f'{doc_path}: the layer table does not mirror {table_path}; expected rows:\n'
                          + '\n'.join(doc_line(*row) for row in expected))
    return errors


ACCESSOR = re.compile(r'^\s*(T\w+)\s*\*\s*(\w+)\(\)\s*;', re.M)
CLASS = re.compile(r'^\s*class\s+(T\w+)\b[^;]*$', re.M)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def check_accessors(src, header, wiring):
    """Files that name another folder's window through the accessor its
    header declares; the wiring folder and the window's own folder may."""
    path = os.path.join(src, header)
    if not os.path.isfile(path):
        return [f'src/{header}: the window accessors\' header is missing']
    with open(path, encoding='utf-8') as f:
        accessors = dict((name, cls) for cls, name in ACCESSOR.findall(COMMENT.sub('', f.read())))
    home = {}
    texts = {}
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            rel = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
            if '/' not in rel:
                continue
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                text = COMMENT.sub('', f.read())
            texts[rel] = text
            if name.endswith('.h'):
                for cls in CLASS.findall(text):
                    home.setdefault(cls, folder_of(rel))
    errors = []
    calls = {name: re.compile(r'(?<![\w.>:])' + name + r'\(\)') for name in accessors}
    for rel, text in sorted(texts.items()):
        here = folder_of(rel)
        if here == wiring:
            continue
        for name, cls in sorted(accessors.items()):
            if home.get(cls) == here:
                continue
            count = len(calls[name].findall(text))
            if count:
                errors.append(f'src/{rel} names {name}() ({cls}, a window of {home.get(cls, "?")}/) '
                              f'{count} time(s): connect it in src/{wiring}/ instead')
    return errors


def doc_line(folder, layer, allowed):
    return f'| `{folder}` | {layer} | ' + (', '.join(f'`{a}`' for a in allowed) or '(nothing)') + ' |'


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
