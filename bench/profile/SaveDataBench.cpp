// The whole profile written through the real store: once a second in play, and after many
// purchases and rewards.

#include <benchmark/benchmark.h>

#include "tests/game/scene/profile/ProfileWorld.h"

namespace game::testing {
namespace {

struct FullProfile {
    FullProfile() : world(engine::KeyValueStore::Open(folder.Path())) {
        world.AddGrid();
        data = &world.AddProfile();
        world.AddHub().isGuide = 1;
        for (int i = 0; i < 8; ++i)
            SlotPanel::Instance()->SpawnNewSlotPro(i % 2 ? 0 : 20 + i);
        for (int i = 0; i < 17; ++i) {
            auto card = std::make_shared<itemData>();
            card->active = "1";
            BuyCarManager::Instance()->activeItems.push_back(card);
        }
        data->currentUserLevel = 22;
        data->planeNum = 12;
        data->diamondsNum = *engine::Decimal::Parse("123456.75");
        data->restorefreeTime = "638770000000000000";
    }
    TempFolder folder;
    ProfileWorld world;
    GameData* data = nullptr;
};

// The save itself: the store's writes land in memory, committed at the end of the frame.
void BM_SaveData(benchmark::State& state) {
    FullProfile profile;
    double coins = 1e12;
    for (auto _ : state) {
        profile.data->coinNum = coins += 1.5;
        profile.data->roadLength += 1;
        profile.data->SaveData();
    }
}
BENCHMARK(BM_SaveData);

// The save and the end-of-frame commit it causes: one transaction into the file.
void BM_SaveDataAndCommit(benchmark::State& state) {
    FullProfile profile;
    double coins = 1e12;
    for (auto _ : state) {
        profile.data->coinNum = coins += 1.5;
        profile.data->roadLength += 1;
        profile.data->SaveData();
        profile.world.store->CommitPending();
    }
}
BENCHMARK(BM_SaveDataAndCommit);

}  // namespace
}  // namespace game::testing
