/*
 * Generates a small data set from a manifest held in the test, then reads the files back with
 * separate parsers, so that pictures, plists, skeletons, the atlas and sounds are held to what a
 * consumer would load. The fixture parses the manifest and generates into its own scratch
 * directory before each test, which leaves a test free to damage or regenerate that directory. The
 * generator's two halves are also set against each other: check() must accept what generate()
 * wrote and name what was spoiled afterwards. The failure case at the end stands outside the
 * fixture, because there generate() has to fail.
 */
#include "tools/datagen/DataGenerator.h"

#include "platform/image/Image.h"
#include "platform/text/FontFace.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"
#include "tools/datagen/Manifest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tinyxml2.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

using datagen::DataGenerator;
using datagen::Manifest;
using nlohmann::json;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// One row of every kind, with the picture styles whose transparency scenes rely on.
const char* kManifest =
    "plain.png\tpicture\t60x40\n"
    "margin.png\tpicture\t40x40\tmargin=8\n"
    "hollow.png\tpicture\t60x60\thollow=10\n"
    "layer.png\tpicture\t50x50\topaque=10,20,30,10\n"
    "dot.png\tpicture\t16x16\tshape=disc;fill=#ffffff;label=no\n"
    "walk_1.png\tframe\t40x30\tindex=0;count=2\n"
    "walk_2.png\tframe\t40x30\tindex=1;count=2\n"
    "burst.plist\tparticle\t-\tmode=burst;duration=0.5;style=confetti;texture=dot.png\n"
    "always.plist\tparticle\t-\tmode=endless;style=sparkles;texture=dot.png\n"
    "hero run.json\tskeleton-json\t180x300\tanims=slow_walk_happy:0.8,Idle:0.6,Idle_Eyeblink:0.3,Idle_happy:0.8\n"
    "hero run.atlas\tskeleton-atlas\t-\tskeleton=hero run.json;page=hero run.png\n"
    "hero run.png\tatlas-page\t-\tskeleton=hero run.json\n"
    "Cars\tfont\t-\tfile=fonts/Cars.ttf\n"
    "open the bag .mp3\tsound\n"
    "click.wav\tsound\n";

// Flattens the top dict of a plist into key -> text by pairing each key with the element right
// after it, whatever that element's type. A file that does not load gives an empty map, so the
// caller's lookups find nothing and its test fails. A file that loads must have a plist element
// holding a dict.
std::map<std::string, std::string> plistDict(const std::string& path) {
    std::map<std::string, std::string> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return out;
    const tinyxml2::XMLElement* dict = doc.FirstChildElement("plist")->FirstChildElement("dict");
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        // An element without text is stored as an empty string.
        out[key->GetText()] = value && value->GetText() ? value->GetText() : "";
    }
    return out;
}

class DataGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running on a half-made set.
        ASSERT_TRUE(manifest.parse(kManifest)) << manifest.errors().front();
        ASSERT_TRUE(DataGenerator(manifest, eng::FontFace::kFallbackPath).generate(dir.path()));
    }
    // EXPECT, not ASSERT: gtest's fatal assertions return without a value, so they do not compile
    // in a function that returns one. After a failed load the caller goes on with whatever the
    // image holds.
    eng::Image picture(const std::string& name) {
        eng::Image image;
        EXPECT_TRUE(image.loadPng(dir.file(name))) << name;
        return image;
    }
    // Malformed text makes json::parse throw, which gtest reports as a failure of the calling
    // test.
    json skeleton() { return json::parse(dir.read("hero run.json")); }

    TempDir dir;
    Manifest manifest;
};

} // namespace

TEST_F(DataGeneratorTest, TheWrittenSetPassesTheCheck) {
    EXPECT_TRUE(DataGenerator(manifest, eng::FontFace::kFallbackPath).check(dir.path()).empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("fonts/Cars.ttf")));
    // The row names no source, so the font written under its file= path has the fallback's size.
    EXPECT_EQ(dir.read("fonts/Cars.ttf").size(), std::filesystem::file_size(eng::FontFace::kFallbackPath));
}

TEST_F(DataGeneratorTest, PicturesHaveTheirSizeAndKeepTransparentWhereAsked) {
    const eng::Image plain = picture("plain.png");
    EXPECT_EQ(plain.width(), 60);
    EXPECT_EQ(plain.height(), 40);
    EXPECT_EQ(plain.pixel(0, 0).a, 255);

    const eng::Image margin = picture("margin.png");
    // margin=8 on 40 x 40 leaves 8 to 31 painted on both axes: 7 is the last clear column on the
    // left, 32 the first clear one on the right.
    EXPECT_EQ(margin.pixel(7, 20).a, 0);
    EXPECT_EQ(margin.pixel(8, 20).a, 255);
    EXPECT_EQ(margin.pixel(32, 32).a, 0);

    const eng::Image hollow = picture("hollow.png");
    // hollow=10 keeps a border 10 pixels wide: x = 5 falls in it, while (30, 30) is the middle of
    // the hole.
    EXPECT_EQ(hollow.pixel(5, 30).a, 255);
    EXPECT_EQ(hollow.pixel(30, 30).a, 0); // what the frame surrounds shows through

    const eng::Image layer = picture("layer.png");
    // opaque=10,20,30,10 is x, y, w, h: columns 10 to 39 and rows 20 to 29. (25, 25) is inside,
    // (25, 31) just below, (5, 5) above and to the left.
    EXPECT_EQ(layer.pixel(5, 5).a, 0);
    EXPECT_EQ(layer.pixel(25, 25).a, 255);
    EXPECT_EQ(layer.pixel(25, 31).a, 0);

    const eng::Image dot = picture("dot.png");
    // The disc does not reach the corners of its 16 x 16 square, and its centre is exactly the
    // fill.
    EXPECT_EQ(dot.pixel(0, 0).a, 0);
    EXPECT_EQ(dot.pixel(8, 8), (eng::Color4B{255, 255, 255, 255}));

    // Different names come out in different colours, the same name always alike.
    EXPECT_NE(datagen::PlaceholderPainter::colourFor("plain.png"), datagen::PlaceholderPainter::colourFor("plain2.png"));
    // The row gives no fill, so the background colour comes from the name.
    EXPECT_EQ(plain.pixel(2, 2), datagen::PlaceholderPainter::colourFor("plain.png"));
}

TEST_F(DataGeneratorTest, FramesOfOneAnimationDiffer) {
    const eng::Image a = picture("walk_1.png"), b = picture("walk_2.png");
    int differing = 0;
    // Each differing pixel of this one row adds 1, so a change between the frames has to cross y =
    // 15 to be seen.
    for (int x = 0; x < 40; ++x) differing += a.pixel(x, 15) != b.pixel(x, 15);
    EXPECT_GT(differing, 0);
}

TEST_F(DataGeneratorTest, ParticleDescriptionsBurstOrRunForEver) {
    // Not const: operator[] inserts an empty string for a key the plist lacks, which then fails
    // the comparison or makes stoi throw.
    std::map<std::string, std::string> burst = plistDict(dir.file("burst.plist"));
    EXPECT_EQ(burst["duration"], "0.5");
    EXPECT_EQ(burst["textureFileName"], "dot.png");
    EXPECT_GT(std::stoi(burst["maxParticles"]), 0);
    EXPECT_GT(std::stod(burst["particleLifespan"]), 0);
    std::map<std::string, std::string> always = plistDict(dir.file("always.plist"));
    // The manifest row gives no duration; an endless emitter is written as -1.
    EXPECT_EQ(always["duration"], "-1");
    EXPECT_EQ(always["textureFileName"], "dot.png");
}

TEST_F(DataGeneratorTest, SkeletonAnimationsLastExactlyTheirManifestDuration) {
    const json doc = skeleton();
    EXPECT_EQ(doc["skeleton"]["width"], 180);
    EXPECT_EQ(doc["skeleton"]["height"], 300);
    for (const datagen::Animation& a : manifest.find("hero run.json")->animations) {
        ASSERT_TRUE(doc["animations"].contains(a.name)) << a.name;
        // Every timeline of every kind ends on the duration.
        int timelines = 0;
        // doc is const, so this lookup needs both groups to exist in each animation.
        for (const char* group : {"bones", "slots"}) {
            for (const auto& [part, kinds] : doc["animations"][a.name][group].items()) {
                for (const auto& [kind, keys] : kinds.items()) {
                    ASSERT_FALSE(keys.empty()) << a.name << " " << part << " " << kind;
                    // A runtime takes an animation's length from its latest key, so each timeline
                    // carries a key at the very end: 0.8 for slow_walk_happy, 0.3 for
                    // Idle_Eyeblink.
                    EXPECT_DOUBLE_EQ(keys.back()["time"].get<double>(), a.duration) << a.name << " " << part;
                    ++timelines;
                }
            }
        }
        // Two empty groups would pass the loops above without a single check.
        EXPECT_GT(timelines, 0) << a.name;
    }
    // A blink closes the eyes; the idle that follows opens them again.
    EXPECT_EQ(doc["animations"]["Idle_Eyeblink"]["slots"]["eyes"]["attachment"][0]["name"], "eyes_closed");
    EXPECT_EQ(doc["animations"]["Idle"]["slots"]["eyes"]["attachment"][0]["name"], "eyes_open");
}

TEST_F(DataGeneratorTest, TheAtlasHoldsEveryAttachmentOnItsPage) {
    const json doc = skeleton();
    // Regions of the atlas: name -> (x, y, w, h).
    std::istringstream atlas(dir.read("hero run.atlas"));
    std::string line, current, page;
    int pageW = 0, pageH = 0;
    std::map<std::string, std::array<int, 4>> regions;
    // The first non-empty line names the page. After it, an unindented line without a colon starts
    // a region, and the indented xy and size lines that follow fill that region; other lines are
    // passed over.
    while (std::getline(atlas, line)) {
        if (line.empty()) continue;
        if (page.empty()) {
            page = line;
            continue;
        }
        // Unindented and before the first region, this is the page's own size; a region's size
        // line starts with two spaces.
        if (line.rfind("size: ", 0) == 0 && current.empty()) {
            std::sscanf(line.c_str(), "size: %d,%d", &pageW, &pageH);
        } else if (line[0] != ' ' && line.find(':') == std::string::npos) {
            current = line;
        } else if (line.rfind("  xy: ", 0) == 0) {
            std::sscanf(line.c_str(), "  xy: %d, %d", &regions[current][0], &regions[current][1]);
        } else if (line.rfind("  size: ", 0) == 0) {
            std::sscanf(line.c_str(), "  size: %d, %d", &regions[current][2], &regions[current][3]);
        }
    }
    EXPECT_EQ(page, "hero run.png");
    const eng::Image pagePicture = picture("hero run.png");
    EXPECT_EQ(pagePicture.width(), pageW);
    EXPECT_EQ(pagePicture.height(), pageH);
    for (const auto& [name, r] : regions) {
        EXPECT_GE(r[0], 0) << name;
        EXPECT_LE(r[0] + r[2], pageW) << name;
        EXPECT_LE(r[1] + r[3], pageH) << name;
        // The region's centre must be painted, which ties the atlas coordinates to the picture: a
        // region at x = 10 with w = 20 is sampled at x = 20.
        EXPECT_EQ(pagePicture.pixel(r[0] + r[2] / 2, r[1] + r[3] / 2).a, 255) << name;
    }
    std::set<std::string> slots;
    for (const json& slot : doc["slots"]) slots.insert(slot["name"]);
    // The default skin maps slot -> attachment -> data. Each slot it names must be declared in the
    // slots list, and each attachment needs an atlas region of the same name and size, or there
    // would be no picture for it or one of the wrong proportions.
    for (const auto& [slot, attachments] : doc["skins"]["default"].items()) {
        EXPECT_TRUE(slots.count(slot)) << slot;
        for (const auto& [name, a] : attachments.items()) {
            ASSERT_TRUE(regions.count(name)) << name;
            EXPECT_EQ(a["width"], regions[name][2]) << name;
            EXPECT_EQ(a["height"], regions[name][3]) << name;
        }
    }
}

TEST_F(DataGeneratorTest, SoundsAreTinyValidFiles) {
    const std::string mp3 = dir.read("open the bag .mp3");
    ASSERT_EQ(mp3.size(), 417u);
    EXPECT_EQ(uint8_t(mp3[0]), 0xFF);
    // The sync is eleven set bits: the whole first byte and the top three of the second. The casts
    // matter because plain char may be signed, and 0xFF would then compare as -1.
    EXPECT_EQ(uint8_t(mp3[1]) & 0xE0, 0xE0); // frame sync
    const std::string wav = dir.read("click.wav");
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // Bytes 4 to 7 hold the RIFF chunk size and are not compared.
    EXPECT_EQ(wav.substr(8, 4), "WAVE");
}

TEST_F(DataGeneratorTest, TheCheckNamesWhatIsMissingOrWrong) {
    std::filesystem::remove(dir.file("open the bag .mp3"));
    eng::Image(10, 10, {1, 2, 3, 255}).savePng(dir.file("plain.png"));
    dir.write("hero run.json", "{\"animations\": {\"Idle\": {}}}");
    // Well-formed XML, so the complaint is about the texture name and not about a file that cannot
    // be parsed.
    dir.write("burst.plist", "<plist/>");
    const std::vector<std::string> problems = DataGenerator(manifest, eng::FontFace::kFallbackPath).check(dir.path());
    // The problems come in manifest order, not in the order of the damage: the sound was removed
    // first but is listed last. The skeleton gives one line although Idle_Eyeblink and Idle_happy
    // are gone too; the first missing animation is the one named.
    const std::vector<std::string> expected = {
        "plain.png: is 10x10, the manifest says 60x40",
        "burst.plist: does not name its texture",
        "hero run.json: lacks the animation 'slow_walk_happy'",
        "open the bag .mp3: missing",
    };
    EXPECT_EQ(problems, expected);
}

TEST_F(DataGeneratorTest, RowsThatLeaveTheManifestLoseTheirFilesAndNothingElseGoes) {
    // This name is in neither manifest, so the clean-up has to tell files of an earlier generate()
    // from files put there by others.
    dir.write("notes.txt", "kept: not written by the generator");
    Manifest smaller;
    ASSERT_TRUE(smaller.parse("plain.png\tpicture\t60x40\n"));
    ASSERT_TRUE(DataGenerator(smaller, eng::FontFace::kFallbackPath).generate(dir.path()));
    EXPECT_TRUE(std::filesystem::exists(dir.file("plain.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("margin.png")));
    // Removed by its output path, since the row itself is named Cars.
    EXPECT_FALSE(std::filesystem::exists(dir.file("fonts/Cars.ttf")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("notes.txt")));
}

TEST(DataGeneratorFailureTest, ARowThatCannotBeWrittenIsLoggedAndTheOthersAreStillWritten) {
    TempDir dir;
    Manifest manifest;
    // parse() accepts the font row; its unreadable source shows only when the file is written.
    // Standing first, it also proves that the failure does not stop the row after it.
    ASSERT_TRUE(manifest.parse("Broken\tfont\t-\tsource=/nonexistent/font.ttf\n"
                               "after.png\tpicture\t8x8\n"));
    // In place before generate(), so that its log lines are caught.
    LogCapture log;
    EXPECT_FALSE(DataGenerator(manifest, eng::FontFace::kFallbackPath).generate(dir.path()));
    EXPECT_EQ(log.count("manifest line 1: font source /nonexistent/font.ttf cannot be read"), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("after.png")));
    // Without a file= detail the output path is the row's name, hence Broken.
    EXPECT_EQ(DataGenerator(manifest, eng::FontFace::kFallbackPath).check(dir.path()),
              std::vector<std::string>{"Broken: missing"});
}
