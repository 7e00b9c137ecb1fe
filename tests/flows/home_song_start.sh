#!/usr/bin/env bash
# A scripted headless session on a fresh save, with nginx serving the bundled content/ folder:
# the tutorial run plays itself (--autoplay); the next launch comes home, scrolls the song list
# and taps the price of a locked gold-priced song that is not cached. It unlocks, a life is
# charged and "2.Game" loads behind the curtain with the download bar while the song's two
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
nginx_pid=
cleanup() {
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

if [ ! -x /usr/sbin/nginx ]; then
    echo "SKIPPED: nginx is not installed (scripts/setup installs it)"
    exit 0
fi
# Debian's own interpreter first: the one first on PATH may be another build.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || { echo "SKIPPED: python3 is not installed"; exit 0; }

# nginx on a free loopback port, its logs and temp files in the test folder.
mkdir -p "$dir/nginx"
port=$("$python" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
w="$dir/nginx"
cat > "$w/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $w/nginx.pid;
error_log $w/error.log warn;
events { worker_connections 64; }
http {
  access_log $w/access.log;
  client_body_temp_path $w/body; proxy_temp_path $w/proxy; fastcgi_temp_path $w/fastcgi;
  uwsgi_temp_path $w/uwsgi; scgi_temp_path $w/scgi;
  types { audio/mpeg mp3; text/csv csv; application/octet-stream bin; }
  server { listen 127.0.0.1:$port; root $(cd "$content" && pwd); }
}
CONF
/usr/sbin/nginx -p "$w" -c "$w/nginx.conf" -e "$w/error.log" &
nginx_pid=$!
for _ in $(seq 100); do
    "$python" -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
    sleep 0.05
done
server="http://127.0.0.1:$port"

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
pref() {
    "$python" - "$data/prefs.db" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "")
PY
}

# 1. Fresh save: start-up goes straight into the tutorial run, which plays itself.
"$game" --headless --autoplay --seconds 150 --now 2027-03-01T09:00:00 --server "$server" \
    --data-dir "$data" --log "$dir/first.txt" >/dev/null 2>&1
grep -qx "First Load Player Data" "$dir/first.txt" || fail "no fresh save"
grep -qx "scene: 2.Game" "$dir/first.txt" || fail "the tutorial run did not start"
grep -qx "Win" "$dir/first.txt" || fail "the tutorial run did not finish"
gold=$(pref PlayerGold)
lives=$(pref PlayerLive)
[ "$gold" -ge 300 ] || fail "gold $gold after the tutorial"
[ ! -e "$data/Songs/copper_groove.mp3" ] || fail "the song is cached already"

# 2. Home: scroll the list up by about two rows, hold still, let go, then tap the 300-gold
# price of "Copper Groove" (below the tab bar before the scroll).
cat > "$dir/home.txt" <<'SCRIPT'
24.0 down 540 1400
24.1 move 540 1300
24.2 move 540 1150
24.3 move 540 1000
24.4 move 540 850
24.5 move 540 800
24.7 move 540 800
24.9 move 540 800
25.0 up
27.0 tap 900 1324
SCRIPT
"$game" --headless --seconds 45 --now 2027-03-01T10:00:00 --server "$server" --data-dir "$data" \
    --script "$dir/home.txt" --log "$dir/home-log.txt" >/dev/null 2>&1
log="$dir/home-log.txt"
grep -qx "Normal Load Player Data" "$log" || fail "the save did not load"
grep -qx "scene: 1.Home" "$log" || fail "home did not show"
grep -qx "Unlock Level = copper_groove.mp3" "$log" || fail "the song was not unlocked"
grep -qx "SetIntValue PlayerGold $((gold - 300))" "$log" || fail "the price was not paid"
grep -qx "SetIntValue PlayerLive $((lives - 1))" "$log" || fail "no life was charged"
# The curtain, then the download bar while the files come from nginx, then the game scene.
awk '/^LoadLevel 2.Game$/{a=NR} /^CheckResource$/{if(a)b=NR} /^LoadResourceDone$/{if(b)c=NR}
     /^scene: 2.Game$/{if(c)d=NR} END{exit !(a<b && b<c && c<d)}' "$log" || fail "no curtain and download bar before 2.Game"
grep -q "GET /songs/copper_groove.mp3 " "$dir/nginx/access.log" || fail "the music was not fetched from nginx"
cmp -s "$data/Songs/copper_groove.mp3" "$content/songs/copper_groove.mp3" || fail "the cached music differs"
cmp -s "$data/Songs/copper_groove.bin" "$content/songs/copper_groove.bin" || fail "the cached notes differ"

# The store holds the new balances and the unlock.
[ "$(pref PlayerGold)" = "$((gold - 300))" ] || fail "stored gold $(pref PlayerGold)"
[ "$(pref PlayerLive)" = "$((lives - 1))" ] || fail "stored lives $(pref PlayerLive)"
pref UnlockedLevel | tr '|' '\n' | grep -qx "copper_groove.mp3" || fail "the unlock is not stored"
[ "$(pref LastSongId)" = "copper_groove.mp3" ] || fail "last song $(pref LastSongId)"
echo "1 passed, 0 failed"
