#!/usr/bin/env python3
"""The name checker over a small source tree: names, comments, patterns, the self-written list.

usage: check_names_test.py PATH/TO/check_names.py
"""

import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

check_names = None

MANIFEST = (
    "# a comment\n"
    "very good.mp3\tsound\n"
    "title.png\tpicture\t10x10\n"
    "Cars\tfont\t-\tfile=Cars.ttf\n"
    "Language_0.png\tpicture\t10x10\n"
    "Language_1.png\tpicture\t10x10\n"
)
SECOND_MANIFEST = "Language_2.png\tpicture\t10x10\n"

SCENE = r'''#include "Classes/scene/Scene.h"
// "commented out.png" is no name.
/* "also commented.png",
   "still commented.png" */
constexpr const char* kFont = "Cars";
void Scene::build() {
    char quote = '"';
    play("very good.mp3"); // "trailing comment.png"
    show("ti" "tle.png");
    show(R"(title.png)");
    save("MyImage.png");
}
'''
LANGUAGES = '''void pick(int id) {
    std::snprintf(file, sizeof file, "Language_%d.png", id);
}
'''
FIXTURE_PATTERNS = [("Language_%d.png", ("Classes/scene/Languages.cpp",), [0, 1, 2])]


def run(sources, manifests=(MANIFEST, SECOND_MANIFEST), patterns=FIXTURE_PATTERNS, left=None):
    """Runs the checker over a tree of {path: text}; (exit status, output)."""
    check_names.PATTERNS = [check_names.Pattern(*p) for p in patterns]
    check_names.LEFT_TO_THE_PLAYS = left or {}
    with tempfile.TemporaryDirectory() as root:
        for rel, text in sources.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        paths = []
        for i, text in enumerate(manifests):
            paths.append(os.path.join(root, f"manifest{i}.tsv"))
            with open(paths[-1], "w", encoding="utf-8") as f:
                f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            try:
                code = check_names.main(["--root", root] + paths)
            except SystemExit as e:
                code = e.code
        return code, out.getvalue()


class CheckNamesTest(unittest.TestCase):
    def test_a_tree_whose_names_all_have_rows_passes(self):
        code, out = run({"Classes/scene/Scene.cpp": SCENE, "Classes/scene/Languages.cpp": LANGUAGES})
        self.assertEqual(code, 0, out)
        # Comments and the self-written card count for nothing; "ti" "tle.png" is one name.
        self.assertIn("3 file names, 1 font names and 3 values of 1 patterns (0 patterns left to the plays)", out)

    def test_each_missing_name_is_reported_at_its_line_with_the_nearest_row(self):
        scene = SCENE.replace('play("very good.mp3");', 'play("very god.mp3");').replace('"Cars"', '"Crs"')
        code, out = run({"Classes/scene/Scene.cpp": scene, "Classes/scene/Languages.cpp": LANGUAGES},
                        manifests=(MANIFEST,))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            'Classes/scene/Languages.cpp:2: "Language_2.png" (from "Language_%d.png") has no manifest row '
            '(nearest: "Language_1.png")',
            'Classes/scene/Scene.cpp:5: "Crs" has no manifest row (nearest: "Cars")',
            'Classes/scene/Scene.cpp:8: "very god.mp3" has no manifest row (nearest: "very good.mp3")',
            "check_names: 3 problem(s)",
        ])

    def test_a_pattern_must_be_in_the_table_or_left_to_the_plays(self):
        sources = {"Classes/scene/Languages.cpp": LANGUAGES,
                   "jni/Bridge.cpp": 'std::string skeleton(const std::string& who) { return who + ".json"; }\n'}
        code, out = run(sources)
        self.assertEqual(code, 1)
        self.assertIn('jni/Bridge.cpp:1: "%s.json" is built at run time and is neither in PATTERNS nor in '
                      'LEFT_TO_THE_PLAYS', out)
        code, out = run(sources, left={("%s.json", "jni/Bridge.cpp"): "the host names the character"})
        self.assertEqual(code, 0, out)
        self.assertIn("(1 patterns left to the plays)", out)
        # An entry for a source that no longer has the pattern fails too.
        code, out = run({"Classes/scene/Other.cpp": LANGUAGES})
        self.assertEqual(code, 1)
        self.assertIn('Classes/scene/Other.cpp:2: "Language_%d.png" is built at run time', out)
        self.assertIn('"Language_%d.png" is listed for Classes/scene/Languages.cpp, which no longer has it', out)

    def test_literals_are_read_as_the_compiler_reads_them(self):
        cases = [
            ('a("x\\\\.png");', [("name", "x\\.png")]),
            ('a("say \\"hi\\".mp3");', [("name", 'say "hi".mp3')]),
            ('a("http://host/x.png");', [("name", "http://host/x.png")]),
            ("int n = 1'000; a(\"x.png\");", [("name", "x.png")]),
            ('a(u8R"tag(raw ")" .png)tag");', [("name", 'raw ")" .png')]),
            ('a("%02d.png" "");', [("pattern", "%02d.png")]),
            ('a(base + "_Upper.png");', [("pattern", "%s_Upper.png")]),
            ('a(".png");', [("pattern", "%s.png")]),
            ('Label::create(text, "Fancy", 20); other::create("NoFont", 1);', [("font", "Fancy")]),
            ('box->setFont(f("x"), 3);', []),
            ('a("x.pngx"); a("x.txt");', []),
        ]
        for source, expected in cases:
            got = [(r.kind, r.text) for r in check_names.references(check_names.tokens(source))]
            self.assertEqual(got, expected, source)

    def test_bad_input_exits_2(self):
        code, out = run({"Classes/a.cpp": ""}, manifests=())
        self.assertEqual(code, 2)
        with contextlib.redirect_stderr(io.StringIO()) as err:
            self.assertEqual(check_names.main(["--root", "/nonexistent", os.devnull]), 2)
        self.assertIn("has no Classes/ directory", err.getvalue())
        with contextlib.redirect_stderr(io.StringIO()) as err:
            self.assertEqual(check_names.main(["/nonexistent/manifest.tsv"]), 2)
        self.assertIn("cannot read the manifest", err.getvalue())


if __name__ == "__main__":
    spec = importlib.util.spec_from_file_location("check_names", sys.argv.pop(1))
    check_names = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(check_names)
    unittest.main()
