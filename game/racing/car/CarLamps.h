#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// A car's own pair of lamps, for the cars whose lights the race lights do not keep (the
// opponents and the garage preview car). The lamp template is instantiated on the two anchors
// "Front1" and "Front2" of the model's light holder "CarLight" and then moved up to the model,
// keeping its place, so that restyling the holder leaves the lamps alone. New lamps are off;
// nothing in the game switches them on.
class CarLamps {
  public:
    // One lamp: a soft beam of light ahead of its anchor and a pool of it on the road, off
    // when made.
    static constexpr std::string_view kLampTemplate = "Cars/Lamp";
    // Seconds before SetLightStateByAnim switches.
    static constexpr float kSwitchDelay = 1;

    // The lamp template (a template value), the model's two anchors and the lamps made on them.
    std::string lightPrefab{kLampTemplate};
    engine::Ref<engine::GameObject> frontLight1Parent, frontLight2Parent;
    engine::Ref<engine::GameObject> light1, light2;

    // Destroys the earlier lamps and makes new ones, switched off, on the model (the car root's
    // first child). A model without the two anchors gets no lamps (logged).
    void InitLight();
    // Both lamps on or off at once; nothing without lamps.
    void SetLightStateNoAnim(bool lightstate);
    // The same, kSwitchDelay seconds later (dropped if the car is destroyed meanwhile).
    void SetLightStateByAnim(bool lightstate);

    // Registers the lamp template; the race lights use it for the player's headlights too.
    static void RegisterTemplate();

  protected:
    // `owner` is the car component that carries the lamps.
    explicit CarLamps(engine::Component& owner) : owner_(owner) {}
    ~CarLamps() = default;
    CarLamps(const CarLamps&) = delete;
    CarLamps& operator=(const CarLamps&) = delete;

  private:
    engine::Component& owner_;
};

}  // namespace game
