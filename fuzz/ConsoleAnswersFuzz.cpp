// Feeds arbitrary texts to the readers of the console's answers, as a broken or hostile console
// would send them. The first byte picks the way in:
//   0: a configuration record, applied as the configuration check's answer is (its switches,
//      test block and online parameters), then its online parameters and channel promotion
//      list read as the widgets read them, and a click target made of each channel entry;
//   1: a promotion list answer;
//   2: an online parameter list;
//   3: a channel promotion list, with a click target made of each entry.
// An escaping exception or a crash is a finding, and so is a reader that accepts an answer
// nested deeper than the limit or larger than the bound, or a log line that quotes more of an
// answer than a short piece.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "game/platform/config/OnLineArgs.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/promo/ChannelPromoData.h"
#include "game/platform/promo/PromoRecord.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCfg.h"

namespace {

// Longer than any line that quotes at most a short piece of an answer.
constexpr size_t kLongestLine = 1024;

void InstallLineCheck() {
    static const bool installed = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view line) {
            if (line.size() > kLongestLine) std::abort();
        });
        return true;
    }();
    (void)installed;
}

bool Refusable(std::string_view text) {
    return game::platform::NestsDeeperThan(text, game::platform::kMaxJsonDepth) ||
           text.size() > game::platform::kMaxAnswerBytes;
}

void OpenEach(const std::vector<game::ChannelPromoData>& entries) {
    for (const game::ChannelPromoData& entry : entries) {
        std::optional<game::ChannelPromoData::Target> target = entry.OpenTarget();
        if (target && !target->web &&
            target->uri.size() > game::ChannelPromoData::kMaxStoreLinkBytes)
            std::abort();
    }
}

void ReadOnline() {
    game::OnLineArgs args = game::RuxCfg::GetOnlineParam<game::OnLineArgs>();
    (void)args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallLineCheck();
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    using game::Rux::SDK::zazirudar::Manager;
    switch (data[0] % 4) {
        case 0:
            Manager::config.reset();
            game::RuxCfg::onlineParam.reset();
            Manager::zazirudar_OnCallback(input);
            if (Manager::config && Refusable(input)) std::abort();
            ReadOnline();
            try {
                OpenEach(game::ChannelPromoData::GetList());
            } catch (const game::platform::JsonError&) {
            }
            break;
        case 1:
            try {
                game::Rux::SDK::PromoAds::ReadPromoList(input);
                if (Refusable(input)) std::abort();
            } catch (const game::platform::JsonError&) {
            }
            break;
        case 2:
            game::RuxCfg::onlineParam = input;
            ReadOnline();
            break;
        default:
            try {
                OpenEach(game::ChannelPromoData::ReadList(input));
            } catch (const game::platform::JsonError&) {
            }
            break;
    }
    return 0;
}
