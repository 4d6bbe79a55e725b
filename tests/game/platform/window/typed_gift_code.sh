#!/bin/sh
# Redeems a gift code from the keyboard, as a player does: real mouse clicks open the main
# screen's gift-code dialog and focus its field, real key events type Chinese text (as an input
# method hands it over), take it back with Backspace, type the code with one stray digit, take
# that back, and Enter redeems; then the back key.
#   typed_gift_code.sh EXECUTABLE RUN_DIR   (RUN_DIR holds shots.script and the profile folder)
exe=$1
dir=$2
title=Zorvan
. "$(dirname "$0")/../../../support/window_driver.sh"

# The two Chinese characters get keys of their own, as a keyboard layout that has them would
# (the game receives the same text from an input method). Without them xdotool binds a spare
# key to each character only for a moment, which a busy game can miss.
if command -v xmodmap >/dev/null; then
    set -- $(xmodmap -pke | awk 'NF <= 3 && $2 >= 100 { print $2 }' | head -2)
    [ $# -eq 2 ] && xmodmap -e "keycode $1 = U793C" -e "keycode $2 = U5305"
fi

# Window pixels of the 450 x 800 window: the gift-code button of the main screen's left
# column, then the dialog's field.
click 44 430
settle "opening the dialog"
click 225 387
pictures 2 # the field has the keyboard from the frame after the click
xdotool type --delay 80 '礼包'
settle "typing chinese"
xdotool key BackSpace
settle "one backspace"
xdotool key BackSpace
xdotool type --delay 40 'ZVCOI0000019'
xdotool key BackSpace
settle "typing the code"
note "pressing enter"
xdotool key Return
settle "enter"
back_key_and_finish
