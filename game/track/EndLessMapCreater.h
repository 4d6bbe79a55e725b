#pragma once

#include <string_view>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The endless road streamer, on the scene object "EndLessMapCreater". The main screen switches
// that object on for an endless challenge and off for the other modes.
//
// Streaming is not built yet: the operations log what was asked; there are never any units.
class EndLessMapCreater : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "EndLessMapCreater";

    // The component of the scene object "EndLessMapCreater", looked up on first use (inactive
    // objects included, since the object is off outside the challenge) and cached; looked up
    // again once the cached one is gone. Null without one.
    static EndLessMapCreater* Instance();

    // Starts an endless run: clears the last run's pickups, streams three units ahead and
    // readies the car.
    void TestCreate();
    // Whether the last start streamed a road that can be raced.
    bool HasStreamedRoad() const { return false; }
    // Destroys every streamed unit with its road objects and pickups; nothing when there is none.
    void DestroyCoinObj();

    // Coins and diamonds picked up in the current run; the challenge result pays them out.
    engine::Decimal getCoin;
    engine::Decimal getDiamond;

  private:
    static inline engine::Ref<EndLessMapCreater> instance_;
};

}  // namespace game
