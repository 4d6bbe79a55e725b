/*
 * Builds the objects of the merge grid in code and registers them as the template set
 * "UI/MergeGrid". Each builder adds components and children to the root it is given, then stores
 * references to them in the fields of ItemUI, Slot, SlotPanel or GridFit, which work with them at
 * run time. Sprites are loaded by name while a builder runs. The placed car and the floating drag
 * copy share one builder. BurstEffect animates the two burst pictures, which start hidden and play
 * when their object is activated.
 */
#include "game/economy/grid/GridTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/economy/grid/GridFit.h"
#include "game/economy/grid/GridPictures.h"
#include "game/economy/grid/ItemUI.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/popups/TemplateSet.h"

namespace game {

namespace {

using engine::Vector2;
namespace ui = engine::ui;

constexpr Vector2 kGridSize{640, 800};
constexpr Vector2 kCellSize{220, 210};
// The trash beside the grid: off its lower right corner, past the garage preview's window (162
// units high with its gap) below the grid, beside the quick-buy button.
constexpr Vector2 kTrashOffset{22, -361};

// A grid picture: drawn in its rectangle's proportions, so it fills it, and taking hits unless told
// otherwise (the trash takes the dropped car); the kit's Picture keeps aspect and takes none.
engine::Image& GridPicture(engine::GameObject& parent, std::string name, std::string_view sprite,
                           Vector2 size, Vector2 pos = {0, 0}) {
    engine::Image& image = ui::AddImage(parent, std::move(name), size, pos);
    image.setSprite(engine::SpriteLibrary::Load(sprite));
    return image;
}

// Fills root as a car view. A placed car also gets the coin text; the copy returns before that, so
// its outputcoin fields stay unset. The view starts as a square of ItemUI::kWidth and takes the
// picture's aspect once SetItem has run.
void BuildCarView(engine::GameObject& root, bool pickCopy) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.setSizeDelta({ItemUI::kWidth, ItemUI::kWidth});
    ItemUI& view = root.AddComponent<ItemUI>();
    engine::Image& img = root.AddComponent<engine::Image>();
    // The floating copy lets the pointer through to the cell below it.
    img.setRaycastTarget(!pickCopy);
    view.Img = &img;
    view.recttrans = &rect;
    view.isPickItemUI = pickCopy;
    if (pickCopy) return;
    engine::Text& coin = ui::AddText(root, "OutputCoin", "", 30, {220, 44});
    coin.setAlignment(engine::TextAnchor::MiddleCenter);
    coin.setColor({1.0f, 0.76f, 0.0f, 1.0f});
    coin.setBold(true);
    coin.setRaycastTarget(false);
    // Off until ShowOutputCoin switches it on for a payment; the end of the rise switches it off
    // again.
    coin.setEnabled(false);
    view.outputcoin_text = &coin;
    view.outputcoin_recttrans = coin.rectTransform();
}

void BuildSlot(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().setSizeDelta(kCellSize);
    root.AddComponent<engine::Image>().setSprite(engine::SpriteLibrary::Load("Grid/Cell"));
    Slot& slot = root.AddComponent<Slot>();
    engine::Image& select = GridPicture(root, "Select", "Grid/Select", kCellSize);
    // Alpha 0 is the highlight's rest state: the tween in Slot fades up from it to 1, and
    // StopSelectAnim returns to it.
    select.setColor({1, 1, 1, 0});
    select.setRaycastTarget(false);
    slot.slotSelectImg = &select;
    engine::Button& box =
        ui::AddButton(root, "Box", {grid_pictures::kBoxSize, grid_pictures::kBoxSize});
    // Hidden until a box drops in, which gives it the picture of its type.
    engine::Image* boxImg = box.gameObject().GetComponent<engine::Image>();
    // Slot::isEmpty asks for a Box that is assigned and inactive, so a new cell counts as free
    // because of this line.
    box.gameObject().SetActive(false);
    slot.Box = &box;
    slot.boxImg = boxImg;
}

// Adds a burst picture that ignores the pointer. It is left inactive, and BurstEffect::OnEnable
// plays when the object is activated.
engine::GameObject& Burst(engine::GameObject& parent, std::string name, Vector2 size,
                          Vector2 pos = {0, 0}) {
    engine::Image& image = GridPicture(parent, std::move(name), "Grid/Burst", size, pos);
    image.setRaycastTarget(false);
    image.gameObject().AddComponent<BurstEffect>();
    image.gameObject().SetActive(false);
    return image.gameObject();
}

void BuildGrid(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().setSizeDelta(kGridSize);
    SlotPanel& grid = root.AddComponent<SlotPanel>();

    engine::Image& trashImage = GridPicture(root, "Trash", "Grid/Trash", {140, 160});
    auto& trashRect = *trashImage.rectTransform();
    // Both anchors sit on the grid's lower right corner, so the offset is measured from there
    // whatever size the grid's rectangle has.
    trashRect.setAnchors({1, 0}, {1, 0});
    trashRect.setAnchoredPosition(kTrashOffset);
    engine::GameObject& trash = trashImage.gameObject();
    // This Slot gets no Box, so isEmpty is false for it and CreateCarItem refuses to fill it. A
    // car dropped here reaches Slot::Sell through isTrash.
    trash.AddComponent<Slot>().isTrash = true;
    engine::CanvasGroup& trashGroup = trash.AddComponent<engine::CanvasGroup>();
    trashGroup.setAlpha(0.5f);
    grid.trashObj = &trashGroup;
    grid.trashPs.emplace_back(&Burst(trash, "SellFx", {180, 180}));

    // The cells, on their board, in the grid's own units; fitted into the grid's rectangle.
    engine::GameObject& cells = ui::AddRect(root, "Cells", kGridSize);
    engine::Image& board =
        ui::AddImage(cells, "Board", kGridSize, {0, 0}, engine::Color::FromHex(0xDCE7F7));
    board.setSprite(engine::SpriteLibrary::Load("UIArt/Pill24"));
    board.setType(engine::Image::Type::Sliced);
    board.setRaycastTarget(false);
    grid.slotRoot = &cells;
    grid.pickArea = engine::RectTransform::Of(root);
    GridFit& fit = root.AddComponent<GridFit>();
    fit.grid = &grid;
    fit.cells = engine::RectTransform::Of(cells);
    fit.board = board.rectTransform();
    fit.cellSize = kCellSize * SlotPanel::kSlotScale;

    grid.effObj = &Burst(root, "Effect", {260, 260});
    // Added in type order: in a list that starts empty, type 1 is entry 0 and type 9 is entry 8.
    for (int type = 1; type <= 9; ++type)
        grid.slotBoxSprites.push_back("Box/" + std::to_string(type));

    engine::GameObject& anim = ui::AddRect(root, "MergeAnim", {ItemUI::kWidth, ItemUI::kWidth});
    for (const char* half : {"Left", "Right"}) {
        ui::AddImage(anim, half, {ItemUI::kWidth, ItemUI::kWidth}).setRaycastTarget(false);
    }
    anim.SetActive(false);
    grid.spriteAnim = &anim;

    engine::GameObject& pick = root.AddChild("PickItem");
    BuildCarView(pick, true);
    pick.SetActive(false);
    grid.pickItem = pick.GetComponent<ItemUI>();
}

}  // namespace

// Restarts the burst from scale 0.4 and full opacity, growing to 1.2 over kSeconds. The old tweens
// are killed first: a fade left over from an earlier burst would finish early and hide the new
// one.
void BurstEffect::OnEnable() {
    scale_.Kill();
    fade_.Kill();
    transform().setLocalScale({0.4f, 0.4f, 0.4f});
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    image->setAlpha(1);
    scale_ = engine::Tween::Scale(transform(), 1.2f, kSeconds).SetEase(engine::Ease::OutQuad);
    // Held as a Ref because the object may be destroyed before the fade ends; get() then gives
    // null and the callback does nothing.
    engine::Ref<engine::GameObject> self = &gameObject();
    fade_ = engine::Tween::Fade(*image, 0, kSeconds).OnComplete([self] {
        if (engine::GameObject* o = self.get()) o->SetActive(false);
    });
}

// The pictures come first because the builders load them by name. The car builder is wrapped in a
// lambda to fix its second argument to false, the placed car.
void RegisterMergeGridTemplates() {
    grid_pictures::Register();
    RegisterTemplateSet(
        "UI/MergeGrid",
        {{"UI/CarItem", [](engine::GameObject& root) { BuildCarView(root, false); }},
         {"UI/Slot", BuildSlot},
         {"UI/MergeGrid", BuildGrid}});
}

}  // namespace game
