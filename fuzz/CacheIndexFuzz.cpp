// Feeds arbitrary texts to the download cache's index reader, as a damaged or hostile "fileDir"
// file would. Every name it lets through must be of GUID form (only those become paths), and
// the index it gives must survive being written and read again unchanged. A crash, an escaping
// exception or a broken rule is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/Log.h"
#include "game/platform/net/FileCache.h"
#include "game/platform/sdk/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::FileCache::Index index = game::FileCache::ReadIndex(text);
    game::platform::Json written = game::platform::Json::object();
    for (const auto& [url, name] : index) {
        if (!game::FileCache::IsFileName(name)) std::abort();
        written[url] = name;
    }
    if (game::FileCache::ReadIndex(game::platform::WriteJson(written)) != index) std::abort();
    return 0;
}
