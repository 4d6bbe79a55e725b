#pragma once

#include <string>

namespace engine {
class GlRenderer;
}

namespace app {

// Writes the frame drawn last (before its swap) to `file` as a PNG, making the file's folder.
// Logged either way; a file that cannot be written is left out.
void SaveScreenshot(const engine::GlRenderer& renderer, const std::string& file);

}  // namespace app
