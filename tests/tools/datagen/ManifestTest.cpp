/*
 * Checks how a Manifest turns tab-separated rows into typed entries and what it reports for rows
 * it refuses. Most tests hand text to parse(), usually a small valid set with extra rows appended,
 * then compare rows(), find() and errors(). The later ones write files to a scratch directory and
 * go through load(), where messages carry a path as well as a line. Throughout, a bad row costs
 * itself and the rows that depend on it, while the rest stays loaded. The last test runs the same
 * loading over the game's real manifests.
 */
#include "tools/datagen/Manifest.h"

#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using datagen::FileKind;
using datagen::Manifest;
using testing_support::TempDir;

namespace {

// Rows that every case below builds on; each bad row is added after them.
const std::string kBase = "# comment\n"
                          "a.png\tpicture\t10x10\t-\tsomeone\n"
                          "s.json\tskeleton-json\t100x200\tanims=walk:1.0,Idle_Eyeblink:0.25\n"
                          "s.png\tatlas-page\t-\tskeleton=s.json\n";

// Matches a substring of any one message, so two calls that both succeed may have matched
// different messages unless the error count is checked too.
bool hasError(const Manifest& m, const std::string& part) {
    for (const std::string& e : m.errors())
        if (e.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(ManifestTest, GoodRowsKeepTheirColumnsAsWritten) {
    Manifest m;
    // CRLF endings, a name with a space before its extension, trailing columns left out.
    ASSERT_TRUE(m.parse(kBase + "open the bag .mp3\tsound\r\n"
                                "Cars\tfont\t-\tfile=fonts/Cars.ttf\r\n"
                                "s.atlas\tskeleton-atlas\t-\tskeleton=s.json; page=s.png\n"))
        << m.errors().front();
    // Three rows from kBase and the three added here; the comment line makes no row.
    ASSERT_EQ(m.rows().size(), 6u);
    const datagen::ManifestRow* sound = m.find("open the bag .mp3");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->kind, FileKind::Sound);
    EXPECT_EQ(sound->line, 5);
    // A file= detail sets the output path apart from the row's name; without one, as for a.png
    // below, the name is the path.
    EXPECT_EQ(m.find("Cars")->outputPath(), "fonts/Cars.ttf");
    EXPECT_EQ(m.find("a.png")->outputPath(), "a.png");
    EXPECT_EQ(m.find("a.png")->users, "someone");
    const datagen::ManifestRow* skeleton = m.find("s.json");
    EXPECT_EQ(skeleton->width, 100);
    EXPECT_EQ(skeleton->height, 200);
    ASSERT_EQ(skeleton->animations.size(), 2u);
    EXPECT_EQ(skeleton->animations[1].name, "Idle_Eyeblink");
    EXPECT_DOUBLE_EQ(skeleton->animations[1].duration, 0.25);
    // The row has a space after the semicolon, so this also shows that the key is found without
    // it.
    EXPECT_EQ(m.find("s.atlas")->detail("page"), "s.png");
}

TEST(ManifestTest, EachBadRowIsReportedWithItsLineAndTheRestLoads) {
    struct Case {
        const char* row;
        const char* error;
    };
    // New names are used except where a clash is the point, so a row breaks one rule at a time.
    // For example, opaque=5,5,10,10 starts inside the 10x10 picture but ends at 5 + 10 = 15.
    const Case cases[] = {
        {"x.png\tpictur\t10x10", "unknown kind 'pictur'"},
        {"x.png\tpicture", "needs a size"},
        {"x.png\tpicture\t10x", "is not WIDTHxHEIGHT"},
        {"x.png\tpicture\t0x10", "is not WIDTHxHEIGHT"},
        {"x.mp3\tsound\t10x10", "takes no size"},
        {"x.png\tpicture\t10x10\tmargin=6", "'margin' must be a whole number from 0 to 5"},
        {"x.png\tpicture\t10x10\tmode=burst", "'mode' does not apply to a picture"},
        {"x.png\tpicture\t10x10\tmargin", "is not key=value"},
        {"x.png\tpicture\t10x10\tmargin=1;margin=2", "given twice"},
        {"x.png\tpicture\t10x10\topaque=5,5,10,10", "opaque must be x,y,w,h inside the picture"},
        {"x.png\tpicture\t10x10\tfill=red", "fill must be #rrggbb"},
        {"a.png\tpicture\t20x20", "'a.png' is listed twice"},
        {"b.png\tpicture\t20x20\tfile=a.png", "another row already writes 'a.png'"},
        {"../x.png\tpicture\t10x10", "not a relative path inside the data directory"},
        {"x.png\tpicture\t10x10\tfile=/tmp/x.png", "not a relative path inside the data directory"},
        {" x.png\tpicture\t10x10", "spaces at its ends"},
        {"x.plist\tparticle\t-\tmode=burst", "needs the detail 'texture'"},
        {"x.plist\tparticle\t-\tmode=burst;texture=none.png", "texture 'none.png' is not a picture row"},
        {"x.plist\tparticle\t-\tmode=once;texture=a.png", "mode must be burst or endless"},
        {"x.plist\tparticle\t-\tmode=endless;duration=1;texture=a.png", "duration is for bursts only"},
        {"x.plist\tparticle\t-\tmode=burst;style=smoke;texture=a.png", "style must be one of"},
        {"x.json\tskeleton-json\t100x200\tanims=idle", "is not name:seconds"},
        {"x.json\tskeleton-json\t100x200\tanims=idle:0", "is not name:seconds"},
        {"x.json\tskeleton-json\t100x200\tanims=idle:1,idle:2", "'idle' is listed twice"},
        {"x.atlas\tskeleton-atlas\t-\tskeleton=s.json;page=a.png", "'a.png', which is not a row of kind atlas-page"},
        {"x.atlas\tskeleton-atlas\t-\tskeleton=a.png;page=s.png", "'a.png', which is not a row of kind skeleton-json"},
        {"x.png\tpicture\t10x10\t-\tusers\textra", "more than five columns"},
    };
    for (const Case& c : cases) {
        Manifest m;
        EXPECT_FALSE(m.parse(kBase + c.row + "\n")) << c.row;
        EXPECT_TRUE(hasError(m, "manifest line 5: ")) << c.row;
        // These checks don't stop the test, so the list may be empty when the failure text is
        // built, and front() must not be called then.
        EXPECT_TRUE(hasError(m, c.error)) << c.row << " gave: " << (m.errors().empty() ? "" : m.errors().front());
        // Exactly one message means the line prefix and the text above were found in the same one,
        // and that a bad row sets off no follow-up errors.
        EXPECT_EQ(m.errors().size(), 1u) << c.row;
        // The three base rows survive, even when the bad row repeats the name or output of a.png.
        EXPECT_EQ(m.rows().size(), 3u) << c.row;
    }
}

TEST(ManifestTest, DroppingARowDropsTheRowsThatNeedIt) {
    Manifest m;
    // The skeleton is bad, so its page goes, and then the atlas naming that page.
    EXPECT_FALSE(m.parse("k.json\tskeleton-json\t100x200\tanims=walk\n"
                         "k.png\tatlas-page\t-\tskeleton=k.json\n"
                         "k.atlas\tskeleton-atlas\t-\tskeleton=k.json;page=k.png\n"
                         "other.png\tpicture\t4x4\n"));
    // One error for each dropped row: the atlas gets a single message though both its skeleton and
    // its page are gone.
    EXPECT_EQ(m.errors().size(), 3u);
    ASSERT_EQ(m.rows().size(), 1u);
    EXPECT_EQ(m.rows()[0].name, "other.png");
}

TEST(ManifestTest, AnAtlasMustUseThePageOfItsOwnSkeleton) {
    Manifest m;
    EXPECT_FALSE(m.parse(kBase + "t.json\tskeleton-json\t50x50\tanims=idle:1\n"
                                 "t.atlas\tskeleton-atlas\t-\tskeleton=t.json;page=s.png\n"));
    // Both names exist and have the right kind, but s.png belongs to s.json while the atlas names
    // t.json.
    EXPECT_TRUE(hasError(m, "manifest line 6: its page belongs to another skeleton"));
}

// The game's set is split over several files, read as one: references and
// duplicates reach across them, and each message names its file.
TEST(ManifestTest, SeveralFilesAreReadAsOneManifest) {
    TempDir dir;
    dir.write("first.tsv", kBase);
    dir.write("second.tsv", "late.png\tpicture\t4x4\n"
                            "burst.plist\tparticle\t-\tmode=burst;texture=a.png\n");
    Manifest m;
    // The text after << is evaluated only on failure, when there should be an error for front() to
    // return.
    ASSERT_TRUE(m.load({dir.file("first.tsv"), dir.file("second.tsv")})) << m.errors().front();
    EXPECT_EQ(m.rows().size(), 5u);
    ASSERT_NE(m.find("late.png"), nullptr);
    // Line numbers start again at 1 in each file.
    EXPECT_EQ(m.find("late.png")->where(), dir.file("second.tsv") + " line 1");
    EXPECT_EQ(m.find("s.png")->where(), dir.file("first.tsv") + " line 4");

    dir.write("third.tsv", "\nx.png\tpicture\t4x4\nspare.png\tpicture\t4x4\tfile=a.png\nbad.png\tpictur\n");
    dir.write("fourth.tsv", "x.png\tpicture\t8x8\n");
    // Loading again into the same object replaces the earlier result: late.png and burst.plist are
    // not among the rows counted below.
    EXPECT_FALSE(m.load({dir.file("first.tsv"), dir.file("third.tsv"), dir.file("fourth.tsv")}));
    const std::vector<std::string> expected = {
        dir.file("third.tsv") + " line 3: another row already writes 'a.png' (" + dir.file("first.tsv") + " line 2)",
        dir.file("third.tsv") + " line 4: unknown kind 'pictur'",
        dir.file("fourth.tsv") + " line 1: 'x.png' is listed twice (first at " + dir.file("third.tsv") + " line 2)",
    };
    // Compares the whole list, so the order matters too: by file as given, then by line.
    EXPECT_EQ(m.errors(), expected);
    // Three rows from first.tsv plus x.png from third.tsv.
    EXPECT_EQ(m.rows().size(), 4u);
    // The first listing wins: 4 wide from third.tsv, not 8 from fourth.tsv.
    EXPECT_EQ(m.find("x.png")->width, 4);
}

TEST(ManifestTest, AFileThatCannotBeReadOrIsGivenTwiceIsOneErrorAndTheOthersLoad) {
    TempDir dir;
    dir.write("first.tsv", kBase);
    Manifest m;
    // The last path is the first file spelled another way; it must be recognised as the same file,
    // yet reported as it was written.
    EXPECT_FALSE(m.load({"/nonexistent/manifest.tsv", dir.file("first.tsv"), dir.file("./first.tsv")}));
    const std::vector<std::string> expected = {"manifest /nonexistent/manifest.tsv: cannot be read",
                                               "manifest " + dir.file("./first.tsv") + ": given twice"};
    EXPECT_EQ(m.errors(), expected);
    // The repeated file adds no rows and no duplicate-name errors.
    EXPECT_EQ(m.rows().size(), 3u);
}

// The project's own manifests: a broken edit shows up here, not as a missing
// picture in some scene much later.
TEST(ManifestTest, TheGameManifestsHaveNoBadRow) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUINTALOO_MANIFEST_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("manifest") && name.ends_with(".tsv")) files.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting fixes which of two clashing rows counts as the
    // first.
    std::sort(files.begin(), files.end());
    // Stops here if the directory yields too few manifests for the checks below to mean anything.
    ASSERT_GT(files.size(), 1u);
    Manifest m;
    EXPECT_TRUE(m.load(files));
    // Reports each bad row as its own failure, so one run shows them all.
    for (const std::string& e : m.errors()) ADD_FAILURE() << e;
    EXPECT_GT(m.rows().size(), 1000u);
}
