#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/Content.h"
#include "app/Options.h"
#include "app/car/CarBot.h"

namespace game {
class GameScene;
}

namespace app {

// What `zorvan` plays: the renderer's test scene (--test-scene), the panel preview
// (--panel-preview), a road on its own (--road-preview), or the car game's own scene, the only
// one with the profile notice and the bot. --seed and --promo-console reach the road and the
// game; --data reaches them all.
class CarContent : public Content {
  public:
    explicit CarContent(const Options& options);
    ~CarContent() override;

    bool Build(engine::Scene& scene, std::function<void()> quit) override;
    bool showsProfileNotice() const override { return game_ != nullptr; }
    bool OpenPanel(std::string_view name) override;
    void Quit() override;
    RunBot* bot() override { return bot_.get(); }

  private:
    Options options_;
    std::unique_ptr<game::GameScene> game_;
    std::unique_ptr<CarBot> bot_;
};

std::unique_ptr<Content> MakeCarContent(const Options& options);

}  // namespace app
