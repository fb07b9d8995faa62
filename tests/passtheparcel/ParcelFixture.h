#pragma once
// Pass the parcel under test (see SceneTest for the fresh engine, globals,
// records and touches), with the level's globals back at their load values.
//
// Data: once per run, every picture and skeleton the data manifests list
// (data/manifest*.tsv) is written into a scratch directory at its manifest
// size, so the scenes lay out and hit-test as on the generated data set.
// Each skeleton also carries a marker animation named after its file, so a
// test can tell which file a character was made from.
#include "Classes/passtheparcel/PassTheParcelState.h"
#include "platform/image/Image.h"
#include "tests/platform/files/TempDir.h"
#include "tests/support/SceneTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ptp {

// The level's data, written once per process from the manifests.
inline const testing_support::TempDir& levelData() {
    static const testing_support::TempDir dir;
    static const bool written = [] {
        // The test environment names the tests' data folder (the source tree's
        // tests/data); run by hand, the tree is found from this file's place in it.
        const char* testData = std::getenv("QUINTALOO_TEST_DATA");
        const std::filesystem::path root =
            testData ? std::filesystem::path(testData).parent_path().parent_path()
                     : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(root / "data")) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("manifest", 0) != 0 || entry.path().extension() != ".tsv") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (line.empty() || line[0] == '#') continue;
                std::vector<std::string> cols;
                std::stringstream row(line);
                for (std::string col; std::getline(row, col, '\t');) cols.push_back(col);
                if (cols.size() < 4) continue;
                int w = 0, h = 0;
                if (std::sscanf(cols[2].c_str(), "%dx%d", &w, &h) != 2) w = h = 0;
                const std::string& name = cols[0];
                const std::string& kind = cols[1];
                if ((kind == "picture" || kind == "frame") && w > 0) {
                    eng::Image(w, h, eng::Color4B(180, 140, 90, 255)).savePng(dir.file(name));
                } else if (kind == "skeleton-json" && w > 0) {
                    std::string anims = cols[3].substr(cols[3].find("anims=") + 6);
                    anims = anims.substr(0, anims.find(';'));
                    std::string text = "{ \"skeleton\": { \"width\": " + std::to_string(w) + ", \"height\": " +
                                       std::to_string(h) + ", \"x\": " + std::to_string(-w / 2.0) +
                                       ", \"y\": 0 }, \"bones\": [ { \"name\": \"root\" } ], \"animations\": {";
                    auto add = [&text](const std::string& anim, const std::string& seconds) {
                        if (text.back() != '{') text += ",";
                        text += "\"" + anim + "\": { \"bones\": { \"root\": { \"rotate\": [ { \"time\": 0, \"angle\": 0 }, "
                                "{ \"time\": " + seconds + ", \"angle\": 5 } ] } } }";
                    };
                    std::stringstream list(anims);
                    for (std::string a; std::getline(list, a, ',');) {
                        const size_t colon = a.rfind(':');
                        add(a.substr(0, colon), a.substr(colon + 1));
                    }
                    add(name, "1");
                    dir.write(name, text + "} }");
                } else if (kind == "skeleton-atlas") {
                    dir.write(name, "\n");
                }
            }
        }
        return true;
    }();
    (void)written;
    return dir;
}

class ParcelFixture : public testing_support::SceneTest {
protected:
    ParcelFixture() : SceneTest(20240817) {}

    void SetUp() override {
        SceneTest::SetUp();
        resetPassTheParcelState();
    }
    void TearDown() override {
        SceneTest::TearDown();
        resetPassTheParcelState();
    }
    std::string dataPath() const override { return levelData().path(); }
};

} // namespace ptp
