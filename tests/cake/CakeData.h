#pragma once
// The data the cake scenes load, for the tests: every picture and frame row
// of data/manifest-cake.tsv as a plain PNG of its size, plus the rows of the
// other manifests that the cake scenes load (the completion button, the
// intro's picture frames, the three characters with every animation their
// rows list, each animation lasting the row's seconds). Written once per
// run into a scratch directory; particles and sounds are left out (a missing
// particle file gives an empty system, sounds are only names).
//
// So the hit tests in the tests measure the sizes the game data has.
#include <string>

namespace caketest {

class CakeData {
public:
    // The directory, or empty when the manifests could not be read.
    static const std::string& directory();
    // Why the directory is empty.
    static const std::string& problem();
};

} // namespace caketest
