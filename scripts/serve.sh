#!/usr/bin/env bash
# Serves the browser build (scripts/web.sh) on this machine and prints its address.
#   scripts/serve.sh [--port N] [--host ADDRESS] [FOLDER]
# Defaults: port 8080, host 127.0.0.1 (only this machine; --host 0.0.0.0 lets a phone on the
# same network open it), folder build/web/site. Port 0 takes a free one. Files go out with their
# right types (application/wasm for the module) and gzip-compressed when the browser takes it,
# as a web server would serve them. Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080 host=127.0.0.1 folder=build/web/site
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=$2; shift 2 ;;
    --host) host=$2; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "serve.sh: unknown option '$1' (--help for more)" >&2; exit 2 ;;
    *) folder=$1; shift ;;
  esac
done
if [ ! -f "$folder/index.html" ]; then
  echo "serve.sh: '$folder' holds no index.html: build it first with scripts/web.sh" >&2
  exit 1
fi
exec python3 - "$folder" "$host" "$port" <<'PY'
import functools, gzip, http.server, os, sys

folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
types = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".html": "text/html; charset=utf-8",
         ".css": "text/css", ".png": "image/png", ".json": "application/json"}

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **types}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        from io import BytesIO
        return BytesIO(body)

    def log_message(self, *args):
        pass

class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, address):
        # A browser that goes away mid-download (a reload, a closed tab) is no fault of ours.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, address)

server = Server((host, port), functools.partial(Handler, directory=folder))
shown = host if host not in ("0.0.0.0", "") else "127.0.0.1"
print(f"Quorbel: http://{shown}:{server.server_address[1]}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
