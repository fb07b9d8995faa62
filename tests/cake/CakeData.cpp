/*
 * Turns the tab-separated manifests in the source tree's data folder into small placeholder assets
 * in a scratch directory. The first call of either accessor builds one shared static object, whose
 * constructor loads the cake manifest in full and then picks the shared names out of the other
 * manifests. Rows pass from load to writeRow, which writes a plain PNG, a generated skeleton or a
 * near-empty atlas. The path is filled in last, and only while no problem has been recorded, so
 * callers can test it for emptiness.
 */
#include "tests/cake/CakeData.h"

#include "platform/image/Image.h"
#include "tests/platform/files/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace caketest {
namespace {

// The rows of other groups' manifests that the cake scenes load.
const std::set<std::string> kShared = {
    "Common_complete.png", "P3_V7_frame-dad.png", "P3_V7_frame-mom.png", "mummy.json", "mummy.atlas",
    "Boy-1-Run.json",      "Boy-1-Run.atlas",     "Girl-1_Run View.json", "Girl-1_Run View.atlas",
};

// With the variable set to /src/tests/data, two parent steps give /src. A trailing slash would use
// up one of those steps. The fallback climbs three steps, because it starts from a file and not
// from a folder.
std::filesystem::path sourceRoot() {
    // The test environment names the tests' data folder; run by hand, the
    // source tree is found from this file's place in it.
    if (const char* dir = std::getenv("QUINTALOO_TEST_DATA"))
        return std::filesystem::path(dir).parent_path().parent_path();
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// Empty fields between separators are kept, so column numbers stay true. An empty line gives no
// parts, and a separator at the very end adds no empty last part.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

// Searching backwards from position 0 tests the prefix alone, so a key inside another value never
// matches. The first match wins; no match gives an empty string.
std::string detail(const std::string& details, const std::string& key) {
    for (const std::string& kv : split(details, ';'))
        if (kv.rfind(key + "=", 0) == 0) return kv.substr(key.size() + 1);
    return {};
}

// For "Idle:1.5,walk:2" this writes two animations whose last keys lie at 1.5 and 2 seconds, which
// sets their lengths. The seconds are pasted in unquoted, so they must be valid JSON numbers.
std::string skeletonJson(int w, int h, const std::string& anims) {
    std::string text = "{ \"skeleton\": { \"width\": " + std::to_string(w) + ", \"height\": " + std::to_string(h) +
                       ", \"x\": " + std::to_string(-w / 2) + ", \"y\": 0 }, \"bones\": [ { \"name\": \"root\" } ], "
                       "\"animations\": {";
    bool first = true;
    for (const std::string& item : split(anims, ',')) {
        const size_t colon = item.rfind(':');
        if (colon == std::string::npos) continue;
        text += std::string(first ? "" : ",") + "\"" + item.substr(0, colon) +
                "\": { \"bones\": { \"root\": { \"rotate\": [ { \"time\": 0, \"angle\": 0 }, { \"time\": " +
                item.substr(colon + 1) + ", \"angle\": 5 } ] } } }";
        // Cleared only after an entry is written, so a skipped leading item leaves no stray comma.
        first = false;
    }
    return text + "} }";
}

struct Data {
    testing_support::TempDir dir;
    std::string path;
    std::string problem;

    void writeRow(const std::vector<std::string>& cols) {
        const std::string& name = cols[0];
        const std::string& kind = cols[1];
        int w = 0, h = 0;
        // Both numbers must parse. Otherwise the size becomes 0 and pictures and skeletons are
        // skipped, while atlas rows need no size.
        if (cols.size() > 2 && std::sscanf(cols[2].c_str(), "%dx%d", &w, &h) != 2) w = h = 0;
        if ((kind == "picture" || kind == "frame") && w > 0) {
            eng::Image(w, h, eng::Color4B{200, 150, 100, 255}).savePng(dir.file(name));
        } else if (kind == "skeleton-json" && w > 0) {
            dir.write(name, skeletonJson(w, h, detail(cols.size() > 3 ? cols[3] : "", "anims")));
        } else if (kind == "skeleton-atlas") {
            dir.write(name, "\n");
        }
    }

    void load(const std::filesystem::path& manifest, bool all) {
        std::ifstream in(manifest);
        if (!in) {
            problem = "cannot read " + manifest.string();
            return;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> cols = split(line, '\t');
            // writeRow reads the first two columns unchecked, so shorter rows must stop here.
            if (cols.size() < 2) continue;
            if (all || kShared.count(cols[0])) writeRow(cols);
        }
    }

    Data() {
        const std::filesystem::path data = sourceRoot() / "data";
        load(data / "manifest-cake.tsv", true);
        // With an error code, an unreadable folder gives an empty loop instead of an exception.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(data, ec)) {
            const std::string file = e.path().filename().string();
            if (file.rfind("manifest", 0) == 0 && file != "manifest-cake.tsv" && e.path().extension() == ".tsv")
                load(e.path(), false);
        }
        if (problem.empty()) path = dir.path();
    }
};

Data& data() {
    // Lives until the program exits, so the references handed out below stay valid throughout the
    // tests.
    static Data d;
    return d;
}

} // namespace

const std::string& CakeData::directory() { return data().path; }
const std::string& CakeData::problem() { return data().problem; }

} // namespace caketest
