#pragma once

#include "engine/scene/Component.h"

namespace game {

// The OPPO game-centre button: it exists only on channels whose name contains "oppo" and opens
// the OPPO game centre's recommendations.
class ChannelPromo_oppo : public engine::Component {
  public:
    static constexpr const char* kJavaClass = "rux.sdk.nearme.game.Act";

    void Awake() override;
    // The bridge has static calls only: the call goes to the class once its instance `ins`
    // is found. A failure is logged by the bridge.
    void OnClick();
};

}  // namespace game
