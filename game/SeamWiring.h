#pragma once

namespace game {

// Wires the seam records of every subsystem (platform::Core()'s timer and event bus,
// core::Economy(), core::RaceHub(), economy::RaceHub(), economy::Track()) to the real
// components of the current scene, looked up at every call, so that a member answers as the
// scene stands: without the component, as an unset member would. GameScene::Build does it;
// test worlds that assemble part of the scene by hand call it too, and may then replace
// members with doubles.
void WireSeams();

}  // namespace game
