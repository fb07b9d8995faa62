#!/usr/bin/env python3
"""The missing-file checker: exit status, names and manifest notes.

usage: check_missing_test.py PATH/TO/check_missing.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None


def run(trace_text, *manifest_texts):
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace.log")
        with open(trace, "w", encoding="utf-8") as f:
            f.write(trace_text)
        args = [sys.executable, SCRIPT, trace]
        if manifest_texts:
            args.append("--manifest")
        for i, text in enumerate(manifest_texts):
            manifest = os.path.join(tmp, f"manifest{i}.tsv")
            with open(manifest, "w", encoding="utf-8") as f:
                f.write(text)
            args.append(manifest)
        p = subprocess.run(args, capture_output=True, text=True)
        return p.returncode, p.stdout, p.stderr


class CheckMissingTest(unittest.TestCase):
    def test_clean_trace_passes(self):
        code, out, _ = run("frame 1\nmusic play MAIN SCREENQuintaloo.mp3\n")
        self.assertEqual(code, 0)
        self.assertIn("no missing data file", out)

    def test_plain_and_json_lines_are_both_found_and_listed_once(self):
        trace = (
            "ERROR: missing data file: P1_V1_glue.png\n"
            '{"t": 1.5, "log": "error", "text": "missing data file: put the bag on the ground .mp3"}\n'
            "ERROR: missing data file: P1_V1_glue.png\n"
            '{"broken json "missing data file: Cars\n'
        )
        code, out, _ = run(trace)
        self.assertEqual(code, 1)
        self.assertIn("missing data file: P1_V1_glue.png x2", out)
        # The name keeps its inner space and ends where the JSON string ends.
        self.assertIn("missing data file: put the bag on the ground .mp3\n", out)
        # A line that only looks like JSON is read as plain text.
        self.assertIn("missing data file: Cars", out)
        self.assertIn("3 missing data file(s)", out)

    def test_manifests_tell_unlisted_names_from_unbuilt_ones(self):
        manifest = "# comment\nP1_V1_glue.png\tpicture\t50x70\t-\tx\nCars\tfont\t-\tfile=Cars.ttf\n"
        level = "v18_bg-ipad.png\tpicture\t1024x768\n"
        trace = ("missing data file: P1_V1_glue.png\nmissing data file: nope.png\nmissing data file: Cars.ttf\n"
                 "missing data file: v18_bg-ipad.png\n")
        code, out, _ = run(trace, manifest, level)
        self.assertEqual(code, 1)
        self.assertIn("P1_V1_glue.png (in the manifest: not built?)", out)
        self.assertIn("Cars.ttf (in the manifest: not built?)", out)
        self.assertIn("v18_bg-ipad.png (in the manifest: not built?)", out)
        self.assertIn("nope.png (not in the manifest)", out)
        # With the first manifest alone, the second's name has no row.
        code, out, _ = run(trace, manifest)
        self.assertIn("v18_bg-ipad.png (not in the manifest)", out)

    def test_unreadable_trace_or_manifest_is_an_error_of_its_own(self):
        p = subprocess.run([sys.executable, SCRIPT, "/nonexistent/trace.log"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 2)
        self.assertIn("cannot read the trace", p.stderr)
        p = subprocess.run([sys.executable, SCRIPT, "-", "--manifest", os.devnull, "/nonexistent/manifest.tsv"],
                           input="missing data file: a.png\n", capture_output=True, text=True)
        self.assertEqual(p.returncode, 2)
        self.assertIn("cannot read the manifest /nonexistent/manifest.tsv", p.stderr)

    def test_standard_input(self):
        p = subprocess.run([sys.executable, SCRIPT, "-"], input="missing data file: a.png\n",
                           capture_output=True, text=True)
        self.assertEqual(p.returncode, 1)
        self.assertIn("missing data file: a.png", p.stdout)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
