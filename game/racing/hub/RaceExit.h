#pragma once

namespace game::race_exit {

// The end of every way out of a race, after its result or dialog is hidden: the HUD closes,
// the main screen opens and shows itself, and the race camera goes back to day with every
// weather object off and the weather sound stopped.
void BackToMainScreen();

}  // namespace game::race_exit
