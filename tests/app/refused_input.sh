# Input that cannot be played is refused by both executables at once, with its reason and exit
# status 2: a script that is not a regular file of at most 4 MiB (a device read for ever, a pipe
# waited on, a folder or an unreadable file taken for an empty script), and a length of the run
# or of a script's wait that it would never reach. The longest lengths are still played.
# Usage: sh refused_input.sh WORK_DIR EXECUTABLE...
work=$1
shift
rm -rf "$work"
mkdir -p "$work/folder"
mkfifo "$work/fifo"
printf 'wait 1e308\n' >"$work/endless.script"
printf 'wait 333333\n' >"$work/longest.script"
head -c 4194305 /dev/zero | tr '\0' '#' >"$work/large.script"
fail=0
refused() {  # refused MESSAGE ARGS...: $exe exits 2 at once, MESSAGE on stderr
    message=$1
    shift
    err=$(timeout 5 "$exe" --headless --temporary-profile "$@" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 2 ] || ! echo "$err" | grep -q -F -- "$message"; then
        echo "FAIL: $exe $* exited $status: $(echo "$err" | grep -v '^\[info\]' | head -3)"
        fail=1
    fi
}
for exe in "$@"; do
    refused "Script /dev/zero is not a regular file" --script /dev/zero
    refused "Script $work/fifo is not a regular file" --script "$work/fifo"
    refused "Script $work/folder is a folder" --script "$work/folder"
    refused "Script /proc/self/mem cannot be read" --script /proc/self/mem
    refused "Script $work/large.script is larger than 4 MiB" --script "$work/large.script"
    refused "--script needs a file" --script ''
    refused "line 1: a wait lasts at most 333333 seconds" --script "$work/endless.script"
    refused "--seconds needs a number from 0 to 333333" --seconds inf
    refused "--seconds needs a number from 0 to 333333" --seconds 1e308
    refused "--frames needs a count from 0 to 20000000" --frames 4294967296
    refused "--frames needs a count from 0 to 20000000" --fixed-step --frames 4294967296
    # The longest of each starts and plays (the frames end the run).
    if ! timeout 60 "$exe" --headless --temporary-profile --fixed-step --seconds 333333 --frames 3 \
        --script "$work/longest.script" >/dev/null 2>&1 ||
        ! timeout 60 "$exe" --headless --temporary-profile --fixed-step --frames 20000000 \
            --seconds 0.05 >/dev/null 2>&1; then
        echo "FAIL: $exe did not play the longest lengths"
        fail=1
    fi
done
rm -rf "$work"
exit $fail
