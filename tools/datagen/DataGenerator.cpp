/*
 * Writes one output file for each manifest row into a data directory, and can later check such a
 * directory against the same manifest. generate first removes files that an earlier run listed and
 * the manifest no longer has, then writes the rows, then saves the new listing for the next run to
 * compare with. writeRow picks the producer by the row's kind, and checkRow mirrors it with
 * lighter tests of what was written. Skeleton, atlas and page agree because each builds its
 * SkeletonRig from the skeleton row's size.
 */
#include "tools/datagen/DataGenerator.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/text/FontFace.h"
#include "tools/datagen/ParticleWriter.h"
#include "tools/datagen/SkeletonRig.h"
#include "tools/datagen/SoundWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace datagen {

namespace fs = std::filesystem;

namespace {

std::string stem(const std::string& name) { return fs::path(name).stem().string(); }

// False means the file could not be opened; an empty file still returns true, so callers that mind
// must test out themselves.
bool readAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Judges the path by its text alone: "/etc/x" and "a/../b" are refused, while "a..b/c" passes
// because only a whole ".." component counts.
bool insideDataDir(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return false;
    for (const auto& part : fs::path(relative))
        if (part == "..") return false;
    return true;
}

} // namespace

// Members initialise in declaration order, so painter_ has to stay declared before fontPath_;
// otherwise it would be given a string already moved from.
DataGenerator::DataGenerator(const Manifest& manifest, std::string fontPath)
    : manifest_(manifest), painter_(fontPath), fontPath_(std::move(fontPath)) {}

// The page is named relative to the atlas's own directory: for an atlas in "a" and a page
// "b/p.png" the result is "../b/p.png". A page that is not in the manifest is used as written.
// writeRow and checkRow both call this, so they expect the same name.
std::string DataGenerator::pageReference(const ManifestRow& atlas) const {
    const ManifestRow* page = manifest_.find(atlas.detail("page"));
    if (!page) return atlas.detail("page");
    return fs::path(page->outputPath()).lexically_relative(fs::path(atlas.outputPath()).parent_path()).string();
}

bool DataGenerator::generate(const std::string& dataDir) const {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec && !fs::is_directory(dataDir)) {
        eng::logError("datagen: cannot create the data directory %s: %s", dataDir.c_str(), ec.message().c_str());
        return false;
    }
    // Must come before the listing is rewritten below, since the old listing is the only record of
    // what the earlier run produced.
    removeStale(dataDir);
    bool ok = true;
    std::ostringstream listing;
    for (const ManifestRow& row : manifest_.rows()) {
        const std::string path = (fs::path(dataDir) / row.outputPath()).string();
        fs::create_directories(fs::path(path).parent_path(), ec);
        // A failed row is left out of the listing and the loop goes on, so one run reports all the
        // rows that fail while generate still returns false.
        if (writeRow(row, path)) {
            listing << row.outputPath() << "\n";
        } else {
            eng::logError("datagen: %s: could not write %s", row.where().c_str(), path.c_str());
            ok = false;
        }
    }
    const std::string list = listing.str();
    if (!eng::FileUtils::instance().writeFileAtomic((fs::path(dataDir) / kListingName).string(), list)) ok = false;
    return ok;
}

bool DataGenerator::writeRow(const ManifestRow& row, const std::string& path) const {
    eng::FileUtils& files = eng::FileUtils::instance();
    switch (row.kind) {
    case FileKind::Picture:
    case FileKind::Frame:
        return painter_.paint(row.name, row.width, row.height, PictureStyle::fromRow(row)).savePng(path);
    case FileKind::AtlasPage: {
        // The rig takes the skeleton row's size, not the page row's, so the picture matches the
        // regions that the atlas describes.
        const ManifestRow* skeleton = manifest_.find(row.detail("skeleton"));
        SkeletonRig rig(skeleton->width, skeleton->height);
        return rig.page(painter_, stem(skeleton->name)).savePng(path);
    }
    case FileKind::Font: {
        const std::string source = row.detail("source", eng::FontFace::kFallbackPath);
        std::string bytes;
        // An empty font counts as a failure here because checkRow would reject the copy as
        // "empty".
        if (!readAll(source, bytes) || bytes.empty()) {
            eng::logError("datagen: %s: font source %s cannot be read", row.where().c_str(), source.c_str());
            return false;
        }
        return files.writeFileAtomic(path, bytes);
    }
    case FileKind::Particle:
        return files.writeFileAtomic(path, ParticleWriter::plist(row));
    case FileKind::SkeletonJson: {
        SkeletonRig rig(row.width, row.height);
        return files.writeFileAtomic(path, rig.skeleton(row.animations).dump(2) + "\n");
    }
    case FileKind::SkeletonAtlas: {
        const ManifestRow* skeleton = manifest_.find(row.detail("skeleton"));
        SkeletonRig rig(skeleton->width, skeleton->height);
        return files.writeFileAtomic(path, rig.atlas(pageReference(row)));
    }
    case FileKind::Sound: {
        const std::vector<uint8_t> bytes = SoundWriter::placeholderFor(row.name);
        return files.writeFileAtomic(path, bytes);
    }
    }
    return false;
}

// Without a readable listing nothing is deleted, so files that this generator did not record are
// left alone. Failures here do not affect generate's result.
void DataGenerator::removeStale(const std::string& dataDir) const {
    std::string previous;
    if (!readAll((fs::path(dataDir) / kListingName).string(), previous)) return;
    std::set<std::string> current;
    for (const ManifestRow& row : manifest_.rows()) current.insert(row.outputPath());
    std::istringstream lines(previous);
    for (std::string relative; std::getline(lines, relative);) {
        // The listing is a plain file that may have been edited, so each path is tested before it
        // can lead to a deletion outside dataDir.
        if (current.count(relative) || !insideDataDir(relative)) continue;
        const fs::path stale = fs::path(dataDir) / relative;
        std::error_code ec;
        // Only regular files go; a directory emptied this way stays. The message appears only when
        // something was really removed.
        if (fs::is_regular_file(stale, ec) && fs::remove(stale, ec))
            eng::log("datagen: removed %s (no longer in the manifest)", relative.c_str());
    }
}

// Changes nothing on disk. An empty result means that every row passed; otherwise each entry reads
// like "a/b.png: missing", with at most one problem per row.
std::vector<std::string> DataGenerator::check(const std::string& dataDir) const {
    std::vector<std::string> problems;
    for (const ManifestRow& row : manifest_.rows()) {
        const std::string path = (fs::path(dataDir) / row.outputPath()).string();
        std::string problem = checkRow(row, path);
        if (!problem.empty()) problems.push_back(row.outputPath() + ": " + problem);
    }
    return problems;
}

std::string DataGenerator::checkRow(const ManifestRow& row, const std::string& path) const {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "missing";
    if (fs::file_size(path, ec) == 0) return "empty";
    // Reports a mismatch as, for example, "is 64x64, the manifest says 128x64"; an empty string
    // means the size is right.
    auto pictureSize = [&](int wantW, int wantH) -> std::string {
        int w = 0, h = 0;
        if (!eng::Image::readPngSize(path, w, h)) return "not a PNG picture";
        if (w != wantW || h != wantH)
            return "is " + std::to_string(w) + "x" + std::to_string(h) + ", the manifest says " +
                   std::to_string(wantW) + "x" + std::to_string(wantH);
        return {};
    };
    std::string text;
    switch (row.kind) {
    case FileKind::Picture:
    case FileKind::Frame:
        return pictureSize(row.width, row.height);
    case FileKind::AtlasPage: {
        const ManifestRow* skeleton = manifest_.find(row.detail("skeleton"));
        SkeletonRig rig(skeleton->width, skeleton->height);
        return pictureSize(rig.pageWidth(), rig.pageHeight());
    }
    case FileKind::SkeletonJson: {
        readAll(path, text);
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return "not JSON";
        // If the document has no "animations" key, operator[] adds a null one, and contains on
        // null is false, so the first animation is reported as lacking.
        for (const Animation& a : row.animations)
            if (!doc["animations"].contains(a.name)) return "lacks the animation '" + a.name + "'";
        return {};
    }
    case FileKind::SkeletonAtlas:
        readAll(path, text);
        // The newlines on both sides demand a whole line, so "p.png" is not found inside
        // "top.png". A name on the very first line would not match either.
        if (text.find("\n" + pageReference(row) + "\n") == std::string::npos) return "does not name its page";
        return {};
    case FileKind::Particle:
        readAll(path, text);
        if (text.find("<string>" + row.detail("texture") + "</string>") == std::string::npos)
            return "does not name its texture";
        return {};
    // Fonts and sounds get no look at their content; being present and not empty is enough.
    default:
        return {};
    }
}

} // namespace datagen
