/*
 * Builds the level scene in code: camera, ad layer, sounds, cakes, tools, HUD, result card, shop
 * and the level set-up. StartCakeGame loads the tables once and gives the scene a builder, so each
 * build runs BuildLevel over the same read-only CakeSet. The helpers create objects and write
 * handles to them into the fields of UIGameManager, Gameplay and Shop, which BuildLevel passes
 * along. Components that read those fields on waking sit on inactive objects, so the order of the
 * SetActive calls in BuildLevel matters as much as the wiring itself.
 */
#include "game/cake/CakeScene.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/cake/CakeAnimations.h"
#include "game/cake/CakeArt.h"
#include "game/cake/CakeLevel.h"
#include "game/cake/CakeMeshes.h"
#include "game/cake/FillBar.h"
#include "game/cake/GameManager.h"
#include "game/cake/Gameplay.h"
#include "game/cake/Shop.h"
#include "game/cake/SoundManager.h"
#include "game/cake/UIGameManager.h"
#include "game/core/ui/DrawnArt.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/services/Seams.h"

namespace game::cake {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// These are layer numbers, not masks: an object takes the number, while Tools shifts 1 by it to
// get the mask for Gameplay.
constexpr int kCakeLayer = 8;
constexpr int kIcingLayer = 9;
const Color kSky = Color::FromHex(0xFFE9F0);
const Color kPlate = Color::FromHex(0xF4F8FF);
const Color kCream = Color::FromHex(0xFFF6E0);

// The handle keeps the argument's address, so pass the object the scene holds and not a local
// copy. This is why the builders keep components in references.
template <class T>
engine::Ref<T> RefOf(T& t) {
    return engine::Ref<T>(&t);
}

// The mesh may be null, as it is for the cakes, whose filters are filled later by the level
// set-up. Without a material each call makes a new one, so a change to one object's material does
// not reach another; a material passed in is shared with whoever else holds it, as Tools does for
// the icing bag.
GameObject& MeshObject(GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                       std::shared_ptr<engine::Material> material = nullptr) {
    GameObject& o = parent.AddChild(std::move(name));
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().sharedMaterial =
        material ? std::move(material) : std::make_shared<engine::Material>("Cake");
    return o;
}

void World(engine::Scene& scene) {
    // The render settings are reached through a global accessor and not through the scene, so each
    // build sets them again instead of relying on what was there before.
    engine::RenderSettings& rs = engine::RenderSettings::Get();
    rs.fog = false;
    rs.ambientLight = Color{0.5f, 0.48f, 0.52f, 1};
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 2.3f, -3.1f});
    // The aim point lies a little to the right of and behind the player's cake, towards the goal
    // stand at x 0.82 and z 1.2. The camera is about 3.8 units from it, well inside the 0.1 to 30
    // clip range; moving either stand means checking this framing again.
    cam.transform().LookAt({0.15f, 0.35f, 0.2f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = kSky;
    camera.fieldOfView = 50;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 30;
    GameObject& light = scene.CreateObject("Directional Light");
    light.transform().setEulerAngles({50, 30, 0});
    light.AddComponent<engine::Light>().color = Color{1, 0.97f, 0.92f, 1};
    // The table the cakes stand on.
    GameObject& table = scene.CreateObject("Table");
    // If boxes and cylinders are centred on their origins, the heights stack: the table's top is
    // at -0.06 + 0.02 = -0.04, the plate fills -0.04 to 0, and the cakes stand on y = 0. Change
    // one of these offsets or thicknesses and the others must follow.
    table.transform().setPosition({0, -0.06f, 0.6f});
    table.AddComponent<engine::MeshFilter>().mesh =
        engine::Mesh::Box({8, 0.04f, 6}, Color::FromHex(0xE8A0B4));
    table.AddComponent<engine::MeshRenderer>();
}

// The ad layer the mini-game's calls go through, on "UI" as the game's own scene has it.
void AdLayer(engine::Scene& scene) {
    GameObject& ui = scene.CreateObject(std::string(AdManager::kObjectName));
    ui.AddComponent<QvAdManager>().isOpenAd = true;
    ui.AddComponent<AdManager>();
}

// Carries what CakeObjects made to the later steps of BuildLevel: the three mesh filters go to
// LevelGenerator, and the Cake component goes to the tools.
struct Cakes {
    engine::Ref<engine::MeshFilter> raw, player, goal;
    engine::Ref<Cake> cake;
    engine::Ref<GameObject> stand;
};

// The player's cake on its turntable and the goal cake beside it. Both start inactive: the
// level set-up must fill their meshes first.
Cakes CakeObjects(engine::Scene& scene) {
    Cakes c;
    GameObject& stand = scene.CreateObject("CakeStand");
    // The plate, the raw cake and the player's cake are children of this stand, so they turn
    // together and the two cakes stay aligned with each other.
    stand.AddComponent<Rotating>().speed = 30;
    MeshObject(stand, "Plate", engine::Mesh::Cylinder(0.72f, 0.04f, 48, kPlate))
        .transform()
        .setLocalPosition({0, -0.02f, 0});
    // The mesh is null until LevelGenerator, which receives this filter, has run. Of the two cakes
    // on the stand, this is the one put on kCakeLayer, so it is the one that the tools' cake mask
    // matches.
    GameObject& raw = MeshObject(stand, "RawCake", nullptr,
                                 std::make_shared<engine::Material>("RawCake", kCream));
    raw.setTag("Cake");
    raw.setLayer(kCakeLayer);
    c.raw = RefOf(*raw.GetComponent<engine::MeshFilter>());
    GameObject& player = MeshObject(stand, "PlayerCake", nullptr);
    // Switched off before Cake is added, so that the component does not wake with its two filters
    // unset. BuildLevel switches the object on after the level set-up has run.
    player.SetActive(false);
    c.player = RefOf(*player.GetComponent<engine::MeshFilter>());
    Cake& cake = player.AddComponent<Cake>();
    cake.rawCake = c.raw;
    cake.doneCake = c.player;
    c.cake = RefOf(cake);
    c.stand = RefOf(stand);

    GameObject& goalStand = scene.CreateObject("GoalStand");
    goalStand.transform().setPosition({0.82f, 0.95f, 1.2f});
    // The scale sits on the stand, so the plate and the goal cake shrink together: the plate's
    // radius becomes 0.72 * 0.42, about 0.3. Offsets of the children are scaled as well.
    goalStand.transform().setLocalScale({0.42f, 0.42f, 0.42f});
    goalStand.AddComponent<Rotating>().speed = 20;
    MeshObject(goalStand, "Plate", engine::Mesh::Cylinder(0.72f, 0.04f, 48, kPlate))
        .transform()
        .setLocalPosition({0, -0.02f, 0});
    GameObject& goal = MeshObject(goalStand, "GoalCake", nullptr);
    c.goal = RefOf(*goal.GetComponent<engine::MeshFilter>());
    return c;
}

engine::Text& Label(GameObject& parent, std::string name, std::string_view text, int size,
                    Vector2 box, Vector2 at, Color color = game::look::kSlate) {
    return kit::Label(parent, std::move(name), text, size, box, at, color);
}

engine::Image& StarPicture(GameObject& parent, std::string name, float size, Vector2 at,
                           Color color) {
    engine::Image& star = engine::ui::AddImage(parent, std::move(name), {size, size}, at, color);
    star.setSprite(StarSprite());
    return star;
}

// A sound toggle: green when on, grey when off.
void SoundToggle(GameObject& parent, std::string setting, std::string_view text, Vector2 at) {
    // The setting's name also names the button, and Sounds routes the mixer by the same two
    // strings, so a rename must be made in both places. It is copied here because it is moved into
    // settingName further down. The button's own picture has alpha 0; what shows is the On or Off
    // pill, both at the same spot, which UISettings gets as its active and inactive objects.
    engine::Button& button =
        engine::ui::AddButton(parent, setting, {120, 56}, at, Color{1, 1, 1, 0});
    engine::Image& on =
        kit::Rounded(button.gameObject(), "On", {120, 56}, {0, 0}, look::kGreen, 28);
    engine::Image& off =
        kit::Rounded(button.gameObject(), "Off", {120, 56}, {0, 0}, look::kGrey, 28);
    Label(button.gameObject(), "Text", text, look::kSmallSize, {120, 56}, {0, 0}, look::kWhite);
    auto& toggle = button.gameObject().AddComponent<UISettings>();
    toggle.settingName = std::move(setting);
    toggle.active = RefOf(on.gameObject());
    toggle.inactive = RefOf(off.gameObject());
    engine::Ref<UISettings> ref = RefOf(toggle);
    button.onClick().AddListener([ref] {
        if (ref) ref->SetSettings();
    });
}

// The action is stored and runs long after the builder has returned, so it must capture handles or
// pointers by value, never references to the builder's locals.
template <class Fn>
engine::Button& ActionButton(GameObject& parent, std::string name, Vector2 size, Vector2 at,
                             Color color, std::string_view text, Fn action) {
    engine::Button& b =
        kit::LayeredButton(parent, std::move(name), size, at, color, text, look::kBodySize);
    b.onClick().AddListener(action);
    return b;
}

// Fills the HUD's and the tools' fields while both of their objects are still inactive. With
// offsets counted from the parent's centre on a canvas 720 by 1280, TopBar reaches from 440 to
// 640, the upper edge, and the palette from -595 to -485.
void Hud(GameObject& canvas, UIGameManager& hud, Gameplay& tools) {
    GameObject& top = engine::ui::AddRect(canvas, "TopBar", {720, 200}, {0, 540});
    engine::Image& levelPill =
        kit::Rounded(top, "LevelPill", {220, 64}, {-220, 40}, look::kWhite, 32);
    hud.levelText = RefOf(
        Label(levelPill.gameObject(), "LevelText", "关卡 1", look::kBodySize, {200, 60}, {0, 0}));
    engine::Image& starPill = kit::Rounded(top, "StarPill", {170, 64}, {240, 40}, look::kWhite, 32);
    StarPicture(starPill.gameObject(), "Star", 44, {-50, 0}, look::kGold);
    hud.ratingText = RefOf(
        Label(starPill.gameObject(), "RatingText", "0", look::kCounterSize, {90, 60}, {25, 0}));
    hud.fillImage = RefOf(RoundedBar(top, "FillBar", {420, 36}, {0, -40}, look::kOrange));
    engine::Text& prompt =
        Label(top, "GameState", "挤上奶油!", look::kTitleSize, {600, 70}, {0, -100}, look::kSlate);
    // The clips get the same slate as the label above, so a new prompt colour has to be changed in
    // both calls.
    AddPromptClips(prompt.gameObject().AddComponent<engine::Animation>(), look::kSlate);
    hud.gameStateText = RefOf(prompt);
    engine::Ref<UIGameManager> ref = RefOf(hud);
    ActionButton(canvas, "ShopBtn", {150, 64}, {270, 420}, look::kBlue, "商店", [ref] {
        if (ref) ref->ShopShow();
    });
    // Starts the level again from a plain cake; once the level has ended the result decides.
    engine::Scene* scene = canvas.scene();
    engine::Button& restart = kit::LayeredButton(canvas, "RestartBtn", {120, 56}, {-280, 280},
                                                 look::kBlue, "重来", look::kSmallSize);
    // The manager is looked up at the press because BuildLevel creates it after the HUD.
    // ReloadCount is called on each press while the HUD exists, also when gameOver then holds back
    // the reload.
    restart.onClick().AddListener([ref, scene] {
        if (ref) ref->ReloadCount();
        GameManager* manager = GameManager::Instance();
        if (scene && manager && !manager->gameOver) scene->RequestReload();
    });
    SoundToggle(canvas, "SfxVolume", "音效", {-280, 420});
    SoundToggle(canvas, "InstrumentVolume", "工具", {-280, 350});

    // The palette along the bottom.
    GameObject& palette = engine::ui::AddRect(canvas, "Palette", {680, 110}, {0, -540});
    kit::Rounded(palette, "Ground", {680, 110}, {0, 0}, Color::FromHex(0xFFFFFF, 0.85f), 40);
    GameObject& chips = engine::ui::AddRect(palette, "Chips", {660, 100}, {0, 0});
    // The row starts empty and spaces whatever is put into it 18 apart around the middle. Gameplay
    // gets it as the parent for its colour chips, so anything else added here would take a chip's
    // place in the row.
    auto& row = chips.AddComponent<engine::LinearLayout>(engine::LinearLayout::Axis::Horizontal);
    row.setSpacing(18);
    row.setChildAlignment(engine::TextAnchor::MiddleCenter);
    tools.colorHolderParent = RefOf(chips);
    // The selector hangs on the canvas and not in Chips, where the layout would place it as one
    // more chip.
    engine::Image& selector =
        engine::ui::AddImage(canvas, "Selector", {30, 30}, {0, 0}, look::kWhite);
    selector.setSprite(StarSprite());
    tools.selector = RefOf(selector.gameObject());
    engine::Image& marker = engine::ui::AddImage(canvas, "TouchIndicator", {40, 40}, {0, 0},
                                                 Color::FromHex(0xFFFFFF, 0.7f));
    marker.setSprite(RoundedSprite(20));
    // Without this the marker, which is drawn where the touch is, could catch the touches meant
    // for what lies below it.
    marker.setRaycastTarget(false);
    marker.gameObject().SetActive(false);
    tools.touchIndicator = RefOf(marker.gameObject());
}

// A value with its caption above it.
engine::Text& Captioned(GameObject& parent, std::string name, std::string_view caption, Vector2 at,
                        Color color) {
    // The caption goes 30 above the given point and the value 10 below it: for y = -70 they land
    // at -40 and -80. The name is used here first, since the next statement moves it away.
    Label(parent, name + "Caption", caption, look::kSmallSize, {240, 34}, at + Vector2(0, 30),
          look::kGrey);
    return Label(parent, std::move(name), "", look::kBodySize, {240, 50}, at - Vector2(0, 10),
                 color);
}

void ResultScreen(GameObject& canvas, UIGameManager& hud) {
    // Used both for the dimming picture and for the clips that animate the card, so that the two
    // agree on the final darkness.
    constexpr float kDim = 0.55f;
    GameObject& screen = engine::ui::AddRect(canvas, "Result", {720, 1280}, {0, 0});
    // Far larger than the 720 by 1280 card area, so that screens of other proportions are dimmed
    // to their edges too.
    engine::ui::AddImage(screen, "Dim", {2000, 3000}, {0, 0}, Color{0.1f, 0.12f, 0.2f, kDim});
    engine::Image& panel = kit::Rounded(screen, "Panel", {620, 820}, {0, 0}, look::kPale, 36, true);
    GameObject& p = panel.gameObject();
    hud.winAnimator = RefOf(screen);
    AddResultClips(screen.AddComponent<engine::Animation>(), kDim);
    hud.appricateText = RefOf(Label(p, "Appricate", "", 60, {560, 80}, {0, 330}, look::kOrange));
    auto& stars = p.AddComponent<Stars>();
    // Gives x = -140, 0 and 140, from left to right, with the middle star larger (130 against 104)
    // and 20 higher. The order of the list is the order on screen, and the stars start in the
    // inactive colour that Stars defines.
    for (int i = 0; i < 3; ++i)
        stars.stars.push_back(RefOf(StarPicture(
            p, "Star" + std::to_string(i), i == 1 ? 130 : 104,
            {static_cast<float>(i - 1) * 140, i == 1 ? 215 : 195}, stars.inactiveColor)));
    hud.stars = RefOf(stars);
    hud.getStarText = RefOf(Label(p, "GetStar", "", look::kBodySize, {560, 50}, {0, 110}));
    hud.matchText = RefOf(Label(p, "Match", "", look::kBodySize, {560, 50}, {0, 55}));
    hud.matchFill = RefOf(RoundedBar(p, "MatchFill", {440, 40}, {0, 5}, look::kGreen));
    hud.matchsText =
        RefOf(Label(p, "Matchs", "", look::kSmallSize, {200, 34}, {0, 5}, look::kSlate));
    hud.timeText = RefOf(Captioned(p, "Time", "用时", {-130, -70}, look::kSlate));
    hud.averageText = RefOf(Captioned(p, "Average", "平均用时", {130, -70}, look::kSlate));
    engine::Image& badge = StarPicture(p, "StarObj", 70, {250, 300}, look::kGold);
    AddBadgeClips(badge.gameObject().AddComponent<engine::Animation>());
    badge.gameObject().SetActive(false);
    hud.starObj = RefOf(badge.gameObject());
    engine::Ref<UIGameManager> ref = RefOf(hud);
    // BuildLevel creates the GameManager after this card, so the buttons ask for the instance at
    // each click. A pointer taken now could not be this level's manager.
    auto manager = [] { return GameManager::Instance(); };
    hud.NextBtn =
        RefOf(ActionButton(p, "NextBtn", {300, 96}, {0, -190}, look::kOrange, "下一关", [manager] {
                  if (manager()) manager()->Reload();
              }).gameObject());
    hud.SkipBtn =
        RefOf(ActionButton(p, "SkipBtn", {300, 96}, {180, -190}, look::kGreen, "跳过", [manager] {
                  if (manager()) manager()->SkipGame();
              }).gameObject());
    // This button and the one after it call the same method and differ in the flag: false here,
    // true for the three-star button.
    hud.appraiseBtn =
        RefOf(ActionButton(p, "AppraiseBtn", {300, 84}, {0, -310}, look::kBlue, "好", [ref] {
                  if (ref) ref->GetThreeStar(false);
              }).gameObject());
    hud.threeStarBtn =
        RefOf(ActionButton(p, "ThreeStarBtn", {300, 84}, {180, -310}, look::kGreen, "三星", [ref] {
                  if (ref) ref->GetThreeStar(true);
              }).gameObject());
    // In the card's top corner: a video for the third star.
    engine::Button& allStars = kit::LayeredButton(p, "AllStarsBtn", {120, 72}, {-225, 330},
                                                  look::kGreen, "满星", look::kSmallSize);
    allStars.onClick().AddListener([manager] {
        if (manager()) manager()->GetAllStars();
    });
    hud.allStarsBtn = RefOf(allStars.gameObject());
    // These three carry their own inactive flag, so showing the card does not show them; each has
    // to be switched on through its handle in the HUD.
    hud.SkipBtn->SetActive(false);
    hud.threeStarBtn->SetActive(false);
    hud.allStarsBtn->SetActive(false);
    screen.SetActive(false);
}

void ShopPanel(GameObject& canvas, UIGameManager& hud, Shop& shop) {
    GameObject& screen = engine::ui::AddRect(canvas, "ShopPanel", {720, 1280}, {0, 0});
    engine::ui::AddImage(screen, "Dim", {2000, 3000}, {0, 0}, Color{0.1f, 0.12f, 0.2f, 0.55f});
    engine::Image& panel = kit::Rounded(screen, "Panel", {620, 900}, {0, 0}, look::kPale, 36, true);
    Label(panel.gameObject(), "Title", "商店", look::kTitleSize, {560, 70}, {0, 380});
    GameObject& content = engine::ui::AddRect(panel.gameObject(), "Content", {560, 700}, {0, -10});
    auto& column = content.AddComponent<engine::LinearLayout>();
    column.setSpacing(14);
    column.setChildAlignment(engine::TextAnchor::UpperCenter);
    shop.shopContent = RefOf(content);
    // The shop calls this when it wakes, after this function has returned, so the lambda captures
    // nothing and works from `parent` alone. The returned reference is to a component on the new
    // row, which `parent` owns.
    shop.itemHolderPrefab = [](GameObject& parent) -> ItemHolder& {
        // Counted before the row is added, so an empty list gives "Item0" and the next call
        // "Item1".
        const std::string name = "Item" + std::to_string(parent.transform().childCount());
        engine::Button& row =
            engine::ui::AddButton(parent, name, {540, 116}, {0, 0}, Color{1, 1, 1, 0});
        engine::Image& ground =
            kit::Rounded(row.gameObject(), "Ground", {540, 116}, {0, 0}, look::kWhite, 24);
        auto& item = row.gameObject().AddComponent<ItemHolder>();
        engine::Image& icon = engine::ui::AddImage(row.gameObject(), "Icon", {96, 96}, {-200, 0});
        item.icon = RefOf(icon);
        StarPicture(row.gameObject(), "Star", 44, {130, 0}, look::kGold);
        constexpr Vector2 kCostAt{200, 0};
        item.costText =
            RefOf(Label(row.gameObject(), "Cost", "", look::kBodySize, {180, 60}, kCostAt));
        engine::Text& lack =
            Label(row.gameObject(), "Lack", "", look::kSmallSize + 4, {220, 50}, {-20, 0});
        // Keeps the red but sets alpha to 0, so the text takes its place in the row unseen until
        // something raises the alpha.
        lack.setColor(Color{look::kRed.r, look::kRed.g, look::kRed.b, 0});
        item.lackText = RefOf(lack);
        // The clips get the cost label's own position and colour. They share kCostAt with the
        // label, but slate is only the label's default, so a new colour there must be passed here
        // too.
        AddRowClips(row.gameObject().AddComponent<engine::Animation>(), kCostAt, look::kSlate);
        icon.setColor(Color::FromHex(0xF08CA8));
        // Only the ground is listed for the locked and unlocked colours, so the icon's pink is not
        // part of that switch.
        item.imageColors = {RefOf(ground)};
        item.unlockedColor = look::kWhite;
        item.lockedColor = Color::FromHex(0xD9DEE6);
        engine::Ref<ItemHolder> ref = RefOf(item);
        row.onClick().AddListener([ref] {
            if (ref) ref->Buy();
        });
        return item;
    };
    engine::Ref<GameObject> screenRef = RefOf(screen);
    ActionButton(panel.gameObject(), "CloseBtn", {240, 84}, {0, -380}, look::kOrange, "关闭",
                 [screenRef] {
                     if (screenRef) screenRef->SetActive(false);
                 });
    hud.shopPanel = screenRef;
    screen.SetActive(false);
}

// The icons follow the shapes: the shop's rows show each cake's silhouette.
void ShopIcons(Shop& shop) {
    // Runs after the shop has woken, because the rows do not exist before that. They hang under
    // ShopPanel, which is switched off by now, so a search limited to active objects would miss
    // them.
    if (!shop.shopContent) return;
    for (ItemHolder* item : shop.shopContent->GetComponentsInChildren<ItemHolder>(true))
        if (item->icon) item->icon->setSprite(CakeIconSprite(item->myData.cakeMesh));
}

void Tools(engine::Scene& scene, Gameplay& tools) {
    GameObject& carrier = scene.CreateObject("Instrument");
    GameObject& rest = scene.CreateObject("InstrumentRest");
    rest.transform().setPosition({0.75f, 0.75f, -0.55f});
    rest.transform().setEulerAngles({0, 0, 25});
    // The carrier starts exactly in the rest pose, so the tool does not jump when the level opens.
    // Both tools are its children: moving the carrier moves whichever is shown, and the rest
    // object stays behind as the place to return to.
    carrier.transform().setPosition(rest.transform().position());
    carrier.transform().setRotation(rest.transform().rotation());
    tools.icingBagMaterial = std::make_shared<engine::Material>("IcingBag");
    // The bag: a cone with its tip at the aimed point.
    GameObject& bag = MeshObject(carrier, "IcingBag", engine::Mesh::Cone(0.09f, 0.3f, 20),
                                 tools.icingBagMaterial);
    // The half turn about x points the cone's tip down. If the cone is centred on its origin, the
    // tip is at 0.17 - 0.15 = 0.02 above the carrier's point, so a new cone height needs a new
    // offset.
    bag.transform().setLocalPosition({0, 0.17f, 0});
    bag.transform().setLocalEulerAngles({180, 0, 0});
    GameObject& smoother = MeshObject(
        carrier, "Smoother", engine::Mesh::Box({0.34f, 0.02f, 0.12f}, Color::FromHex(0xC9D6E8)));
    smoother.transform().setLocalPosition({0, 0.03f, 0});
    tools.icingInstrument = RefOf(bag);
    tools.smootherInstrument = RefOf(smoother);
    tools.instrumentTransform = RefOf(carrier);
    tools.instrumentDefaultPos = RefOf(rest);
    // Masks have one bit per layer: 1 << 8 is 256 and 1 << 9 is 512. Assigning the plain layer
    // number would select other layers.
    tools.cakeLayer = 1 << kCakeLayer;
    tools.icingLayer = 1 << kIcingLayer;
    tools.blobSize = 0.11f;
    tools.blobMaterial = std::make_shared<engine::Material>("Icing");
    tools.defaultColor = kCream;
    tools.fingerOffset = {0, 0};
}

// Two sources are kept apart so that each can have its own mixer setting: one for effects and one
// for the looping tool sound. The tool's source sits on a child object, which leaves a single
// AudioSource on each.
void Sounds(engine::Scene& scene) {
    GameObject& o = scene.CreateObject("SoundManager");
    auto& sound = o.AddComponent<SoundManager>();
    auto& sfx = o.AddComponent<engine::AudioSource>();
    GameObject& tool = o.AddChild("Instrument");
    auto& instrument = tool.AddComponent<engine::AudioSource>();
    instrument.loop = true;
    instrument.clip = engine::Audio::LoadClip("Sounds/Drift01");
    sound.sfxSource = RefOf(sfx);
    sound.instrumentSource = RefOf(instrument);
    sound.winClip = engine::Audio::LoadClip("Sounds/Victory01");
    sound.changeIntrumentClip = engine::Audio::LoadClip("Sounds/level_up");
    // The mixer is used straight after the component is added, so SoundManager must have it by
    // then. The names are the ones the HUD's toggles use.
    sound.mainMixer->Route("SfxVolume", sound.sfxSource);
    sound.mainMixer->Route("InstrumentVolume", sound.instrumentSource);
}

void BuildLevel(engine::Scene& scene, const CakeSet& set) {
    World(scene);
    AdLayer(scene);
    Sounds(scene);
    engine::Canvas& canvas = engine::Canvas::Create(scene);
    // The HUD wakes once its texts are made: it takes the prompt's animator then.
    GameObject& managers = scene.CreateObject("Managers");
    managers.SetActive(false);
    auto& hud = managers.AddComponent<UIGameManager>();
    // The shop makes its rows when it wakes, once its template and content are set.
    GameObject& shopObject = scene.CreateObject("Shop");
    shopObject.SetActive(false);
    auto& shop = shopObject.AddComponent<Shop>();
    Cakes cakes = CakeObjects(scene);

    // The tools wait, inactive, for the level set-up that fills their palette.
    GameObject& toolsObject = scene.CreateObject("Gameplay");
    toolsObject.SetActive(false);
    auto& tools = toolsObject.AddComponent<Gameplay>();
    tools.cake = cakes.cake;
    Tools(scene, tools);
    Hud(canvas.gameObject(), hud, tools);
    ResultScreen(canvas.gameObject(), hud);
    ShopPanel(canvas.gameObject(), hud, shop);
    // Hud, ResultScreen and ShopPanel have all written their handles into the HUD by now. A new
    // builder that fills HUD fields belongs above this line.
    managers.SetActive(true);
    // The waking shop makes its rows from this list, so the list goes in first; ShopIcons then
    // needs the finished rows. Swapping these steps leaves the shop without rows or the rows
    // without icons.
    shop.cakeDatas = set.cakes;
    shopObject.SetActive(true);
    ShopIcons(shop);

    GameObject& flow = scene.CreateObject("GameManager");
    auto& manager = flow.AddComponent<GameManager>();
    GameObject& confetti = flow.AddChild("WinConfetti");
    confetti.transform().setPosition({0, 0.9f, 0});
    confetti.transform().setEulerAngles({-90, 0, 0});
    confetti.SetActive(false);  // set up before it wakes, so that it waits for the win
    auto& ps = confetti.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    // Emits 80 a second for 0.6 seconds, about 48 pieces; with a life of 1.6 seconds the last are
    // gone about 2.2 seconds after the start.
    ps.duration = 0.6f;
    ps.rateOverTime = 80;
    ps.startLifetime = 1.6f;
    ps.startSpeed = 2.2f;
    ps.startSize = 0.05f;
    ps.startColor = look::kOrange;
    manager.winConfetti = RefOf(ps);
    confetti.SetActive(true);

    GameObject& setup = scene.CreateObject("LevelGenerator");
    setup.SetActive(false);
    auto& generator = setup.AddComponent<LevelGenerator>();
    generator.set = set;
    generator.rawCake = cakes.raw;
    generator.playerCake = cakes.player;
    generator.goalCake = cakes.goal;
    // Waking the generator runs the level set-up, so its tables and three filters are filled
    // above. The player's cake and the tools follow because they need the meshes and the palette
    // that it provides.
    setup.SetActive(true);
    cakes.player->gameObject().SetActive(true);
    toolsObject.SetActive(true);
}

}  // namespace

bool StartCakeGame(engine::Scene& scene, std::function<void()> quit) {
    // The platform's quit (the back key) saves the profile and ends the program: the
    // mini-game's keys are written as they change, so saving is flushing the store.
    platform::CoreSeam& core = platform::Core();
    core.saveProfile = [] { engine::PlayerPrefs::Save(); };
    // An empty `quit` leaves the platform's present handler in place instead of replacing it with
    // a function that cannot be called.
    if (quit) core.quit = std::move(quit);
    RegisterDrawnArt();
    // The builder holds this pointer by value, so the tables live as long as the builder does and
    // reloads neither read nor check them again. Being const, they cannot carry changes from one
    // level into the next.
    auto set = std::make_shared<const CakeSet>(CakeSet::Load());
    scene.SetBuilder([set](engine::Scene& s) { BuildLevel(s, *set); });
    scene.Build();
    return true;
}

}  // namespace game::cake
