"""The include check: upward includes and platform headers above engine/ are reported; the tree has none."""

import importlib.machinery
import importlib.util
import os
import shutil
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_loader = importlib.machinery.SourceFileLoader("check_includes", os.path.join(ROOT, "scripts", "check-includes"))
_spec = importlib.util.spec_from_loader("check_includes", _loader)
check = importlib.util.module_from_spec(_spec)
_loader.exec_module(check)


def tree(test, files):
    root = tempfile.mkdtemp()
    test.addCleanup(shutil.rmtree, root)
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write(text)
    return root


class CheckIncludesTest(unittest.TestCase):
    def test_downward_and_own_layer_includes_pass(self):
        root = tree(self, {
            "game/a.cpp": '#include "game/b.h"\n#include "sdk/c.h"\n#include "engine/d.h"\n#include <vector>\n',
            "scenes/e.cpp": '#include "game/a.h"\n',
            "app/f.cpp": '#include "scenes/e.h"\n',
            "engine/g.cpp": "#include <SDL.h>\n#include <btBulletDynamicsCommon.h>\n#include <sqlite3.h>\n",
        })
        self.assertEqual(check.problems(root), [])

    def test_upward_includes_and_platform_headers_above_the_engine_are_named(self):
        root = tree(self, {
            "engine/a.cpp": '#include "game/b.h"\n',
            "sdk/c.cpp": '#include "engine/x.h"\n#include <SDL2/SDL.h>\n',
            "game/d.h": '#pragma once\n#include "scenes/e.h"\n',
            "scenes/f.cpp": "#  include <GL/gl.h>\n#include <sqlite3.h>\n",
        })
        self.assertEqual(sorted(check.problems(root)), sorted([
            "engine/a.cpp:1: engine/ includes game/b.h from game/, above it",
            "sdk/c.cpp:2: sdk/ includes the platform header SDL2/SDL.h",
            "game/d.h:2: game/ includes scenes/e.h from scenes/, above it",
            "scenes/f.cpp:1: scenes/ includes the platform header GL/gl.h",
            "scenes/f.cpp:2: scenes/ includes the platform header sqlite3.h",
        ]))

    def test_the_game_keeps_its_layers(self):
        self.assertEqual(check.problems(ROOT), [])


if __name__ == "__main__":
    unittest.main()
