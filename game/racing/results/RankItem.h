#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// One row of the AI race result's finishing list: place, name, and the diamonds of places 1
// to 3. A row slides in from the left when it is shown; the player's row is yellow.
class RankItem : public engine::Component {
  public:
    // Where a row starts its slide, in its anchored x.
    static constexpr float kSlideFrom = -1100;
    static constexpr float kSlideSeconds = 0.5f;

    engine::Ref<engine::Text> rankTxt, nameTxt;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::RectTransform> recttrans;
    engine::Ref<engine::GameObject> diamondObj;
    engine::Ref<engine::Text> diamondTxt;

    // Diamonds a place pays: 5, 3, 1, then nothing.
    static int DiamondsOf(int rank);

    void Display(int rank, const std::string& name, bool isplayer);
    // Hides the row.
    void InDisplay();
};

}  // namespace game
