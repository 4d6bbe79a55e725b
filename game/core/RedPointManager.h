#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

    // What the rules read. Unset sources fall back to the game's services: the race hub's ad
    // switch and the profile's draws; with no buy-state rule no car counts as an ad car.
    struct Sources {
        // Whether ad buttons may show (false in the review build and on ad-free channels).
        std::function<bool()> adButtonsAllowed;
        // The buy state of a car level 1..50; 3 is "for an ad".
        std::function<int(int level)> canBuyState;
        // The profile's free lottery draws and their refill instant (local-time ticks as
        // text), and the profile save.
        int* freeLotteryCount = nullptr;
        std::string* restorefreeTime = nullptr;
        std::function<void()> saveData;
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
    static constexpr int kAdBuyState = 3;
    static constexpr int kCarLevels = 50;

  private:
    std::map<PointType, engine::Ref<engine::GameObject>> redPointGO_;
    std::map<PointType, Rule> redPointActions_;
};

// The local time now in ticks of 100 ns since 0001-01-01.
int64_t LocalNowTicks();

}  // namespace game
