#pragma once

#include "engine/scene/Component.h"

namespace game::Rux::DevKit {

// The base of the SDK's persistent managers: OnInit runs once per component, on its first frame.
class KitBehaviour : public engine::Component {
  public:
    bool isInit = false;

    virtual void OnInit() {}
    void DoInit() {
        if (isInit) return;
        isInit = true;
        OnInit();
    }
    void Start() override { DoInit(); }
};

template <typename T>
class KBI : public KitBehaviour {};

}  // namespace game::Rux::DevKit
