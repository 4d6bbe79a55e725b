/*
 * Builds the pieces of a result card for the drawn templates. EdgeGroup comes first: the other
 * builders can then hang their parts on the point it returns instead of on the card, which makes
 * their y an offset from that edge. They return pointers or references to what they built, which
 * the template stores in its panel.
 */
#include "game/racing/results/ResultTemplateParts.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"

namespace game::race_panels::result_parts {

namespace pop = popup_kit;

engine::GameObject& EdgeGroup(engine::GameObject& card, const char* name, float anchorY) {
    engine::GameObject& group = card.AddChild(name);
    auto& rt = group.AddComponent<engine::RectTransform>();
    rt.setAnchors({0.5f, anchorY}, {0.5f, anchorY});
    // With no size, every anchor inside the group falls on the same point, so children are placed
    // from the edge alone. In a bottom group y = 100 stays 100 above the edge whether the card is
    // 700 or 566 high.
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    return group;
}

engine::GameObject& Header(engine::GameObject& card, const char* name, std::string_view text,
                           engine::Color color, float y, float height, int fontSize) {
    engine::Image& band = kit::Rounded(card, name, {440, height}, {0, y}, color, 40);
    band.setRaycastTarget(false);
    // The caption box is 10 lower than the band and sits 4 above its middle: a band of 110 gets a
    // box of 100.
    kit::Label(band.gameObject(), "Text", text, fontSize, {420, height - 10}, {0, 4}, look::kWhite);
    return band.gameObject();
}

RewardLine DiamondReward(engine::GameObject& card, engine::Vector2 at) {
    engine::GameObject& line = pop::RewardLine(card, "RewardDiamond", "UIArt/Diamond", at);
    RewardLine parts{&line, nullptr};
    // The amount is looked for on the line's first child; if the line has no child, it stays null
    // and callers must test it.
    if (line.transform().childCount() > 0)
        parts.amount = line.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    return parts;
}

Buttons ButtonRow(engine::GameObject& card, std::string adName, float y, float height) {
    Buttons row;
    // Collect spans x from -270 to -10 and ad from 10 to 270, a gap of 20. Back spans -160 to 160
    // across both, so it must not be shown together with them.
    row.collect = &pop::Button(card, "RewardBtn", {260, height}, {-140, y}, look::kOrange, "领取");
    row.ad = &pop::AdButton(card, std::move(adName), {260, height}, {140, y}, "三倍领取");
    row.back = &pop::Button(card, "MainBtn", {320, height}, {0, y}, look::kBlue, "返回");
    return row;
}

engine::Image& HuTuiPicture(engine::GameObject& card, engine::Vector2 cardSize) {
    // The centre lies 70 in from the left and top edges. For a size of {620, 0} that is (-240,
    // -70), which on a top edge group is 70 below the edge.
    engine::Image& picture = kit::Picture(card, "HuTuiImg", "UIArt/Play", {96, 96},
                                          {-cardSize.x / 2 + 70, cardSize.y / 2 - 70});
    picture.gameObject().SetActive(false);
    return picture;
}

}  // namespace game::race_panels::result_parts
