#pragma once

namespace game {

// Registers the task panel's templates on the 720 x 1280 canvas: "UI/TaskPanel" (a tall card
// with a daily and an achievement tab over two scrolling lists), "UI/MissionItem" and
// "UI/AchieveItem" (one row each), and the icon pictures the task table names ("Task/" + name).
// Safe to call again.
void RegisterTaskPanelTemplates();

}  // namespace game
