#!/usr/bin/env bash
# Serves build/web/dist/ on 127.0.0.1 (make web first) and prints the address to open.
# SIXSHOT_WEB_PORT chooses the port (8000 by default).
set -euo pipefail
cd "$(dirname "$0")/../build/web/dist" 2>/dev/null ||
  { echo "serve-web: no build/web/dist: run make web first" >&2; exit 1; }
port=${SIXSHOT_WEB_PORT:-8000}
echo "Sixshot: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
# Python's server sends .wasm as application/wasm, which browsers need to compile it as it loads.
exec python3 -m http.server "$port" --bind 127.0.0.1
