/*
 * Turns the build's ZORVAN_SOURCE_DATA_DIR macro into one string, built at first use.
 */
#include "engine/base/SourceData.h"

namespace engine {

const std::string& SourceDataDir() {
    static const std::string dir = ZORVAN_SOURCE_DATA_DIR;
    return dir;
}

}  // namespace engine
