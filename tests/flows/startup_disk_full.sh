#!/usr/bin/env bash
# A returning French player's launch on a full disk: the song folder cannot be made, so
# start-up shows the full-disk notice in French at once (before the save has loaded), and only
# once. Closing it at 3 s leaves start-up to carry on: the save loads after the
# 10-s configuration wait and home follows as usual.
#
# The data folder is a small file system (a private mount) whose last free inode is gone.
set -euo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAILED: $*"
    grep -E "^(Notice:|scene:|LoadLevel|Skip Load|Normal Load|First Load|No space)" "$dir/log.txt" || true
    exit 1
}
now=2027-03-01T09:00:00
unshare -m true 2>/dev/null || { echo "SKIPPED: no private mounts here"; exit 0; }

"$game" --headless --seconds 16 --data-dir "$dir/seed" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"
rm -rf "$dir/seed/Songs"
prefs_db="$dir/seed/prefs.db"
. "$(dirname "$0")/lib/prefs.sh"
"$python" - "$prefs_db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value = 2 WHERE key = 'Language'")  # French
db.commit()
PY
[ "$(pref Language)" = 2 ] || fail "the save has no language to change"
# Every file and folder of the save, plus the mount's root: not one inode to spare.
inodes=$(($(find "$dir/seed" -mindepth 1 | wc -l) + 1))

echo "3.0 tap 540 1170" >"$dir/script.txt"
mkdir "$dir/data"
unshare -m sh -c '
    mount -t tmpfs -o size=64m,nr_inodes='"$inodes"' tmpfs "$1/data" && cp -a "$1/seed/." "$1/data/" &&
    "$2" --headless --seconds 16 --data-dir "$1/data" --now "$3" --script "$1/script.txt" \
        --log "$1/log.txt" >/dev/null 2>&1' sh "$dir" "$game" "$now"
log="$dir/log.txt"
grep -q "^No space left on device$" "$log" || fail "the song folder did not fail for want of space"
notices=$(grep -c "^Notice: " "$log" || true)
[ "$notices" -eq 1 ] || fail "$notices notices, not one"
grep -qx "Notice: Espace de stockage insuffisant. Libérez de l'espace et réessayez." "$log" ||
    fail "the notice does not show the French text"
# Closing it changed nothing: the save loads after the wait, then home.
awk '/^Skip Load Remote Config!$/ && !a {a=NR} /^Normal Load Player Data$/ && a && !b {b=NR}
     /^scene: 1.Home$/ {if (!b) exit 1; c=NR} END {exit !c}' "$log" ||
    fail "home did not follow the save's load"
! grep -q "^LoadLevel " "$log" || fail "closing the notice changed the scene"
echo "1 passed, 0 failed"
