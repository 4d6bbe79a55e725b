#pragma once

#include "engine/scene/Component.h"

namespace game {

// An opponent car of a race against AI cars. Its driver comes with the AI races; the player's
// car already tells it apart on contact.
class CarControllerAI : public engine::Component {};

}  // namespace game
