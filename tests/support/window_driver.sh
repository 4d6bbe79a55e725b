# Shell functions for the window tests that drive the game with real input from xdotool; a
# driver script sources this file after setting `exe` (the game), `dir` (the run's folder, with
# shots.script and the profile folder) and `title` (the window's title). The game's log, with the
# driver's own lines ("driver: ...") among it in order, goes to $dir/game.log and, at the end,
# to the standard output.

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
    win=$(xdotool search --name "^$title\$" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
done
if [ -z "$win" ]; then
    note "no window titled $title"
    kill "$game" 2>/dev/null
    wait "$game"
    finish 3
fi
waitfor "start.png" 300 || note "no start picture"

# A moment for the pictures of a step: 1.2 s and four pictures at least (the script takes one
# every 0.3 s; a loaded machine draws fewer), then a note that marks the end of the step, so the
# last picture before the note shows what the step did.
shots() { grep -c "Screenshot: " "$log"; }
pictures() { # pictures N: until N more pictures were taken (20 s at the most)
    from=$(shots)
    n=0
    while [ "$(shots)" -lt $((from + $1)) ] && [ "$n" -lt 200 ]; do
        n=$((n + 1))
        sleep 0.1
    done
}
settle() {
    sleep 1.2 &
    pictures 4
    wait $!
    note "after $*"
}
# A press of the left button at window pixels X Y.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

# The back key, then the game's end (the back key saves and quits).
back_key_and_finish() {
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
}
