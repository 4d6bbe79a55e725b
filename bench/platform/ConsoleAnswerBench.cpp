// The frame that receives a console or SDK answer: what reading it costs, for an ordinary
// answer, for a hostile one of 8 MB of "[" or of empty objects (bodies the HTTP client still
// takes), and for the largest flat answer that is still read.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/promo/PromoRecord.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxIapApi.h"

namespace game {
namespace {

constexpr size_t kHostileBytes = 8'000'000;

const std::string& DeepAnswer() {
    static const std::string text(kHostileBytes, '[');
    return text;
}

// A flat list of empty objects of `bytes`.
std::string WideList(size_t bytes) {
    std::string list = "[";
    while (list.size() + 4 < bytes)
        list += "{},";
    return list + "{}]";
}

const std::string& WideAnswer() {
    static const std::string text = WideList(kHostileBytes);
    return text;
}

// The largest flat answer still read: the worst a console answer can cost.
const std::string& WideAnswerAtCap() {
    static const std::string text = WideList(platform::kMaxAnswerBytes);
    return text;
}

const std::string& ConfigAnswer() {
    static const std::string text =
        R"({"ad":"on","moduleState":"[{\"type\":\"hutui\",\"state\":\"on\"}]",)"
        R"("test":"{\"mode\":\"off\",\"price\":\"0.01\"}","promoStartTime":"30",)"
        R"("onlineParam":"[{\"key\":\"StartLevel\",\"value\":5}]"})";
    return text;
}

const std::string& PromoAnswer() {
    static const std::string text = [] {
        std::string list = "[";
        for (int i = 0; i < 8; ++i) {
            if (i) list += ",";
            list += R"({"id":)" + std::to_string(i) +
                    R"(,"title":"Car","clickUrl":"http://example.com/a",)"
                    R"("iconPicUrl":"http://example.com/i.png"})";
        }
        return list + "]";
    }();
    return text;
}

// The log line is written as the game writes it, to a sink that drops it.
struct QuietLog {
    QuietLog() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~QuietLog() { engine::Log::SetSink(nullptr); }
};

void ConfigAnswerFrame(benchmark::State& state, const std::string& text) {
    QuietLog quiet;
    for (auto _ : state) {
        Rux::SDK::zazirudar::Manager::zazirudar_OnCallback(text);
        benchmark::DoNotOptimize(Rux::SDK::zazirudar::Manager::config);
    }
}

void PromoAnswerFrame(benchmark::State& state, const std::string& text) {
    QuietLog quiet;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(Rux::SDK::PromoAds::ReadPromoList(text));
        } catch (const platform::JsonError&) {
        }
    }
}

void PurchaseAnswerFrame(benchmark::State& state, const std::string& text) {
    QuietLog quiet;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(Rux::IAP::Api::ReadPurchaseList(text));
        } catch (const platform::JsonError&) {
        }
    }
}

void BM_ConfigAnswer(benchmark::State& state) {
    ConfigAnswerFrame(state, ConfigAnswer());
}
void BM_ConfigAnswerDeep(benchmark::State& state) {
    ConfigAnswerFrame(state, DeepAnswer());
}
void BM_PromoAnswer(benchmark::State& state) {
    PromoAnswerFrame(state, PromoAnswer());
}
void BM_PromoAnswerDeep(benchmark::State& state) {
    PromoAnswerFrame(state, DeepAnswer());
}
void BM_PromoAnswerWide(benchmark::State& state) {
    PromoAnswerFrame(state, WideAnswer());
}
void BM_PromoAnswerWideAtCap(benchmark::State& state) {
    PromoAnswerFrame(state, WideAnswerAtCap());
}
void BM_PurchaseAnswerDeep(benchmark::State& state) {
    PurchaseAnswerFrame(state, DeepAnswer());
}

BENCHMARK(BM_ConfigAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigAnswerDeep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PromoAnswerDeep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoAnswerWide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoAnswerWideAtCap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseAnswerDeep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
