#!/usr/bin/env bash
# The back key around scene changes and the pause popup, headless, for a returning player.
# From home a song's PLAY brings the curtain down; a back press 0.3 s later does nothing (no
# quit dialog that would outlive the home screen), so the first tap in the run starts it. In
# the run, pause, resume and pause again within the popup's 0.3-s close: the new popup answers
# the back key, which resumes the run, and the key keeps working after that.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
now=2027-03-01T09:00:00
fail() {
    echo "back_key_transitions: $1" >&2
    grep -E "^(scene:|LoadLevel|Play:|Wrong ball|Continue)" "$dir/log.txt" >&2 || true
    exit 1
}
"$game" --headless --seconds 16 --data-dir "$dir/data" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"

# Home arrives about 14.3 s in and offers the day's gift half a second later (its window is
# closed); the second song's PLAY sits at (900, 956) and its files come from the bundled
# content. The run is ready before 20 s; a tap at (540, 1160) starts it (where the quit
# dialog's button would be). Back presses at 22.0, 22.1 and 22.2 s pause, resume and pause;
# at 23 s one resumes, at 24 s one pauses and at 24.5 s one resumes.
printf '%s\n' '15.5 tap 910 320' '17.0 tap 900 956' '17.3 back' '20 tap 540 1160' \
    '22.0 back' '22.1 back' '22.2 back' '23.0 back' '24.0 back' '24.5 back' >"$dir/script.txt"
"$game" --headless --seconds 26 --data-dir "$dir/data" --now "$now" --log "$dir/log.txt" \
    --script "$dir/script.txt" >/dev/null 2>&1
log="$dir/log.txt"
grep -q "^LoadLevel 2.Game" "$log" || fail "the song did not start"
! grep -q "^LoadLevel 1.Home" "$log" || fail "the run went home"
! grep -q "^Wrong ball" "$log" || fail "the ball died before the back presses"
# The tap, then the resumes at 22.1, 23 and 24.5 s: each resume plays again.
plays=$(sed -n '/^scene: 2.Game/,$p' "$log" | grep -c '^Play: ' || true)
[ "$plays" -eq 4 ] || fail "$plays plays in the run, not the start and three resumes"
echo "1 passed, 0 failed"
