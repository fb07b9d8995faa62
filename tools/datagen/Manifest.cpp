/*
 * Turns tab-separated manifest text into checked rows plus a list of error messages. Both entry
 * points, parse() and load(), start from an empty state, pass each text through addRows() and
 * finish with one checkReferences() over the combined rows. A table of kinds drives parseRow(): it
 * says whether a size is expected and which detail keys are accepted or required. A row reaches
 * rows_ only after its columns, values, name and output path have been accepted, and it can still
 * be dropped when a row it refers to is absent or of the wrong kind.
 */
#include "tools/datagen/Manifest.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace datagen {

namespace {

// The rules for one kind. A key in `required` must also be in `keys`, because parseRow() refuses a
// key outside `keys` before it looks for required ones. A new kind needs an entry here, and a case
// in parseRow() if its values have limits.
struct KindInfo {
    FileKind kind;
    const char* name;
    bool sized; // the size column holds WxH; "-" otherwise
    std::set<std::string> keys;
    std::set<std::string> required;
};

// Built on the first call and kept for the whole run, so the pointers and references that the
// kindInfo() lookups return stay valid.
const std::vector<KindInfo>& kinds() {
    static const std::vector<KindInfo> table = {
        {FileKind::Picture, "picture", true,
         {"file", "margin", "hollow", "opaque", "shape", "fill", "label"}, {}},
        {FileKind::Frame, "frame", true,
         {"file", "margin", "hollow", "opaque", "shape", "fill", "label", "index", "count"}, {}},
        {FileKind::AtlasPage, "atlas-page", false, {"file", "skeleton"}, {"skeleton"}},
        {FileKind::Font, "font", false, {"file", "source"}, {}},
        {FileKind::Particle, "particle", false,
         {"file", "mode", "duration", "texture", "style", "colour"}, {"mode", "texture"}},
        {FileKind::SkeletonJson, "skeleton-json", true, {"file", "anims"}, {"anims"}},
        {FileKind::SkeletonAtlas, "skeleton-atlas", false, {"file", "skeleton", "page"},
         {"skeleton", "page"}},
        {FileKind::Sound, "sound", false, {"file"}, {}},
    };
    return table;
}

// The spelling must match exactly, case included; an unknown kind gives null, which parseRow()
// reports as an error.
const KindInfo* kindInfo(std::string_view name) {
    for (const KindInfo& k : kinds())
        if (name == k.name) return &k;
    return nullptr;
}

// Each FileKind has an entry in the table, so the first entry is only a fallback that lets the
// function return a reference.
const KindInfo& kindInfo(FileKind kind) {
    for (const KindInfo& k : kinds())
        if (k.kind == kind) return k;
    return kinds().front();
}

// Strips spaces and carriage returns but not tabs. The result is a view into the same characters,
// so it lives no longer than the text passed in.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Keeps empty parts: "a,,b" gives three and an empty input gives one empty part, so the result is
// never empty. Column positions and line numbers depend on this. The parts are views into `s`,
// whose text must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// The whole text must be the number, so "12px" and "" fail. A minus sign is accepted, which is why
// callers check the range themselves. `out` may already be changed when the result is false:
// "12px" leaves 12 in it.
bool parseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& out) {
    // Plain decimals only ("0.8", "2"): no sign, exponent or "inf".
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string_view::npos) return false;
    // The character test above still lets "1.2.3" through; parsing stops at the second dot, and
    // the comparison with the end refuses it.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A relative path inside the data directory: no absolute paths, no "..", no
// empty components, so a manifest can never make the generator write outside it.
bool safeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // Since split() keeps empty parts, "a//b" and "a/" are both refused here.
    for (std::string_view part : split(path, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

} // namespace

const char* kindName(FileKind kind) { return kindInfo(kind).name; }

std::string ManifestRow::outputPath() const { return detail("file", name); }

std::string ManifestRow::where() const {
    return (source.empty() ? std::string("manifest") : source) + " line " + std::to_string(line);
}

// The fallback is for an absent key only; a key given with an empty value returns the empty
// string. The result is a copy, so a caller that wants views into it must first keep it in a
// variable.
std::string ManifestRow::detail(const std::string& key, const std::string& fallback) const {
    auto it = details.find(key);
    return it == details.end() ? fallback : it->second;
}

// Compares names, not output paths. The pointer refers into rows_ and is invalid once the rows are
// replaced.
const ManifestRow* Manifest::find(const std::string& name) const {
    for (const ManifestRow& row : rows_)
        if (row.name == name) return &row;
    return nullptr;
}

void Manifest::clear() {
    rows_.clear();
    errors_.clear();
    nameListedAt_.clear();
    pathWrittenBy_.clear();
}

bool Manifest::parse(std::string_view text) {
    clear();
    addRows(text, {});
    checkReferences();
    return errors_.empty();
}

bool Manifest::load(const std::vector<std::string>& paths) {
    clear();
    std::set<std::string> read;
    for (const std::string& path : paths) {
        std::error_code ec;
        // Compares files by resolved path, so "a.tsv" and "./a.tsv" count as the same file. If the
        // path cannot be resolved, its spelling as given is compared instead.
        const std::string same = std::filesystem::weakly_canonical(path, ec).string();
        if (!read.insert(ec ? path : same).second) {
            errors_.push_back("manifest " + path + ": given twice");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            errors_.push_back("manifest " + path + ": cannot be read");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        addRows(text.str(), path);
    }
    // Runs after the last file has been added, so a row may refer to one in a file that is read
    // later.
    checkReferences();
    return errors_.empty();
}

void Manifest::addRows(std::string_view text, const std::string& source) {
    int lineNumber = 0;
    for (std::string_view line : split(text, '\n')) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the line in the file.
        ++lineNumber;
        std::string_view content = trim(line);
        if (content.empty() || content.front() == '#') continue;
        ManifestRow row;
        row.source = source;
        row.line = lineNumber;
        std::string error;
        // Gets the untrimmed line, because trimming would hide a space before the name that
        // parseRow() has to refuse. A refused row may be half filled and is discarded.
        if (!parseRow(line, row, error)) {
            errors_.push_back(row.where() + ": " + error);
            continue;
        }
        // The first listing wins; the later one names it, since the two may
        // be in different files.
        if (auto [at, fresh] = nameListedAt_.emplace(row.name, row.where()); !fresh) {
            errors_.push_back(row.where() + ": '" + row.name + "' is listed twice (first at " + at->second + ")");
            continue;
        }
        if (auto [at, fresh] = pathWrittenBy_.emplace(row.outputPath(), row.where()); !fresh) {
            errors_.push_back(row.where() + ": another row already writes '" + row.outputPath() + "' (" +
                              at->second + ")");
            // Releases the name this row has just claimed. The row is not kept, so a later row
            // with the same name and a free path can still be accepted.
            nameListedAt_.erase(row.name);
            continue;
        }
        rows_.push_back(std::move(row));
    }
}

// The order matters: the kind decides whether a size and which details are allowed, and the output
// path is known only once the details are read. It stops at the first problem, so a row yields one
// error at most.
bool Manifest::parseRow(std::string_view line, ManifestRow& row, std::string& error) const {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> cols = split(line, '\t');
    if (cols.size() < 2) {
        error = "expected at least a name and a kind, separated by a tab";
        return false;
    }
    if (cols.size() > 5) {
        error = "more than five columns";
        return false;
    }
    // Inner spaces belong to the name (some have one before the extension);
    // a space at either end is taken for a typing slip and refused, since
    // trimming it could silently name another file.
    row.name = std::string(cols[0]);
    if (row.name.empty() || trim(cols[0]).size() != cols[0].size()) {
        error = "the name is empty or has spaces at its ends";
        return false;
    }
    const KindInfo* info = kindInfo(trim(cols[1]));
    if (!info) {
        error = "unknown kind '" + std::string(trim(cols[1])) + "'";
        return false;
    }
    row.kind = info->kind;

    // A left-out column, an empty one and "-" all mean that no size is given.
    std::string_view size = cols.size() > 2 ? trim(cols[2]) : std::string_view("-");
    if (size.empty()) size = "-";
    if (size != "-") {
        if (!info->sized) {
            error = std::string("a ") + info->name + " row takes no size";
            return false;
        }
        // Splits at the first 'x': "64x32" gives 64 and 32, while "64x32x2" fails because "32x2"
        // is not a whole number.
        size_t x = size.find('x');
        if (x == std::string_view::npos || !parseInt(size.substr(0, x), row.width) ||
            !parseInt(size.substr(x + 1), row.height) || row.width < 1 || row.height < 1 || row.width > 4096 ||
            row.height > 4096) {
            error = "size '" + std::string(size) + "' is not WIDTHxHEIGHT (1 to 4096 each)";
            return false;
        }
    } else if (info->sized) {
        error = std::string("a ") + info->name + " row needs a size";
        return false;
    }

    std::string_view details = cols.size() > 3 ? trim(cols[3]) : std::string_view("-");
    if (!details.empty() && details != "-") {
        for (std::string_view pair : split(details, ';')) {
            pair = trim(pair);
            // Lets a stray or trailing ';' pass, as in "margin=4;".
            if (pair.empty()) continue;
            // Only the first '=' separates, so a value may itself contain one: "file=a=b" gives
            // the value "a=b".
            size_t eq = pair.find('=');
            if (eq == std::string_view::npos) {
                error = "detail '" + std::string(pair) + "' is not key=value";
                return false;
            }
            std::string key(trim(pair.substr(0, eq)));
            std::string value(trim(pair.substr(eq + 1)));
            if (!info->keys.count(key)) {
                error = "detail '" + key + "' does not apply to a " + info->name;
                return false;
            }
            if (!row.details.emplace(key, value).second) {
                error = "detail '" + key + "' is given twice";
                return false;
            }
        }
    }
    // Tests presence only. An empty value such as "texture=" passes here and fails later in
    // checkReferences(), since no row has an empty name.
    for (const std::string& key : info->required) {
        if (!row.hasDetail(key)) {
            error = std::string("a ") + info->name + " row needs the detail '" + key + "'";
            return false;
        }
    }
    if (cols.size() > 4) row.users = std::string(trim(cols[4]));

    if (!safeRelativePath(row.outputPath())) {
        error = "'" + row.outputPath() + "' is not a relative path inside the data directory";
        return false;
    }

    // Per-kind values, checked here so the writers can trust them.
    auto intDetail = [&](const char* key, int lo, int hi) {
        // An absent detail is accepted, so callers need no test of their own; both limits are
        // inclusive.
        if (!row.hasDetail(key)) return true;
        int v = 0;
        if (!parseInt(row.detail(key), v) || v < lo || v > hi) {
            error = std::string("detail '") + key + "' must be a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi);
            return false;
        }
        return true;
    };
    switch (row.kind) {
    case FileKind::Picture:
    case FileKind::Frame: {
        // Half the shorter side limits both borders: a 100x60 picture takes a margin of 0 to 30
        // and a hollow of 1 to 30. For a picture one pixel wide, half is 0, and the max() below
        // keeps a hollow of 1 possible.
        int half = std::min(row.width, row.height) / 2;
        if (!intDetail("margin", 0, half) || !intDetail("hollow", 1, std::max(1, half)) ||
            !intDetail("index", 0, 9999) || !intDetail("count", 1, 9999))
            return false;
        if (row.hasDetail("shape") && row.detail("shape") != "rect" && row.detail("shape") != "disc") {
            error = "shape must be rect or disc";
            return false;
        }
        if (row.hasDetail("label") && row.detail("label") != "yes" && row.detail("label") != "no") {
            error = "label must be yes or no";
            return false;
        }
        if (row.hasDetail("fill")) {
            const std::string fill = row.detail("fill");
            if (fill.size() != 7 || fill[0] != '#' || fill.find_first_not_of("0123456789abcdefABCDEF", 1) !=
                                                          std::string::npos) {
                error = "fill must be #rrggbb";
                return false;
            }
        }
        if (row.hasDetail("opaque")) {
            const std::string opaque = row.detail("opaque"); // the views below point into it
            std::vector<std::string_view> parts = split(opaque, ',');
            int v[4] = {};
            bool ok = parts.size() == 4;
            for (size_t i = 0; ok && i < 4; ++i) ok = parseInt(trim(parts[i]), v[i]) && v[i] >= 0;
            ok = ok && v[2] > 0 && v[3] > 0 && v[0] + v[2] <= row.width && v[1] + v[3] <= row.height;
            if (!ok) {
                error = "opaque must be x,y,w,h inside the picture (top-left origin)";
                return false;
            }
        }
        break;
    }
    case FileKind::Particle: {
        const std::string mode = row.detail("mode");
        if (mode != "burst" && mode != "endless") {
            error = "mode must be burst or endless";
            return false;
        }
        if (row.hasDetail("duration")) {
            double d = 0;
            // An endless system with a duration is refused whatever the value; a burst may leave
            // the duration out.
            if (mode != "burst" || !parseDouble(row.detail("duration"), d) || d <= 0 || d > 60) {
                error = "duration is for bursts only, in seconds (above 0, at most 60)";
                return false;
            }
        }
        static const std::set<std::string> styles = {"confetti", "fireworks", "pop", "spark", "notes", "sparkles"};
        if (row.hasDetail("style") && !styles.count(row.detail("style"))) {
            error = "style must be one of confetti, fireworks, pop, spark, notes, sparkles";
            return false;
        }
        if (row.hasDetail("colour")) {
            const std::string c = row.detail("colour");
            if (c.size() != 7 || c[0] != '#' || c.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
                error = "colour must be #rrggbb";
                return false;
            }
        }
        break;
    }
    case FileKind::SkeletonJson: {
        std::string animError;
        row.animations = parseAnimations(row.detail("anims"), animError);
        // An empty list is the failure signal, and animError then holds the reason.
        if (row.animations.empty()) {
            error = animError;
            return false;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// All or nothing: one bad or repeated item discards the animations already read. An empty spec
// fails too, since it splits into one empty item that has no colon.
std::vector<Animation> Manifest::parseAnimations(const std::string& spec, std::string& error) {
    std::vector<Animation> out;
    std::set<std::string> seen;
    for (std::string_view item : split(spec, ',')) {
        item = trim(item);
        // The last colon separates, so a name may contain colons: "a:b:1.5" is the animation "a:b"
        // lasting 1.5 seconds. A colon in first place would leave no name and is refused below.
        size_t colon = item.rfind(':');
        Animation a;
        if (colon == std::string_view::npos || colon == 0 || !parseDouble(trim(item.substr(colon + 1)), a.duration) ||
            a.duration <= 0 || a.duration > 60) {
            error = "animation '" + std::string(item) + "' is not name:seconds (above 0, at most 60)";
            return {};
        }
        a.name = std::string(trim(item.substr(0, colon)));
        if (!seen.insert(a.name).second) {
            error = "animation '" + a.name + "' is listed twice";
            return {};
        }
        out.push_back(std::move(a));
    }
    if (out.empty()) error = "no animations";
    return out;
}

void Manifest::checkReferences() {
    // A row whose reference is broken is dropped like any other bad row, so
    // the writers only ever see complete sets.
    auto refers = [&](const ManifestRow& row, const char* key, FileKind want, std::string& error) {
        const ManifestRow* target = find(row.detail(key));
        if (!target || target->kind != want) {
            error = std::string("detail '") + key + "' names '" + row.detail(key) + "', which is not a row of kind " +
                    kindName(want) + " in the manifests read";
            return false;
        }
        return true;
    };
    // Dropping a row can break a row that refers to it (an atlas naming a
    // dropped page), so passes repeat until nothing more is dropped.
    while (true) {
        // Survivors are collected apart while find() keeps searching the unchanged rows_, so the
        // outcome of a pass does not depend on row order.
        std::vector<ManifestRow> kept;
        for (const ManifestRow& row : rows_) {
            std::string error;
            bool ok = true;
            switch (row.kind) {
            case FileKind::Particle: {
                const ManifestRow* t = find(row.detail("texture"));
                if (!t || (t->kind != FileKind::Picture && t->kind != FileKind::Frame)) {
                    error = "texture '" + row.detail("texture") + "' is not a picture row in the manifests read";
                    ok = false;
                }
                break;
            }
            case FileKind::AtlasPage:
                ok = refers(row, "skeleton", FileKind::SkeletonJson, error);
                break;
            case FileKind::SkeletonAtlas:
                // The page is looked up only if the skeleton reference holds, so `error` describes
                // the first broken one.
                ok = refers(row, "skeleton", FileKind::SkeletonJson, error) &&
                     refers(row, "page", FileKind::AtlasPage, error);
                // find() cannot return null here, because `ok` means the page row was just found.
                // The comparison keeps an atlas from pairing one skeleton with the page of
                // another.
                if (ok && find(row.detail("page"))->detail("skeleton") != row.detail("skeleton")) {
                    error = "its page belongs to another skeleton";
                    ok = false;
                }
                break;
            default:
                break;
            }
            // Copies the row instead of moving it: later rows in the same pass may still look it
            // up by name in rows_.
            if (ok) kept.push_back(row);
            else errors_.push_back(row.where() + ": " + error);
        }
        // Equal counts mean nothing was dropped. Each repeated pass starts with fewer rows, so the
        // loop ends, and a dropped row is reported once because it is gone from the next pass.
        if (kept.size() == rows_.size()) break;
        rows_ = std::move(kept);
    }
}

} // namespace datagen
