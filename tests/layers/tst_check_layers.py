#!/usr/bin/env python3
"""The layer check on small fixture trees: each case writes a src/ folder, a
table and a doc table into a temporary folder and runs the check there."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import check_layers  # noqa: E402

# The core library of the fixture: io/bytes.cpp and text/words.cpp.
CMAKE = 'add_library(vellomy_core STATIC\n  io/bytes.cpp\n  text/words.cpp\n)\n'

BASE_FILES = {
    'io/bytes.h': '#pragma once\n',
    'io/bytes.cpp': '#include "io/bytes.h"\n',
    'text/words.h': '#pragma once\n#include "io/bytes.h"\n',
    'text/words.cpp': '#include "text/words.h"\n#include <QString>\n',
    'panel/panel.h': '#pragma once\n',
    'panel/panel.cpp': '#include "panel/panel.h"\n#include "text/words.h"\n#include "panel/ui_panel.h"\n',
    'window/window.h': '#pragma once\n',
    'window/window.cpp': '#include "window/window.h"\n#include "panel/panel.h"\n',
}

BASE_LAYERS = [
    {'half': 'io', 'may_include': []},
    {'half': 'text', 'may_include': ['io']},
    {'half': 'panel:ui', 'may_include': ['text']},
    {'half': 'window:ui', 'may_include': ['panel:ui']},
]


def with_changes(base, changes):
    merged = dict(base)
    for key, value in changes.items():
        if value is None:
            merged.pop(key, None)
        else:
            merged[key] = value
    return merged


def doc_for(layers):
    lines = ['# Layers', '', check_layers.DOC_BEGIN, '| Half | May include |', '|---|---|']
    lines += [check_layers.doc_line(row['half'], row['may_include']) for row in layers]
    lines += [check_layers.DOC_END, '']
    return '\n'.join(lines)


# name, changed files (None removes one), table changes, doc layers (None: the
# table's own), expected error fragments (empty: the check passes).
CASES = [
    ('good includes pass, the allowed ones reached through a lower half too',
     {'window/window.cpp': '#include "window/window.h"\n#include "panel/panel.h"\n#include "io/bytes.h"\n'},
     {}, None, []),
    ('generated and outside headers are not halves',
     {}, {}, None, []),
    ('a window half including one above it fails',
     {'panel/panel.cpp': '#include "panel/panel.h"\n#include "window/window.h"\n'},
     {}, None, ['src/panel/panel.cpp includes "window/window.h": panel:ui may not include the half window:ui']),
    ('a core file including a window header fails',
     {'text/words.cpp': '#include "text/words.h"\n#include "panel/panel.h"\n'},
     {}, None, ['text may not include a windows half panel:ui']),
    ('a cycle in the table fails',
     {}, {'layers': BASE_LAYERS[:2] + [{'half': 'panel:ui', 'may_include': ['text', 'window:ui']},
                                        {'half': 'window:ui', 'may_include': ['panel:ui']}]},
     None, ['the table has a cycle: panel:ui -> window:ui -> panel:ui']),
    ('a core half allowed a windows half fails',
     {}, {'layers': [{'half': 'io', 'may_include': ['panel:ui']}] + BASE_LAYERS[1:]},
     None, ['core half io may not include the windows half panel:ui']),
    ('a listed exception lets one include through',
     {'panel/panel.cpp': '#include "panel/panel.h"\n#include "window/window.h"\n'},
     {'upward_includes_to_break': [{'file': 'panel/panel.cpp', 'include': 'window/window.h'}]}, None, []),
    ('an exception nobody needs fails',
     {}, {'upward_includes_to_break': [{'file': 'panel/panel.cpp', 'include': 'window/window.h'}]},
     None, ['src/panel/panel.cpp -> "window/window.h" (upward_includes_to_break) is no longer needed']),
    ('a windowless half allowed a window fails',
     {}, {'windowless': ['window:ui']},
     None, ['window:ui includes no window, yet may include the windows half panel:ui']),
    ('a windowless half may reach what lies below every window',
     {}, {'windowless': ['window:ui'], 'below_every_window': ['panel:ui']}, None, []),
    ('what lies below every window may include no window itself',
     {}, {'below_every_window': ['window:ui']},
     None, ['window:ui, below every window, may not include the windows half panel:ui']),
    ('a folder the table does not place fails',
     {'extra/extra.cpp': '#include "io/bytes.h"\n'},
     {}, None, ['extra:ui is not placed']),
    ('a doc table that differs from the data fails',
     {}, {}, BASE_LAYERS[:3] + [{'half': 'window:ui', 'may_include': ['text']}],
     ['does not mirror']),
]


class CheckLayersTest(unittest.TestCase):
    def run_case(self, files, table_changes, doc_layers):
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, 'src')
            for rel, text in files.items():
                path = os.path.join(src, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
            with open(os.path.join(src, 'CMakeLists.txt'), 'w', encoding='utf-8') as f:
                f.write(CMAKE)
            table = {'layers': BASE_LAYERS, 'upward_includes_to_break': []}
            table.update(table_changes)
            table_path = os.path.join(root, 'layers.json')
            with open(table_path, 'w', encoding='utf-8') as f:
                json.dump(table, f)
            doc_path = os.path.join(root, 'ARCHITECTURE.md')
            with open(doc_path, 'w', encoding='utf-8') as f:
                f.write(doc_for(doc_layers if doc_layers is not None else table['layers']))
            return check_layers.check(root, table_path, doc_path)

    def test_cases(self):
        for name, changes, table_changes, doc_layers, expected in CASES:
            with self.subTest(name):
                errors = self.run_case(with_changes(BASE_FILES, changes), table_changes, doc_layers)
                if not expected:
                    self.assertEqual(errors, [])
                for fragment in expected:
                    self.assertTrue(any(fragment in e for e in errors), f'{fragment!r} not in {errors}')

    def test_program_exit_status(self):
        # The suite sees the result by the exit status alone.
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, 'src', 'io'))
            with open(os.path.join(root, 'src', 'CMakeLists.txt'), 'w') as f:
                f.write(CMAKE)
            with open(os.path.join(root, 'src', 'io', 'bytes.cpp'), 'w') as f:
                f.write('#include "io/bytes.h"\n')
            table = os.path.join(root, 'layers.json')
            with open(table, 'w') as f:
                json.dump({'layers': [{'half': 'io', 'may_include': []}]}, f)
            self.assertEqual(check_layers.main(['--root', root, '--table', table, '--doc', '']), 0)
            with open(table, 'w') as f:
                json.dump({'layers': []}, f)
            self.assertEqual(check_layers.main(['--root', root, '--table', table, '--doc', '']), 1)


if __name__ == '__main__':
    unittest.main()
