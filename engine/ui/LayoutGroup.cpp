#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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
