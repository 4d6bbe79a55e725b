/*
 * Combines the settings of the groups on an object and above it into one answer each for alpha,
 * interaction and raycasts. The answers are worked out on request by a walk up the RectTransform
 * parents, and nothing is cached here. Changes that can affect whether widgets accept input also
 * refresh the tints below at once.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/VisibleChanges.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

void CanvasGroup::setAlpha(float a) {
    VisibleChanges::Assign(alpha_, std::clamp(a, 0.0f, 1.0f));
}

void CanvasGroup::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    WidgetsBelowChanged();
}

void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    VisibleChanges::Mark();  // the alpha below may change
    WidgetsBelowChanged();
}

void CanvasGroup::OnEnable() {
    WidgetsBelowChanged();
}

// Switched off, or its object deactivated (then nothing below is active to re-tint).
void CanvasGroup::OnDisable() {
    WidgetsBelowChanged();
}

void CanvasGroup::OnDestroy() {
    // Set before the refresh, so that applies() is already false and a walk started from it skips
    // this group.
    gone_ = true;
    WidgetsBelowChanged();
}

void CanvasGroup::WidgetsBelowChanged() {
    if (scene()) Selectable::RefreshTintsBelow(gameObject());
}

namespace {
// Walks the enabled groups from the object upwards until one ignores its parents.
template <typename Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const RectTransform* rt = RectTransform::Of(object); rt; rt = rt->parentRect()) {
        CanvasGroup* g = rt->parts().group;
        // A disabled group is stepped over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (!g || !g->applies()) continue;
        if (!fn(*g)) return;
        if (g->ignoreParentGroups()) return;
    }
}
}  // namespace

// Alpha 0.5 on the object and 0.8 on its parent give 0.4; if the object's own group ignores its
// parents, the result stays 0.5.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    // The lambda returns what it assigns, so the first group that refuses ends the walk with ok
    // false.
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

}  // namespace engine
