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

# The core library of the fixture: io/bytes.cpp and text/words.cpp; panel/
# and window/ are windows folders.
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
    {'folder': 'io', 'layer': 'core', 'may_include': []},
    {'folder': 'text', 'layer': 'core', 'may_include': ['io']},
    {'folder': 'panel', 'layer': 'windows', 'may_include': ['text']},
    {'folder': 'window', 'layer': 'windows', 'may_include': ['panel']},
]
# A windows folder at the top that nobody may include.
TOOLS = {'folder': 'tools', 'layer': 'windows', 'may_include': ['text']}


def with_changes(base, changes):
    merged = dict(base)
    for key, value in changes.items():
        if value is None:
            merged.pop(key, None)
        else:
            merged[key] = value
    return merged


def doc_for(layers):
    lines = ['# Layers', '', check_layers.DOC_BEGIN, '| Folder | Layer | May include |', '|---|---|---|']
    lines += [check_layers.doc_line(row['folder'], row.get('layer'), row['may_include']) for row in layers]
    lines += [check_layers.DOC_END, '']
    return '\n'.join(lines)


PANEL_INCLUDES_WINDOW = {'panel/panel.cpp': '#include "panel/panel.h"\n#include "window/window.h"\n'}
PANEL_INCLUDES_TOOLS = {'panel/panel.cpp': '#include "panel/panel.h"\n#include "tools/tools.h"\n',
                        'tools/tools.h': '#pragma once\n'}

# The fixture's wiring folder is window/, whose header declares an accessor
# for each window.
ACCESSORS = {'window/windows.h': 'class TPanel;\nclass TWindow;\nTPanel *PanelWindow();\nTWindow *MainWindow();\n',
             'panel/panel.h': '#pragma once\nclass TPanel : public QWidget\n{\n};\n',
             'window/window.h': '#pragma once\nclass TWindow\n{\n};\n'}
WIRED = {'window_accessors': 'window/windows.h', 'wiring': 'window'}

# name, changed files (None removes one), table changes, doc layers (None: the
# table's own), expected error fragments (empty: the check passes).
CASES = [
    ('good includes pass, the allowed ones reached through a lower folder too',
     {'window/window.cpp': '#include "window/window.h"\n#include "panel/panel.h"\n#include "io/bytes.h"\n'},
     {}, None, []),
    ('generated and outside headers are not folders',
     {}, {}, None, []),
    ('a windows folder including one above it fails',
     PANEL_INCLUDES_WINDOW,
     {}, None, ['src/panel/panel.cpp includes "window/window.h": panel may not include the folder window']),
    ('a core file including a window header fails',
     {'text/words.cpp': '#include "text/words.h"\n#include "panel/panel.h"\n'},
     {}, None, ['text may not include a windows folder panel']),
    ('two folders including each other fail, however the include got through',
     PANEL_INCLUDES_WINDOW,
     {'upward_includes_to_break': [{'file': 'panel/panel.cpp', 'include': 'window/window.h'}]},
     None, ['folders include each other: panel -> window -> panel']),
    ('a cycle round four folders fails',
     {'io/bytes.cpp': '#include "io/bytes.h"\n#include "window/window.h"\n'},
     {'upward_includes_to_break': [{'file': 'io/bytes.cpp', 'include': 'window/window.h'}]},
     None, ['folders include each other: io -> window -> panel -> text -> io']),
    ('a cycle in the table fails',
     {}, {'layers': BASE_LAYERS[:2] + [{'folder': 'panel', 'layer': 'windows', 'may_include': ['text', 'window']},
                                        BASE_LAYERS[3]]},
     None, ['the table has a cycle: panel -> window -> panel']),
    ('a core folder allowed a windows folder fails',
     {}, {'layers': [{'folder': 'io', 'layer': 'core', 'may_include': ['panel']}] + BASE_LAYERS[1:]},
     None, ['core folder io may not include the windows folder panel']),
    ('a row without a layer fails',
     {}, {'layers': BASE_LAYERS[:3] + [{'folder': 'window', 'may_include': ['panel']}]},
     None, ['window has no layer']),
    ('a windows file in a core folder fails',
     {'text/words_view.cpp': '#include "text/words.h"\n'},
     {}, None, ['src/text/words_view.cpp is not in vellomy_core, yet text is a core folder']),
    ('a core file in a windows folder fails',
     {}, {'layers': BASE_LAYERS[:1] + [{'folder': 'text', 'layer': 'windows', 'may_include': ['io']}] + BASE_LAYERS[2:]},
     None, ['src/text/words.cpp is compiled into vellomy_core, yet text is a windows folder']),
    ('a header of a core folder without a source fails unless the table names it',
     {'io/flags.h': '#pragma once\n'},
     {}, None, ['src/io/flags.h is not in vellomy_core, yet io is a core folder']),
    ('a named header-only file of the core passes',
     {'io/flags.h': '#pragma once\n'},
     {'core_header_only': ['io/flags.h']}, None, []),
    ('a listed exception lets one include through',
     PANEL_INCLUDES_TOOLS,
     {'layers': BASE_LAYERS + [TOOLS],
      'upward_includes_to_break': [{'file': 'panel/panel.cpp', 'include': 'tools/tools.h'}]}, None, []),
    ('an exception nobody needs fails',
     {}, {'upward_includes_to_break': [{'file': 'panel/panel.cpp', 'include': 'window/window.h'}]},
     None, ['src/panel/panel.cpp -> "window/window.h" (upward_includes_to_break) is no longer needed']),
    ('a windowless folder allowed a window fails',
     {}, {'windowless': ['window']},
     None, ['window includes no window, yet may include the windows folder panel']),
    ('a windowless folder may reach what lies below every window',
     {}, {'windowless': ['window'], 'below_every_window': ['panel']}, None, []),
    ('what lies below every window may include no window itself',
     {}, {'below_every_window': ['window']},
     None, ['window, below every window, may not include the windows folder panel']),
    ('a folder the table does not place fails',
     {'extra/extra.cpp': '#include "io/bytes.h"\n'},
     {}, None, ['src/extra/ is not placed']),
    ('a doc table that differs from the data fails',
     {}, {}, BASE_LAYERS[:3] + [{'folder': 'window', 'layer': 'windows', 'may_include': ['text']}],
     ['does not mirror']),
    ('a doc table with another layer fails',
     {}, {}, BASE_LAYERS[:3] + [{'folder': 'window', 'layer': 'core', 'may_include': ['panel']}],
     ['does not mirror']),
    ("the wiring folder and a window's own folder may call its accessor",
     {**ACCESSORS, 'panel/panel.cpp': '#include "panel/panel.h"\nvoid f() { PanelWindow()->show(); }\n',
      'window/window.cpp': '#include "window/window.h"\nvoid g() { PanelWindow()->hide(); MainWindow(); }\n'},
     WIRED, None, []),
    ("another folder calling a window's accessor fails",
     {**ACCESSORS, 'tools/tools.cpp': '#include "text/words.h"\nvoid f() { PanelWindow()->show(); PanelWindow(); }\n'},
     {**WIRED, 'layers': BASE_LAYERS + [TOOLS]},
     None, ['src/tools/tools.cpp names PanelWindow() (TPanel, a window of panel/) 2 time(s)']),
    ('a comment or a member of the same name is no call of the accessor',
     {**ACCESSORS, 'tools/tools.cpp': '// PanelWindow() shows\n/* MainWindow() */\nvoid f() { x.PanelWindow(); y->MainWindow(); T::PanelWindow(); }\n'},
     {**WIRED, 'layers': BASE_LAYERS + [TOOLS]}, None, []),
    ('a missing accessors header fails',
     {}, WIRED, None, ['src/window/windows.h: the window accessors\' header is missing']),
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
                json.dump({'layers': [{'folder': 'io', 'layer': 'core', 'may_include': []}]}, f)
            self.assertEqual(check_layers.main(['--root', root, '--table', table, '--doc', '']), 0)
            with open(table, 'w') as f:
                json.dump({'layers': []}, f)
            self.assertEqual(check_layers.main(['--root', root, '--table', table, '--doc', '']), 1)


if __name__ == '__main__':
    unittest.main()
