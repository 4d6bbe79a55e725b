/*
 * Keeps components given to ParkLateUpdate out of the late update until a Holder is created. The
 * Holder that raises the shared count from zero steps the parked ones back in; later ones only
 * count, and destruction parks nothing by itself.
 */
#include "engine/render/EffectView.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
namespace {

// The holders alive in the process.
int& Holders() {
    static int holders = 0;
    return holders;
}

// What waits for a holder; the dead are dropped once they are many.
struct Parked {
    std::vector<Ref<Component>> components;
    size_t pruneAt = 64;
};
Parked& ParkedComponents() {
    static Parked parked;
    return parked;
}

}  // namespace

bool EffectView::Open() {
    return Holders() > 0;
}

void EffectView::ParkLateUpdate(Component& c) {
    c.StepOutOfLateUpdate();
    Parked& parked = ParkedComponents();
    if (parked.components.size() >= parked.pruneAt) {
        std::erase_if(parked.components, [](const Ref<Component>& r) { return !r; });
        // With 100 survivors the next sweep comes at 200 entries, so sweeps stay rare as the list
        // grows.
        parked.pruneAt = std::max<size_t>(64, 2 * parked.components.size());
    }
    parked.components.emplace_back(&c);
}

EffectView::Holder::Holder() {
    if (Holders()++ > 0) return;
    // The list is emptied before the loop, so a component parked again during it joins the new
    // list, not the one being walked.
    std::vector<Ref<Component>> waiting = std::move(ParkedComponents().components);
    ParkedComponents().components.clear();
    for (const Ref<Component>& r : waiting)
        if (Component* c = r.get()) c->StepBackIntoLateUpdate();
}

EffectView::Holder::~Holder() {
    --Holders();
}

}  // namespace engine
