#!/bin/sh
# Redeems a gift code from the keyboard, as a player does: real mouse clicks open the main
# screen's gift-code dialog and focus its field, real key events type Chinese text (as an input
# method hands it over), take it back with Backspace, type the code with one stray digit, take
# that back, and Enter redeems; then the back key. The game's log, with the driver's own lines
# ("driver: ...") among it in order, goes to the standard output.
#   typed_gift_code.sh EXECUTABLE RUN_DIR   (RUN_DIR holds shots.script and the profile folder)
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

# Window pixels of the 450 x 800 window: the gift-code button of the main screen's left
# column, then the dialog's field.
xdotool mousemove --window "$win" 44 430 click 1
settle "opening the dialog"
xdotool mousemove --window "$win" 225 387 click 1
sleep 0.4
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
note "back key"
xdotool key --window "$win" Escape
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
