#pragma once

#include <string>

namespace engine {

// The data folder of the source tree the build was made from: where a build-tree run, its tests
// and its benchmarks read the shipped data unless told otherwise (an installed build passes its
// own). Only its source file knows the absolute path, so the other objects do not depend on where
// the tree is checked out.
const std::string& SourceDataDir();

}  // namespace engine
