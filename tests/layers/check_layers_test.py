#!/usr/bin/env python3
"""The layer check (scripts/check_layers.py: includes down the order, no game words in the
engine) on small fixture trees, one per case: each tree is a README.md with a layer picture and
a few files under src/."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")


def readme(*rows, marker=True):
    picture = "\n  ↓\n".join(rows)
    return ("# A game\n\n## Layers\n\n" + ("<!-- layer order -->\n" if marker else "") +
            "```text\n" + picture + "\n```\n")


TWO = readme("high               — what uses", "low                — what is used")
BESIDE = readme("high — on top", "low  other — two side by side")
PLATFORM = readme("game — the game", "platform/window — the window", "platform/core — the core")
ENGINE = readme("game — the game", "platform/render — drawing", "platform/components — components",
                "platform/nav — paths")

# name, README.md, {path under the tree: text}, extra arguments, exit status, words the output holds
CASES = [
    ("an include down the order passes", TWO,
     {"src/high/A.cpp": '#include "low/B.h"\n', "src/low/B.h": "#pragma once\n"}, [], 0, []),
    ("an include of its own folder passes", TWO,
     {"src/low/B.cpp": '#include "low/B.h"\n', "src/low/B.h": ""}, [], 0, []),
    ("an include up the order fails with file, line and both folders", TWO,
     {"src/high/A.h": "", "src/low/B.cpp": '// the low part\n\n#include "high/A.h"\n'}, [], 1,
     ["src/low/B.cpp:3: low includes high/A.h: high is a layer above low"]),
    ("an include of a folder beside it fails", BESIDE,
     {"src/low/B.cpp": '#include "other/C.h"\n', "src/other/C.h": "", "src/high/A.h": ""}, [], 1,
     ["src/low/B.cpp:1: low includes other/C.h: other is beside low, on the same row"]),
    ("each platform folder is a layer of its own", PLATFORM,
     {"src/platform/core/Engine.cpp": '#include "platform/window/Window.h"\n',
      "src/platform/window/Window.h": "", "src/game/G.cpp": '#include "platform/core/Engine.h"\n'}, [], 1,
     ["src/platform/core/Engine.cpp:1: platform/core includes platform/window/Window.h: "
      "platform/window is a layer above platform/core"]),
    ("a folder of src/ on no row fails", TWO,
     {"src/extra/E.cpp": '#include "low/B.h"\n', "src/low/B.h": ""}, [], 1,
     ["src/extra: in no layer of README.md's picture"]),
    ("an include of a platform folder on no row fails", PLATFORM,
     {"src/game/G.cpp": '#include "platform/ghost/G.h"\n', "src/platform/core/C.h": ""}, [], 1,
     ["src/game/G.cpp:1: game includes platform/ghost/G.h, which is in no layer"]),
    ("library headers and angle includes are not looked at", TWO,
     {"src/low/B.cpp": '#include "recast/Detour.h"\n#include <high/A.h>\n#include "SDL.h"\n',
      "src/high/A.h": ""}, [], 0, []),
    ("an allowed include passes", TWO,
     {"src/low/B.cpp": '#include "high/A.h"\n', "src/high/A.h": ""}, ["--allow", "src/low/B.cpp:high/A.h"], 0, []),
    ("an allowance that no longer happens is named but passes", TWO,
     {"src/low/B.cpp": "", "src/high/A.h": ""}, ["--allow", "src/low/B.cpp:high/A.h"], 0,
     ["src/low/B.cpp:high/A.h: allowed, but no longer included"]),
    ("every bad include is reported, not only the first", TWO,
     {"src/low/B.cpp": '#include "high/A.h"\n#include "high/C.h"\n', "src/high/A.h": ""}, [], 1,
     ["src/low/B.cpp:1:", "src/low/B.cpp:2:", "2 include(s) against the layer order"]),
    ("a README without the marker cannot be read", readme("high — x", "low — y", marker=False),
     {"src/low/B.h": ""}, [], 2, ["no line '<!-- layer order -->'"]),
    ("a row that names no folder cannot be read", readme("high — x", "Low Layer! — y"),
     {"src/low/B.h": ""}, [], 2, ["README.md:9: 'Low Layer! — y' is no row of folders"]),
    ("a folder on two rows cannot be read", readme("low — x", "high — y", "low — z"),
     {"src/low/B.h": ""}, [], 2, ["low is on two rows"]),
    ("a picture left open cannot be read", "<!-- layer order -->\n```text\nlow — x\n",
     {"src/low/B.h": ""}, [], 2, ["never closed"]),
    ("a game word planted in an engine file fails with file and line", ENGINE,
     {"src/platform/render/Look.cpp": "// the outline\n// red at the edges when the Hider is caught\n"}, [], 1,
     ["src/platform/render/Look.cpp:2: the engine speaks of the game: 'Hider'",
      "1 word(s) of the game in the engine"]),
    ("a game word inside a longer name fails, in code as in comments", ENGINE,
     {"src/platform/render/Figure.h": "bool wasCaged = false;\n",
      "src/platform/components/Ui.h": 'queue({"SkinSelect", 3}); int seeker_count;\n'}, [], 1,
     ["src/platform/render/Figure.h:1: the engine speaks of the game: 'wasCaged'",
      "src/platform/components/Ui.h:1: the engine speaks of the game: 'SkinSelect'",
      "src/platform/components/Ui.h:1: the engine speaks of the game: 'seeker_count'"]),
    ("the navigation folders keep their crowd and agents; their part names go anywhere", ENGINE,
     {"src/platform/nav/NavCrowd.h": "// a crowd of agents that steer round each other\n",
      "src/platform/components/NavAgent.h": "// an agent of the crowd\n",
      "src/platform/render/Look.cpp": "NavAgent* a; NavCrowd* c;\n"}, [], 0, []),
    ("a crowd outside the navigation folders is the game's", ENGINE,
     {"src/platform/render/Haze.cpp": "// the floor under the crowd\n"}, [], 1,
     ["src/platform/render/Haze.cpp:1: the engine speaks of the game: 'crowd'"]),
    ("the game's own folders speak of the game freely", ENGINE,
     {"src/game/Catch.cpp": "// the seeker cages the hider; skins for the crowd's agents\n"}, [], 0, []),
    ("longer words that only begin like one pass", ENGINE,
     {"src/platform/render/Mesh.h": "// skinned meshes, agentive, crowded, encaged\n"}, [], 0, []),
    ("bad includes and game words are counted apart", ENGINE,
     {"src/platform/nav/P.cpp": '#include "game/G.h"\n', "src/game/G.h": "",
      "src/platform/render/R.cpp": "// a skin\n"}, [], 1,
     ["1 include(s) against the layer order", "1 word(s) of the game in the engine"]),
]


class CheckLayersTest(unittest.TestCase):
    def run_case(self, readme_text, files, extra):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
                f.write(readme_text)
            os.makedirs(os.path.join(root, "src"))
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, SCRIPT, "--root", root, *extra],
                                  capture_output=True, text=True, encoding="utf-8")
            return done.returncode, done.stdout + done.stderr

    def test_cases(self):
        for name, readme_text, files, extra, status, words in CASES:
            with self.subTest(name):
                code, out = self.run_case(readme_text, files, extra)
                self.assertEqual(code, status, out)
                for w in words:
                    self.assertIn(w, out)


if __name__ == "__main__":
    unittest.main()
