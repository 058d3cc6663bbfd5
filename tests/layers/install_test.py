#!/usr/bin/env python3
"""`cmake --install` to a fresh folder gives programs that run from wherever that folder is
moved: they find the authored data beside them (share/quorbel/data), or where QB_DATA_DIR
points, and none of them holds the path of the source tree's data.

Usage: install_test.py --cmake CMAKE --build BUILD_FOLDER"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ARGS = {"cmake": "cmake", "build": os.path.join(ROOT, "build", "test")}
PROGRAMS = ["quorbel", "quorbel-sim", "quorbel-demo", "quorbel-balance"]
SCRIPT = "boot\nwait 1\ndump\n"


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        first = os.path.join(cls.scratch.name, "first")
        done = subprocess.run([ARGS["cmake"], "--install", ARGS["build"], "--prefix", first],
                              capture_output=True, text=True)
        if done.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + done.stdout + done.stderr)
        # Moved after installing, so nothing may lean on the folder it was installed to.
        cls.prefix = os.path.join(cls.scratch.name, "moved")
        shutil.move(first, cls.prefix)
        cls.env = {k: v for k, v in os.environ.items() if k != "QB_DATA_DIR"}
        cls.env.pop("DISPLAY", None)
        cls.env["ASAN_OPTIONS"] = "detect_leaks=0"

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def sim(self, env_extra=None):
        env = dict(self.env, **(env_extra or {}))
        return subprocess.run([os.path.join(self.prefix, "bin", "quorbel-sim"), "-"], input=SCRIPT,
                              capture_output=True, text=True, env=env, cwd=self.scratch.name, timeout=120)

    def test_every_program_is_installed_and_answers(self):
        for name in PROGRAMS:
            with self.subTest(name):
                done = subprocess.run([os.path.join(self.prefix, "bin", name), "--version"], capture_output=True,
                                      text=True, env=self.env, cwd=self.scratch.name, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn(name, done.stdout)

    def test_the_data_is_installed_beside_the_programs(self):
        data = os.path.join(self.prefix, "share", "quorbel", "data")
        for name in ["levels/Level1.json", "skins.json", "ui/gameplay.json"]:
            self.assertTrue(os.path.isfile(os.path.join(data, name)), name)

    def test_the_moved_driver_plays_the_first_level_from_its_own_data(self):
        done = self.sim()
        self.assertEqual(done.returncode, 0, done.stderr)
        state = json.loads(done.stdout.splitlines()[-1])
        self.assertEqual(state["game"]["level"], 1)
        self.assertEqual(state["game"]["lastLevel"], 30)

    def test_qb_data_dir_names_another_data_folder(self):
        own = os.path.join(self.scratch.name, "own-data")
        shutil.copytree(os.path.join(self.prefix, "share", "quorbel", "data"), own, dirs_exist_ok=True)
        for name in os.listdir(os.path.join(own, "levels")):
            if name not in ("Level1.json", "Level2.json"):
                os.remove(os.path.join(own, "levels", name))
        done = self.sim({"QB_DATA_DIR": own})
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(json.loads(done.stdout.splitlines()[-1])["game"]["lastLevel"], 2)

    def test_no_program_holds_the_source_trees_data_path(self):
        source_data = os.path.join(ROOT, "data").encode()
        for name in PROGRAMS:
            with self.subTest(name):
                with open(os.path.join(self.prefix, "bin", name), "rb") as f:
                    self.assertNotIn(source_data, f.read())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", default=ARGS["cmake"])
    parser.add_argument("--build", default=ARGS["build"])
    known, rest = parser.parse_known_args()
    ARGS.update(cmake=known.cmake, build=known.build)
    unittest.main(argv=[sys.argv[0], *rest])
