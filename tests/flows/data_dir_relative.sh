#!/usr/bin/env bash
# A data folder named relative to the working folder: the first song is cached there and its
# music and notes load for the run (a song file is opened by a file:// address, which needs an
# absolute path), and the working folder is not littered with anything else.
set -euo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "data_dir_relative: $1" >&2
    grep -E "^(Cannot load|Load Mp3|ReadBinFile|OnLoadMusicDone|scene:)|READ_ERROR" "$dir/log.txt" >&2 || true
    exit 1
}
mkdir "$dir/work"
(cd "$dir/work" && "$game" --headless --seconds 30 --data-dir d1 --log ../log.txt >/dev/null 2>&1)
log="$dir/log.txt"
grep -q "not a local file address" "$log" && fail "a song file was opened by a relative address"
grep -q "READ_ERROR" "$log" && fail "a cached song could not be read"
grep -qx "Load Mp3 Done!" "$log" || fail "the music did not load"
grep -qx "OnLoadMusicDone" "$log" || fail "the run did not get its song"
grep -qx "ReadBinFile $dir/work/d1/Songs/first_light.bin" "$log" || fail "the notes were not read from the data folder"
[ -s "$dir/work/d1/Songs/first_light.mp3" ] || fail "the cached music is gone"
[ "$(ls "$dir/work")" = "d1" ] || fail "the working folder holds $(ls "$dir/work" | tr '\n' ' ')"
echo "1 passed, 0 failed"
