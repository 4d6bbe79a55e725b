#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

// Toasts: a short text that rises 100 units in 1 s on the game clock and is then removed.
// Every toast is its own copy of the toast template; toasts shown in quick succession overlap.
class TipManager : public engine::Component {
  public:
    // The template path of the toast: an inactive object with a text on it or below it.
    std::string tipManeger = "UI/TipText";

    // The service; null until one has been created.
    static TipManager* ins();
    // Shows a toast through the service. Asked for before the service exists, the text waits
    // and is shown as soon as the service is created, so no toast is lost and no caller needs
    // to test for the service.
    static void Toast(std::string_view text);

    void ShowText(std::string_view text);

    void Awake() override;
    void OnDestroy() override;

    static constexpr size_t kMaxWaiting = 16;
    static constexpr float kRise = 100;
    static constexpr float kSeconds = 1;

  private:
    static TipManager*& instance();
    static std::vector<std::string>& waiting();
};

}  // namespace game
