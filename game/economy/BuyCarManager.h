#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The car purchase rules on "Scripts"; here only what the profile and the race hub use.
class BuyCarManager : public engine::Component {
  public:
    static BuyCarManager* Instance();

    // The active flags of the boost cards in table order ("1" owned, "0" not); empty until set.
    std::vector<std::string> activeItems;

    // The flags joined by "-", the form stored under "activeItem"; empty while not set.
    std::string GetItemString() const;
    // Recomputes the income multiplier from the boosts and cards.
    void SyncSpeed();

  private:
    static engine::Ref<BuyCarManager> instance_;
};

}  // namespace game
