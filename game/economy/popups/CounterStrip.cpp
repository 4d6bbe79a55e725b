/*
 * Keeps a pop-up's counters up to date and hides them while another pop-up with counters covers
 * them. Each LateUpdate first settles through Covered whether the row shows, and Refresh fills the
 * texts only when it does, so a hidden row costs no formatting.
 */
#include "game/economy/popups/CounterStrip.h"

#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/popups/PopupParts.h"

namespace game {
namespace {

// Texts are rebuilt only when their figure moved, not every frame.
void ShowIfChanged(const engine::Ref<engine::Text>& text, const std::string& value) {
    engine::Text* t = text.get();
    if (t && t->text() != value) t->setText(value);
}

}  // namespace

void CounterStrip::LateUpdate() {
    engine::GameObject* row = bar.get();
    if (!row) return;
    const bool show = !Covered();
    if (row->activeSelf() != show) row->SetActive(show);
    if (show) Refresh();
}

bool CounterStrip::Covered() const {
    const engine::Transform* parent = transform().parent();
    if (!parent) return false;
    const size_t own = static_cast<size_t>(transform().GetSiblingIndex());
    for (size_t i = own + 1; i < parent->childCount(); ++i) {
        const engine::GameObject& later = parent->GetChild(i)->gameObject();
        // Both conditions are needed: a closed pop-up, or an open one without a strip on its root,
        // leaves this row showing. With this one at index 1 of four siblings, only 2 and 3 are
        // looked at.
        if (later.activeInHierarchy() && later.GetComponent<CounterStrip>()) return true;
    }
    return false;
}

void CounterStrip::Refresh() {
    ShowIfChanged(coin, MyExtension::FormatNum(GameData::CoinTotal(), 2));
    ShowIfChanged(diamond, MyExtension::FormatNum(popup_parts::Diamonds(), 2));
    ShowIfChanged(currency, MyExtension::FormatNum(popup_parts::Currency(), 2));
}

}  // namespace game
