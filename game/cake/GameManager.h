#pragma once

#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/cake/Singleton.h"

namespace game::cake {

// The level and the banked stars of the mini-game, and its flow: the end of a level, next or
// replay, skip and three stars. Every level is a fresh load of the scene, so the level's own
// state starts anew each time.
class GameManager : public Singleton<GameManager> {
  public:
    engine::Ref<engine::ParticleSystem> winConfetti;
    bool isSkip = false;  // the shown result had 0 or 1 star
    int stars = 0;        // stars of this level
    bool gameOver = false;

    int Level() const { return level_; }
    void SetLevel(int level);  // also the level text
    int Star() const { return star_; }
    void SetStar(int star);  // also the rating text

    // The stored keys of the level and the banked stars.
    static constexpr std::string_view kLevelKey = "Level";
    static constexpr std::string_view kStarsKey = "Stars";
    // No play reaches a million levels, nor more stars than three a level: a stored value
    // beyond either is damaged, and no sum of them can overflow.
    static constexpr int kMaxLevel = 1'000'000;
    static constexpr int kMaxStars = 3 * kMaxLevel;

    // Level from "Level" (1 to kMaxLevel), banked stars from "Stars" (0 to kMaxStars), by the
    // one reader of stored records (game/core/profile/StoredRecord.h): a value that does not
    // read ("x", "", 2.5) or lies below is the default, one above the bound the bound, and
    // either is kept under its key + ".damaged" and written back before a won level writes it.
    void Awake() override;
    // The bottom banner.
    void Start() override;
    // The first aimed hit on the cake: the banner hides.
    void StartGame();
    // The level's end with the colour match (0 to 1); only the first call counts. After 2 or 3
    // stars "Level" moves on and the stars are banked in the same frame.
    void GameOver(float match);
    // The next-level or replay button.
    void Reload();
    // The skip button (after 0 or 1 star): a rewarded ad banks the stars and moves on.
    void SkipGame();
    // The three-star button (`isShow`: the ad offer) or its plain companion.
    void GetThreeStar(bool isShow);
    // A rewarded video for all three stars; they are given only when the video paid.
    void GetAllStars();

    // The result appears this long after the level's end.
    static constexpr float kResultDelay = 2.0f;

  private:
    // Adds what this level's stars have grown by since they were last banked to the banked
    // stars, and stores them (with the shop's spending since the last banking).
    void BankStars();
    // The level after this one (the last stays the last).
    int NextLevel() const;
    // The banked stars with this level's not yet among them.
    int RatingShown() const { return star_ + stars - banked_; }
    void LoadNextScene();
    int level_ = 1;
    int star_ = 0;
    // The stars of this level already in the banked ones.
    int banked_ = 0;
};

}  // namespace game::cake
