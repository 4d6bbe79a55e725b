#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

// The camera-rig manager on "Scripts": it knows the main screen's and the race's cameras and
// their rigs, and switches nothing (each screen sets up its own camera).
class CameraRigManager : public engine::Component {
  public:
    // Scene values.
    engine::Ref<engine::Camera> mainPanelCam, gamePanelCam;
    engine::Ref<engine::GameObject> mainPanelRig, gamePanelRig;

    // The component on "Scripts", looked up once and cached; null without one.
    static CameraRigManager* Instance();

    // Called with true when the main screen shows again after a race; does nothing.
    void SetCams(bool /*isMainPanel*/) {}

  private:
    static inline engine::Ref<CameraRigManager> instance_;
};

}  // namespace game
