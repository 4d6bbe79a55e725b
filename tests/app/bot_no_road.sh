# The bot on levels whose road cannot be raced, each from a copy of the data folder with its
# first road table damaged: emptied, the roads cannot be built; alone, the run ends at once with
# a line that says so and exit status 1; in a --levels range such a level has that line, the
# next level is raced, and the exit status is 1. A header whose names do not read (NUL bytes
# before them) leaves every road of the table without its top speed, as a top speed of 0 does
# one road: the car would never move, so those start no race either.
# Usage: sh bot_no_road.sh GAME DATA FOLDER
exe=$1
data=$2
dir=$3
# A fresh copy of the data folder, its first road table passed through the sed script $1.
damage() {
    rm -rf "$dir" && mkdir -p "$dir" && cp -r "$data" "$dir/data" || exit 1
    sed -i "$1" "$dir/data/roadDataObj1.tsv" || exit 1
}
# A run that never ends is cut short, and fails.
bot() {
    timeout 60 "$exe" --headless --temporary-profile --data "$dir/data" --bot "$@" 2>/dev/null
}
# The run of level 5 alone says it cannot be raced and exits 1.
no_race_at_5() {
    out=$(bot --level 5)
    status=$?
    echo "$1: $out (exit $status)"
    [ "$status" -eq 1 ] && [ "$out" = "no race: the road of level 5 cannot be raced" ] || exit 1
}
damage '1,$d'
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
damage '1s/\t\(reward\|diamonds\|sceneColor\|weather\|speedmax\)\b/\t\x00\1/g'
no_race_at_5 "header names after NUL bytes"
damage 's/^\(5\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*\t\)[^\t]*/\10/'
no_race_at_5 "a top speed of 0"
rm -rf "$dir"
