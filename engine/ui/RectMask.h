#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips what lies below it to its rectangle, for drawing and for the pointer (scroll views,
// reels).
class RectMask : public Component {};

}  // namespace engine
