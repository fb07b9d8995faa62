// quintaloo_datagen: builds the placeholder game data from the manifests.
//
//   quintaloo_datagen MANIFEST... DATA_DIR           write the data set into DATA_DIR
//   quintaloo_datagen --check MANIFEST... DATA_DIR   list what DATA_DIR lacks
//   options: --font PATH   the font the pictures' names are drawn in
//
// The manifests are read as one (data/manifest*.tsv is the whole set): a name
// listed in two of them is an error.
//
// Exit status: 0 done (or nothing lacking), 1 a row could not be used or
// written (or something is lacking), 2 bad arguments.
#include "platform/base/Log.h"
#include "platform/text/FontFace.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/Manifest.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: quintaloo_datagen [--font PATH] MANIFEST... DATA_DIR\n"
                 "       quintaloo_datagen [--font PATH] --check MANIFEST... DATA_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool checkOnly = false;
    std::string font = eng::FontFace::kFallbackPath;
    std::vector<std::string> manifests;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") checkOnly = true;
        else if (arg == "--font" && i + 1 < argc) font = argv[++i];
        else if (!arg.empty() && arg[0] == '-') return usage();
        else manifests.push_back(arg);
    }
    if (manifests.size() < 2) return usage();
    const std::string dataDir = manifests.back();
    manifests.pop_back();
    // A forgotten DATA_DIR makes the last manifest the directory.
    std::error_code ec;
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
        std::fprintf(stderr, "quintaloo_datagen: %s is not a directory (the data directory comes last)\n",
                     dataDir.c_str());
        return usage();
    }

    datagen::Manifest manifest;
    const bool manifestOk = manifest.load(manifests);
    for (const std::string& e : manifest.errors()) eng::logError("%s", e.c_str());
    datagen::DataGenerator generator(manifest, font);
    const size_t files = manifest.rows().size();

    if (checkOnly) {
        const std::vector<std::string> problems = generator.check(dataDir);
        for (const std::string& p : problems) eng::logError("datagen: %s", p.c_str());
        if (!problems.empty())
            eng::logError("datagen: %s lacks or holds wrongly %zu of the %zu files of %zu manifest(s)", dataDir.c_str(),
                          problems.size(), files, manifests.size());
        else if (manifestOk)
            eng::log("datagen: %s holds all %zu files of %zu manifest(s)", dataDir.c_str(), files, manifests.size());
        return problems.empty() && manifestOk ? 0 : 1;
    }
    const bool written = generator.generate(dataDir);
    if (written)
        eng::log("datagen: %zu files of %zu manifest(s) written into %s", files, manifests.size(), dataDir.c_str());
    else
        eng::logError("datagen: the data set in %s is incomplete (see above)", dataDir.c_str());
    return written && manifestOk ? 0 : 1;
}
