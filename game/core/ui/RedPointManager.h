#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// The two badges (red dots) of the main screen and the rules that show or hide them.
class RedPointManager : public engine::Component {
  public:
    enum class PointType { freeLottery = 0, freeShop = 1 };
    using Rule = std::function<void(engine::GameObject& badge)>;

    // The free lottery draws of the profile and their refill instant (local-time ticks as
    // text, empty when none is pending).
    struct FreeDraws {
        int count = 0;
        std::string refillTicks;
    };
    // What the lottery rule reads and writes; unset members use the profile on "Scripts" (and
    // its save) and the game's clock (GameData::NowTicks, which --clock and tests set). Whether
    // ad buttons may show and the cars' buy states come from the race hub and the purchase rules
    // through game/core/services/Seams.h.
    struct Sources {
        // The draws; none without a profile (the badge then hides).
        std::function<std::optional<FreeDraws>()> readDraws;
        // Stores refilled draws and saves the profile.
        std::function<void(const FreeDraws&)> writeDraws;
        // Now, in local-time ticks (100 ns since 0001-01-01).
        std::function<int64_t()> nowTicks;
    };
    Sources sources;

    // The component of the scene object "Scripts" (looked up again once gone); may be null.
    static RedPointManager* Instance();

    // Registers the badge of a kind; a second registration of a kind is refused.
    void AddPoint(PointType type, engine::GameObject& badge);
    // Registers the rule of a kind and syncs the kind at once.
    void AddPointAction(PointType type, Rule rule);
    // Brings the badge of a kind up to date (nothing without both badge and rule).
    void SyncPointState(PointType type);

    // The two rules.
    void SyncLottery(engine::GameObject& badge);
    void SyncShop(engine::GameObject& badge);

    static constexpr int kRefilledDraws = 3;
    static constexpr int kCarLevels = 50;

  private:
    std::map<PointType, engine::Ref<engine::GameObject>> redPointGO_;
    std::map<PointType, Rule> redPointActions_;
};

}  // namespace game
