#!/usr/bin/env bash
# The music event through the binary, headless: after the first launch (a fresh save and the
# tutorial run) the event's window and its notes are written as a downloaded configuration and
# earlier runs would leave them; the next launch's home shows the event button, its popup
# claims all three steps at once, the event song is won and its popup's PLAY starts it.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
db="$dir/data/prefs.db"
prefs_db=$db
. "$(dirname "$0")/lib/prefs.sh"
now=2027-03-01T09:00:00

"$game" --headless --seconds 16 --data-dir "$dir/data" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"
"$python" - "$db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for row in [("rc_NoteEventStartTime", "string", "2027-02-20T00:00:00.000Z"),
            ("rc_NoteEventEndTime", "string", "2027-03-10T00:00:00.000Z"),
            ("rc_MusicEventAfterUnlockedLevelCount", "int", 1),
            ("achi-NOTE_EVENT", "int", 320)]:
    db.execute("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", row)
db.commit()
PY
gold=$(pref PlayerGold)
lives=$(pref PlayerLive)

# Home arrives about 14.3 s in and the day's gift window after it (closed at 15.5); the event
# button sits at (613, 420) on the canvas, the event popup's CLAIM at (540, 1580) and the won
# song's PLAY at (540, 1320).
printf '15.5 tap 910 320\n16.5 tap 613 420\n18.0 tap 540 1580\n19.5 tap 540 1320\n' >"$dir/script.txt"
"$game" --headless --seconds 23 --data-dir "$dir/data" --now "$now" --log "$dir/log.txt" \
    --analytics-log "$dir/analytics.txt" --script "$dir/script.txt" >/dev/null 2>&1
log="$dir/log.txt"
grep -q "^currEarn 3$" "$log" || fail "the three steps were not claimed"
grep -q "^Unlock Event Song Id: Last Lap - last_lap.mp3$" "$log" || fail "the event song was not won"
grep -q "^LoadLevel 2.Game" "$log" || fail "the won song did not start"
grep -q '"event":"music_event_unlock_song","params":{[^}]*"Last Lap"' "$dir/analytics.txt" ||
    fail "the won event song did not reach analytics"
[ "$(pref achi-NOTE_EVENT_EARN)" = "3" ] || fail "steps claimed stored as $(pref achi-NOTE_EVENT_EARN)"
pref UnlockedEventSong | grep -q "last_lap.mp3" || fail "the won song was not saved"
[ "$(pref PlayerGold)" = "$((gold + 1000))" ] || fail "gold $gold -> $(pref PlayerGold) for the three steps"
[ "$(pref PlayerLive)" = "$((lives + 5 - 1))" ] || fail "lives $lives -> $(pref PlayerLive): five won, one to play"
echo "1 passed, 0 failed"
