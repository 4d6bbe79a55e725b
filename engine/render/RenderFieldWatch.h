#pragma once

#include <cstdint>

namespace engine {

class Scene;

// The render components' fields that the game writes directly, with no setter to mark a visible
// change (VisibleChanges): a camera's background, clearing, field of view, clip planes and
// depth and its own light; a light's colour and intensity; the render settings' fog and ambient
// light; the mesh and material a renderer shows and the mesh's version; the particles alive, the
// points of trails and their looks; the texts of world labels. Look digests them once a frame and
// marks a visible change of the world when the digest differs from the last one. Only what is
// active and enabled counts: switching a component or an object marks by itself.
//
// Canvas painters draw whatever they like every frame: while one is active, every Look marks a
// change a canvas shows.
class RenderFieldWatch {
  public:
    void Look(Scene& scene);

  private:
    uint64_t last_ = 0;
};

}  // namespace engine
