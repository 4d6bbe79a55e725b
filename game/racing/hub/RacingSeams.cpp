/*
 * Forwards four requests to callbacks in one shared record, testing each for being set before the
 * call.
 */
#include "game/racing/hub/RacingSeams.h"

namespace game::racing {

LaterParts& Later() {
    // Built on the first call, whoever makes it.
    static LaterParts parts;
    return parts;
}

void CheckInsert(int level) {
    if (Later().checkInsert) Later().checkInsert(level);
}

void EnableComment() {
    if (Later().enableComment) Later().enableComment();
}

void OpenPayTryCar() {
    if (Later().openPayTryCar) Later().openPayTryCar();
}

void OpenSignIn() {
    if (Later().openSignIn) Later().openSignIn();
}

}  // namespace game::racing
