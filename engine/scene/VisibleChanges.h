#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counts the changes that can alter a drawn pixel. Every write that can change what a frame
// draws marks one: a transform's pose or its place in the tree, an object joining, leaving or
// switching, a component joining, leaving or switching, the look of a widget (colour, tint,
// sprite, fill, text, rectangle, group alpha), a material or mesh, the scene's render settings.
// The fields the game writes straight into render components (camera, light, particles, trails,
// world labels) are watched once a frame by the window instead (RenderFieldWatch), which marks
// here when they moved.
//
// A window draws a frame only when the count moved since the frame it drew last. So a mark too
// many costs one frame drawn for nothing, and a mark missed leaves a stale picture on screen:
// writes mark whatever cannot be shown to be invisible, and only an unchanged value is let
// through without a mark.
//
// Marks that cannot touch a canvas (the 3D world's: meshes, materials, cameras, lights, fog,
// particles, trails, world labels, and the objects outside every canvas's tree) are world marks:
// they count in `count` only. Every other mark counts in both, so while an opaque canvas piece
// hides the whole 3D view, a frame with no new canvas mark shows nothing new.
//
// One count for the process, on the main loop: whatever is drawn lives in the current scene,
// and a mark from something that is not drawn (a template being built, another scene of a test)
// only costs a frame.
class VisibleChanges {
  public:
    static void Mark() {
        ++count_;
        ++canvasCount_;
    }
    static void MarkWorld() { ++count_; }
    // Each never the same before and after a mark it counts.
    static uint64_t count() { return count_; }
    static uint64_t canvasCount() { return canvasCount_; }
    // A setter's write: `field` takes `value`, and a change is marked unless it held that already
    // (a world mark by AssignWorld).
    template <typename T, typename U>
    static void Assign(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        Mark();
    }
    template <typename T, typename U>
    static void AssignWorld(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        MarkWorld();
    }

  private:
    inline static uint64_t count_ = 1;
    inline static uint64_t canvasCount_ = 1;
};

}  // namespace engine
