/*
 * Gives a renderer a material of its own when first asked and hands out the same one afterwards.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::material() {
    // If `sharedMaterial` was pointed elsewhere since, the old copy is dropped and the new
    // material is copied.
    if (!ownMaterial_ || sharedMaterial != ownMaterial_) {
        ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                      : std::make_shared<Material>();
        sharedMaterial = ownMaterial_;
    }
    return *ownMaterial_;
}

}  // namespace engine
