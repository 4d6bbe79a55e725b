#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "game/platform/sdk/KitBehaviour.h"

namespace engine {
class Scene;
}

namespace game::Rux::SDK::reyun {

// The persistent ReYun reporter "reyun": through the SDK (Java class rux.sdk.reyun.Api) it
// reports the scene load once it exists and the registration, log-in and scene start on its
// first frame. Where the SDK is absent it reports nothing.
class Manager : public DevKit::KBI<Manager> {
  public:
    static constexpr std::string_view kObjectName = "reyun";
    static constexpr const char* kJavaClass = "rux.sdk.reyun.Api";

    static Manager* ins() { return ins_.get(); }
    // Creates the persistent object "reyun" with this component unless it exists.
    static void Init(engine::Scene& scene);

    void OnInit() override;

  private:
    static inline engine::Ref<Manager> ins_;
};

}  // namespace game::Rux::SDK::reyun
