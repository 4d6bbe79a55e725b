#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game::Rux::SDK::zazirudar {

// The console's configuration record: one JSON object whose values are texts, several of them
// JSON in turn. Keys not listed are ignored; a missing key leaves its field unset.
struct ConfigData {
    std::optional<std::string> promoIntersRate;
    std::optional<std::string> promos;
    std::optional<std::string> extra;
    std::optional<std::string> aliRed;
    std::optional<std::string> adRate;
    std::optional<std::string> moduleState;   // JSON list of D_moduleState
    std::optional<std::string> channelPromo;  // JSON list of channel promotion entries
    std::optional<std::string> adPlatformRate;
    std::optional<std::string> promoStartTime;  // seconds, a decimal number as text
    std::optional<std::string> onlineParam;     // the online parameter list
    std::optional<std::string> test;            // JSON object D_test
    std::optional<std::string> ad;              // "on" switches ads on where the SDK is absent
};

// One named switch: "off" switches it off, any other state leaves it on.
struct D_moduleState {
    std::string type;
    std::string state;
};

// The test block: with `mode` "on" the `price` (yuan) replaces every purchase's price.
struct D_test {
    std::optional<std::string> mode;
    std::optional<std::string> ad;
    std::optional<std::string> price;
};

// Readers of the record and its blocks; each throws platform::JsonError on a text that is not
// what it reads (a number or true/false where a text is expected is taken in its JSON form),
// and for one nested deeper than platform::kMaxJsonDepth. The record itself is refused unread
// when it is larger than platform::kMaxAnswerBytes.
ConfigData ReadConfigData(std::string_view text);
// Hands each switch of the list to `apply` in list order. Every entry needs a text `type`; a
// missing state reads as the empty text. Throws at the first entry it cannot read, after the
// entries before it were handed over.
void ForEachModuleState(std::string_view text,
                        const std::function<void(const D_moduleState&)>& apply);
D_test ReadTest(std::string_view text);

// A price text in yuan; 0 (logged) when it is not a finite decimal number of 0 or more.
float ReadTestPrice(const std::optional<std::string>& text);

}  // namespace game::Rux::SDK::zazirudar
