/*
 * Keeps one list of the layout groups that are switched on, and marks transforms so that layouts
 * run again. Enabling a group adds it; disabling or destroying it takes it out. Derived layouts
 * get the rectangles they place from here.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<LayoutGroup*>& EnabledGroups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

}  // namespace

const std::vector<LayoutGroup*>& LayoutGroup::Enabled() {
    return EnabledGroups();
}

void LayoutGroup::OnEnable() {
    auto& groups = EnabledGroups();
    if (std::find(groups.begin(), groups.end(), this) == groups.end()) groups.push_back(this);
    SetLayoutDirty();
}

void LayoutGroup::OnDisable() {
    std::erase(EnabledGroups(), this);
    SetLayoutDirty();
}

void LayoutGroup::SetLayoutDirty() {
    // Outside a scene (a template being built) every transform is marked new anyway.
    if (scene()) transform().MarkLayoutTouched();
}

LayoutGroup::~LayoutGroup() {
    // The list holds bare pointers, so a group destroyed without being disabled first must not
    // stay in it.
    std::erase(EnabledGroups(), this);
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() {
    std::vector<RectTransform*> children;
    for (Transform* t : transform().children()) {
        GameObject& g = t->gameObject();
        if (!g.activeSelf()) continue;
        if (auto* rt = g.GetComponent<RectTransform>()) children.push_back(rt);
    }
    return children;
}

}  // namespace engine
