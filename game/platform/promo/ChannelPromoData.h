#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One entry of the configuration's channel promotion list (every member a text).
struct ChannelPromoData {
    std::string promoName;         // shown under the icon
    std::string promoPackageName;  // the promoted app; the key when `id` is empty
    std::string promoIconUrl;
    std::string iconName;        // its extension tells a GIF; empty: promoIconUrl tells it
    std::string promoValue;      // the weight, a whole number above 0
    std::string channelPackage;  // the app that opens a store link
    std::string channelRule;     // a web address, or a store link format with {0}
    std::string id;

    std::string Key() const { return id.empty() ? promoPackageName : id; }
    // The weight; nothing unless promoValue is a whole number above 0.
    std::optional<int> Value() const;

    // The target a click opens: a web address (the rule contains "http") as it stands, or the
    // store link the rule makes with {0} replaced by the package. Nothing (logged) for a web
    // rule that is no http or https address, or a store link that is not "scheme://..." without
    // blanks or that would be longer than kMaxStoreLinkBytes.
    struct Target {
        bool web = false;
        std::string uri;
    };
    std::optional<Target> OpenTarget() const;
    // Far beyond any store link; the bound keeps a rule of many {0} from growing without end.
    static constexpr size_t kMaxStoreLinkBytes = 4096;

    static inline bool isInit = false;
    // At most this many entries are read from the configuration.
    static constexpr size_t kMaxEntries = 100;

    // The app's bundle identifier + "-" + the channel.
    static std::string channel();
    // The module's install report, once per process.
    static void Install();
    // A ReYun event of the module: channel + "-" + what.
    static void Event(const std::string& what);
    // The configuration's list without the entries of no weight, in list order; empty without
    // a configuration or list. Throws platform::JsonError when the list is not a JSON list of
    // objects.
    static std::vector<ChannelPromoData> GetList();
    static std::vector<ChannelPromoData> ReadList(std::string_view text);
};

// The show scores of one widget class: every entry starts at 0 and gains 1 / weight when it is
// shown, so a heavier entry comes back more often.
class ChannelPromoScores {
  public:
    // Keys in the order of their scores, lowest first (equal scores in key order).
    std::vector<std::string> Sorted() const;
    void Shown(const ChannelPromoData& entry);
    void Add(const std::string& key) { scores_.emplace(key, 0.0f); }
    float Score(const std::string& key) const;

  private:
    std::map<std::string, float> scores_;
};

}  // namespace game
