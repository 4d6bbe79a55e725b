/*
 * Takes each promotion widget from start-up to display. Start hides the object and waits for the
 * configuration; AfterSync then destroys the widget or seeds the scores of its class and passes
 * the list to ShowEntries. One kind of widget cycles a single item click by click, while the group
 * kind instantiates a batch of items at once. Both take their order from the scores and record
 * each display there with Shown, so every choice depends on earlier ones.
 */
#include "game/platform/promo/ChannelPromo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {
namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void DestroyObject(engine::GameObject& object) {
    if (engine::Scene* scene = engine::Scene::Current()) scene->Destroy(object);
}

}  // namespace

void ChannelPromo::Awake() {
    ChannelPromoData::Install();
    ChannelPromoData::Event(Tag() + "-Awake");
}

void ChannelPromo::Start() {
    gameObject().SetActive(false);
    // The wait may outlast the widget, so the callback holds a Ref and tests it instead of
    // capturing a bare pointer.
    engine::Ref<ChannelPromo> self(this);
    RuxCfg::WaitForData([self] {
        if (self) self->AfterSync();
    });
}

void ChannelPromo::AfterSync() {
    const std::vector<ChannelPromoData> list = ChannelPromoData::GetList();
    if (!RuxCfg::adOpen() || !RuxCfg::GetModuleState(Lower(Tag())) || list.empty()) {
        DestroyObject(gameObject());
        return;
    }
    std::optional<ChannelPromoScores>& scores = Scores();
    // Seeding must come before ShowEntries: both kinds of widget walk the keys of the scores, not
    // the list, so without scores nothing would be shown.
    if (!scores) {
        scores.emplace();
        for (const ChannelPromoData& e : list)
            scores->Add(e.Key());
    }
    ChannelPromoData::Event(Tag() + "-Start");
    gameObject().SetActive(true);
    ShowEntries(list);
}

void ChannelPromo1::Awake() {
    ChannelPromo::Awake();
    if (ChannelPromoItem* item = promoItem.get()) item->eventTag = "CP1";
}

void ChannelPromo1::ShowEntries(const std::vector<ChannelPromoData>& list) {
    channelPromoList = list;
    ShowIcon();
}

// Shows the lowest-scored key that is in the list, then raises its score. With a of weight 1 and b
// of weight 2, the order is a (a is now 1), b (0.5), b (1), and then a again, because the tie
// falls back to key order.
void ChannelPromo1::ShowIcon() {
    ChannelPromoItem* item = promoItem.get();
    if (!item || !showDic) return;
    for (const std::string& key : showDic->Sorted()) {
        auto entry = std::find_if(channelPromoList.begin(), channelPromoList.end(),
                                  [&key](const ChannelPromoData& e) { return e.Key() == key; });
        // The scores outlive the widget, so they may hold keys that its own list lacks.
        if (entry == channelPromoList.end()) continue;
        item->Show(*entry);
        engine::Ref<ChannelPromo1> self(this);
        item->onClick = [self](ChannelPromoItem&) {
            if (self) self->ShowIcon();
        };
        showDic->Shown(*entry);
        return;
    }
}

void ChannelPromo1::OnEnable() {
    shakeTime_ = 0;
}

void ChannelPromo1::Update() {
    const float t = shakeTime_;
    float angle = 0;
    // Three swings a second that fade linearly to nothing at 0.75 s, so the widget comes to rest
    // without a jump. At t = 1/12 the sine is 1 and the fade 0.89, which gives an angle of about
    // 22.
    if (t <= kShakeSeconds)
        angle = 25 * std::sin(6 * std::numbers::pi_v<float> * t) * (1 - t / kShakeSeconds);
    transform().setLocalEulerAngles({0, 0, angle});
    shakeTime_ += engine::Time::deltaTime();
    // Subtracting keeps the overshoot, so the rhythm does not drift with the frame rate: 2.51
    // becomes 0.01, not 0.
    if (shakeTime_ >= kShakeEvery) shakeTime_ -= kShakeEvery;
}

void ChannelPromoGroup::ShowIcons(const std::vector<ChannelPromoData>& list) {
    engine::GameObject* content = bgContent.get();
    std::optional<ChannelPromoScores>& scores = Scores();
    engine::Scene* scene = engine::Scene::Current();
    if (!content || !scores || !scene) return;
    std::map<std::string, ChannelPromoData> byKey;
    for (const ChannelPromoData& e : list)
        byKey[e.Key()] = e;  // a later entry of the same key wins
    // A copy of the order, so the calls to Shown inside the loop cannot change which keys it
    // visits.
    const std::vector<std::string> sorted = scores->Sorted();
    const size_t count = std::min(Limit(), sorted.size());
    for (size_t i = 0; i < count; ++i) {
        auto entry = byKey.find(sorted[i]);
        if (entry == byKey.end()) continue;
        engine::GameObject* copy =
            engine::Instantiate(*scene, itemPrefab, &content->transform(), false);
        if (!copy) return;
        copy->SetActive(true);
        ChannelPromoItem* item = copy->GetComponent<ChannelPromoItem>();
        if (!item) continue;
        // The tag is set before Show because the item's events begin with it.
        item->eventTag = Tag();
        item->Show(entry->second);
        scores->Shown(entry->second);
    }
}

void ChannelPromo3::ShowBoard() {
    targetX = kShownX;
    if (engine::GameObject* b = showButton.get()) b->SetActive(false);
    if (engine::GameObject* b = hideButton.get()) b->SetActive(true);
    ChannelPromoData::Event("CP3-ShowBoard");
}

// Only the target changes here. Update moves the board and swaps the buttons when it is home, so
// the hide button stays active during the slide.
void ChannelPromo3::HideBoard() {
    targetX = 0;
    ChannelPromoData::Event("CP3-HideBoard");
}

void ChannelPromo3::Update() {
    engine::GameObject* b = board.get();
    if (!b) return;
    float x = b->transform().localPosition().x;
    // Exact comparison works because the clamp below lands on the target itself: with a step of
    // 50, x goes from 600 to min(650, 640) = 640.
    if (x == targetX) return;
    const float step = engine::Time::deltaTime() * kSlideSpeed;
    x = x < targetX ? std::min(x + step, targetX) : std::max(x - step, targetX);
    b->transform().setLocalPosition({x, 0, 0});
    if (x == 0) {
        if (engine::GameObject* s = showButton.get()) s->SetActive(true);
        if (engine::GameObject* h = hideButton.get()) h->SetActive(false);
    }
}

}  // namespace game
