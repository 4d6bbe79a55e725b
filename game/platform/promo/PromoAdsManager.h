#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/scene/Ref.h"
#include "game/platform/promo/PromoRecord.h"
#include "game/platform/sdk/KitBehaviour.h"

namespace engine {
class Scene;
}

namespace game::Rux::SDK::PromoAds {

// The console promotions' manager on the persistent object "PromoAds": it fetches the icon and
// interstitial lists from the console, hands their records out one at a time, decides whether
// promotions may show (adReady), opens a promotion's link and reports to ReYun. On its first
// frame it also sends the new- or returning-player start events ("PlayerNew").
//
// The console is a setting (platform::Settings().promoConsoleUrl); while it is empty no list is
// asked for and no promotion shows. Handlers of answers that come after a widget is gone find
// nothing to do: the widgets hand over handlers that check they still exist.
class Manager : public DevKit::KBI<Manager> {
  public:
    using Handler = std::function<void(const D_promo&)>;

    static constexpr std::string_view kObjectName = "PromoAds";
    static constexpr const char* version = "1.0.3";
    static constexpr const char* kShowTimeKey = "PromoAds.showTime";
    static constexpr const char* kPlayerNewKey = "PlayerNew";
    // The wait from the app's start before icon promotions may show, unless the configuration
    // gives one.
    static constexpr double kDefaultStartDelay = 180;

    // Records not yet handed out, one list per widget kind, for the process.
    static inline std::vector<D_promo> iconPromoList, intersPromoList;
    bool useReward = false;

    static Manager* ins() { return ins_.get(); }
    // Creates the persistent object "PromoAds" with this component unless it exists.
    static void Init(engine::Scene& scene);

    // The first frame: the once-only OnInit, then the player funnel.
    void Start() override;
    // Reports the install and fetches the icon list ahead of need.
    void OnInit() override;

    // Ads on, the "hutui" switch on, no promotion opened today, and the start delay passed.
    static bool adReady();
    // The start delay: the configuration's promoStartTime as a decimal number (0 when it is no
    // number), else 180 s.
    static double StartDelay();
    // The next icon or interstitial record, fetched first when the list is empty. Nothing
    // without the manager.
    static void GetIcon(Handler handler);
    static void GetInters(Handler handler);
    void GetPromo(const std::string& url, std::vector<D_promo>& list, Handler handler);
    // Appends the answer's records to the list, then runs `end`. An answer that is not a list
    // of records is logged and runs nothing.
    void LoadPromo(const std::string& url, std::vector<D_promo>& list, std::function<void()> end);
    // Records the time, then opens the record's link: only an http or https address is opened
    // (on the phone through the SDK, elsewhere in the browser); anything else is logged.
    static void OpenUrl(const D_promo& promo);
    // A ReYun event of the promotion module, its text prefixed by the channel.
    static void Event(const std::string& what);

    // The last opened promotion's time ("PromoAds.showTime"); 1970/1/1 when missing or damaged.
    static engine::DateTime showTime();
    static void setShowTime(const engine::DateTime& at);

    // The app's bundle identifier + "-" + the channel.
    static std::string channel();
    static std::string os();
    // The console's list addresses; empty while no console is set.
    static std::string iconURL();
    static std::string intersURL();

  private:
    void PlayerFunnel();
    static std::string ListUrl(std::string_view path);

    static inline engine::Ref<Manager> ins_;
};

}  // namespace game::Rux::SDK::PromoAds
