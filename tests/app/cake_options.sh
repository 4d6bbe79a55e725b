# zorvan-cake plays the options of the run and refuses the car game's at once, by name, with exit
# status 2: a refused option must never start a level (a bot option would run it without end).
# Its help and its messages name no option it refuses but the one refused.
# Usage: sh cake_options.sh CAKE DATA_DIR
exe=$1
data=$2
fail=0
own='--data --profile --temporary-profile --headless --frames --seconds --script --fixed-step
--draw-shots-only --real-pace --screenshot --size --clock'
foreign() {  # foreign TEXT [OPTION]: the option names in TEXT that are neither the cake's nor OPTION
    for name in $(echo "$1" | grep -o -E -- '--[a-z][a-z-]*' | sort -u); do
        case " $(echo $own) --help $2 " in *" $name "*) ;; *) printf '%s ' "$name" ;; esac
    done
}
refused() {  # refused OPTION ARGS...: the run exits 2 at once and names OPTION
    option=$1
    shift
    err=$(timeout 20 "$exe" "$@" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 2 ] || ! echo "$err" | grep -q -- "^zorvan-cake: $option is an option of the car game" ||
        [ -n "$(foreign "$err" "$option")" ]; then
        echo "FAIL: $* exited $status: $err"
        fail=1
    fi
}
not_understood() {  # not_understood MESSAGE ARGS...: exit 2 with MESSAGE and the cake's usage
    message=$1
    shift
    err=$(timeout 20 "$exe" "$@" 2>&1 >/dev/null)
    status=$?
    bad=$(foreign "$err" "$1")
    if [ "$status" -ne 2 ] || ! echo "$err" | grep -q -F -- "$message" ||
        ! echo "$err" | grep -q '^usage: ' || [ -n "$bad" ]; then
        echo "FAIL: $* exited $status, naming $bad: $err"
        fail=1
    fi
}
help=$(timeout 20 "$exe" --help 2>&1)
status=$?
bad=$(foreign "$help")
if [ "$status" -ne 0 ] || [ -n "$bad" ]; then
    echo "FAIL: --help exited $status, naming $bad: $help"
    fail=1
fi
for option in $own; do
    echo "$help" | grep -q -- "$option\b" || { echo "FAIL: --help does not name $option"; fail=1; }
done
# A car option is refused by name also where its value or its company is wrong.
refused --levels --headless --levels 1-2
refused --level --level 0
refused --bot --bot --frames x
not_understood "unknown option: --bogus" --bogus
not_understood "--frames needs a count" --headless --frames x --bot
refused --bot --headless --temporary-profile --bot --level 5
refused --levels --headless --temporary-profile --levels 1-2 --bot
refused --level --headless --frames 2 --level 5
refused --car --headless --frames 2 --car 50
refused --bot-crash --headless --frames 2 --bot-crash
refused --bot-multi --headless --frames 2 --bot-multi
refused --bot-hints --headless --frames 2 --bot-hints 0
refused --bot-late --headless --frames 2 --bot-late 0
refused --bot-races --headless --frames 2 --bot-races 1
refused --bot-shots --headless --frames 2 --bot-shots shot
refused --endless --headless --frames 2 --endless
refused --minutes --headless --frames 2 --minutes 1
refused --road-preview --headless --frames 2 --road-preview 3
refused --road-view --headless --frames 2 --road-view race
refused --road-test --headless --frames 2 --road-test 3
refused --test-scene --headless --frames 2 --test-scene
refused --panel-preview --headless --frames 2 --panel-preview
refused --tester-panel --headless --frames 2 --tester-panel
refused --promo-console --headless --frames 2 --promo-console http://127.0.0.1:9
refused --seed --headless --frames 2 --seed 4
# Every option the run plays for any content, and the cake's --data, still starts a level.
if ! timeout 60 "$exe" --headless --fixed-step --frames 3 --seconds 5 --temporary-profile --data "$data" \
    --clock "2026/12/19 9:00:00" --size 300x500 --draw-shots-only --real-pace >/dev/null 2>&1; then
    echo "FAIL: the cake's own options did not run"
    fail=1
fi
exit $fail
