#!/usr/bin/env bash
# A scripted headless session on a fresh save, with nginx serving the bundled content/ folder:
# the tutorial run plays itself (--autoplay), the results go home, the song list is scrolled
# and the price of a locked gold-priced song that is not cached is tapped. It unlocks, a life
# is charged and "2.Game" loads behind the curtain with the download bar while the song's two
# files come from nginx; the stored balances match.
#
# The fresh save's gold comes from the configuration (an "rc_InitGold" override written before
# the first launch, as a downloaded configuration would), so the price is covered whatever the
# tutorial run earns.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
content="$here/../../content"
dir=$(mktemp -d)
cleanup() {
    stop_nginx
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
. "$(dirname "$0")/lib/nginx.sh"

start_nginx "$(cd "$content" && pwd)"

# The preference store before the first launch holds only the configuration override.
data="$dir/data"
mkdir -p "$data"
"$python" - "$data/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA application_id = %d" % 0x42525046)
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)")
db.execute("INSERT INTO prefs VALUES ('rc_InitGold', 'int', 1000)")
db.commit()
PY
prefs_db="$data/prefs.db"

# One session on the fresh save, the stepped headless clock fixing every time below:
# start-up goes straight into the tutorial run, which plays itself (--autoplay) to the end;
# the results open at about 136.6 s with their buttons a second later, and HOME is tapped.
# Home offers the day's gift half a second after it arrives; that window is closed. At home
# the list is dragged up by about two rows and held still before letting go, then
# the 300-gold price of "Copper Groove" (below the tab bar before the drag) is tapped.
cat > "$dir/session.txt" <<'SCRIPT'
140 tap 240 1730
146 tap 910 320
150.0 down 540 1400
150.1 move 540 1300
150.2 move 540 1150
150.3 move 540 1000
150.4 move 540 850
150.5 move 540 800
150.7 move 540 800
150.9 move 540 800
151.0 up
153.0 tap 900 1324
SCRIPT
# No interstitial over the results.
printf 'interstitial_load fail none\ninterstitial_load fail none\n' > "$dir/ads.txt"
"$game" --headless --autoplay --seconds 175 --now 2027-03-01T09:00:00 --server "$server" \
    --data-dir "$data" --script "$dir/session.txt" --ads-script "$dir/ads.txt" --log "$dir/log.txt" \
    >/dev/null 2>&1
log="$dir/log.txt"
grep -qx "First Load Player Data" "$log" || fail "no fresh save"
# In order: the tutorial run, its results, home, the unlock, the curtain and download bar, the run.
awk '/^scene: 2.Game$/ && !a {a=NR} /^Results at / && a && !b {b=NR} /^scene: 1.Home$/ && b && !c {c=NR}
     /^Unlock Level = copper_groove.mp3$/ && c && !d {d=NR} /^LoadLevel 2.Game$/ && d && !e {e=NR}
     /^CheckResource$/ && e && !f {f=NR} /^LoadResourceDone$/ && f && !g {g=NR} /^scene: 2.Game$/ && g && !h {h=NR}
     END {exit !h}' "$log" || fail "the session did not run tutorial, results, home, unlock, curtain, download bar, game"
# The balances just before the purchase, and what the purchase did to them: the price is the
# last gold change before the unlock, the life the first lives change after it.
golds=$(awk '/^Unlock Level = copper_groove.mp3$/ {exit} /^SetIntValue PlayerGold / {print $3}' "$log" | tail -2)
gold=$(head -1 <<<"$golds")
paid=$(tail -1 <<<"$golds")
[ "$paid" = "$((gold - 300))" ] || fail "gold $gold -> $paid for a 300-gold song"
lives=$(awk '/^Unlock Level = copper_groove.mp3$/ {exit} /^SetIntValue PlayerLive / {l=$3} END {print l}' "$log")
charged=$(sed -n '/^Unlock Level = copper_groove.mp3$/,$p' "$log" | awk '/^SetIntValue PlayerLive / {print $3; exit}')
[ "$charged" = "$((lives - 1))" ] || fail "lives $lives -> '$charged' for the start"
grep -q "GET /songs/copper_groove.mp3 " "$dir/nginx/access.log" || fail "the music was not fetched from nginx"
cmp -s "$data/Songs/copper_groove.mp3" "$content/songs/copper_groove.mp3" || fail "the cached music differs"
cmp -s "$data/Songs/copper_groove.bin" "$content/songs/copper_groove.bin" || fail "the cached notes differ"

# The store holds the new balances and the unlock.
[ "$(pref PlayerGold)" = "$paid" ] || fail "stored gold $(pref PlayerGold)"
[ "$(pref PlayerLive)" = "$charged" ] || fail "stored lives $(pref PlayerLive)"
pref UnlockedLevel | tr '|' '\n' | grep -qx "copper_groove.mp3" || fail "the unlock is not stored"
[ "$(pref LastSongId)" = "copper_groove.mp3" ] || fail "last song $(pref LastSongId)"
echo "1 passed, 0 failed"
