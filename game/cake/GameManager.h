#pragma once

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

    // Level from "Level", banked stars from "Stars" (damaged values are logged and reset).
    void Awake() override;
    // The bottom banner.
    void Start() override;
    // The first aimed hit on the cake: the banner hides.
    void StartGame();
    // The level's end with the colour match (0 to 1); only the first call counts.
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
    void LoadNextScene();
    int level_ = 1;
    int star_ = 0;
};

}  // namespace game::cake
