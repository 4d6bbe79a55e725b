#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/platform/promo/ChannelPromoData.h"
#include "game/platform/promo/ChannelPromoItem.h"

namespace game {

// The start-up every channel promotion widget shares: hidden from its first frame; once the
// configuration is synced it is destroyed when ads are off, its switch ("cp1", "cp2", "cp3")
// is off or the list is empty, else it shows its entries, the least shown first. A list that
// is not JSON leaves it hidden (the wait logs the failure). Scores are kept per widget class
// for the process, so a second widget of a class continues from the first one's scores.
class ChannelPromo : public engine::Component {
  public:
    void Awake() override;
    void Start() override;

  protected:
    // "CP1", "CP2" or "CP3".
    virtual std::string Tag() const = 0;
    virtual std::optional<ChannelPromoScores>& Scores() = 0;
    virtual void ShowEntries(const std::vector<ChannelPromoData>& list) = 0;

  private:
    void AfterSync();
};

// One promoted app at a time; each click opens it and then shows the next least-shown entry.
// The widget shakes every 2.5 s while it is shown.
class ChannelPromo1 : public ChannelPromo {
  public:
    engine::Ref<ChannelPromoItem> promoItem;
    std::vector<ChannelPromoData> channelPromoList;
    static inline std::optional<ChannelPromoScores> showDic;

    static constexpr float kShakeSeconds = 0.75f;
    static constexpr float kShakeEvery = 2.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void ShowIcon();

  protected:
    std::string Tag() const override { return "CP1"; }
    std::optional<ChannelPromoScores>& Scores() override { return showDic; }
    void ShowEntries(const std::vector<ChannelPromoData>& list) override;

  private:
    float shakeTime_ = 0;
};

// Up to `Limit` promoted apps laid out once under `bgContent`, from the item template.
class ChannelPromoGroup : public ChannelPromo {
  public:
    engine::Ref<engine::GameObject> bgContent;
    std::string itemPrefab;  // the item template's path

    // One item for each of the least shown entries of `list`, up to the limit; a key that
    // comes twice shows its later entry.
    void ShowIcons(const std::vector<ChannelPromoData>& list);

  protected:
    virtual size_t Limit() const = 0;
    void ShowEntries(const std::vector<ChannelPromoData>& list) override { ShowIcons(list); }
};

class ChannelPromo2 : public ChannelPromoGroup {
  public:
    static inline std::optional<ChannelPromoScores> showDic;

  protected:
    std::string Tag() const override { return "CP2"; }
    std::optional<ChannelPromoScores>& Scores() override { return showDic; }
    size_t Limit() const override { return 4; }
};

// Up to 12 apps on a board that slides in (to x 640) and back out (to x 0) at 3000 units a
// second; the show button comes back once the board is home again.
class ChannelPromo3 : public ChannelPromoGroup {
  public:
    static inline std::optional<ChannelPromoScores> showDic;
    engine::Ref<engine::GameObject> board, showButton, hideButton;
    float targetX = 0;

    static constexpr float kSlideSpeed = 3000;
    static constexpr float kShownX = 640;

    void ShowBoard();
    void HideBoard();
    void Update() override;

  protected:
    std::string Tag() const override { return "CP3"; }
    std::optional<ChannelPromoScores>& Scores() override { return showDic; }
    size_t Limit() const override { return 12; }
};

}  // namespace game
