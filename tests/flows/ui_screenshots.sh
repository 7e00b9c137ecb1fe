#!/usr/bin/env bash
# Under Xvfb, a returning player taps a song that is not cached while the content server cannot
# be reached: the curtain comes down with the download bar, the attempts fail, and the notice
# says so. Set UI_SHOTS_DIR to keep the two pictures.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$here/lib/xvfb.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
now=2027-03-01T09:00:00
fail() { echo "FAILED: $*"; exit 1; }

# A loopback port nothing listens on.
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

"$game" --headless --seconds 16 --data-dir "$dir/data" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"

# Home arrives about 14.3 s in and offers the day's gift half a second later (its window is
# closed); the second song's PLAY sits at (900, 956) on the canvas.
printf '15.5 tap 910 320\n17.0 tap 900 956\n' >"$dir/script.txt"
shots="$dir/shots"
xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --stepped --seconds 20 --data-dir "$dir/data" --now "$now" \
    --server "http://127.0.0.1:$port" --log "$dir/log.txt" --analytics-log "$dir/analytics.txt" --script "$dir/script.txt" \
    --screenshot-at 17.6,19.5 --screenshot-dir "$shots" >/dev/null 2>&1

log="$dir/log.txt"
grep -q "^LoadLevel 2.Game" "$log" || fail "the song did not start"
grep -q "^CheckResource" "$log" || fail "no download behind the curtain"
grep -q '"event":"download_failed_new","params":{"url":"neon_drift.mp3","error":"download_error"' "$dir/analytics.txt" ||
    fail "the failed download was not reported"
! grep -q "^scene: 2.Game" "$log" || fail "the run started without its song"
for t in 17.6 19.5; do
    [ "$(png_size "$shots/screenshot-$t.png")" = "540x960" ] || fail "no picture at $t s"
done
! cmp -s "$shots/screenshot-17.6.png" "$shots/screenshot-19.5.png" || fail "the notice did not show"
if [ -n "${UI_SHOTS_DIR:-}" ]; then
    mkdir -p "$UI_SHOTS_DIR"
    cp "$shots/screenshot-17.6.png" "$UI_SHOTS_DIR/curtain-download.png"
    cp "$shots/screenshot-19.5.png" "$UI_SHOTS_DIR/notice-download-failed.png"
fi
echo "1 passed, 0 failed"
