#!/bin/sh
# Drags grid cars with a real mouse (xdotool's button 1 held while the pointer moves): one let go
# on the bare ground beside the garage preview, one let go on the preview's window.
#   preview_drop.sh EXECUTABLE RUN_DIR   (RUN_DIR holds shots.script and the profile folder)
exe=$1
dir=$2
title=Zorvan
. "$(dirname "$0")/../../../support/window_driver.sh"

# A drag from window pixels X1 Y1 to X2 Y2 in small steps, as a hand moves.
drag() {
    xdotool mousemove --window "$win" "$1" "$2" mousedown 1
    sleep 0.2
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --window "$win" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
        sleep 0.05
    done
    pictures 2
    note "holding over $5"
    xdotool mouseup 1
}

# Window pixels of the 450 x 800 window: the level-3 car's cell, bare ground left of the quick
# buy, the preview's window, the car choice button and its panel's close button.
choice() {
    click 425 490
    settle "opening the car choice $1"
    click 391 182
    settle "closing the car choice $1"
}
settle "the main screen"
drag 165 345 100 575 "the bare ground"
settle "a drop on the bare ground"
choice "after the bare ground"
drag 165 345 225 470 "the preview"
settle "a drop on the preview"
choice "after the preview"
back_key_and_finish
