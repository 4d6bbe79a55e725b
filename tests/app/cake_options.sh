# zorvan-cake plays the options of the run and refuses the car game's at once, by name, with exit
# status 2: a refused option must never start a level (a bot option would run it without end).
# Usage: sh cake_options.sh CAKE DATA_DIR
exe=$1
data=$2
fail=0
refused() {  # refused OPTION ARGS...: the run exits 2 at once and names OPTION
    option=$1
    shift
    err=$(timeout 20 "$exe" "$@" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 2 ] || ! echo "$err" | grep -q -- "^zorvan-cake: $option is an option of the car game"; then
        echo "FAIL: $* exited $status: $err"
        fail=1
    fi
}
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
