#include "game/economy/main/PromotionPlacement.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/platform/net/GifImage.h"
#include "game/platform/promo/ChannelPromo.h"
#include "game/platform/promo/ChannelPromoOppo.h"
#include "game/platform/promo/IPointer.h"
#include "game/platform/promo/IconPromo.h"
#include "game/platform/promo/IntersPromo.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float kIconSize = 84;
constexpr float kChannelSize = 60;
constexpr engine::Color kClear{1, 1, 1, 0};
// The four-app row between the top band and the grid, and the board's cells.
constexpr float kRowIcon = 64;
constexpr float kRowY = 266;
constexpr engine::Vector2 kBoardSize{600, 640};
constexpr engine::Vector2 kBoardCell{120, 150};
constexpr const char* kRowItemTemplate = "UI/ChannelPromoIcon";
constexpr const char* kBoardItemTemplate = "UI/ChannelPromoItem";

GifImage& Picture(GameObject& object, engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    GifImage& image = object.AddComponent<GifImage>();
    image.setColor(kClear);  // transparent until its picture arrives
    return image;
}

// Makes `object` a clickable promotion picture of `size`: the picture, the promotion component
// `Promo` showing in it, and a button that calls the promotion's OnClick.
template <class Promo>
Promo& ClickablePicture(GameObject& object, engine::Vector2 size) {
    GifImage& image = Picture(object, size);
    Promo& promo = object.AddComponent<Promo>();
    promo.gifImage = &image;
    engine::Ref<Promo> self(&promo);
    object.AddComponent<engine::Button>().onClick().AddListener([self] {
        if (self) self->OnClick();
    });
    return promo;
}

void PlaceIcon(GameObject& main) {
    GameObject& holder = engine::ui::AddRect(main, "IconPromoHolder", {kIconSize, kIconSize});
    auto& at = *engine::RectTransform::Of(holder);
    // The top band's right end, under the currency button: x 672 of 720, 165 down.
    at.setAnchors({0.5f, 1}, {0.5f, 1});
    at.setAnchoredPosition({672 - 360, -165});
    GameObject& object = holder.scene()->CreateObject("IconPromo");
    object.SetActive(false);
    object.transform().SetParent(&holder.transform(), false);
    ClickablePicture<IconPromo>(object, {kIconSize, kIconSize});
    object.SetActive(true);
}

// A spot of the top band, `x` of 720 from the left and `y` down from the top.
GameObject& BandSpot(GameObject& main, std::string name, float x, float y, engine::Vector2 size) {
    GameObject& spot = engine::ui::AddRect(main, std::move(name), size);
    auto& at = *engine::RectTransform::Of(spot);
    at.setAnchors({0.5f, 1}, {0.5f, 1});
    at.setAnchoredPosition({x - 360, -y});
    return spot;
}

// The one-app channel promotion and the OPPO game-centre button, side by side in the top band
// between the income line and the boost pill.
void PlaceChannelPromotions(GameObject& main) {
    GameObject& widget = BandSpot(main, "ChannelPromo1", 390, 185, {kChannelSize, kChannelSize});
    widget.SetActive(false);
    GameObject& itemObject = main.scene()->CreateObject("Item");
    itemObject.transform().SetParent(&widget.transform(), false);
    ChannelPromoItem& item =
        ClickablePicture<ChannelPromoItem>(itemObject, {kChannelSize, kChannelSize});
    widget.AddComponent<ChannelPromo1>().promoItem = &item;
    widget.SetActive(true);

    GameObject& oppo = BandSpot(main, "ChannelPromoOppo", 460, 185, {kChannelSize, kChannelSize});
    oppo.SetActive(false);
    engine::Button& button =
        kit::RaisedButton(oppo, "Button", {kChannelSize, kChannelSize}, look::kGreen, 16);
    kit::Label(button.gameObject(), "Text", "游戏", look::kSmallSize, {kChannelSize, 40}, {0, 0},
               look::kWhite);
    ChannelPromo_oppo& jump = oppo.AddComponent<ChannelPromo_oppo>();
    engine::Ref<ChannelPromo_oppo> self(&jump);
    button.onClick().AddListener([self] {
        if (self) self->OnClick();
    });
    oppo.SetActive(true);
}

// The item templates of the row and the board: a clickable picture (the board's with the
// app's name below it), transparent until its icon arrives.
void BuildRowItem(GameObject& root) {
    ClickablePicture<ChannelPromoItem>(root, {kRowIcon, kRowIcon});
    root.SetActive(false);
}

void BuildBoardItem(GameObject& root) {
    root.AddComponent<engine::RectTransform>().setSizeDelta(kBoardCell);
    ChannelPromoItem& item = root.AddComponent<ChannelPromoItem>();
    GameObject& icon = engine::ui::AddRect(root, "Icon", {100, 100}, {0, 20});
    GifImage& image = icon.AddComponent<GifImage>();
    image.setColor(kClear);
    item.gifImage = &image;
    engine::Ref<ChannelPromoItem> self(&item);
    icon.AddComponent<engine::Button>().onClick().AddListener([self] {
        if (self) self->OnClick();
    });
    item.nameText =
        &kit::Label(root, "Name", "", look::kSmallSize, {kBoardCell.x, 36}, {0, -52}, look::kSlate);
    root.SetActive(false);
}

// Up to four apps in a row between the top band and the grid, centred.
void PlaceChannelRow(GameObject& main) {
    GameObject& widget = BandSpot(main, "ChannelPromo2", 356, kRowY, {4 * kRowIcon + 48, kRowIcon});
    widget.SetActive(false);
    GameObject& content = engine::ui::AddRect(widget, "Content", {4 * kRowIcon + 48, kRowIcon});
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.setCellSize({kRowIcon, kRowIcon});
    grid.setSpacing({16, 0});
    grid.setConstraint(engine::GridLayout::Constraint::FixedRowCount, 1);
    grid.setChildAlignment(engine::TextAnchor::MiddleCenter);
    ChannelPromo2& promo = widget.AddComponent<ChannelPromo2>();
    promo.bgContent = &content;
    promo.itemPrefab = kRowItemTemplate;
    widget.SetActive(true);
}

// Up to twelve apps on a board that waits beyond the left edge and slides in over the grid;
// the "更多" button at the right end of the row brings it, its "收起" button sends it back.
void PlaceChannelBoard(GameObject& main) {
    GameObject& widget = engine::ui::AddRect(main, "ChannelPromo3");
    widget.SetActive(false);
    auto& area = *engine::RectTransform::Of(widget);
    area.SetStretch();
    area.setPivot({0, 0.5f});  // the board moves from the left edge, at the screen's middle

    GameObject& board = engine::ui::AddRect(widget, "Board", kBoardSize);
    auto& at = *engine::RectTransform::Of(board);
    at.setAnchors({0, 0.5f}, {0, 0.5f});
    at.setPivot({1, 0.5f});  // at x 0 the board lies just beyond the left edge
    at.setAnchoredPosition({0, 0});
    kit::Rounded(board, "Bg", kBoardSize, {0, 0}, look::kWhite, 32, true);
    kit::Label(board, "Title", "更多好玩的游戏", look::kBodySize, {400, 56},
               {0, kBoardSize.y / 2 - 44}, look::kSlate);
    GameObject& content = engine::ui::AddRect(board, "Content", {kBoardSize.x - 40, 500}, {0, -30});
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.setCellSize(kBoardCell);
    grid.setSpacing({16, 16});
    grid.setConstraint(engine::GridLayout::Constraint::FixedColumnCount, 4);
    grid.setChildAlignment(engine::TextAnchor::UpperCenter);
    engine::Button& hide = kit::LayeredButton(board, "HideBtn", {110, 60},
                                              {kBoardSize.x / 2 - 75, kBoardSize.y / 2 - 44},
                                              look::kGrey, "收起", look::kSmallSize);
    hide.gameObject().SetActive(false);

    GameObject& show = BandSpot(widget, "ShowBtn", 556, kRowY, {72, kRowIcon});
    engine::Button& more = kit::RaisedButton(show, "Button", {72, kRowIcon}, look::kBlue, 16);
    kit::Label(more.gameObject(), "Text", "更多", look::kSmallSize, {72, 40}, {0, 0}, look::kWhite);

    ChannelPromo3& promo = widget.AddComponent<ChannelPromo3>();
    promo.bgContent = &content;
    promo.itemPrefab = kBoardItemTemplate;
    promo.board = &board;
    promo.showButton = &show;
    promo.hideButton = &hide.gameObject();
    engine::Ref<ChannelPromo3> self(&promo);
    more.onClick().AddListener([self] {
        if (self) self->ShowBoard();
    });
    hide.onClick().AddListener([self] {
        if (self) self->HideBoard();
    });
    widget.SetActive(true);
}

void PlaceInters(GameObject& panels) {
    GameObject& object = engine::ui::AddRect(panels, "IntersPromo");
    object.SetActive(false);
    engine::RectTransform::Of(object)->SetStretch();
    kit::Backdrop(object, 0.75f);
    GameObject& pictureObject = object.scene()->CreateObject("Picture");
    pictureObject.transform().SetParent(&object.transform(), false);
    GifImage& image = Picture(pictureObject, {600, 900});
    IPointer& pointer = pictureObject.AddComponent<IPointer>();
    IntersPromo& promo = object.AddComponent<IntersPromo>();
    promo.gifImage = &image;
    promo.pointer = &pointer;
    engine::Button& close = kit::CloseButtonAt(object, "CloseBtn", {0, -560});
    engine::Ref<IntersPromo> self(&promo);
    close.onClick().AddListener([self] {
        if (self) self->Close();
    });
    object.SetActive(true);
}

}  // namespace

bool PlacePromotions(engine::Scene& scene) {
    GameObject* main = scene.Find("Canvas/Panel/MainPanel(Clone)");
    GameObject* panels = scene.Find("Canvas/Panel");
    if (!main || !panels) {
        engine::Log::Error("The promotions need the main screen");
        return false;
    }
    PlaceIcon(*main);
    PlaceChannelPromotions(*main);
    PlaceChannelRow(*main);
    PlaceChannelBoard(*main);
    PlaceInters(*panels);
    return true;
}

void RegisterPromotionTemplates() {
    if (!engine::Templates::Has(kRowItemTemplate))
        engine::Templates::Register(kRowItemTemplate, BuildRowItem);
    if (!engine::Templates::Has(kBoardItemTemplate))
        engine::Templates::Register(kBoardItemTemplate, BuildBoardItem);
}

}  // namespace game
