#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/track/endless/EndLessMapUnit.h"

namespace game {

// The endless road streamer, on the scene object "EndLessMapCreater" at the scene origin. The
// race starts (the race hub's, for the main screen) switch that object on for an endless
// challenge and off for the other modes.
//
// A run starts with three units (blocks 0, 1, 2); every time the car passes the end marker of a
// unit one unit is appended at the far end, and the unit the car passed the time before is
// retired, so a run holds four units and their colliders however long it lasts. The block a
// new unit draws its road from rises by one every second pass (pass m: block
// 3 + (m - 1) / 2, at most 148). Each pass also alternates the weather between clear and a
// random one.
class EndLessMapCreater : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "EndLessMapCreater";
    // A coin pickup is worth this many seconds of the grid's income (boosts included); a
    // diamond pickup is one diamond.
    static constexpr int kCoinPickupSeconds = 50;

    // The component of the scene object "EndLessMapCreater", looked up on first use (inactive
    // objects included, since the object is off outside the challenge) and cached; looked up
    // again once the cached one is gone. Null without one.
    static EndLessMapCreater* Instance();

    // Scene values (templates are resource paths, known by the last part of the path).
    std::string unitTemplate = endless::kUnitTemplatePath;
    std::vector<std::string> coins;  // the pickups
    // Every piece template of the tables, the joint block "lu01" and "StepEndPoint".
    std::vector<std::string> objs;
    engine::Ref<engine::GameObject> carRoot;

    // The live units, oldest first.
    std::vector<engine::Ref<EndLessMapUnit>> mapRoot;
    engine::Vector3 startPos{0};
    // Weather alternation, 0 or 1; kept from one run to the next.
    int roadTimes = 0;
    // Coins and diamonds picked up in the current run; the challenge result pays them out.
    engine::Decimal getCoin;
    engine::Decimal getDiamond;
    // The unit remembered at the previous pass.
    engine::Ref<EndLessMapUnit> needremove;

    // Starts an endless run: clears the last run's pickups and units, streams three units,
    // puts the car at the start and readies it, the camera and the HUD.
    void TestCreate();
    // Appends one unit at the far end.
    void CreatNext();
    // The car passed the end marker of `_needremove`: retires the unit passed the time before,
    // appends a unit and sets the car's top speed from the oldest live unit's road.
    void PassRemoveTrigger(EndLessMapUnit& _needremove);
    // Alternates the weather: every second pass a random weather, else clear with the scene
    // colours of the second unit.
    void UpdateWeather();
    // Starts the car at the end of the countdown.
    void SureCarStart();
    // Retires every unit; the main screen calls it before a level or AI race.
    void DestroyCoinObj();
    // Whether the last start streamed a first unit with road on it.
    bool HasStreamedRoad() const;

    // `objs` by template name.
    std::map<std::string, std::string, std::less<>> TemplatesByName() const;

    // Passes since the run started.
    int passes() const { return passes_; }

  private:
    void RetireAll();
    int passes_ = 0;

    static inline engine::Ref<EndLessMapCreater> instance_;
};

// The streamer's object at the scene origin, its templates and the car root set, switched off
// until the main screen starts a challenge.
EndLessMapCreater& BuildEndlessStreamer(engine::Scene& scene, engine::GameObject& carRoot,
                                        std::vector<std::string> pickups);

}  // namespace game
