#!/bin/sh
# Plays a cake level with real mouse input from xdotool, as a player's hand does: one held zigzag
# that ices the cake and goes on smoothing past the change to the smoother, a release, a second
# zigzag (when the level has not ended yet) that smooths the cake to its result, then the back
# key. The game's log, with the driver's own
# lines ("driver: ...") among it in order, goes to the standard output.
#   held_zigzag.sh EXECUTABLE RUN_DIR   (RUN_DIR holds shots.script and the profile folder)
exe=$1
dir=$2
title="Zorvan Cake"
. "$(dirname "$0")/../../support/window_driver.sh"

# One pass of the zigzag over the cake's picture: rows across it, turning at each end.
pass=0
zigzag() {
    pass=$((pass + 1))
    for y in 420 460 500 540 580 620; do
        for x in 80 140 200 260 320 360; do
            [ $(((y / 40 + pass) % 2)) -eq 0 ] && x=$((440 - x))
            xdotool mousemove --window "$win" "$x" "$((y + pass % 3 * 13))"
            sleep 0.02
        done
    done
}
press() {
    xdotool mousemove --window "$win" 150 520 mousedown 1
}
zigzag_until() {  # zigzag_until TEXT: passes until the log shows TEXT (200 at the most)
    n=0
    until grep -q "$1" "$log" || [ "$n" -ge 200 ]; do
        zigzag
        n=$((n + 1))
    done
}

press
zigzag_until "the cake is full"
# The finger stays down and goes on zigzagging over the new coat for a while, smoothing it.
for _ in 1 2 3 4 5 6 7 8; do grep -q "ends with a match" "$log" || zigzag; done
xdotool mouseup 1
note "released"
sleep 0.3
if ! grep -q "ends with a match" "$log"; then
    press
    zigzag_until "ends with a match"
fi
xdotool mouseup 1
sleep 3  # the result comes 2 s after the level's end
back_key_and_finish
