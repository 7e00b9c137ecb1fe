#!/usr/bin/env bash
# The device music import of a developer build, headless, for a returning player. The player's
# home folder holds a song pair (the bundled Glass Garden, 95 s, as "my_tune.mp3" and
# "my_tune.bin"); from the settings panel's Import button the file browser lists it, a tap
# picks it and the popup's Import copies it over the cached files of the catalogue's first
# song (the shipped catalogues have no Level-0 song). The done notice goes home, where the
# first song's PLAY starts a run that plays itself (--autoplay) on the imported charts to the
# results; the road is laid along the imported charts (95 s), not First Light's (120 s).
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
songs="$here/../../content/songs"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAILED: $*"
    grep -E "^(Notice:|scene:|LoadLevel|Import|Copy file|Results at|Play: )" "$dir/log.txt" || true
    exit 1
}
now=2027-03-01T09:00:00
[ -f "$songs/glass_garden.bin" ] || fail "the bundled songs are not built"

"$game" --headless --seconds 16 --data-dir "$dir/data" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"
mkdir "$dir/home"
cp "$songs/glass_garden.mp3" "$dir/home/my_tune.mp3"
cp "$songs/glass_garden.bin" "$dir/home/my_tune.bin"

# Home arrives about 14.3 s in and offers the day's gift (closed at 15.5 s). Then: the
# settings tab, Import, the browser's only row, the popup's Import, the notice's OK (home),
# and the first song's PLAY.
cat >"$dir/script.txt" <<'SCRIPT'
15.5 tap 910 320
17.0 tap 900 1845
17.6 tap 650 255
18.6 tap 540 631
19.6 tap 540 1080
20.6 tap 540 1170
21.6 tap 900 666
SCRIPT
printf 'interstitial_load fail none\ninterstitial_load fail none\n' >"$dir/ads.txt"
HOME="$dir/home" "$game" --headless --developer --autoplay --seconds 150 --data-dir "$dir/data" --now "$now" \
    --script "$dir/script.txt" --ads-script "$dir/ads.txt" --log "$dir/log.txt" >/dev/null 2>&1
log="$dir/log.txt"
grep -qx "Notice: IMPORT FILE DONE!" "$log" || fail "the import did not finish"
! grep -q "^Import Failed!$" "$log" || fail "the import failed"
cmp -s "$dir/home/my_tune.mp3" "$dir/data/Songs/first_light.mp3" || fail "the music was not imported"
cmp -s "$dir/home/my_tune.bin" "$dir/data/Songs/first_light.bin" || fail "the charts were not imported"
awk '/^Notice: IMPORT FILE DONE!$/ {a=NR} /^LoadLevel 2.Game$/ && a && !b {b=NR} /^scene: 2.Game$/ && b && !c {c=NR}
     /^Results at / && c && !d {d=NR} END {exit !d}' "$log" || fail "no run of the first song to its results"
# The road breaks at the thirds of the imported charts (95 s), not of First Light's (120 s).
third=$(sed -n '/^scene: 2.Game$/,$ s/^BreakRoad 1: \([0-9.]*\)$/\1/p' "$log" | head -1)
awk -v t="$third" 'BEGIN {exit !(t > 30 && t < 34)}' || fail "the road's first third at '$third' s is not the imported song's"
echo "1 passed, 0 failed"
