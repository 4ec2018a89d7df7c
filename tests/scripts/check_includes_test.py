"""The include check: upward includes, platform headers above engine/ and loops between the folders of a
layer are reported; the tree has none."""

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

    def test_a_loop_between_folders_of_a_layer_is_named_with_an_include_for_each_edge(self):
        root = tree(self, {
            "engine/scene/scene.cpp": '#include "engine/physics/world.h"\n#include "engine/core/math.h"\n',
            "engine/physics/world.h": '#pragma once\n#include "engine/loop/engine.h"\n',
            "engine/loop/engine.cpp": '#include "engine/core/log.h"\n\n#include "engine/scene/scene.h"\n',
            "engine/core/math.cpp": '#include "engine/core/log.h"\n',
            "game/track/a.cpp": '#include "game/common/layers.h"\n',
            "game/process_state.cpp": '#include "game/track/a.h"\n',
            "game/common/layers.cpp": '#include "game/process_state.h"\n',
        })
        self.assertEqual(check.problems(root), [
            "engine/ folders loop, physics, scene include each other in a loop: engine/loop/engine.cpp:3 (loop -> scene); "
            "engine/physics/world.h:2 (physics -> loop); engine/scene/scene.cpp:1 (scene -> physics)",
            "game/ folders ., common, track include each other in a loop: game/process_state.cpp:1 (. -> track); "
            "game/common/layers.cpp:1 (common -> .); game/track/a.cpp:1 (track -> common)",
        ])

    def test_a_loop_debt_lets_its_edge_through_until_the_edge_is_gone(self):
        root = tree(self, {
            "game/track/a.cpp": '#include "game/vehicle/b.h"\n',
            "game/vehicle/b.cpp": '#include "game/track/a.h"\n',
            "game/ai/c.cpp": '#include "game/vehicle/b.h"\n',
        })
        self.assertEqual(check.problems(root, loop_debts={("game", "vehicle", "track")}), [])
        self.assertEqual(check.problems(root, loop_debts={("game", "vehicle", "track"), ("game", "ai", "track")}), [
            "game/ai/ no longer includes game/track/: remove its loop debt",
        ])

    def test_the_game_keeps_its_layers(self):
        self.assertEqual(check.problems(ROOT, check.FOLDER_LOOP_DEBTS), [])


if __name__ == "__main__":
    unittest.main()
