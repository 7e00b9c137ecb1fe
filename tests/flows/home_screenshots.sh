#!/usr/bin/env bash
# The home screen under Xvfb: a returning player's home, the language list, and the settings
# panel and home after switching to Japanese by taps. Set HOME_SHOTS_DIR to keep the pictures.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$here/lib/xvfb.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
now=2027-03-01T09:00:00

# First launch: a fresh save and the tutorial run. The next launch is a returning player's.
"$game" --headless --seconds 16 --data-dir "$dir/data" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt"

# Home arrives about 14.3 s in and offers the day's gift half a second later; its window is
# closed. Then: settings tab, language row, Japanese, close, home tab.
cat >"$dir/script.txt" <<'SCRIPT'
15.5 tap 910 320
17.0 tap 900 1845
17.6 tap 540 820
18.6 tap 750 1019
19.2 tap 910 440
20.0 tap 180 1845
SCRIPT
shots="$dir/shots"
xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --stepped --seconds 20.8 --data-dir "$dir/data" --now "$now" \
    --log "$dir/log.txt" --script "$dir/script.txt" --screenshot-at 16.8,18.3,19.8,20.6 --screenshot-dir "$shots" \
    >/dev/null 2>&1

for t in 16.8 18.3 19.8 20.6; do
    [ "$(png_size "$shots/screenshot-$t.png")" = "540x960" ]
done
grep -q "^scene: 1.Home" "$dir/log.txt"
grep -q "^Japanese$" "$dir/log.txt"
# The home before and after the change are not the same picture.
! cmp -s "$shots/screenshot-16.8.png" "$shots/screenshot-20.6.png"
if [ -n "${HOME_SHOTS_DIR:-}" ]; then
    mkdir -p "$HOME_SHOTS_DIR"
    cp "$shots/screenshot-16.8.png" "$HOME_SHOTS_DIR/home.png"
    cp "$shots/screenshot-18.3.png" "$HOME_SHOTS_DIR/language-list.png"
    cp "$shots/screenshot-19.8.png" "$HOME_SHOTS_DIR/settings-japanese.png"
    cp "$shots/screenshot-20.6.png" "$HOME_SHOTS_DIR/home-japanese.png"
fi
echo "1 passed, 0 failed"
