#!/usr/bin/env python3
"""quintaloo_datagen's command line over several manifests: written, checked, refused.

usage: datagen_command_line_test.py PATH/TO/quintaloo_datagen
"""

import os
import subprocess
import sys
import tempfile
import unittest

DATAGEN = None


class DatagenCommandLineTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.first = self.path("manifest.tsv")
        self.second = self.path("manifest-level.tsv")
        self.data = self.path("data")
        self.write(self.first, "front.png\tpicture\t8x8\n")
        self.write(self.second, "# a level\nv18_bg-ipad.png\tpicture\t8x8\nclick.mp3\tsound\n")

    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def write(self, path, text):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def datagen(self, *args):
        p = subprocess.run([DATAGEN, *args], capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr

    def test_the_set_of_every_manifest_is_written_and_checked(self):
        code, out = self.datagen(self.first, self.second, self.data)
        self.assertEqual(code, 0, out)
        self.assertIn("3 files of 2 manifest(s) written", out)
        code, out = self.datagen("--check", self.first, self.second, self.data)
        self.assertEqual(code, 0, out)
        self.assertIn("holds all 3 files of 2 manifest(s)", out)

        os.remove(os.path.join(self.data, "v18_bg-ipad.png"))
        code, out = self.datagen("--check", self.first, self.second, self.data)
        self.assertEqual(code, 1)
        self.assertIn("datagen: v18_bg-ipad.png: missing", out)
        self.assertIn("lacks or holds wrongly 1 of the 3 files of 2 manifest(s)", out)

    def test_a_name_in_two_manifests_is_refused_naming_both(self):
        self.write(self.second, "# a level\nfront.png\tpicture\t8x8\n")
        code, out = self.datagen(self.first, self.second, self.data)
        self.assertEqual(code, 1)
        self.assertIn(f"{self.second} line 2: 'front.png' is listed twice (first at {self.first} line 1)", out)

    def test_a_missing_data_directory_is_a_usage_error(self):
        for args in ([self.first], [self.first, self.second], ["--check", self.first, self.second]):
            code, out = self.datagen(*args)
            self.assertEqual(code, 2, args)
            self.assertIn("usage:", out)
        self.assertFalse(os.path.exists(self.data))


if __name__ == "__main__":
    DATAGEN = sys.argv.pop(1)
    unittest.main()
