#pragma once

#include <functional>
#include <memory>

#include "app/Content.h"
#include "app/Options.h"

namespace app {

// What `zorvan-cake` plays: the cake-icing mini-game's own scene, rebuilt for every level. Of
// the content options it reads only --data.
class CakeContent : public Content {
  public:
    explicit CakeContent(const Options& options) : options_(options) {}

    bool Build(engine::Scene& scene, std::function<void()> quit) override;

  private:
    Options options_;
};

std::unique_ptr<Content> MakeCakeContent(const Options& options);

}  // namespace app
