#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/data/RoadTables.h"

namespace game {

class Fog;

// A road look named by a scene colour scheme: the tint of the shared road material. The
// desktop road has no texture images; a named tint stands for one.
struct RoadTexture {
    std::string name;
    engine::Color tint;
};

// The scene-colour service, on "Scripts": asked for the colour scheme of every road that is
// built. A scheme of the table colours the sky (camera background and fog) with its R, G, B
// and tints the road with its texture's tint; an id without a scheme draws a random pair of
// sky and road colours from the scene's lists instead.
class ColorHelper : public engine::Component {
  public:
    static ColorHelper* Instance();

    // Scene values.
    std::vector<engine::Color> camColor;   // sky colours of the random schemes
    std::vector<engine::Color> roadColor;  // road colours, index-paired with camColor
    std::vector<RoadTexture> roadTextures;
    engine::Ref<engine::Camera> m_camera;
    std::shared_ptr<engine::Material> m_roadMat;  // the shared road material
    engine::Ref<Fog> m_fog;                       // the scene's fog, coloured like the sky
    // Scene values that nothing reads.
    std::shared_ptr<engine::Material> m_boxMat;
    engine::Ref<engine::GameObject> water;

    // roadTextures by name, filled at creation.
    std::map<std::string, RoadTexture, std::less<>> roadTextureDic;
    // The scheme of the last lookup, or none.
    const scenecolorData* m_scenecolorData = nullptr;

    void Awake() override;

    // Applies the scheme of `sceneColorId` (all three behave the same; the material argument
    // is not used).
    void LoadEnvironment(int sceneColorId);
    void ChangeEnvironment(int sceneColorId) { LoadEnvironment(sceneColorId); }
    void LoadEnvironmentMaterial(engine::Material* /*material*/, int sceneColorId) {
        LoadEnvironment(sceneColorId);
    }

    // Entry a of camColor for the sky and entry a of roadColor for the road, a at random.
    void RandomColor();

  private:
    void ApplyScheme(const scenecolorData& scheme);
    void SetSky(const engine::Color& sky);

    static inline engine::Ref<ColorHelper> instance_;
};

}  // namespace game
