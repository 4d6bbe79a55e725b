#pragma once

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/data/CarItem.h"
#include "game/core/data/GameModel.h"
#include "game/core/ui/BasePanel.h"

namespace engine {
class EventSystem;
}  // namespace engine

namespace game {

class CarController;
class GameController;

// The race HUD, opened when a race starts and left when it ends. It runs the start countdown
// ("3", "2", "1", 0.55 s apart; the cars start 1.65 s after it began), shows the progress (a
// percentage of the way to the finish, the distance in the endless challenge), counts race time
// into the hub's GameTimer, and after a death shows the revive offer with its 3 s countdown:
// a free revive from the "FuHuoPackage" stock, else a rewarded ad that also pays 3 diamonds;
// when the offer runs out, the mode's fail result. In races against AI cars it offers a quit
// dialog; in level race 2 it shows the left and right driving hints.
//
// Leaving the HUD stops its countdowns and the offer, so no late start reaches a car that is
// gone; every OnEnter starts afresh.
class GamePanel : public BasePanel {
  public:
    static constexpr float kCountStep = 0.55f;
    static constexpr int kOfferSeconds = 3;
    static constexpr int kAdReviveDiamonds = 3;
    static constexpr const char* kFreeReviveKey = "FuHuoPackage";

    // Scene values, set by the template.
    engine::Ref<engine::GameObject> videoIcon, fuHuo;
    engine::Ref<engine::Text> fuHuoTimes;
    engine::Ref<engine::Text> TimerTxt;
    engine::Ref<engine::GameObject> continuePanel;
    engine::Ref<engine::Image> continueTimerImg;
    engine::Ref<engine::Text> continueTimerTxt;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Text> grogressTxt;
    engine::Ref<engine::Image> multiPanelImg;
    engine::Ref<engine::GameObject> multiPanelPanel;
    engine::Ref<engine::Button> multiCloseBtn;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::Text> gameTipTxt;
    engine::Ref<engine::GameObject> leftTipImage, rightTipImage;

    // On-screen opponent markers: the table of opponent nodes and their markers, with the
    // cameras, canvas and scratch values that would place them. Nothing ever adds a marker
    // (AddNPC has no effect), so the table stays empty and none of it shows.
    struct OpponentTip {
        engine::Ref<engine::GameObject> npc, marker;
    };
    engine::Ref<engine::GameObject> multipleNameRoot;
    std::string arrorPrefab;
    std::vector<OpponentTip> tips;
    engine::Ref<engine::Camera> gameCam, uicam;
    engine::Ref<engine::Canvas> canvas;
    engine::Vector3 tempPos{0}, targetPos{0}, temprotate{0};
    std::vector<engine::Ref<engine::GameObject>> ArrayArrow;
    engine::Ref<engine::RectTransform> canvasRect;
    float dis = 0, tempdis = 0;

    // The hub, cached (GameContrl looks it up again once it is gone).
    engine::Ref<GameController> gameController;

    // A revive was taken during the current offer.
    bool isContinue = false;
    bool isContinueTimer = false;
    // The HUD is open: race time is counted.
    bool isTimer = false;
    // The progress display runs.
    bool isGameStart = false;

    // Set by InitGrogress.
    engine::Vector3 startPos{0}, finishPos{0};
    engine::Ref<engine::GameObject> carTrans;
    engine::Ref<CarController> carScript;
    GameModel gameModel = GameModel::normal;
    engine::Vector3 carDeltaPos{0};
    float totalGrogress = 0;
    // The distance of the current endless run.
    float roadLength = 0;

    // The race's start and finish points, the player car and the mode; clears the progress.
    void InitGrogress(const engine::Vector3& startpos, const engine::Vector3& finishpos,
                      engine::GameObject& car, GameModel gamemodel);
    // Shows the HUD and starts the countdown.
    void OnEnter() override;
    // Hides the HUD and its offer and dialog, and stops every countdown.
    void OnExit() override;
    void Update() override;

    // The endless run is over: the distance is taken where the car stopped, shown, and kept
    // as the run's; the figure no longer moves. Returns it.
    float EndRunDistance();

    // The start countdown again (the level race revive); nothing while the HUD is closed.
    void StartTimer();
    // Opens the revive offer; when its 3 s run out untaken, the HUD closes into the mode's fail.
    void DisplayContinuePanel();
    // Whether the revive offer shows.
    bool ContinueShown() const;
    // The revive: free while "FuHuoPackage" is above 0, else through a rewarded ad. With no ad
    // service (or ads off) nothing is asked and the offer goes on, the clock running.
    void ContinueBtnClick();
    // The free-revive badge and the revive button's video mark from the stored stock: the mark
    // shows exactly when no free revive is left, so the revive plays an ad.
    void UpDateFuHuoTimes();

    // The quit dialog of races against AI cars.
    void MultiCloseBtnClick();
    void MultiPanelCloseBtnClick();
    void MultiPanelBackBtnCick();
    void MultiPanelOkBtnClick();

    // The hints of level race 2.
    void ChangeGuideToLeft();
    void ChangeGuideToRight();

    // Keeps `distance` as the run's length and returns its text ("123m", "1.23km").
    std::string NumToString(float distance);
    // Opponent markers: AddNPC has no effect, so none is ever shown; ClearAll empties the
    // (always empty) marker table.
    void AddNPC(engine::GameObject& /*npc*/, const CarItem& /*carItem*/) {}
    void ClearAll();

  private:
    // The length driven along the road's legs from the start to `car`; keeps carDeltaPos.
    float Driven(const engine::GameObject& car);
    engine::Routine CountDown();
    engine::Routine ContinueCountDown();
    GameController* GameContrl();
    void Revive();
    void AfterRevive();
    void CloseQuitDialog(std::function<void()> done);
    void SetQuitButton(bool on);

    // The progress figure last written and its text: written again only when either changed.
    double shownPercent_ = -1;
    std::string shownPercentText_;
};

// The component on the revive button: a release of the primary pointer over the button is the
// revive. It casts its own ray into the canvas at every release rather than waiting for the
// button's click, so a release counts however the press began (the offer may open under a
// finger already down). Its pointer handlers only write to the log.
class ContinueBtnPanel : public engine::Component,
                         public engine::IPointerClickHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerUpHandler {
  public:
    // Scene values: the HUD, and the UI event system (the hit test builds its pointer event
    // without it).
    engine::Ref<GamePanel> gamePanel;
    engine::EventSystem* eventSystem = nullptr;
    // The ray caster of the canvas "Canvas", taken at creation.
    engine::Ref<engine::Canvas> RaycastInCanvas;

    void Awake() override;
    // While the button is active: a release this frame over it calls the revive.
    void Update() override;
    // Walks the canvas's hits at `screen`, front-most first, logging each object's name, up to
    // one named as the button's own object: whether there was one.
    bool ReleasedOverButton(engine::Vector2 screen);

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace game
