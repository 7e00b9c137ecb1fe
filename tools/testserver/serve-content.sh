#!/usr/bin/env bash
# Serves a folder (default: the bundled content/) with Debian's nginx on a loopback port, in
# the foreground, until Ctrl-C. Then: scripts/run --server http://127.0.0.1:PORT
#   tools/testserver/serve-content.sh [PORT] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
port=${1:-8080}
root=$(realpath "${2:-content}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $work/nginx.pid;
error_log stderr warn;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $work/body; proxy_temp_path $work/proxy; fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi; scgi_temp_path $work/scgi;
  types { audio/mpeg mp3; text/csv csv; application/octet-stream bin; }
  server { listen 127.0.0.1:$port; root $root; }
}
CONF
echo "serving $root on http://127.0.0.1:$port"
/usr/sbin/nginx -p "$work" -c "$work/nginx.conf" -e stderr
