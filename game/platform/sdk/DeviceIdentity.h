#pragma once

#include <string>

namespace game::platform {

// The device's unique identifier: the machine id of the desktop (/etc/machine-id), else one
// made for this process. Read once.
const std::string& DeviceUniqueIdentifier();

}  // namespace game::platform
