#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

// The one place where the seams are wired: every record a subsystem declares for what it needs
// of a later one (platform::Core(), core::Economy(), core::RaceHub(), economy::RaceHub(),
// track::Race(), track::AiRace(), track::Endless(), track::Hud()) gets its members here.
namespace game {

// Wires platform::Core(), core::Economy(), core::RaceHub() and economy::RaceHub() to the real
// components of the current scene, looked up at every call, so that a member answers as the
// scene stands: without the component, as an unset member would. GameScene::Build does it; test
// worlds that assemble part of the scene by hand call it too, and may then replace members with
// doubles.
void WireSeams();
// WireSeams(), then platform::Core()'s desktop parts: `openUrl` and `quit` when given (the
// program's own); otherwise links open in the desktop's browser unless a test set its own, and a
// quit stays a log line.
void WireSeams(std::function<void(const std::string& url)> openUrl, std::function<void()> quit);

// platform::Core()'s openUrl: the desktop's browser (OpenInBrowser), for runs without the game
// scene (the panel preview).
void UseSystemBrowser();

// Wires what track building needs of racing (track::Race(), AiRace(), Endless(), Hud()): the
// player's car on its root, the opponents, the HUD, the first-race tutorial, and the race camera
// `raceCamera` with its weather and lights. The scene builder's "road builders" step does it,
// once the camera is built.
void WireRaceSeams(engine::GameObject& raceCamera);

}  // namespace game
