#!/bin/sh
# Pastes gift codes into the main screen's dialog as a player does from another program: the
# clipboard by Ctrl+V, the primary selection by a middle click and the clipboard again by
# Shift+Insert (a code copied with its line's end, which the field drops); Enter redeems each;
# then the back key.
#   pasted_gift_code.sh EXECUTABLE RUN_DIR   (RUN_DIR holds shots.script and the profile folder)
exe=$1
dir=$2
title=Zorvan
. "$(dirname "$0")/../../../support/window_driver.sh"

# xclip holds a selection until another program takes it, or the X server ends. Its claim
# reaches the X server from the process it leaves behind, so until that has run the previous
# owner still answers: wait until the selection reads back as offered (5 s at the most).
offer() {
    printf "$2" | xclip -selection "$1"
    for _ in $(seq 1 50); do
        [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$(printf "$2")" ] && break
        sleep 0.1
    done
}
# Window pixels of the 450 x 800 window: the dialog's field; a press gives it the keyboard.
focus() {
    click 225 387
    pictures 2 # the field has the keyboard from the frame after the click
}
clear_field() {
    focus
    for _ in $(seq 1 11); do xdotool key BackSpace; done
    settle "clearing the field"
}
redeem() {
    note "pressing enter after $1"
    xdotool key Return
    settle "redeeming after $1"
}

click 44 430
settle "opening the dialog"
focus
offer clipboard 'ZVDIA000002'
xdotool key ctrl+v
settle "ctrl+v"
redeem "ctrl+v"
clear_field
offer primary 'ZVDIB000003'
xdotool mousemove --window "$win" 225 387 click 2
settle "a middle click"
redeem "a middle click"
clear_field
offer clipboard 'ZVCOI000001\n'
xdotool key shift+Insert
settle "shift+insert"
redeem "shift+insert"
back_key_and_finish
