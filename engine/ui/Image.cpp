#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) rt->setSizeDelta(sprite_->size());
}

}  // namespace engine
