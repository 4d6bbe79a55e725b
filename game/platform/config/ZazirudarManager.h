#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/platform/config/ZazirudarConfig.h"
#include "game/platform/sdk/KitBehaviour.h"

namespace engine {
class Scene;
}

namespace game::Rux::SDK::zazirudar {

// The configuration manager on the persistent object "zazirudar". It applies the console's
// configuration record once per process and then releases every action that waited for it
// (RuxCfg::WaitForData). On the phone the SDK hands the record over; where the SDK is absent
// the manager asks the console's configuration check at the address in the settings, or, with
// no address set, applies the record shipped in the data folder. Until a record is applied the
// configuration is not synced: waiting actions wait, ads stay off, every switch is on.
class Manager : public DevKit::KBI<Manager> {
  public:
    static constexpr std::string_view kObjectName = "zazirudar";
    static constexpr const char* kJavaLaunch = "rux.sdk.zazirudar.launch";
    static constexpr const char* kCheckPath = "/zazirudar/api/check";
    // The data asset that stands for the console's answer on the desktop.
    static constexpr std::string_view kShippedRecord = "RemoteConfig.json";

    static Manager* ins() { return ins_.get(); }
    // The applied record; unset until a record was read.
    static inline std::optional<ConfigData> config;

    // The first call of a process marks the configuration as not synced and creates the
    // persistent object "zazirudar" with this component; later calls (a scene built again) do
    // nothing.
    static void Init(engine::Scene& scene);

    // On its first frame: on the phone, waits for the SDK's sync and applies its record;
    // elsewhere asks the console (RequestTest) or applies the shipped record.
    void OnInit() override;
    // The console's configuration check: a GET whose body is applied. A failed request or a
    // body that is not a record is logged, and the configuration stays unsynced for the run.
    engine::Routine RequestTest();
    // The address of the configuration check at `consoleUrl`, its query values URL-encoded; the
    // app's version is the SDK's, else this build's.
    static std::string CheckUrl(std::string_view consoleUrl);

    // Applies a configuration record: the switches, the test price, the ad switch and the
    // online parameters, each block on its own (a broken one is logged and the rest still
    // applies); then marks the configuration synced and releases the waiting actions. A text
    // that is empty or not a record (logged) applies nothing and leaves it unsynced.
    static void zazirudar_OnCallback(const std::string& text);

  private:
    static void ApplyShippedRecord();

    static inline engine::Ref<Manager> ins_;
};

}  // namespace game::Rux::SDK::zazirudar
