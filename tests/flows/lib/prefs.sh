# Sourced by the flows that read the game's store: skips the flow without python3 and gives
# pref KEY, the stored value of KEY in $prefs_db ("" when absent).
# Debian's own interpreter first: the one first on PATH may be another build.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || { echo "SKIPPED: python3 is not installed"; exit 0; }
pref() {
    "$python" - "$prefs_db" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "")
PY
}
