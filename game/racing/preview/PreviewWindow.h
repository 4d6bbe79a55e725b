#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MainPanel;

// On the garage preview's camera: the camera draws the showroom into the main screen's window
// (its rectangle on the screen, under the canvas, where the ground leaves a hole), and only
// while the main screen shows; during a race the screen is hidden and the camera is off, and the
// showroom's car is held still (kinematic), so that the physics of a race do not also solve its
// stand on the showroom floor. While the window shows, the car is let go until it has landed
// (PreviewAI::standing).
class PreviewWindow : public engine::Component {
  public:
    // Scene value: the showroom car's body.
    engine::Ref<engine::Rigidbody> carBody;

    // Follows the window's place every frame, after the layout may have moved it.
    void LateUpdate() override;

    // The window's rectangle as fractions of the screen, (0, 0) at the lower left; none when
    // the main screen or its window is not there.
    static bool WindowOnScreen(engine::Rect& out);

  private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
