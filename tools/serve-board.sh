#!/usr/bin/env bash
# Builds the world board's server and the web page, and serves both from one process on
# 127.0.0.1 (port 8080, or SIXSHOT_BOARD_PORT), with the board in an SQLite file in a folder of
# its own: $XDG_DATA_HOME/sixshot-board (~/.local/share/sixshot-board), or SIXSHOT_BOARD_DATA.
# Ctrl+C stops it; the board stays for the next start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh board web
bash tools/package-web.sh >/dev/null
cmake --preset board >/dev/null
cmake --build --preset board
data=${SIXSHOT_BOARD_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/sixshot-board}
mkdir -p "$data"
chmod 700 "$data"
port=${SIXSHOT_BOARD_PORT:-8080}
echo "serve-board: the board is kept in $data/board.db"
echo "serve-board: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
exec build/board/board/sixshot-board --listen "127.0.0.1:$port" --database "sqlite:$data/board.db" \
  --page build/web/dist
