#!/usr/bin/env bash
# A message dropped into the data folder's push inbox reaches the game: its sender is logged,
# its web link opened once, and the inbox is used up.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data"
printf '4242 link=https://example.com/promo\n5151 link=file:///etc/passwd\n' >"$dir/data/push_inbox.txt"
"$game" --headless --seconds 4 --data-dir "$dir/data" --log "$dir/log.txt" >/dev/null
grep -q "Received a registration token" "$dir/log.txt"
grep -q "Received a new message from: 4242" "$dir/log.txt"
[ "$(grep -c "^Open https://example.com/promo$" "$dir/log.txt")" -eq 1 ]
grep -q "Link not opened, not a web address: file:///etc/passwd" "$dir/log.txt"
[ ! -e "$dir/data/push_inbox.txt" ]
echo "1 passed, 0 failed"
