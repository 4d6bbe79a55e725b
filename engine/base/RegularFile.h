#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileText {
    std::optional<std::string> text;  // the whole file; empty when it is refused
    std::string refusal;              // why it is refused: "is a folder", "is larger than 4 MiB"
};

// Reads input that is taken in one piece, such as a script: the whole of a regular file of at
// most `maxBytes`. A folder, a device, a pipe or a socket is refused without being read (a
// device may never end, a pipe may never answer), as is a file that cannot be read to its end
// or that holds more than `maxBytes`, whatever size it claims.
FileText ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

}  // namespace engine
