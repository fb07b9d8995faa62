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
// its file and line, so one bad row never hides the rest.
//
// The game's data set is split over several files (data/manifest*.tsv, one per
// group of levels); load() reads them as one manifest, so names are unique
// across the files and a row may refer to a row of another file.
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
    std::string source; // the manifest file the row is in; empty for parsed text
    int line = 0;       // 1-based line of that file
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
    // Where the row stands, for messages: "data/manifest.tsv line 12"
    // ("manifest line 12" for parsed text).
    std::string where() const;
};

class Manifest {
public:
    // Replaces the rows with those of `text`; false when any row had a problem
    // (the good rows are kept all the same).
    bool parse(std::string_view text);
    // Replaces the rows with those of the manifest files, read as one. A file
    // that cannot be read, or is given twice, is one error; the others are
    // still read.
    bool load(const std::vector<std::string>& paths);

    const std::vector<ManifestRow>& rows() const { return rows_; }
    const ManifestRow* find(const std::string& name) const;
    // "FILE line N: what is wrong": the rows' own problems in file and line
    // order, then broken references between rows.
    const std::vector<std::string>& errors() const { return errors_; }

    // "walk:1.0,Idle:1.2" -> animations; an empty result comes with `error` set.
    static std::vector<Animation> parseAnimations(const std::string& spec, std::string& error);

private:
    void clear();
    // Adds the rows of one file's text; `source` names the file (empty for parsed text).
    void addRows(std::string_view text, const std::string& source);
    bool parseRow(std::string_view line, ManifestRow& row, std::string& error) const;
    // The checks that need the whole manifest: references between rows.
    void checkReferences();

    std::vector<ManifestRow> rows_;
    std::vector<std::string> errors_;
    // Where each name and each output path was first listed, while rows are added.
    std::map<std::string, std::string> nameListedAt_;
    std::map<std::string, std::string> pathWrittenBy_;
};

} // namespace datagen
