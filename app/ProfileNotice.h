#pragma once

#include <string_view>

namespace engine {
class Scene;
}  // namespace engine

namespace app {

// What the player is told on screen for the whole run when the progress of this run is not
// kept: the profile may not be written, could not be opened, or a temporary one was asked for.
inline constexpr std::string_view kReadOnlyProfileNotice = "存档无法写入：本次进度不会保存";
inline constexpr std::string_view kNoProfileNotice = "存档无法打开：本次进度不会保存";
inline constexpr std::string_view kTemporaryProfileNotice = "临时存档：本次进度不会保存";
// From the moment the profile's folder or file was found deleted, moved or replaced under the
// run: written anew where it was, or (for now) not to be written at all.
inline constexpr std::string_view kRewrittenProfileNotice = "存档被删除或移走：已在原处重新保存";
inline constexpr std::string_view kUnsavedProfileNotice = "存档被删除或移走：本次进度无法保存";

// A band across the top of the window, over everything the game shows and letting every tap
// through, on a canvas of its own ("ProfileNotice") that stays through reloads of the scene. A
// band already shown takes the new text.
void ShowProfileNotice(engine::Scene& scene, std::string_view text);

}  // namespace app
