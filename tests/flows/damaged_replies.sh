#!/usr/bin/env bash
# Start-up against a content server (nginx) whose replies are damaged: the language file is a
# captive portal's page, the song list stops inside its last row and the shop list is far
# larger than a list can be. Each is refused with a log line and nothing good is lost: the
# built-in table and catalogues stay, the language version is not raised and the good
# achievement list is taken. Once the server is mended, the next launch takes its files.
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

# The damaged copy of the content folder.
www="$dir/www"
cp -r "$content" "$www"
printf '<!DOCTYPE html>\n<html><head><title>Sign in</title></head><body>Wi-Fi login</body></html>\n' \
    >"$www/config/Localization.csv"
songs=$(wc -c <"$content/config/songconfig.csv")
head -c $((songs - 12)) "$content/config/songconfig.csv" >"$www/config/songconfig.csv"
truncate -s 300M "$www/config/shopconfig.csv"  # sparse: no disk used

start_nginx "$www"
data="$dir/data"
prefs_db="$data/prefs.db"

"$game" --headless --seconds 60 --server "$server" --data-dir "$data" --log "$dir/log1.txt" >/dev/null 2>&1
log="$dir/log1.txt"
grep -q "GET /config/Localization.csv " "$dir/nginx/access.log" || fail "the language file was not asked for"
grep -qF "Language file from $server/config/Localization.csv refused, no \"Key\" column" "$log" ||
    fail "the portal page was not refused"
[ ! -e "$data/Localization.csv" ] || fail "the portal page was kept as the language file"
[ "$(pref LanguageVersion)" != "1" ] || fail "the language version was raised for a refused file"
grep -q "Load List Song Online Failed: Song list line [0-9]* is cut short: the list is not used" "$log" || fail "the cut list was not refused"
! grep -q "Load List Song Online Done!" "$log" || fail "the cut song list was used"
grep -qF "Reply larger than 4194304 bytes: $server/config/shopconfig.csv" "$log" || fail "the large shop list was taken"
! grep -q "Load List Shop Online Done!" "$log" || fail "the large shop list was used"
grep -q "Load List Achievement Online Done!" "$log" || fail "the good achievement list was lost"
# The catalogue is still the built-in one (its coin variant, diamonds being off), all 12 songs.
cmp -s "$data/songconfig.csv" "$here/../../assets/Text/songconfig_coins.csv" || fail "the song catalogue changed"

# The server mended: the next launch takes the language file and the lists.
cp "$content/config/Localization.csv" "$content/config/songconfig.csv" "$content/config/shopconfig.csv" "$www/config/"
"$game" --headless --seconds 60 --server "$server" --data-dir "$data" --log "$dir/log2.txt" >/dev/null 2>&1
log="$dir/log2.txt"
cmp -s "$data/Localization.csv" "$content/config/Localization.csv" || fail "the mended language file was not taken"
[ "$(pref LanguageVersion)" = "1" ] || fail "language version $(pref LanguageVersion) after a good file"
grep -q "Load List Song Online Done!" "$log" || fail "the mended song list was not used"
grep -q "Load List Shop Online Done!" "$log" || fail "the mended shop list was not used"
echo "1 passed, 0 failed"
