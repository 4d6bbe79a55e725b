/*
 * Settles the device id on the first call and keeps it for the process: the machine id where there
 * is one, else a new GUID, which will differ on the next run.
 */
#include "game/platform/sdk/DeviceIdentity.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/base/Guid.h"
#include "engine/base/Log.h"

namespace game::platform {

const std::string& DeviceUniqueIdentifier() {
    static const std::string id = [] {
        std::string text;
        if (std::ifstream file("/etc/machine-id"); file) std::getline(file, text);
        // A file that cannot be read leaves the text empty, which fails this test too.
        const bool hex = text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                         });
        if (hex) return text;
        engine::Log::Warning("No machine id: a device id is made for this run");
        return engine::Guid::NewText();
    }();
    return id;
}

}  // namespace game::platform
