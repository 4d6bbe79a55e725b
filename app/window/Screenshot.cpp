/*
 * Reads the drawn pixels back into a bitmap and writes them out as a PNG.
 */
#include "app/window/Screenshot.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GlRenderer.h"

namespace app {

void SaveScreenshot(const engine::GlRenderer& renderer, const std::string& file) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A bare file name has an empty parent and needs no folder; the error_code overload reports
    // failure without throwing.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    engine::Bitmap shot = renderer.ReadPixels();
    if (engine::WritePng(file, shot)) engine::Log::Info("Screenshot: " + file);
}

}  // namespace app
