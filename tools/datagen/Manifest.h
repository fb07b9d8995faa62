#pragma once
// The list of game data files that the placeholder data set is built from.
//
// The manifest is a UTF-8 text file with one row per data file and five
// tab-separated columns (data/README.md has the full description):
//
//     name <TAB> kind <TAB> size <TAB> details <TAB> users
//
// - name: the file name exactly as the game code asks for it (spaces and case
//   included). It is also the path the file is written to, relative to the
//   data directory, unless the details give `file=`.
// - kind: picture, frame, atlas-page, font, particle, skeleton-json,
//   skeleton-atlas or sound.
// - size: WIDTHxHEIGHT in pixels, or "-" where the kind has none.
// - details: `key=value` pairs joined by ';' (the keys each kind accepts are
//   listed in the README), or "-".
// - users: free text naming the classes that load the file; not interpreted.
//
// Blank lines and lines whose first character is '#' are ignored; trailing
// empty columns may be left out. A row that cannot be used (unknown kind, bad
// size, unknown detail key, a duplicate name, a reference to a row that does
// not exist or has the wrong kind) is left out and described in errors(), with
// its line number, so one bad row never hides the rest.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

enum class FileKind { Picture, Frame, AtlasPage, Font, Particle, SkeletonJson, SkeletonAtlas, Sound };

// The manifest spelling of a kind ("skeleton-json").
const char* kindName(FileKind kind);

struct Animation {
    std::string name;
    double duration = 0; // seconds, > 0
};

struct ManifestRow {
    int line = 0; // 1-based line of the manifest
    std::string name;
    FileKind kind = FileKind::Picture;
    int width = 0;  // 0 when the size column is "-"
    int height = 0;
    std::map<std::string, std::string> details;
    std::string users;
    // Skeleton rows only: the "anims" detail, parsed.
    std::vector<Animation> animations;

    // Where the file goes, relative to the data directory.
    std::string outputPath() const;
    std::string detail(const std::string& key, const std::string& fallback = {}) const;
    bool hasDetail(const std::string& key) const { return details.count(key) != 0; }
};

class Manifest {
public:
    // Replaces the rows with those of `text`; false when any row had a problem
    // (the good rows are kept all the same).
    bool parse(std::string_view text);
    // Reads and parses a manifest file; a file that cannot be read is one error.
    bool load(const std::string& path);

    const std::vector<ManifestRow>& rows() const { return rows_; }
    const ManifestRow* find(const std::string& name) const;
    // "manifest line N: what is wrong": the rows' own problems in line order,
    // then broken references between rows.
    const std::vector<std::string>& errors() const { return errors_; }

    // "walk:1.0,Idle:1.2" -> animations; an empty result comes with `error` set.
    static std::vector<Animation> parseAnimations(const std::string& spec, std::string& error);

private:
    bool parseRow(std::string_view line, int lineNumber, ManifestRow& row, std::string& error) const;
    // The checks that need the whole manifest: references between rows.
    void checkReferences();

    std::vector<ManifestRow> rows_;
    std::vector<std::string> errors_;
};

} // namespace datagen
