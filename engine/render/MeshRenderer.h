#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// The mesh an object shows; shared between objects built from one template.
class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
};

// Draws the object's MeshFilter mesh with its material (vertex colours times the material's
// colour), lit by the scene's light, in the scene's fog.
class MeshRenderer : public Component {
  public:
    // The material shared with other renderers; changing it changes them all.
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own material: the first call copies the shared one (or makes a white one).
    Material& material();

    bool castShadows = false;  // kept for the game; the renderer draws no shadows

  private:
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace engine
