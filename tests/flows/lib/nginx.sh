# Sourced by the flows that need a content server: skips the flow without nginx (or python3,
# through prefs.sh), and gives start_nginx ROOT, which serves ROOT on a free loopback port with
# its logs under $dir/nginx and sets $server to its base address. The flow's own cleanup
# calls stop_nginx; $dir must exist first.
if [ ! -x /usr/sbin/nginx ]; then
    echo "SKIPPED: nginx is not installed (scripts/setup installs it)"
    exit 0
fi
. "$(dirname "${BASH_SOURCE[0]}")/prefs.sh"
nginx_pid=
start_nginx() {
    local root=$1 w="$dir/nginx" port
    mkdir -p "$w"
    port=$("$python" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    cat >"$w/nginx.conf" <<CONF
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
  server { listen 127.0.0.1:$port; root $root; }
}
CONF
    /usr/sbin/nginx -p "$w" -c "$w/nginx.conf" -e "$w/error.log" &
    nginx_pid=$!
    for _ in $(seq 100); do
        "$python" -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
        sleep 0.05
    done
    server="http://127.0.0.1:$port"
}
stop_nginx() {
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    nginx_pid=
}
