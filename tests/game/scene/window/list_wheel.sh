#!/bin/sh
# Scrolls the game's lists with a real mouse wheel (xdotool's buttons 4 and 5 over the list):
# the task panel's achievements, then the car shop's cars and its cards, then the back key.
# The game's log, with the driver's own lines ("driver: ...") among it in order, goes to the
# standard output.
#   list_wheel.sh EXECUTABLE RUN_DIR   (RUN_DIR holds shots.script and the profile folder)
exe=$1
dir=$2
log=$dir/game.log
: >"$log"
"$exe" --size 450x800 --profile "$dir/profile" --script "$dir/shots.script" >>"$log" 2>&1 &
game=$!
note() { echo "driver: $*" >>"$log"; }
finish() {
    cat "$log"
    exit "$1"
}
waitfor() { # waitfor TEXT TENTHS: until the log shows TEXT
    n=0
    until grep -q "$1" "$log"; do
        n=$((n + 1))
        [ "$n" -gt "$2" ] && return 1
        sleep 0.1
    done
}

win=
for _ in $(seq 1 150); do
    win=$(xdotool search --name '^Zorvan$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
done
if [ -z "$win" ]; then
    note "no window titled Zorvan"
    kill "$game" 2>/dev/null
    wait "$game"
    finish 3
fi
waitfor "start.png" 300 || note "no start picture"
# A moment for the pictures of each step (the script takes one every 0.3 s); the note after it
# marks the end of the step, so the last picture before the note shows what the step did.
settle() {
    sleep 1.2
    note "after $*"
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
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
sleep 0.6
click 312 156 # the achievements tab
settle "opening the achievements"
wheel 5 3
settle "three notches down"
wheel 4 1
settle "one notch up"
click 385 88 # close
sleep 0.8
click 405 185 # the main screen's shop button
settle "opening the shop"
wheel 5 3
settle "three notches down the cars"
click 309 147 # the cards tab
settle "the cards"
wheel 5 2
settle "two notches down the cards"
note "back key"
xdotool key Escape
for _ in $(seq 1 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    note "the back key did not end the game"
    kill "$game"
fi
wait "$game"
finish $?
