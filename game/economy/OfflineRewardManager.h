#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The offline income check on "Scripts"; here only the time of the last save it compares.
class OfflineRewardManager : public engine::Component {
  public:
    static OfflineRewardManager* Instance();
    // Tick text of the last save of the previous run, as the profile loaded it.
    std::string lastTime;

  private:
    static engine::Ref<OfflineRewardManager> instance_;
};

}  // namespace game
