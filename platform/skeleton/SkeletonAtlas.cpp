/*
 * Reads atlas text line by line into a page list and a region list, then indexes the regions by
 * name. The last name line seen decides where the property lines after it go: into that region, or
 * nowhere when it named a page. load() wraps parse() with file reading and logging.
 */
#include "platform/skeleton/SkeletonAtlas.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <cstdlib>

namespace eng {

namespace {

// Returns a view into the caller's text, valid only as long as that text is. Dropping '\r' lets
// files with Windows line ends parse alike.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Up to four comma-separated integers; missing ones stay 0.
std::vector<int> ints(std::string_view value) {
    std::vector<int> out;
    // strtol needs a terminating zero, which a string_view does not promise, so the text is
    // copied.
    std::string text(value);
    const char* p = text.c_str();
    while (*p && out.size() < 4) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // No number starts here; what was read so far is kept, so "2, x" gives 2, 0, 0, 0.
        if (end == p) break;
        out.push_back(int(v));
        p = end;
        while (*p == ' ' || *p == ',') ++p;
    }
    // Callers index up to v[3] without checking the size.
    out.resize(4, 0);
    return out;
}

// The comparison is case-sensitive, and a bare ".png" does not count because the name must be
// longer than the extension.
bool looksLikePicture(std::string_view name) {
    for (std::string_view ext : {".png", ".jpg", ".jpeg", ".webp", ".pvr", ".ktx", ".pkm"})
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) return true;
    return false;
}

} // namespace

SkeletonAtlas SkeletonAtlas::parse(std::string_view text) {
    SkeletonAtlas atlas;
    // Points into regions_, where the next push_back may move the elements; it is set again after
    // each one.
    Region* region = nullptr;
    bool inPage = false;
    // True at the start, so the first name line opens a page even without a blank line before it.
    bool afterBlank = true;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        line = trim(line);
        if (line.empty()) {
            afterBlank = true;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            // A name line: a page when it opens a block (or names a picture),
            // else a region of the current page.
            if (afterBlank || looksLikePicture(line)) {
                atlas.pages_.emplace_back(line);
                // A page has a "size:" line of its own; this state keeps it from overwriting the
                // size of the region before.
                inPage = true;
                region = nullptr;
            } else {
                atlas.regions_.push_back(Region{std::string(line), atlas.pages_.empty() ? "" : atlas.pages_.back()});
                region = &atlas.regions_.back();
                inPage = false;
            }
            afterBlank = false;
            continue;
        }
        afterBlank = false;
        if (inPage || !region) continue; // page properties: the picture is never loaded
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        if (key == "xy") {
            const auto v = ints(value);
            region->x = v[0];
            region->y = v[1];
        } else if (key == "size") {
            const auto v = ints(value);
            region->width = v[0];
            region->height = v[1];
        } else if (key == "bounds") {
            const auto v = ints(value);
            region->x = v[0];
            region->y = v[1];
            region->width = v[2];
            region->height = v[3];
        } else if (key == "rotate") {
            region->rotated = value == "true" || value == "90" || value == "270";
        }
    }
    // Positions are stored rather than pointers, so the index survives a copy or move of the
    // atlas. Of two regions with the same name, emplace keeps the first.
    for (size_t i = 0; i < atlas.regions_.size(); ++i) atlas.byName_.emplace(atlas.regions_[i].name, i);
    return atlas;
}

std::optional<SkeletonAtlas> SkeletonAtlas::load(const std::string& file) {
    const std::optional<std::string> text = FileUtils::instance().readText(file);
    if (!text) {
        logError("SkeletonAtlas: cannot read atlas '%s'; attachments keep the sizes the skeleton gives",
                 file.c_str());
        return std::nullopt;
    }
    SkeletonAtlas atlas = parse(*text);
    if (atlas.regions_.empty()) logError("SkeletonAtlas: atlas '%s' lists no regions", file.c_str());
    return atlas;
}

const SkeletonAtlas::Region* SkeletonAtlas::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &regions_[it->second];
}

} // namespace eng
