#pragma once
// Builds the placeholder data set that a manifest describes, and checks that a
// data directory holds it.
//
// generate() writes every row's file (each write is atomic, so an interrupted
// build never leaves half a picture behind), then removes the files that an
// earlier run wrote for rows that have since left the manifest. Those are
// known from ".generated", the list of written files that each run leaves in
// the data directory; nothing else in the directory is ever removed.
//
// Problems are logged through eng::logError, one line each, and generation
// goes on with the other rows; the result says whether there were any.
#include "tools/datagen/Manifest.h"
#include "tools/datagen/PlaceholderPainter.h"

#include <string>
#include <vector>

namespace datagen {

class DataGenerator {
public:
    static constexpr const char* kListingName = ".generated";

    // `fontPath`: the font the pictures' names are drawn in.
    DataGenerator(const Manifest& manifest, std::string fontPath);

    bool generate(const std::string& dataDir) const;

    // What `dataDir` lacks or holds wrongly: a missing file, a picture of
    // another size, a skeleton without one of its animations, an atlas or a
    // particle description that does not name its page or texture. Empty when
    // the directory holds the whole data set.
    std::vector<std::string> check(const std::string& dataDir) const;

private:
    bool writeRow(const ManifestRow& row, const std::string& path) const;
    std::string checkRow(const ManifestRow& row, const std::string& path) const;
    // The page name an atlas writes: its page's path, relative to the atlas.
    std::string pageReference(const ManifestRow& atlas) const;
    void removeStale(const std::string& dataDir) const;

    const Manifest& manifest_;
    PlaceholderPainter painter_;
    std::string fontPath_;
};

} // namespace datagen
