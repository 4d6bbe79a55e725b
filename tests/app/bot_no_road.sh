# The bot on levels whose road cannot be built (a copy of the data folder with its first road
# table emptied): alone, the run ends at once with a line that says so and exit status 1; in a
# --levels range such a level has that line, the next level is raced, and the exit status is 1.
# Usage: sh bot_no_road.sh GAME DATA FOLDER
exe=$1
data=$2
dir=$3
rm -rf "$dir" && mkdir -p "$dir" && cp -r "$data" "$dir/data" || exit 1
: > "$dir/data/roadDataObj1.tsv"
# A run that never ends is cut short, and fails.
bot() {
    timeout 60 "$exe" --headless --temporary-profile --data "$dir/data" --bot "$@" 2>/dev/null
}
out=$(bot --level 31)
status=$?
echo "--level 31: $out (exit $status)"
[ "$status" -eq 1 ] && [ "$out" = "no race: the road of level 31 cannot be raced" ] || exit 1
out=$(bot --levels 1000-1001 --car 50)
status=$?
echo "--levels 1000-1001: $out (exit $status)"
[ "$status" -eq 1 ] || exit 1
[ "$(echo "$out" | sed -n 1p)" = "1000 50 no race: the road of level 1000 cannot be raced" ] || exit 1
echo "$out" | sed -n 2p | grep -q '^1001 50 finish time ' || exit 1
rm -rf "$dir"
