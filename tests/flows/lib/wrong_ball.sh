# Shared by the flows that steer the ball into a wrong ball on a fresh save.
# wrong_ball_run NAME SECONDS LATER_TAPS ADS_SCRIPT: plays the first song headless with a
# scripted finger and sets $dir (removed on exit) and $log. Headless runs are stepped, so these
# times hold from run to run: the tutorial's go button is up by 15.6 s, the ball meets its first
# wrong ball on the right edge near 23 s. LATER_TAPS are finger lines after that.
# fail MESSAGE prints the run's key log lines (those matching $fail_lines) and exits.
wrong_ball_run() {
    flow=$1
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    {
        printf '15.6 tap 540 1460\n16.6 tap 540 1460\n22 down 540 1200\n22.1 move 1080 1200\n23 up\n'
        printf '%s\n' "$3"
    } >"$dir/finger.txt"
    printf '%s\n' "$4" >"$dir/ads.txt"
    "$game" --headless --seconds "$2" --script "$dir/finger.txt" --ads-script "$dir/ads.txt" \
        --data-dir "$dir/data" --log "$dir/log.txt" >/dev/null 2>&1
    log="$dir/log.txt"
}
fail_lines="^(Play|Wrong ball|Continue|Results)"
fail() {
    echo "$flow: $1" >&2
    grep -E "$fail_lines" "$log" >&2 || true
    exit 1
}
