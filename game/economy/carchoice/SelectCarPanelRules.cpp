/*
 * Works out the carousel's positions, the entry a released strip belongs to and the info lines,
 * from its arguments alone. EntryX counts levels from 1, StripXFor and SnapFor count indices from
 * 0, and EntryX(i + 1) + StripXFor(i) is 0, which is what centres an entry.
 */
#include "game/economy/carchoice/SelectCarPanelRules.h"

#include <algorithm>
#include <cmath>

namespace game::car_picker {

float EntryX(int level) {
    return kFirstX + kStep * static_cast<float>(level - 1);
}

float StripXFor(int index) {
    return -kStep * static_cast<float>(index) - kFirstX;
}

Snap SnapFor(float stripX) {
    if (stripX >= 0) return {0, false};
    // At x = -2115, d is -1575 / -350 = 4.5, which rounds up to index 5.
    const float d = (stripX + kFirstX) / -kStep;
    // Far beyond either end (no int conversion of a huge value).
    if (!(d < kCarLevels)) return {kCarLevels - 1, true};
    if (d < 0) return {0, true};
    const float whole = std::floor(d);
    int index = static_cast<int>(whole) + (d - whole >= 0.5f ? 1 : 0);
    // From 49.5 on, d rounds to 50, which the clamp brings back to 49.
    return {std::clamp(index, 0, kCarLevels - 1), true};
}

Info InfoFor(const CarItem& car, int maxCarLevel, int currentCarId) {
    Info shown;
    shown.level = "Lv." + std::to_string(car.ID);
    shown.info = "操控+" + car.desccontrol;
    if (car.ID > maxCarLevel) {
        shown.condition = true;
    } else if (car.ID == currentCarId) {
        shown.inUse = true;
    } else {
        shown.selectable = true;
    }
    return shown;
}

}  // namespace game::car_picker
