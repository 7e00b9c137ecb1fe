# Shared by the art screenshot flows: sets $out (<build>/screenshots), fail MESSAGE, keep (moves
# a frame into $out and checks it) and window (the game in a stepped window under Xvfb).
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
out=$(cd "$(dirname "$game")" && pwd)/screenshots
mkdir -p "$out"

fail() {
    echo "art_screenshots: $1" >&2
    exit 1
}
# Moves the frame taken at game time $2 of shot folder $1 to <out>/$3.png and checks it; a
# fourth argument "may-be-plain" spares a screen still being built the note.
keep() {
    local from="$1/screenshot-$2.png" to="$out/$3.png"
    [ -f "$from" ] || fail "no frame at $2 s for $3"
    mv "$from" "$to"
    [ "$(png_size "$to")" = "540x960" ] || fail "$3 is $(png_size "$to")"
    # A blank or flat frame packs into a few kilobytes; a drawn one does not.
    # Only noted: on a loaded machine the frame may catch a fade, and people look at these.
    [ "${4:-}" = may-be-plain ] || [ "$(stat -c %s "$to")" -gt 40000 ] || echo "note: $3 looks plain"
}
# A stepped clock: game time runs as fast as frames are made, never waiting for real time.
window() { xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --stepped "$@" >/dev/null 2>&1; }
