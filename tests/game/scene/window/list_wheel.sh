#!/bin/sh
# Scrolls the game's lists with a real mouse wheel (xdotool's buttons 4 and 5 over the list):
# the task panel's achievements, then the car shop's cars and its cards, then the back key.
#   list_wheel.sh EXECUTABLE RUN_DIR   (RUN_DIR holds shots.script and the profile folder)
exe=$1
dir=$2
title=Zorvan
. "$(dirname "$0")/../../../support/window_driver.sh"

# Turns of the wheel with the pointer over the middle of the list: 5 is down, 4 up.
wheel() {
    xdotool mousemove --window "$win" 225 470
    for _ in $(seq 1 "$2"); do
        xdotool click "$1"
        sleep 0.05
    done
}

# Window pixels of the 450 x 800 window.
click 44 350 # the main screen's task button
pictures 3
click 312 156 # the achievements tab
settle "opening the achievements"
wheel 5 3
settle "three notches down"
wheel 4 1
settle "one notch up"
click 385 88 # close
pictures 3
click 405 185 # the main screen's shop button
settle "opening the shop"
wheel 5 3
settle "three notches down the cars"
click 309 147 # the cards tab
settle "the cards"
wheel 5 2
settle "two notches down the cards"
back_key_and_finish
