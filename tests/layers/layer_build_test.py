#!/usr/bin/env python3
"""The layer libraries (cmake/Layers.cmake) on small fixture projects, one per case: each is a
README.md with a layer picture, a few files under src/ and a CMakeLists.txt that makes the
layers, configured and built with CMake. An include or a link against the order must stop the
build, naming what went wrong.

Usage: layer_build_test.py --cmake CMAKE --cxx COMPILER"""
import argparse
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOLS = {"cmake": "cmake", "cxx": "c++"}

README = ("# A game\n\n## Layers\n\n<!-- layer order -->\n```text\n"
          "app               — the program\n  ↓\n"
          "game  tools       — two side by side\n  ↓\n"
          "platform/window   — the window\n  ↓\n"
          "platform/core     — the core\n```\n")

BASE = {
    "src/platform/core/Core.h": "#pragma once\nint core();\n",
    "src/platform/core/Core.cpp": '#include "platform/core/Core.h"\nint core() { return 1; }\n',
    "src/platform/window/Window.h": "#pragma once\nint window();\n",
    "src/platform/window/Window.cpp":
        '#include "platform/window/Window.h"\n#include "platform/core/Core.h"\nint window() { return core() + 1; }\n',
    "src/game/Game.h": "#pragma once\nint game();\n",
    "src/game/Game.cpp": '#include "game/Game.h"\n#include "platform/window/Window.h"\n'
                         '#include "platform/core/Core.h"\nint game() { return window() + core(); }\n',
    "src/tools/Tool.h": "#pragma once\nint tool();\n",
    "src/tools/Tool.cpp": '#include "tools/Tool.h"\nint tool() { return 3; }\n',
    "src/app/App.h": "#pragma once\n",
    "src/app/prog_main.cpp": '#include "game/Game.h"\n#include "tools/Tool.h"\nint main() { return game() + tool() - 6; }\n',
}


def changed(files):
    return {**BASE, **files}


# name, files, CMake lines after the layers, the step that must fail (None: all pass), words its output holds
CASES = [
    ("layers in order build, and the program runs", BASE, "", None, []),
    ("a file that includes a layer above it does not compile", changed({
        "src/platform/core/Core.cpp": '#include "platform/core/Core.h"\n#include "game/Game.h"\nint core() { return 1; }\n'}),
     "", "build", ["Core.cpp", "game/Game.h", "No such file"]),
    ("a file that includes a layer beside it does not compile", changed({
        "src/tools/Tool.cpp": '#include "tools/Tool.h"\n#include "game/Game.h"\nint tool() { return 3; }\n'}),
     "", "build", ["Tool.cpp", "game/Game.h", "No such file"]),
    ("a file reaches layers two rows down through the one under it", changed({
        "src/tools/Tool.cpp": '#include "tools/Tool.h"\n#include "platform/core/Core.h"\nint tool() { return core() + 2; }\n'}),
     "", None, []),
    ("a link to a layer above stops the configure step", BASE,
     "target_link_libraries(qb_platform_core PUBLIC qb_game)\n", "configure",
     ["qb_platform_core (platform/core) links qb_game: game is a layer above platform/core"]),
    ("a private link to a layer above stops it too", BASE,
     "target_link_libraries(qb_platform_window PRIVATE qb_app)\n", "configure",
     ["qb_platform_window (platform/window) links qb_app: app is a layer above platform/window"]),
    ("a link to a layer beside stops the configure step", BASE,
     "target_link_libraries(qb_tools PRIVATE qb_game)\n", "configure",
     ["qb_tools (tools) links qb_game: game is beside tools, on the same row"]),
    ("a picture without its marker stops the configure step", changed({"README.md": README.replace("<!-- layer order -->\n", "")}),
     "", "configure", ["README.md: no line '<!-- layer order -->'"]),
]

CMAKELISTS = """cmake_minimum_required(VERSION 3.22)
project(LayerFixture LANGUAGES CXX)
include({root}/cmake/Layers.cmake)
qb_add_layers(README ${{CMAKE_SOURCE_DIR}}/README.md SOURCES ${{CMAKE_SOURCE_DIR}}/src)
add_executable(prog src/app/prog_main.cpp)
target_link_libraries(prog PRIVATE qb_app)
{extra}"""


class LayerBuildTest(unittest.TestCase):
    def run_case(self, files, extra):
        with tempfile.TemporaryDirectory() as root:
            files = dict(files)
            files.setdefault("README.md", README)
            files["CMakeLists.txt"] = CMAKELISTS.format(root=ROOT, extra=extra)
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            build = os.path.join(root, "build")
            steps = [("configure", [TOOLS["cmake"], "-S", root, "-B", build, "-G", "Ninja",
                                    "-DCMAKE_CXX_COMPILER=" + TOOLS["cxx"]]),
                     ("build", [TOOLS["cmake"], "--build", build]),
                     ("run", [os.path.join(build, "prog")])]
            for step, command in steps:
                done = subprocess.run(command, capture_output=True, text=True, encoding="utf-8", errors="replace")
                if done.returncode != 0:
                    return step, done.stdout + done.stderr
            return None, ""

    def test_cases(self):
        for name, files, extra, failing, words in CASES:
            with self.subTest(name):
                step, out = self.run_case(files, extra)
                self.assertEqual(step, failing, out)
                for w in words:
                    self.assertIn(w, out)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cxx", default="c++")
    known, rest = parser.parse_known_args()
    TOOLS.update(cmake=known.cmake, cxx=known.cxx)
    unittest.main(argv=[sys.argv[0], *rest])
