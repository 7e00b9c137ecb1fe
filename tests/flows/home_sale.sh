#!/usr/bin/env bash
# A sale in the configuration, headless: after the first launch (a fresh save and the tutorial
# run) a running sale and a broken one are written as a configuration override, as a downloaded
# configuration would be. The next launch refuses the broken sale and shows the running one's
# button at home; a tap opens the sale window with the pack. Its buy button buys nothing (a
# notice says so, the balance stays), and the back key closes the window.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || { echo "SKIPPED: python3 is not installed"; exit 0; }
db() {  # db <sql> [args...]
    "$python" - "$dir/data/prefs.db" "$@" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
row = con.execute(sys.argv[2], sys.argv[3:]).fetchone()
con.commit()
print(row[0] if row else "")
PY
}
now=2027-03-01T09:00:00
"$game" --headless --seconds 16 --data-dir "$dir/data" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"

sales='[{"StartTime":"2027-02-28T00:00:00.000Z","EndTime":"2027-03-02T12:30:00+07:00","PackName":"spring_pack",
"SalePercent":60,"PriceOld":9.99,"PriceIdOld":"spring_old","PriceNew":3.99,"PriceIdNew":"spring_new",
"EarnType":"GOLD","Earn":2500,"BonusType":"DIAMOND","Bonus":30,"Hours":0},{"PackName":"broken"}]'
db "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('rc_GlobalSales', 'string', ?)" "$sales" >/dev/null
gold=$(db "SELECT value FROM prefs WHERE key = 'PlayerGold'")

# Home arrives about 14.3 s in with the day's gift window (its close button at (910, 320)); the
# sale button sits at (610, 395) among the home's round buttons, the sale window's buy button
# at (540, 1380) and the notice's OK at (540, 1170).
printf '15.5 tap 910 320\n16.2 tap 610 395\n16.9 tap 540 1380\n17.5 tap 540 1170\n18.0 back\n' >"$dir/script.txt"
"$game" --headless --seconds 19 --data-dir "$dir/data" --now "$now" --log "$dir/log.txt" \
    --script "$dir/script.txt" >/dev/null 2>&1
log="$dir/log.txt"
grep -q "^GlobalSales entry 1 refused: sale entry without \"StartTime\"" "$log" || fail "the broken sale was not refused"
grep -q "^GlobalSaleItem$" "$log" || fail "the running sale was not chosen"
grep -q "^PriceOld: 9.99 PriceNew: 3.99$" "$log" || fail "the sale window did not open with the pack"
grep -q "^SaleShop: no store purchase here, spring_pack is not bought$" "$log" || fail "the buy button was not pressed"
grep -q "^SaleShop: closed$" "$log" || fail "the back key did not close the sale window"
[ "$(db "SELECT value FROM prefs WHERE key = 'PlayerGold'")" = "$gold" ] || fail "the gold changed"
echo "1 passed, 0 failed"
