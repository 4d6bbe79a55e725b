/*
 * Shows the state of play and the result through texts, bars, buttons and animations. References
 * to scene objects are tested before use, so a scene that lacks one just does not show it. Win
 * does most of the work: it ends the strokes, takes the time from Gameplay, fills in the figures,
 * then lays out the buttons for going on or for replaying. The star count comes from the caller,
 * and WordsFor decides from it which layout applies.
 */
#include "game/cake/UIGameManager.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/cake/CakeAds.h"
#include "game/cake/CakeAnimations.h"
#include "game/cake/FillBar.h"
#include "game/cake/GameManager.h"
#include "game/cake/Gameplay.h"
#include "game/cake/LevelResult.h"

namespace game::cake {

// The index is cast to int so that a negative amount compares correctly and lights nothing; an
// amount beyond the row lights all of it.
void Stars::SetStars(int amount) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            stars[i]->setColor(static_cast<int>(i) < amount ? activeColor : inactiveColor);
}

void UIGameManager::Awake() {
    Singleton<UIGameManager>::Awake();
    // Without a prompt text the reference is not set here, and Update and ChangeToSmoothing then
    // skip the animation.
    if (gameStateText)
        gameStateAnim = engine::Ref<engine::Animation>(
            gameStateText->gameObject().GetComponent<engine::Animation>());
}

void UIGameManager::Update() {
    // Idle starts only when nothing else is playing, so it does not cut short the pop begun by
    // ChangeToSmoothing.
    if (gameStateAnim && !gameStateAnim->IsPlaying() && gameStateAnim->HasClip(kPromptIdle))
        gameStateAnim->Play(kPromptIdle);
}

void UIGameManager::ChangeFill(float fill) {
    if (fillImage) SetBarFill(*fillImage, fill);
}

void UIGameManager::SetLevel(int level) {
    if (levelText) levelText->setText("关卡 " + std::to_string(level));
}

void UIGameManager::UpdateRating(int amount) {
    if (ratingText) ratingText->setText(std::to_string(amount));
}

void UIGameManager::UpdateStars(int amount) {
    if (stars) stars->SetStars(amount);
    if (allStarsBtn && amount >= 3) allStarsBtn->SetActive(false);
}

void UIGameManager::ChangeToSmoothing() {
    if (gameStateText) gameStateText->setText("把奶油刮平!");
    // The "Change" trigger: the animator leaves its idle breath for the pop of that name.
    if (gameStateAnim) gameStateAnim->Play(kPromptChange);
}

void UIGameManager::Place(engine::GameObject& button, float scale, float x, float y) {
    button.transform().setLocalScale({scale, scale, 1});
    if (auto* rect = button.GetComponent<engine::RectTransform>())
        rect->setAnchoredPosition({x, y});
}

void UIGameManager::Win(float match, int starAmount) {
    GameManager* manager = GameManager::Instance();
    if (Gameplay* tools = Gameplay::Instance()) {
        // Strokes end before the time is read, so the timer has stopped by then. The time is shown
        // in whole seconds, 12.9 as 12, and reset afterwards even if there is no text to show it.
        tools->EndStrokes();
        if (timeText)
            timeText->setText(std::to_string(static_cast<int>(std::floor(tools->timeCount))) +
                              "秒");
        tools->timeCount = 0;
    }
    // Truncated, not rounded: a match of 0.876 shows 87%.
    const int percent = static_cast<int>(match * 100);
    if (matchText) matchText->setText("相似度：" + std::to_string(percent) + "%");
    if (matchsText) matchsText->setText(std::to_string(percent) + "%");
    if (averageText && manager)
        averageText->setText(std::to_string(AverageSeconds(manager->Level())) + "秒");
    if (matchFill) SetBarFill(*matchFill, match);
    if (winAnimator) {
        winAnimator->SetActive(true);
        if (auto* anim = winAnimator->GetComponent<engine::Animation>()) anim->Play(kResultWin);
    }
    UpdateStars(starAmount);
    auto rectOf = [](const engine::Ref<engine::GameObject>& o) {
        return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    };
    // The heights are read before Place runs, because Place sets both coordinates. Only x and
    // scale are meant to change; the skip button borrows the height of NextBtn, and threeStarBtn
    // that of appraiseBtn.
    const float nextY = rectOf(NextBtn) ? rectOf(NextBtn)->anchoredPosition().y : 0;
    const float appraiseY = rectOf(appraiseBtn) ? rectOf(appraiseBtn)->anchoredPosition().y : 0;
    // Both buttons go back to full size and the centre first, which undoes a replay layout left by
    // an earlier result.
    if (NextBtn) Place(*NextBtn, 1, 0, nextY);
    if (appraiseBtn) Place(*appraiseBtn, 1, 0, appraiseY);
    const ResultWords words = WordsFor(starAmount);
    if (appricateText) appricateText->setText(words.appraise);
    if (getStarText) getStarText->setText(words.got);
    // The caption is found by the child's name "Text"; if that child is renamed, the button keeps
    // its old caption.
    engine::Transform* label = NextBtn ? NextBtn->transform().Find("Text") : nullptr;
    engine::Text* nextText = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    // Must follow UpdateStars, which can only hide the offer; this line alone shows it, and only
    // for exactly two stars.
    if (allStarsBtn) allStarsBtn->SetActive(starAmount == 2);
    if (!words.replay) {
        if (nextText) nextText->setText("下一关");
        if (SkipBtn) SkipBtn->SetActive(false);
        return;
    }
    // Zero or one star: two pairs of buttons at 0.7 scale, 180 to either side of the centre.
    if (NextBtn) Place(*NextBtn, 0.7f, -180, nextY);
    if (SkipBtn) Place(*SkipBtn, 0.7f, 180, nextY);
    if (appraiseBtn) Place(*appraiseBtn, 0.7f, -180, appraiseY);
    if (threeStarBtn) Place(*threeStarBtn, 0.7f, 180, appraiseY);
    if (nextText) nextText->setText("重玩此关");
    if (SkipBtn) SkipBtn->SetActive(true);
    if (threeStarBtn) threeStarBtn->SetActive(true);
    // Reached only in the replay layout, since the other one has returned above.
    if (manager) manager->isSkip = true;
}

void UIGameManager::GetThreeStar(bool isShow) {
    if (GameManager* manager = GameManager::Instance()) manager->GetThreeStar(isShow);
}

void UIGameManager::ShowStarObj() {
    if (!starObj) return;
    starObj->SetActive(true);
    if (auto* anim = starObj->GetComponent<engine::Animation>()) anim->Play(kBadgeShow);
}

void UIGameManager::HideThreeStar() {
    if (threeStarBtn) threeStarBtn->SetActive(false);
}

void UIGameManager::ShopShow() {
    ads::Event("GAME_PAGE_001");
    if (shopPanel) shopPanel->SetActive(true);
}

void UIGameManager::ReloadCount() {
    ads::Event("GAME_PAGE_002");
}

}  // namespace game::cake
