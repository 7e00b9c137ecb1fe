#!/usr/bin/env bash
# Wall time of a whole three-minute run played by the bot, headless, through the game itself:
# start-up on a fresh save, the tutorial run of the first song up to its results. The set's
# three-minute song stands in for the first song (a copy of the built-in assets with its pair in
# the first song's place), so the figure is for 172 s of song.
#
#   bench/run_autoplay.sh build-bench/game        # prints the wall time and checks the run
set -euo pipefail
game=${1:-build-bench/game}
root=$(cd "$(dirname "$0")/.." && pwd)
song=${SONG:-starlit_run}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$root/assets" "$dir/assets"
for ext in mp3 bin; do
    [ -f "$root/content/songs/$song.$ext" ] || { echo "content/songs/$song.$ext missing: build the songs" >&2; exit 1; }
    cp "$root/content/songs/$song.$ext" "$dir/assets/Songs/first_light.$ext"
done
# Start-up (10 s), the tutorial panel, the song and its end gate, the results: 210 s of game.
start=$(date +%s.%N)
/usr/bin/time -f "cpu %U s user %S s sys" -o "$dir/time.txt" "$game" --headless --autoplay --seconds 210 --assets-dir "$dir/assets" --data-dir "$dir/data" \
    --log "$dir/log.txt" >/dev/null 2>&1
end=$(date +%s.%N)
max=$(sed -n 's/^Max Score: \([0-9]*\)$/\1/p' "$dir/log.txt" | head -1)
over=$(grep -m1 '^Run over: ' "$dir/log.txt" || true)
echo "song $song: ${over:-no end of run}; Max Score $max"
awk -v s="$start" -v e="$end" 'BEGIN { printf "wall time: %.2f s for 210 s of game\n", e - s }'
cat "$dir/time.txt"
[[ "$over" == "Run over: score $max, stars 3,"* ]] || { echo "the bot did not finish the run at Max Score" >&2; exit 1; }
