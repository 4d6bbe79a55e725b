#!/bin/sh
# Changes the window's size as a player does: larger and back with xdotool, then F11 on and off.
# After each step, once the window has settled, the grabber writes what the X server shows of the
# window to RUN_DIR/<step>.png. Then the back key.
#   resize_and_full_screen.sh EXECUTABLE RUN_DIR GRABBER   (RUN_DIR holds shots.script, which
#   takes start.png only, and the profile folder)
exe=$1
dir=$2
grabber=$3
title=Zorvan
. "$(dirname "$0")/../support/window_driver.sh"

# No screenshot of the game's is taken meanwhile: one draws and swaps a frame of its own, which
# would hide a stale window.
grab() {
    sleep 1.5
    "$grabber" "$win" "$dir/$1.png" >>"$log" 2>&1 || note "no picture $1"
    note "after $1"
}
# At the screen's corner the larger window fits on the virtual screen, which the grabber needs.
xdotool windowmove "$win" 0 0
grab start
xdotool windowsize "$win" 600 1000
grab larger
xdotool windowsize "$win" 450 800
grab back
xdotool key --window "$win" F11
grab full_screen
xdotool key --window "$win" F11
grab windowed
back_key_and_finish
