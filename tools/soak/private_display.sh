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
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 2>/dev/null)
  server=$!
  local display
  read -r display <&3
  export DISPLAY=:$display
  trap stop_private_display EXIT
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
