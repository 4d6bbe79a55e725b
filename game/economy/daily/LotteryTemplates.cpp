/*
 * Builds the windows of the lottery, the air drops and the sign-in calendar in code, and registers
 * each builder under its template path. The panel builders create the card first and store its
 * buttons, labels and pictures in the panel component's fields, which the panel then works with.
 * The calendar window has no such component: CreateSignInCalendar instantiates it, finds its parts
 * by object name and wires them to a separate QvQianDao object. Names given in the builder and
 * names looked up there must therefore stay the same. LookOf and PrizePicture give a prize the
 * same look wherever it appears.
 */
#include "game/economy/daily/LotteryTemplates.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/daily/AirBagPanel.h"
#include "game/economy/daily/LotteryPanel.h"
#include "game/economy/daily/LuckyPanel.h"
#include "game/economy/daily/QvQianDao.h"
#include "game/economy/grid/GridPictures.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

// Neither string may be null: PrizePicture reads the first character of `icon` to choose between
// the sprite and the big caption.
struct PrizeLook {
    Color color;
    const char* icon;  // a sprite, or empty for a big caption
    const char* big;
};

PrizeLook LookOf(LotteryGift gift) {
    switch (gift) {
        case LotteryGift::oneDayCoin:
            return {Color::FromHex(0xFFC300), "UIArt/Coin", ""};
        case LotteryGift::CarX4:
            return {kBlue, "", "x4"};
        case LotteryGift::SpeedUpX5:
            return {Color::FromHex(0xE63946), "", "x5"};
        case LotteryGift::forHoursCoin:
            return {Color::FromHex(0xF4A261), "UIArt/Coin", ""};
        case LotteryGift::diamond20:
            return {Color::FromHex(0x7B61FF), "UIArt/Diamond", ""};
        // SpeedUpX2 has no case of its own and gets its look here, as does any kind not listed
        // above.
        default:
            return {kGreen, "", "x2"};
    }
}

// A pop-up inside a panel: a backdrop and a card, hidden until it opens.
// Answers the pop-up's root; `window` is its card.
GameObject& InnerPopup(GameObject& panel, std::string name, Vector2 size, std::string_view title,
                       engine::Ref<GameObject>& window) {
    GameObject& root = engine::ui::AddRect(panel, std::move(name));
    engine::RectTransform::Of(root)->SetStretch();
    kit::Backdrop(root, 0.6f);
    // `window` is filled before the return, so a caller may dereference the panel field it passed
    // in right after the call.
    window = &kit::Card(root, "Body", size, title);
    root.SetActive(false);
    return root;
}

// The reel: a masked window one and a half cells high over a strip of prize cells in kind order,
// far enough up and down for every scroll; the centre cell framed.
void BuildReel(GameObject& body, LotteryPanel& panel) {
    const float cell = panel.gridHigh;
    engine::Image& frame =
        kit::Rounded(body, "Reel", {330, cell * 1.5f + 24}, {0, 90}, Color::FromHex(0x1D2A3A), 24);
    frame.setRaycastTarget(false);
    // At one and a half cells high, the mask shows the centre cell whole and a quarter of a cell
    // above and below it. The frame is 24 higher, which leaves a border of 12 at the top and
    // bottom.
    GameObject& window = engine::ui::AddRect(frame.gameObject(), "Window", {306, cell * 1.5f});
    window.AddComponent<engine::RectMask>();
    GameObject& strip = engine::ui::AddRect(window, "Strip", {260, cell});
    // The panel scrolls the reel by moving this strip; the cells are its children and move along
    // with it.
    panel.rewardImg = engine::RectTransform::Of(strip);
    // Strip position startPosY - gridHigh x (gridNum + g) puts the cell of prize g at the window's
    // centre; at the start position that is the cell gridNum below prize 0.
    const float base = -(panel.startPosY - cell * static_cast<float>(panel.gridNum));
    // With the strip at startPosY, cell k lies cell x (gridNum + k) from the centre, so k =
    // -gridNum is centred. With the strip at startPosY - cell x (gridNum + 2), the distance is
    // cell x (k - 2), so the cell of prize 2 is centred. The two extra cells at each end keep the
    // window filled above and below the outermost stops.
    for (int k = -panel.gridNum - 2; k <= kLotteryGiftCount + 1; ++k) {
        // C++ keeps the sign of the dividend in %, so the count is added and the remainder taken
        // again. With a count of 6, k = -1 gives -1, then 5, then 5; k = 7 gives 1, then 7, then
        // 1.
        const int kind = ((k % kLotteryGiftCount) + kLotteryGiftCount) % kLotteryGiftCount;
        PrizePicture(strip, "Cell" + std::to_string(k), static_cast<LotteryGift>(kind),
                     {0, base + cell * static_cast<float>(k)}, cell - 30);
    }
    // Markers at both sides of the centre cell.
    for (float side : {-1.0f, 1.0f}) {
        // The half width of the frame is 165 and that of a mark 13, so a mark centred at 185
        // stands 7 clear of the frame.
        engine::Image& mark = engine::ui::AddImage(body, side < 0 ? "MarkL" : "MarkR", {26, 26},
                                                   {side * 185, 90}, kOrange);
        kit::Sliced(mark, 12);
        mark.setRaycastTarget(false);
    }
}

void BuildLotteryPanel(GameObject& root) {
    LotteryPanel& panel = kit::PanelRoot<LotteryPanel>(root);
    const Vector2 size{640, 1000};
    GameObject& body = pop::ClosableCard(root, size, "幸运抽奖", panel.closeBtn);
    // The close button was stored in the panel by ClosableCard; the remaining fields are filled
    // below.
    panel.panelRoot = &body;
    panel.openDescBtn = &pop::Button(body, "DescBtn", {120, 70},
                                     {-size.x / 2 + 90, size.y / 2 - 64}, kBlue, "规则");
    BuildReel(body, panel);
    // The text given here is only the label's first content; the panel keeps the reference to
    // change it.
    panel.freeCount =
        &kit::Label(body, "FreeCount", "免费次数：3/3", kBodySize, {560, 44}, {0, -200}, kSlate);
    panel.freeTime = &kit::Label(body, "FreeTime", lottery::kFullWaitText, kSmallSize, {560, 36},
                                 {0, -250}, pop::kMuted);
    const pop::PayOrAd buttons = pop::PayOrAdButtons(body, size, "RewardBtn", lottery::kDrawPrice,
                                                     "抽奖", "DoubleBtn", "免费抽奖");
    panel.rewardBtn = buttons.pay;
    panel.doubleBtn = buttons.ad;

    // The rules.
    panel.descPanel = &InnerPopup(root, "DescPanel", {600, 620}, "抽奖规则", panel.DescpanelRoot);
    // This reference is valid only because InnerPopup has just set DescpanelRoot.
    GameObject& desc = *panel.DescpanelRoot;
    // These texts are literals: the price, the free draws per day and the waiting time in them do
    // not follow lottery::kDrawPrice or lottery::kFullWaitText, so a change there needs a change
    // here.
    const char* lines[] = {"每次抽奖消耗 5 钻石", "或观看视频免费抽奖，每天 3 次",
                           "免费次数用完后 8 小时全部恢复", "奖品：收益、车辆、加速或钻石"};
    float y = 130;
    for (const char* line : lines) {
        // The four lines land at y = 130, 60, -10 and -80, above the button at -220. The height is
        // also part of the name, which keeps the names distinct, such as "Line130" and "Line-10".
        kit::Label(desc, "Line" + std::to_string(int(y)), line, kBodySize - 4, {540, 50}, {0, y},
                   kSlate);
        y -= 70;
    }
    panel.closeDescBtn =
        &pop::Button(desc, "CloseDescBtn", {240, 100}, {0, -220}, kOrange, "知道了");

    // The prize.
    panel.getrewardPanel =
        &InnerPopup(root, "GetRewardPanel", {560, 620}, "恭喜获得", panel.getrewardpanelRoot);
    GameObject& prize = *panel.getrewardpanelRoot;
    // The pictures are added in kind order, so rewards[g] belongs to the prize whose enum value is
    // g. They all lie on the same spot, so the pop-up reads properly only with a single one
    // active.
    for (int g = 0; g < kLotteryGiftCount; ++g) {
        panel.rewards.emplace_back(&PrizePicture(prize, "Reward" + std::to_string(g),
                                                 static_cast<LotteryGift>(g), {0, 30}, 260));
    }
    panel.getReward = &pop::Button(prize, "GetReward", {260, 112}, {0, -220}, kOrange, "领取");
}

void BuildLuckPanel(GameObject& root) {
    LuckyPanel& panel = kit::PanelRoot<LuckyPanel>(root);
    pop::ClosableCard(root, {600, 480}, "幸运转盘", panel.closeBtn);
    // Awake binds the close button only once closeBtn is set, which ClosableCard has just done. A
    // run before that returns without binding, and a run after this one is stopped by bound_, so
    // the listener is added once.
    panel.Awake();
}

void BuildAirBagPanel(GameObject& root) {
    AirBagPanel& panel = kit::PanelRoot<AirBagPanel>(root);
    const Vector2 size{620, 720};
    GameObject& body = pop::ClosableCard(root, size, "空投补给", panel.closeBtn);
    panel.panelRoot = &body;
    kit::Label(body, "Line", "天降补给，快来领取", kBodySize, {560, 44}, {0, 210}, kSlate);
    // Both prize pictures share one place on the card; the panel holds a reference to each so that
    // it can show the one that applies.
    panel.CarX4 = &PrizePicture(body, "CarX4", LotteryGift::CarX4, {0, 20}, 260);
    panel.SpeedUpX5 = &PrizePicture(body, "SpeedUpX5", LotteryGift::SpeedUpX5, {0, 20}, 260);
    const pop::PayOrAd buttons = pop::PayOrAdButtons(body, size, "RewardBtn", AirBagPanel::kPrice,
                                                     "领取", "FreeBtn", "免费领取");
    panel.rewardBtn = buttons.pay;
    panel.freeBtn = buttons.ad;
}

void BuildSuperAirPanel(GameObject& root) {
    SuperAirPanel& panel = kit::PanelRoot<SuperAirPanel>(root);
    const Vector2 size{620, 720};
    GameObject& body = pop::ClosableCard(root, size, "超级补给", panel.closeBtn);
    panel.panelRoot = &body;
    // The same text feeds the line and the "x" caption on the tile, so both follow kCarCount.
    const std::string count = std::to_string(SuperAirPanel::kCarCount);
    kit::Label(body, "Line", "一次获得 " + count + " 辆车", kBodySize, {560, 44}, {0, 210}, kSlate);
    // What drops: the grid's car gift box, as many as the line says.
    engine::Image& tile = kit::Rounded(body, "Cars", {260, 260}, {0, 20}, kBlue, 28);
    tile.setRaycastTarget(false);
    kit::Picture(tile.gameObject(), "Box", "Box/" + std::to_string(SuperAirPanel::kCarBoxType),
                 {200, 200}, {-14, 14});
    // The count sits in the lower right of the tile, while the box above is shifted up and left by
    // 14 to leave it room.
    engine::Text& times =
        kit::Label(tile.gameObject(), "Count", "x" + count, 64, {130, 80}, {68, -78}, kWhite);
    auto& outline = times.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = Color::FromHex(0x1D2A3A, 0.6f);
    outline.effectDistance = {2, -2};
    // Both buttons have the same size and the same place, 90 above the card's lower edge (y = -270
    // for a height of 720), so one covers the other while both are active.
    panel.rewardBtn = &pop::DiamondButton(body, "RewardBtn", {300, 112}, {0, -size.y / 2 + 90},
                                          SuperAirPanel::kPrice, "领取");
    panel.freeBtn = &pop::AdButton(body, "FreeBtn", {300, 112}, {0, -size.y / 2 + 90}, "免费领取");
}

// A day of the calendar, named by its day number: its highlight "Usable" behind, the tile with
// the day and its diamonds, and the signed mark "Had" over it.
void DayCell(GameObject& card, int day, Vector2 at, Vector2 size) {
    // CreateSignInCalendar looks the cell up by this name, and QvQianDao::QianDaoItemClick reads
    // the day back from a cell's name, so it must stay a plain number.
    GameObject& cell = engine::ui::AddRect(card, std::to_string(day), size);
    engine::RectTransform::Of(cell)->setAnchoredPosition(at);
    // The highlight is 16 larger than the tile in both directions and is added before it, so only
    // a rim of 8 shows around the tile.
    engine::Image& glow = kit::Rounded(cell, "Usable", {size.x + 16, size.y + 16}, {0, 0}, kOrange);
    glow.setRaycastTarget(false);
    glow.gameObject().SetActive(false);
    engine::Image& tile = kit::Rounded(cell, "Tile", size, {0, 0}, kWhite, 20, true);
    tile.setRaycastTarget(false);
    kit::Label(cell, "Day", "第" + std::to_string(day) + "天", kSmallSize, {size.x, 34},
               {0, size.y / 2 - 28}, kSlate);
    kit::Picture(cell, "Diamond", "UIArt/Diamond", {64, 64}, {0, 4});
    // Days count from 1 and DayReward from 0: day 7 asks for index 6 and shows "x80". It is the
    // single reward, not the doubled one.
    kit::Label(cell, "Amount", "x" + std::to_string(sign_in::DayReward(day - 1, false)), kBodySize,
               {size.x, 40}, {0, -size.y / 2 + 30}, kSlate);
    engine::Image& had =
        kit::Rounded(cell, "Had", size, {0, 0}, Color::FromHex(0x1D2A3A, 0.55f), 20);
    had.setRaycastTarget(false);
    // The mark sits on a band over the amount's row, clear of the day and the diamond.
    engine::Image& band = kit::Rounded(had.gameObject(), "Band", {size.x - 16, 48},
                                       {0, -size.y / 2 + 30}, kGreen, 16);
    band.setRaycastTarget(false);
    kit::Label(band.gameObject(), "Text", "已签到", kBodySize - 4, {size.x - 16, 44}, {0, 0},
               kWhite);
    // The mark starts hidden; QvQianDao shows it for the days its flags hold as signed.
    had.gameObject().SetActive(false);
}

// The calendar's window: a backdrop and the card "Body" with the seven days, the sign-in
// button "RewardBtn", the ad-double button "DoubleBtn" and the close button.
void BuildQianDao(GameObject& root) {
    kit::PanelRoot(root);
    kit::Backdrop(root, 0.7f);
    const Vector2 size{640, 800};
    // The name "Body" is what CreateSignInCalendar searches for under the window.
    GameObject& card = kit::Card(root, "Body", size, "每日签到");
    kit::CloseButton(card, size);
    const Vector2 cellSize{132, 180};
    // Days 1 to 4 have their centres at x = -222, -74, 74 and 222: a step of 148 for cells of 132
    // leaves gaps of 16. Days 5 and 6 reuse the first two columns in the row below.
    for (int day = 1; day <= 4; ++day)
        DayCell(card, day, {-222 + 148 * static_cast<float>(day - 1), 160}, cellSize);
    for (int day = 5; day <= 6; ++day)
        DayCell(card, day, {-222 + 148 * static_cast<float>(day - 5), -40}, cellSize);
    // Day 7 spans the third and fourth columns: 148 +/- 140 reaches from 8 to 288, the outer edges
    // of days 3 and 4.
    DayCell(card, 7, {148, -40}, {280, 180});
    kit::Label(card, "Hint", "连续签到，奖励越来越多", kSmallSize, {560, 36}, {0, -175},
               pop::kMuted);
    // No click is bound here; CreateSignInCalendar finds both buttons by these names and adds the
    // listeners.
    pop::Button(card, "RewardBtn", {250, 112}, {-140, -size.y / 2 + 90}, kOrange, "领取");
    pop::AdButton(card, "DoubleBtn", {270, 112}, {140, -size.y / 2 + 90}, "双倍领取");
}

}  // namespace

// The parts scale with `size`: at 260 the icon is 130 square and raised by 26, a big caption has
// font size 93, and the prize name below has 33 unless kSmallSize is larger. On small tiles
// kSmallSize keeps the name readable.
GameObject& PrizePicture(GameObject& parent, std::string name, LotteryGift gift, Vector2 at,
                         float size) {
    const PrizeLook look = LookOf(gift);
    engine::Image& tile = kit::Rounded(parent, std::move(name), {size, size}, at, look.color, 28);
    // The tile takes no clicks itself, so a picture does not block what lies under it.
    tile.setRaycastTarget(false);
    GameObject& o = tile.gameObject();
    const Vector2 iconAt{0, size * 0.1f};
    if (*look.icon) {
        kit::Picture(o, "Icon", look.icon, {size * 0.5f, size * 0.5f}, iconAt);
    } else {
        kit::Label(o, "Big", look.big, static_cast<int>(size * 0.36f), {size, size * 0.5f}, iconAt,
                   kWhite);
    }
    kit::Label(o, "Caption", lottery::PrizeName(gift),
               std::max(kSmallSize, static_cast<int>(size * 0.13f)), {size - 12, size * 0.2f},
               {0, -size * 0.32f}, kWhite);
    return o;
}

void RegisterLotteryTemplates() {
    grid_pictures::Register();
    // The path "UI/QianDao" must match the one CreateSignInCalendar instantiates.
    RegisterTemplateSet("UI/LotteryPanel", {{"UI/LotteryPanel", BuildLotteryPanel},
                                            {"UI/LuckPanel", BuildLuckPanel},
                                            {"UI/AirBagPanel", BuildAirBagPanel},
                                            {"UI/SuperAirPanel", BuildSuperAirPanel},
                                            {"UI/QianDao", BuildQianDao}});
}

void CreateSignInCalendar(GameObject& canvas) {
    engine::Scene& scene = *canvas.scene();
    // Without a "Panel" child the window goes directly under the canvas.
    engine::Transform* panels = canvas.transform().Find("Panel");
    GameObject* window =
        engine::Instantiate(scene, "UI/QianDao", panels ? panels : &canvas.transform(), false);
    // With no window there is nothing to wire, and no "QvQianDao" object is created.
    if (!window) return;
    engine::Transform& card = *window->transform().Find("Body");
    // The component's values are set before it is switched on, so its creation step sees them.
    GameObject& holder = scene.CreateObject("QvQianDao");
    holder.SetActive(false);
    QvQianDao& calendar = holder.AddComponent<QvQianDao>();
    calendar.qiandaoPanel = window;
    calendar.qiandaoBg = &card.gameObject();
    // Both lists are filled in day order, so index 0 is day 1, as in the flags of QvQianDao. The
    // lookups are not checked: the window must hold a cell for each day up to kDays, and
    // BuildQianDao lays out its seven by hand.
    for (int day = 1; day <= sign_in::kDays; ++day) {
        engine::Transform& cell = *card.Find(std::to_string(day));
        calendar.qiandaoUsableObjs.emplace_back(&cell.Find("Usable")->gameObject());
        calendar.qiandaoHadItems.emplace_back(&cell.Find("Had")->gameObject());
    }
    calendar.qiandaoDoubleBtn = &card.Find("DoubleBtn")->gameObject();
    // The listeners hold a Ref and test it on each click, so a click after the component is gone
    // does nothing.
    engine::Ref<QvQianDao> ref(&calendar);
    // `op` is a pointer to a member function, which lets one helper wire the three buttons. The
    // listener copies `ref` and `op` because it outlives this function.
    auto bind = [&](std::string_view button, void (QvQianDao::*op)()) {
        card.Find(button)->gameObject().GetComponent<engine::Button>()->onClick().AddListener(
            [ref, op] {
                if (ref) (ref.get()->*op)();
            });
    };
    bind("RewardBtn", &QvQianDao::QianDaoSingleBtnClick);
    bind("DoubleBtn", &QvQianDao::QianDaoDoubleBtnClick);
    bind("CloseBtn", &QvQianDao::QianDaoCloseClick);
    holder.SetActive(true);
}

}  // namespace game
