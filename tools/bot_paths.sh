#!/bin/sh
# The paths of a fixed set of bot races (level races, races against AI cars, a crash and
# revive, a late player whose car obstacles hold again and again, the endless road), one line
# each: two builds that print the same lines drive every one of these races the same to the
# last bit. Usage: tools/bot_paths.sh [BUILD_DIR]
build=${1:-build}
run() {
    line=$("$build/app/zorvan" --headless --temporary-profile --seed 7 "$@" 2>/dev/null | tail -n 1)
    echo "$* : $line" | sed 's/ fps [0-9]*//'
}
for level in 1 30 500 3000; do run --bot --level $level --car 50; done
run --bot --level 40 --car 30 --bot-multi
run --bot --level 1200 --car 50 --bot-multi
run --bot --level 45 --car 10 --bot-crash
run --bot --level 14 --car 50 --bot-late 1
run --bot --endless --minutes 1 --car 50
