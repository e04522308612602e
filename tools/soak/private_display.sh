# The soak scripts' private X server and the game's window on it. Source this
# file, then:
#   start_private_display   exports DISPLAY for a new Xvfb; the server, and the
#                           game if $game holds its process, end with the script
#   find_game_window        waits for the game's window, sets $window, focuses it
#   quit_game               presses Escape until the game in $game has ended
game=
server=

stop_private_display() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
}

start_private_display() {
  trap stop_private_display EXIT
  local display attempt
  # A server that ends at once (a display number another server was just
  # giving up, say) is started again; the game is started only on one that
  # answers.
  for attempt in 1 2 3; do
    exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 2>/dev/null)
    server=$!
    display=
    read -r -t 10 display <&3 || true
    if [ -n "$display" ]; then
      export DISPLAY=:$display
      for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
      done
    fi
    kill "$server" 2>/dev/null || true
    echo "private display: the X server on :${display:-?} did not answer (attempt $attempt)" >&2
  done
  echo "private display: no X server answered" >&2
  exit 1
}

find_game_window() {
  window=
  for _ in $(seq 50); do
    window=$(xdotool search --name '^Sixshot$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the game's window did not appear" >&2; exit 1; }
  sleep 0.5
  xdotool windowfocus "$window"
}

quit_game() {
  # A key lost on a busy machine is pressed again; a game that will not end is killed.
  for _ in 1 2 3 4 5; do
    xdotool key Escape
    for _ in $(seq 20); do kill -0 "$game" 2>/dev/null || break 2; sleep 0.1; done
  done
  kill "$game" 2>/dev/null || true
  wait "$game" || true
}
