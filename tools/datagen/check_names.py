#!/usr/bin/env python3
"""Fails when the game code names a data file that no manifest row lists.

usage: check_names.py [--root DIR] MANIFEST [MANIFEST...]

Reads every C++ source under DIR/Classes and DIR/jni (DIR: the current
directory by default) and takes each string literal that names a data file: a
literal ending in a data extension (.png .jpg .mp3 .wav .ogg .plist .json
.atlas .ttf ...) and the font names that labels are given without extension
("Cars"). Comments are skipped; adjacent literals are joined as the compiler
joins them. Each name must be a row of one of the manifests (its name, or the
file= of its details), except the few files the game writes itself.

A literal that is only part of a name (a printf format such as
"Language_%d.png", or a piece joined with + such as ".json") is looked up in
PATTERNS below and checked for every value the code gives it, or is listed in
LEFT_TO_THE_PLAYS with the reason; one in neither fails, so that a new pattern
is classified when it is written. A table entry the code no longer has fails
too, so the table stays true.

Each failure is one line, FILE:LINE: what is wrong, with the nearest manifest
name for a name that has no row.

Exit status: 0 every name has a row, 1 any failure, 2 bad arguments or an
input that cannot be read.
"""

import argparse
import difflib
import itertools
import os
import re
import sys
from collections import namedtuple

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_missing import manifest_names  # noqa: E402

SOURCE_DIRS = ("Classes", "jni")
SOURCE_EXTENSIONS = (".cpp", ".cc", ".c", ".h", ".hpp")
DATA_EXTENSIONS = (".png", ".jpg", ".jpeg", ".mp3", ".wav", ".ogg", ".plist", ".json", ".atlas", ".ttf", ".otf",
                   ".fnt")

# Files the game writes itself, so no manifest lists them.
SELF_WRITTEN = {
    # The invitation card that Playarea1_View2 captures and saves into the writable directory.
    "MyImage.png",
}

# Where a literal is a font name, which labels accept without extension: the
# argument of these calls at that position (0 = first), and any constant whose
# name holds "font" ("kFont = ...").
FONT_ARGUMENTS = {"Label::create": 1, "createLabel": 2, "setFont": 0, "setPlaceholderFont": 0, "setFontName": 0}


def _ints(first, last):
    return list(range(first, last + 1))


def _pairs(first_values, second_values):
    return list(itertools.product(first_values, second_values))


Pattern = namedtuple("Pattern", "text files values")


def _each(texts, source, values):
    """One entry per pattern, where one source gives several patterns the same values."""
    return [Pattern(text, (source,), values) for text in texts]


# Names built at run time: the pattern as the code writes it, the sources
# that use it, and every value the code gives it (a tuple where it takes two).
# A piece joined with + is written with "%s" for the run-time part: ".json"
# appended to a name is "%s.json". The comment above each says where its
# values come from.
LANGUAGES = _ints(0, 10)  # LanguageID: QuintalooMain::settledLanguage and LanguageSelection::kLanguageCount
PATTERNS = [
    # Front end
    Pattern("Language_%d.png", ("Classes/frontend/LanguageSelection.cpp",), LANGUAGES),
    Pattern("Party_phase%d.png", ("Classes/frontend/QuintalooLevel.cpp",), _ints(1, 10)),  # kLevelCount

    # Invitations: LanguageID; Playarea1_View2's lists number their items from 1 (CardMakerList), ten papers,
    # kPhotoCount photos and seven texts, and a tapped item's tag gives the paper, photo or text.
    Pattern("P1_V1_Invitation_%d.png", ("Classes/invitations/Playarea1_View1.cpp",), LANGUAGES),
    Pattern("P1_V2_text-button_%d.png", ("Classes/invitations/Playarea1_View2.cpp",), LANGUAGES),
    Pattern("P1_V2_Panel_frame%d.png", ("Classes/invitations/Playarea1_View2.cpp",), _ints(1, 10)),
    Pattern("P1_V2_frame%d.png", ("Classes/invitations/Playarea1_View2.cpp",), _ints(1, 10)),
    Pattern("P1_V2_frame%d_Upper.png", ("Classes/invitations/Playarea1_View2.cpp",), _ints(1, 10)),
    Pattern("P1_V2_Panel_character%d.png", ("Classes/invitations/Playarea1_View2.cpp",), _ints(1, 8)),
    Pattern("P1_V2_character%d.png", ("Classes/invitations/Playarea1_View2.cpp",), _ints(1, 8)),
    Pattern("P1_V2_Panel_Text_%d_%d.png", ("Classes/invitations/Playarea1_View2.cpp",),
            _pairs(_ints(1, 7), LANGUAGES)),
    # CardSticker::create(text, LanguageID) from the text list's tags (Playarea1_View2::sticker_TouchMethod).
    Pattern("P1_V2_Text_%d_%d.png", ("Classes/invitations/CardSticker.cpp",), _pairs(_ints(1, 7), LANGUAGES)),
    # Playarea1_View3: the panel's friends 1 to kFriendCount (8); the friend dropped on the card.
    Pattern("P1_V3_Panel_character0%d.png", ("Classes/invitations/Playarea1_View3.cpp",), _ints(1, 8)),
    Pattern("P1_V3_character0%d.png", ("Classes/invitations/Playarea1_View3.cpp",), _ints(1, 8)),

    # Party bags: the table's kTableObjectCount (8) objects, the chooser's kBagCount (6) bags, and check_bag, the
    # bag picked there (1 to 6); P2_V6_making_party_bags_main's lists (BagItemList, from 1) of kStickerCount (28)
    # stickers and kToyCount (15) toys, whose tags give the sticker (BagSticker) and the toy (BagToyBox).
    Pattern("P2_V5_images_table_object0%d.png", ("Classes/partybags/P2_V5_making_party_bags.cpp",), _ints(1, 8)),
    Pattern("P2_V6_images_bag0%d.png", ("Classes/partybags/P2_V6_making_chooes_bag.cpp",), _ints(1, 6)),
    Pattern("P2_V6_images_bags0%d-back.png", ("Classes/partybags/P2_V6_making_party_bags_main.cpp",), _ints(1, 6)),
    Pattern("P2_V6_images_bags0%d-front.png", ("Classes/partybags/P2_V6_making_party_bags_main.cpp",), _ints(1, 6)),
    Pattern("P2_V6_images_panel_obj-%d.png", ("Classes/partybags/P2_V6_making_party_bags_main.cpp",), _ints(1, 28)),
    Pattern("P2_V6_images_emojis%d.png", ("Classes/partybags/BagSticker.cpp",), _ints(1, 28)),
    Pattern("P2_V6_images_panel_toy-%d.png",
            ("Classes/partybags/P2_V6_making_party_bags_main.cpp", "Classes/partybags/BagToyBox.cpp"), _ints(1, 15)),
    Pattern("P2_V6_imagescount-toy%d.png", ("Classes/partybags/P2_V6_making_party_bags_main.cpp",), _ints(1, 15)),

    # Cake: P3_V7_Cake::kTableObjectCount (7), CakeBakingClock::kHandCount (3), and CakeDecorations' five
    # categories of kVariantCount (5) variants each.
    Pattern("P3_V7_Table_Obj_%d.png", ("Classes/cake/P3_V7_Cake.cpp",), _ints(1, 7)),
    Pattern("P3_V8_Clock_part_%d.png", ("Classes/cake/CakeBakingClock.cpp",), _ints(1, 3)),
    *_each(("P3_V9_btn_gems_%d.png", "P3_V9_btn_cream_%d.png", "P3_V9_btn_Straberry_%d.png",
            "P3_V9_btn_SmallCream_%d.png", "P3_V9_btn_Candle_%d.png", "P3_V9_Move_Gems_%d.png",
            "P3_V9_Move_Bigcream_%d.png", "P3_V9_Move_Stroberry_%d.png", "P3_V9_Move_SmallCream_%d.png",
            "P3_V9_Move_candle_%d.png"), "Classes/cake/CakeDecorations.cpp", _ints(1, 5)),

    # Musical chairs: the door's four frames, LanguageID, ChairsRoomLayout::kNoteCount (4) notes.
    Pattern("v10_door-ani_%d.png", ("Classes/musicalchairs/P4_V10_MusicalChair.cpp",), _ints(1, 4)),
    Pattern("P4_V12_Winner_%d.png", ("Classes/musicalchairs/P4_V12_MusicalChair.cpp",), LANGUAGES),
    Pattern("P4_V12_partical0%d.png", ("Classes/musicalchairs/P4_V12_MusicalChair.cpp",), _ints(1, 4)),

    # Pass the parcel: the eight children to choose from (kChildCount); check_gift, the parcel's layer, runs
    # from 1 to P5_V15_gift_open::kLastLayer (7) before the final (kFinal, 8), and the unwrapping shows the
    # next layer (layer + 1) up to the last; a layer tears in five frames; the toy is one of kToyCount (13).
    Pattern("P5_V14_choose_char_character%d.png", ("Classes/passtheparcel/P5_V14_chooescharcter.cpp",),
            _ints(1, 8)),
    Pattern("P5_V14_parcel0%d.png", ("Classes/passtheparcel/P5_V15_gift.cpp",), _ints(1, 7)),
    Pattern("P5_V15_gift%d.png",
            ("Classes/passtheparcel/P5_V15_gift.cpp", "Classes/passtheparcel/P5_V15_gift_open.cpp"), _ints(1, 13)),
    Pattern("P5_V15_parcel%d_sadow.png", ("Classes/passtheparcel/P5_V15_gift_open.cpp",), _ints(1, 7)),
    Pattern("P5_V15_parcel%d_ani01.png", ("Classes/passtheparcel/P5_V15_gift_open.cpp",), _ints(1, 7)),
    Pattern("P5_V15_parcel%d_part01.png", ("Classes/passtheparcel/P5_V15_gift_open.cpp",), _ints(1, 7)),
    Pattern("P5_V15_parcel%d_part02.png", ("Classes/passtheparcel/P5_V15_gift_open.cpp",), _ints(1, 7)),
    Pattern("P5_V15_parcel%d_part03.png", ("Classes/passtheparcel/P5_V15_gift_open.cpp",), _ints(1, 7)),
    Pattern("P5_V15_parcel%d_ani0%d.png", ("Classes/passtheparcel/P5_V15_gift_open.cpp",),
            _pairs(_ints(1, 7), _ints(1, 5))),
    # P5_V15_gift::holderFiles: kGirl and kBoy, each format given its own number (1 to 4).
    *_each(("%s.json", "%s.atlas"), "Classes/passtheparcel/P5_V15_gift.cpp",
           ["Girl-1_Gift View", "Girl-2-gift", "Girl_3", "Girl-4",
            "Boy-1-Gift", "Boy_2_Gift", "Boy-3-gift view", "Boy-4-Gift View"]),

    # Piggy: P6_V17_Piggy::kBankPartCount (15) parts; a child's face is its PiggyCast::characterNumber (1 to 8).
    Pattern("P6_V17_part%d.png", ("Classes/piggy/P6_V17_Piggy.cpp",), _ints(1, 15)),
    Pattern("P6_V17_character0%d.png", ("Classes/piggy/P6_V17_Piggy.cpp",), _ints(1, 8)),
    # PiggyCast::createCharacter: the skeletons of its kChildren table, and those P6_V16_Piggy passes it.
    *_each(("%s.json", "%s.atlas"), "Classes/piggy/PiggyCast.cpp",
           ["Boy-1-Run", "Boy_2_Run", "Boy-3-Run view", "Boy-4", "Girl-1_Run View", "Girl-2-running",
            "Girl_3_running", "Girl-4_running", "mummy", "papa"]),

    # The album: P7_V18_Album::kPhotoCount (16) strip photos.
    Pattern("V18_scrollphoto_%d.png", ("Classes/album/P7_V18_Album.cpp",), _ints(1, 16)),
]

# Patterns whose values only a play can tell, (pattern, source) -> the reason. None today.
LEFT_TO_THE_PLAYS = {}

Token = namedtuple("Token", "kind text line")  # kind: "string", "word" or "punct"
Reference = namedtuple("Reference", "kind text line")  # kind: "name", "font", "pattern"

_STRING_PREFIXES = {"L", "u", "U", "u8", "R", "LR", "uR", "UR", "u8R"}
_SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v", "\\": "\\",
                   "'": "'", '"': '"', "?": "?", "\n": ""}
_PUNCTUATORS = ("::", "+=", "++", "<<", "->", "==")
_CONVERSION = re.compile(r"%[-+ #0]*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|j|z|t|L)?[diouxXcs]")


def _quoted_end(text, i, quote):
    """The index after the closing quote of a literal whose opening quote is at i, and its value."""
    value = []
    i += 1
    while i < len(text) and text[i] != quote:
        ch = text[i]
        if ch == "\n":
            break  # an unterminated literal ends at its line, as the compiler would complain
        if ch != "\\" or i + 1 >= len(text):
            value.append(ch)
            i += 1
            continue
        esc = text[i + 1]
        if esc in _SIMPLE_ESCAPES:
            value.append(_SIMPLE_ESCAPES[esc])
            i += 2
        elif esc in "01234567":
            digits = re.match(r"[0-7]{1,3}", text[i + 1:i + 4]).group(0)
            value.append(chr(int(digits, 8)))
            i += 1 + len(digits)
        elif esc in "xuU":
            digits = re.match(r"[0-9a-fA-F]*", text[i + 2:]).group(0)
            if esc != "x":
                digits = digits[:4 if esc == "u" else 8]
            value.append(chr(int(digits, 16)) if digits else esc)
            i += 2 + len(digits)
        else:
            value.append(esc)
            i += 2
    return i + 1, "".join(value)


def tokens(text):
    """The string literals, words and punctuators of C++ source, comments left out."""
    out = []
    i, n, line = 0, len(text), 1
    while i < n:
        ch = text[i]
        if ch == "\n":
            line += 1
            i += 1
        elif ch.isspace():
            i += 1
        elif text.startswith("//", i):
            # To the end of the line; a backslash before the line break carries it on.
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                line += text[i] == "\n"
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end == -1 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif ch == '"':
            start_line = line
            end, value = _quoted_end(text, i, '"')
            line += text.count("\n", i, end)
            out.append(Token("string", value, start_line))
            i = end
        elif ch == "'":
            end, _ = _quoted_end(text, i, "'")
            i = end
        elif ch.isalnum() or ch == "_":
            j = i + 1
            if ch.isdigit():
                # A number, digit separators and exponent signs included.
                while j < n and (text[j].isalnum() or text[j] in "_.'" or
                                 (text[j] in "+-" and text[j - 1] in "eEpP")):
                    j += 1
                i = j
                continue
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            if j < n and text[j] == '"' and word in _STRING_PREFIXES:
                if word.endswith("R"):
                    open_paren = text.find("(", j)
                    delimiter = ")" + text[j + 1:open_paren] + '"'
                    close = text.find(delimiter, open_paren)
                    close = n if close == -1 else close
                    out.append(Token("string", text[open_paren + 1:close], line))
                    end = min(n, close + len(delimiter))
                    line += text.count("\n", i, end)
                    i = end
                else:
                    end, value = _quoted_end(text, j, '"')
                    out.append(Token("string", value, line))
                    line += text.count("\n", j, end)
                    i = end
                continue
            out.append(Token("word", word, line))
            i = j
        else:
            punct = next((p for p in _PUNCTUATORS if text.startswith(p, i)), ch)
            out.append(Token("punct", punct, line))
            i += len(punct)
    return out


def _join_adjacent(toks):
    """Adjacent string literals become one, at the first one's line."""
    out = []
    for t in toks:
        if t.kind == "string" and out and out[-1].kind == "string":
            out[-1] = Token("string", out[-1].text + t.text, out[-1].line)
        else:
            out.append(t)
    return out


def _font_literals(toks):
    """Indexes of the string tokens that are font names by their place in the code."""
    found = set()
    for k, t in enumerate(toks):
        if t.kind != "word":
            continue
        if "font" in t.text.lower() and k + 2 < len(toks) and toks[k + 1][:2] == ("punct", "=") and \
                toks[k + 2].kind == "string":
            found.add(k + 2)
        qualified = t.text
        if k >= 2 and toks[k - 1].text == "::" and toks[k - 2].kind == "word":
            qualified = toks[k - 2].text + "::" + t.text
        position = FONT_ARGUMENTS.get(qualified)
        if position is None or k + 1 >= len(toks) or toks[k + 1].text != "(":
            continue
        depth, argument, start = 0, 0, k + 2
        for m in range(k + 1, len(toks)):
            p = toks[m].text if toks[m].kind == "punct" else None
            if p in ("(", "[", "{"):
                depth += 1
                continue
            closing = p in (")", "]", "}")
            if depth == 1 and (p == "," or closing):
                if argument == position and m == start + 1 and toks[start].kind == "string":
                    found.add(start)
                argument += 1
                start = m + 1
            if closing:
                depth -= 1
                if depth == 0:
                    break
    return found


def has_data_extension(name):
    return name.lower().endswith(DATA_EXTENSIONS)


def references(toks):
    """Every data file name, font name and name pattern that the tokens spell out."""
    toks = _join_adjacent(toks)
    fonts = _font_literals(toks)
    out = []
    for k, t in enumerate(toks):
        if t.kind != "string":
            continue
        if not has_data_extension(t.text):
            if k in fonts and t.text:
                out.append(Reference("font", t.text, t.line))
            continue
        before = toks[k - 1].text if k > 0 and toks[k - 1].kind == "punct" else None
        after = toks[k + 1].text if k + 1 < len(toks) and toks[k + 1].kind == "punct" else None
        text = t.text
        joined_before = before in ("+", "+=", "<<") or re.fullmatch(r"\.[A-Za-z0-9]+", text)
        if joined_before:
            text = "%s" + text
        if after in ("+", "<<"):
            text = text + "%s"
        if joined_before or after in ("+", "<<") or _CONVERSION.search(t.text.replace("%%", "")):
            out.append(Reference("pattern", text, t.line))
        else:
            out.append(Reference("name", text, t.line))
    return out


def source_files(root):
    for sub in SOURCE_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, sub)):
            dirnames.sort()
            for f in sorted(filenames):
                if f.endswith(SOURCE_EXTENSIONS):
                    yield os.path.join(dirpath, f)


def expand(pattern, value):
    return pattern % (value if isinstance(value, tuple) else (value,))


def main(argv):
    parser = argparse.ArgumentParser(description="Check that every data file the game code names has a manifest row.")
    parser.add_argument("--root", default=".", help="the source tree (holding Classes/ and jni/)")
    parser.add_argument("manifests", nargs="+", metavar="MANIFEST")
    args = parser.parse_args(argv)

    known = set()
    for path in args.manifests:
        try:
            known |= manifest_names(path)
        except (OSError, UnicodeDecodeError) as e:
            print(f"check_names: cannot read the manifest {path}: {getattr(e, 'strerror', None) or e}",
                  file=sys.stderr)
            return 2
    if not os.path.isdir(os.path.join(args.root, SOURCE_DIRS[0])):
        print(f"check_names: {args.root} has no {SOURCE_DIRS[0]}/ directory", file=sys.stderr)
        return 2

    patterns = {(p.text, f): p for p in PATTERNS for f in p.files}
    used_patterns = set()
    failures = []
    plain = expanded = fonts = left = 0
    ordered_known = sorted(known)

    def missing(where, name, origin=""):
        nearest = difflib.get_close_matches(name, ordered_known, n=1, cutoff=0)
        hint = f' (nearest: "{nearest[0]}")' if nearest else ""
        failures.append(f'{where}: "{name}"{origin} has no manifest row{hint}')

    for path in source_files(args.root):
        rel = os.path.relpath(path, args.root).replace(os.sep, "/")
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except (OSError, UnicodeDecodeError) as e:
            print(f"check_names: cannot read {rel}: {getattr(e, 'strerror', None) or e}", file=sys.stderr)
            return 2
        for ref in references(tokens(text)):
            where = f"{rel}:{ref.line}"
            if ref.kind == "pattern":
                entry = patterns.get((ref.text, rel))
                if entry is not None:
                    used_patterns.add((ref.text, rel))
                    for value in entry.values:
                        expanded += 1
                        name = expand(ref.text, value)
                        if name not in known and name not in SELF_WRITTEN:
                            missing(where, name, f' (from "{ref.text}")')
                elif (ref.text, rel) in LEFT_TO_THE_PLAYS:
                    used_patterns.add((ref.text, rel))
                    left += 1
                else:
                    failures.append(f'{where}: "{ref.text}" is built at run time and is neither in PATTERNS nor '
                                    f'in LEFT_TO_THE_PLAYS (tools/datagen/check_names.py)')
            elif ref.text in SELF_WRITTEN:
                continue
            else:
                if ref.kind == "font":
                    fonts += 1
                else:
                    plain += 1
                if ref.text not in known:
                    missing(where, ref.text)
    for key in sorted(set(patterns) | set(LEFT_TO_THE_PLAYS)):
        if key not in used_patterns:
            failures.append(f'check_names: "{key[0]}" is listed for {key[1]}, which no longer has it')

    for line in failures:
        print(line)
    if failures:
        print(f"check_names: {len(failures)} problem(s)")
        return 1
    print(f"check_names: every name the code spells has a manifest row: {plain} file names, {fonts} font names "
          f"and {expanded} values of {len(used_patterns) - left} patterns ({left} patterns left to the plays)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
