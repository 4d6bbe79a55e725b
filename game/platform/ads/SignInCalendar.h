#pragma once

#include "engine/scene/Component.h"

namespace game {

// What the ad service and the tutorial ask of the daily sign-in calendar, which belongs to the
// merge economy: its automatic opening check and its opening.
class SignInCalendar : public engine::Component {
  public:
    // 1 s later (game clock), opens the calendar when the player may sign today and the
    // tutorial is done, and sets the main screen's reminder dot accordingly.
    virtual void ActiveQianDaoPanel() = 0;
    // Opens the calendar.
    virtual void QiandaoBtnClick() = 0;
};

}  // namespace game
