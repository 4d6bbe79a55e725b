/*
 * Fills the endless road's set of callbacks, through which it reaches the car, the HUD and the
 * weather. Car links look up the CarController on the object passed in, the HUD link asks for its
 * panel at each call, and the weather links go through the camera given here. A link whose target
 * is absent does nothing.
 */
#include "game/racing/hub/EndlessWiring.h"

#include "engine/scene/GameObject.h"
#include "game/core/ui/UIManager.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/track/endless/EndlessLinks.h"

namespace game {

void WireEndless(engine::GameObject& camera) {
    track::EndlessLinks& links = track::Endless();
    links.readyCar = [](engine::GameObject& root, const roadData& firstRoad) {
        if (auto* car = root.GetComponent<CarController>()) car->InfiniteGameReady(firstRoad);
    };
    links.initProgress = [](const engine::Vector3& start, engine::GameObject& root) {
        if (auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel))
            hud->InitGrogress(start, engine::Vector3(0), root, GameModel::Infinite);
    };
    links.setTopSpeed = [](engine::GameObject& root, float topSpeed) {
        if (auto* car = root.GetComponent<CarController>()) car->roadMaxSpeed = topSpeed;
    };
    // The links outlive this call, so they hold the camera by Ref and test it on each use.
    engine::Ref<engine::GameObject> cam(&camera);
    links.changeWeather = [cam](int weather) {
        // The number is cast unchecked, so it has to be a WeatherType value.
        if (auto* control = cam ? cam->GetComponent<CarChallengeControl>() : nullptr)
            control->ChangeWeather(static_cast<WeatherType>(weather));
    };
    links.clearWeather = [cam] {
        auto* control = cam ? cam->GetComponent<CarChallengeControl>() : nullptr;
        if (!control) return;
        control->ChangeWeather(WeatherType::normal);
        control->UpdateWeather(0, true);
    };
}

}  // namespace game
