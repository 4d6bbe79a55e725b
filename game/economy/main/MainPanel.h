#pragma once

#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/services/SoundClips.h"
#include "game/core/services/TimerService.h"
#include "game/core/ui/BasePanel.h"
#include "game/economy/main/MainScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CurrencyEffect;

// The idle main screen around the merge grid: counters, player level and experience, income
// and its multiplier, the x2 boost clock, quick buy, the strip of race levels, the three race
// starts, the crit machine, badges and the buttons of the other panels. Opened once at start
// and never closed: a race only hides it (invisible, click-through), and its 1 s clock and
// everything behind it run on.
class MainPanel : public BasePanel, public MainScreen {
  public:
    // Controls of the template ("UI/MainPanel"), bound when the template is built.
    engine::Ref<engine::Text> coinBgTxt, coinTxt;
    engine::Ref<engine::Text> userDiamondTxt, userCurrencyTxt;
    engine::Ref<engine::Button> userCurrencyAddBtn;
    engine::Ref<engine::Text> userLevelTxt;
    engine::Ref<engine::Image> userExpSlider;
    engine::Ref<engine::Text> coinSpeedTxt, speedText, speedTime;
    engine::Ref<engine::GameObject> Speed5Eff;
    engine::Ref<engine::Button> buyCatrItem;
    engine::Ref<engine::Image> buyCarImage;
    engine::Ref<engine::Text> buyCarText;
    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Text> startTryTxt;
    engine::Ref<engine::Image> startTryImg;
    engine::Ref<engine::GameObject> levelCurrentObj, levelLeftObj, levelRightObj;
    engine::Ref<engine::Text> levelCurrentTxt, levelLeftTxt, levelRightTxt;
    engine::Ref<engine::GameObject> challengBtnObj;
    engine::Ref<engine::Text> challengDistanceTxt;
    engine::Ref<engine::GameObject> multiBtnObj;
    engine::Ref<engine::GameObject> CritGlodTrans;
    engine::Ref<engine::Image> critRateImg;
    engine::Ref<engine::Text> critTimes;
    engine::Ref<engine::GameObject> taskUnlockTipImg;
    engine::Ref<engine::Image> qianDaoTipImg;
    engine::Ref<engine::GameObject> freeLotteryObj, freeShop;
    engine::Ref<engine::Button> timePropBtn, luckyBtn, settingBtn, qianDaoBtn, taskBtn, shopBtn,
        fastSpeedBtn, redeemBtn;
    // Controls the template binds to the operations below (no code binds them).
    engine::Ref<engine::Button> challengBtn, multiBtn, fastSpeedPanelBtn, selectCarBtn, critGoldBtn;
    engine::Ref<engine::CanvasGroup> mainCG;
    engine::Ref<engine::GameObject> EffectRoot;
    engine::Ref<engine::RectTransform> previewRecttrans;
    engine::Ref<CurrencyEffect> coinCurrencyEffect, diamondCurrencyEffect;
    // The grid's place on the screen; the grid is made there when the screen is created.
    engine::Ref<engine::GameObject> gridRoot;
    // The air-drop bubble; `lotteryGift` holds its prize kind, none (-1) at start.
    engine::Ref<engine::GameObject> airBag;
    int lotteryGift = -1;
    // The prize banner: per prize kind 0..5 its text and its picture, and the banner itself.
    std::vector<engine::Ref<engine::GameObject>> rewardTexts, rewardGos;
    engine::Ref<engine::GameObject> awardPanel;

    // State.
    engine::Tween coinTxtTweener;
    double coin = 0;
    int quickCar = 1;
    double quickCarNeedCoin = 0;

    static constexpr std::string_view kClickSound = clips::kClick;
    static constexpr std::string_view kBuySound = clips::kBuyCar;
    static constexpr std::string_view kMusic = clips::kMainMusic;
    static constexpr const char* kShowTimeTimer = "MainPanelShowTime";
    static constexpr const char* kPreviewTimer = "111";
    static constexpr const char* kAirBagTimer = "waitAirBag";
    static constexpr float kAirBagSeconds = 60;
    static constexpr const char* kAwardTimer = "DelayShowAwardRoot";
    static constexpr float kAwardSeconds = 2;
    static constexpr int kTimePropCarLevel = 10;
    static constexpr float kCoinPulseScale = 1.3f;
    static constexpr float kCoinPulseSeconds = 0.1f;
    static constexpr const char* kNoRoadToast = "赛道加载失败";
    static constexpr const char* kLockedToast = "暂未解锁";

    // Creation: finds the texts inside the controls, makes the merge grid and sizes the garage
    // preview as a square as high as the canvas 0.02 s later.
    void Awake() override;
    // First frame: the coin pulse, counters, button bindings, boosts, quick buy, the 1 s clock,
    // the air-drop wait, the badges and the task panel.
    void Start() override;
    void OnDestroy() override;

    // Plays the background music, shows the screen and refreshes the level strip.
    void OnEnter() override;
    void UpdateCoin(double coinnum) override;

    void Init();
    // Virtual so that tests of the race hub can record what it passes on.
    virtual void UpdateOutputSpeed(const engine::Decimal& outputspeed);
    void UpdateSpeedText();
    virtual void UpdateUserInfo(int userLevel, int exp, int maxExp);

    void RefreshQuickCar();
    void Buy();
    void GuideBuy();
    void FastBuyBtnClick() {}

    void UpdateLevelTxt();
    void UpdateMultiplayer();
    // Asks the payment service for unfinished purchases and grants them (channel "huawei").
    void Pay();
    void UpdateChallenge();
    virtual void UpdateTryCarState();
    void UpdatePayForTryCarState() {}

    // The three race starts. A start whose road was not built (no road builder, a road that
    // cannot be raced) keeps the screen up and toasts kNoRoadToast; an endless start then keeps
    // its ticket.
    void StartGame();
    void InfiniteStartGame();
    void MultiplayerGameStart();
    void HideMainPanel();
    void ShowMainPanel();

    void UpdateCritState();
    void UpdateCritRateState() override;
    void UpdateTaskUnlockTip(bool state) override;
    void SetStartButtonInteractable(bool on) override;
    void UpdateQianDaoUnlockTip(bool state);
    void UnlockTimeProp();

    // The 1 s tick of "MainPanelShowTime"; its arguments are ignored.
    void SyncTime(const TimerArgs& args = {});

    // Buttons.
    void AddCurrencyBtnClick();
    void TimePropBtnClick();
    void LuckyBtnClick();
    void SettingBtnClick();
    void QianDaoBtnClick();
    void TaskBtnClick();
    void ShopBtnClick();
    void UpSpeedPanel();
    void FastSpeedBtnClick();
    void SelectCarBtnClick();
    void CritGoldBtnClick();
    // The air-drop bubble: pops up, pulses for 30 s of game clock and vanishes; the next one
    // comes 60 s after it vanished or was pressed. A press opens the air-drop panel.
    void AddAirBag();
    void ClickAirBag();
    // Shows the prize last collected (lotteryGift) on the banner for 2 s, once; nothing when
    // none is pending.
    void CheckShowAwardRoot();
    void RedeemBtnClick();

  private:
    // Starts the one pending wait before the next air-drop bubble.
    void WaitAirBag();
    void BindButtons();
    void ShowDiamonds();
    void StartRace();
    // Whether a race start built its road; the toast kNoRoadToast when it did not.
    static bool RoadReady(bool built);
    void OpenPanel(int type, bool click, const char* event);
};

// Registers the template "UI/MainPanel" (the layout, the screen and its two currency effects)
// and the flying icons "Effects/FlyCoin" and "Effects/FlyDiamond". Safe to call more than once.
void RegisterMainPanelTemplate();

}  // namespace game
