#pragma once

#include <string>

#include "game/core/data/CarItem.h"

// The car picker's rules that need no scene: the carousel's geometry, the snap to the nearest
// entry and what the info lines show for the centred car.
namespace game::car_picker {

inline constexpr int kCarLevels = 50;
// In the strip's anchored units: entry L sits at 540 + 350 (L - 1); the strip at
// -350 i - 540 centres entry i.
inline constexpr float kFirstX = 540;
inline constexpr float kStep = 350;
inline constexpr float kEntryWidth = 190;
inline constexpr float kCentredScale = 1.5f;
inline constexpr float kSnapSeconds = 0.2f;

float EntryX(int level);
float StripXFor(int index);

// Where a released strip comes to rest: at x >= 0 entry 0 without moving; otherwise the entry
// nearest the centre (halves round up), clamped to the 50 entries, and the strip moves there.
struct Snap {
    int index = 0;
    bool move = false;
};
Snap SnapFor(float stripX);

// The info lines of the centred car.
struct Info {
    std::string level;       // "Lv.12"
    std::string info;        // "操控+85%"
    bool condition = false;  // not reached yet
    bool inUse = false;      // already the race car
    bool selectable = false;
};
Info InfoFor(const CarItem& car, int maxCarLevel, int currentCarId);

}  // namespace game::car_picker
