#include "game/cake/GameManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/cake/CakeAds.h"
#include "game/cake/LevelResult.h"
#include "game/cake/SoundManager.h"
#include "game/cake/UIGameManager.h"
#include "game/core/profile/StoredRecord.h"

namespace game::cake {
namespace {

engine::Routine ShowResultLater(engine::Ref<GameManager> manager, float match) {
    co_await engine::wait::Seconds(GameManager::kResultDelay);
    if (!manager) co_return;
    if (UIGameManager* hud = UIGameManager::Instance()) hud->Win(match, manager->stars);
    ads::ShowInterstitial();
}

}  // namespace

void GameManager::SetLevel(int level) {
    level_ = level;
    if (UIGameManager* hud = UIGameManager::Instance()) hud->SetLevel(level);
}

void GameManager::SetStar(int star) {
    star_ = star;
    if (UIGameManager* hud = UIGameManager::Instance()) hud->UpdateRating(star);
}

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    // Written back when read otherwise, so that the level set-up draws the level played here.
    const int level = stored_record::ReadWhole(
        kLevelKey,
        {.absent = 1, .damaged = 1, .lowest = 1, .highest = kMaxLevel, .writeBack = true});
    const int banked =
        stored_record::ReadWhole(kStarsKey, {.highest = kMaxStars, .writeBack = true});
    SetLevel(level);
    SetStar(banked);
}

void GameManager::Start() {
    ads::ShowBanner();
}

void GameManager::StartGame() {
    ads::HideBanner();
}

void GameManager::BankStars() {
    // Both lie within their bounds: the sum never overflows, and stops at the most stored.
    SetStar(std::clamp(star_ + (stars - banked_), 0, kMaxStars));
    banked_ = stars;
    engine::PlayerPrefs::SetInt(kStarsKey, star_);
}

int GameManager::NextLevel() const {
    return std::min(level_, kMaxLevel - 1) + 1;
}

void GameManager::GameOver(float match) {
    if (gameOver) return;
    gameOver = true;
    stars = StarsForMatch(match);
    engine::Log::Info("Cake: level " + std::to_string(level_) + " ends with a match of " +
                      std::to_string(static_cast<int>(match * 100)) + " %, " +
                      std::to_string(stars) + " stars");
    if (ReplaysLevel(match)) {
        engine::PlayerPrefs::SetInt(kLevelKey, level_);
    } else {
        // The next level and this one's stars reach the store in one commit: a run that ends on
        // the result keeps both.
        engine::PlayerPrefs::SetInt(kLevelKey, NextLevel());
        BankStars();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) hud->UpdateRating(RatingShown());
    if (winConfetti) winConfetti->Play();
    StartCoroutine(ShowResultLater(engine::Ref<GameManager>(this), match));
    if (SoundManager* sound = SoundManager::Instance()) sound->Win();
}

void GameManager::LoadNextScene() {
    if (scene()) scene()->RequestReload();
}

void GameManager::Reload() {
    if (isSkip) {
        // A replay: this result's stars are not banked, "Level" still holds this level.
        isSkip = false;
        ads::Event("END_PAGE_003");
    } else {
        // Banked with the level already; what the video added since is banked now.
        BankStars();
        ads::Event("END_PAGE_001");
    }
    LoadNextScene();
    if (InterstitialAfter(level_)) ads::Normal();
}

void GameManager::SkipGame() {
    ads::Event("ADV_RDA_CLICK_002");
    engine::Ref<GameManager> self(this);
    ads::ShowRewardAD([self] {
        if (!self) return;
        self->BankStars();
        engine::PlayerPrefs::SetInt(kLevelKey, self->NextLevel());
        self->isSkip = false;
        ads::Event("ad_skip");
        self->LoadNextScene();
    });
    if (InterstitialAfter(level_)) ads::Normal();
}

void GameManager::GetThreeStar(bool isShow) {
    UIGameManager* hud = UIGameManager::Instance();
    if (!isShow) {
        ads::Event("END_PAGE_002");
        if (hud) hud->ShowStarObj();
        return;
    }
    ads::Event("ADV_RDA_CLICK_001");
    engine::Ref<GameManager> self(this);
    ads::ShowRewardAD([self] {
        if (!self) return;
        self->stars = 3;
        UIGameManager* ui = UIGameManager::Instance();
        if (ui) {
            ui->Win(1.0f, 3);
            ui->ShowStarObj();
        }
        self->isSkip = false;
        if (ui) ui->HideThreeStar();
        ads::Event("ad_perfect");
        engine::PlayerPrefs::SetInt(kLevelKey, self->NextLevel());
        self->BankStars();
    });
}

void GameManager::GetAllStars() {
    if (UIGameManager* hud = UIGameManager::Instance()) hud->UpdateRating(RatingShown());
    engine::Ref<GameManager> self(this);
    ads::ShowRewardedVideo([self](bool paid) {
        // Only a video that paid gives the stars.
        if (!paid || !self) return;
        self->stars = 3;
        // A result that moved the level on has banked its stars: the third one joins them.
        if (self->banked_ > 0) self->BankStars();
        if (UIGameManager* ui = UIGameManager::Instance()) ui->UpdateStars(3);
    });
}

}  // namespace game::cake
