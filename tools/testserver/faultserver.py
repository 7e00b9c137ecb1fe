#!/usr/bin/env python3
"""A loopback HTTP server that misbehaves on purpose, for the network tests.

Prints its port on the first line of stdout, then serves until stdin closes, it gets SIGTERM,
or --lifetime seconds pass. Only binds 127.0.0.1.

  /bytes/N          200 with N bytes and a Content-Length
  /nolength/N       200 with N bytes in 1 KiB pieces, no length, ended by closing
  /status/CODE      that status with a short body
  /stall/N          announces 2N bytes, sends N, then goes quiet
  /silent           accepts the request and never answers
  /slow/N/MS        N bytes in 100-byte pieces, one piece every MS milliseconds
  /cut/N            announces 2N bytes, sends N, then closes
  /redirect/N       302 to /bytes/N
  /redirect-file    302 to a file:// address (a client must refuse it)
"""
import argparse
import http.server
import os
import signal
import sys
import threading

stopping = threading.Event()


def pattern(n):
    return bytes(i % 251 for i in range(n))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_head(self, code, length=None, extra=None):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None:
            self.send_header("Content-Length", str(length))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.send_header("Connection", "close")
        self.end_headers()

    def do_GET(self):
        self.close_connection = True
        parts = [p for p in self.path.split("?")[0].split("/") if p]
        try:
            self.route(parts)
        except (BrokenPipeError, ConnectionResetError):
            pass
        except (ValueError, IndexError):
            self.send_head(400, 0)

    def route(self, parts):
        kind = parts[0] if parts else ""
        num = lambda i: min(int(parts[i]), 64 << 20)
        if kind == "bytes":
            n = num(1)
            self.send_head(200, n)
            self.wfile.write(pattern(n))
        elif kind == "nolength":
            n = num(1)
            self.send_head(200)
            data = pattern(n)
            for at in range(0, n, 1024):
                self.wfile.write(data[at:at + 1024])
                self.wfile.flush()
                if stopping.wait(0.01):
                    return
        elif kind == "status":
            code = int(parts[1])
            body = ("status %d\n" % code).encode()
            self.send_head(code, len(body))
            self.wfile.write(body)
        elif kind == "stall":
            n = num(1)
            self.send_head(200, 2 * n)
            self.wfile.write(pattern(n))
            self.wfile.flush()
            stopping.wait(30)
        elif kind == "silent":
            stopping.wait(30)
        elif kind == "slow":
            n, ms = num(1), int(parts[2])
            self.send_head(200, n)
            data = pattern(n)
            for at in range(0, n, 100):
                self.wfile.write(data[at:at + 100])
                self.wfile.flush()
                if stopping.wait(ms / 1000.0):
                    return
        elif kind == "cut":
            n = num(1)
            self.send_head(200, 2 * n)
            self.wfile.write(pattern(n))
        elif kind == "redirect":
            self.send_head(302, 0, {"Location": "/bytes/%d" % num(1)})
        elif kind == "redirect-file":
            self.send_head(302, 0, {"Location": "file:///etc/hostname"})
        else:
            self.send_head(404, 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--lifetime", type=float, default=300)
    args = ap.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True

    def stop(*_):
        stopping.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    threading.Timer(args.lifetime, stop).start()

    def watch_stdin():
        try:
            sys.stdin.read()
        finally:
            stop()

    threading.Thread(target=watch_stdin, daemon=True).start()
    print(server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.1)
    os._exit(0)


if __name__ == "__main__":
    main()
