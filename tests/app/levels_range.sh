# The bot's --levels: one process races levels 1 to 3 in turn, a line each, every race the same
# as the level's own run in a process of its own (each on a new game, the same path to the last
# bit), and leaves no profile.
# Usage: sh levels_range.sh GAME FOLDER
exe=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" || exit 1
lines=$("$exe" --headless --bot --levels 1-3 --car 50 --profile "$dir/range" 2>/dev/null) || exit 1
echo "$lines"
[ "$(echo "$lines" | wc -l)" -eq 3 ] || exit 1
for level in 1 2 3; do
    alone=$("$exe" --headless --bot --level $level --car 50 --profile "$dir/alone$level" 2>/dev/null |
        tail -n 1 | awk '{ print $1, $2, $3, $4, $5, $6, $9, $10 }')
    in_range=$(echo "$lines" | awk -v l=$level '$1 == l && $2 == 50 { print $3, $4, $5, $6, $7, $8, $11, $12 }')
    echo "level $level alone: $alone; in the range: $in_range"
    [ -n "$alone" ] && [ "$alone" = "$in_range" ] || exit 1
done
[ -z "$(ls -A "$dir/range")" ] || exit 1
rm -rf "$dir"
