# The sound capture scripts' use of SDL's disk audio driver: the game started
# with SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" writes what it plays
# into $capture, 48 kHz stereo signed 16-bit. Source this file, then:
#   answer_prompt_until_heard   presses N at the prompt until the music is
#                               heard (a key pressed while the window is still
#                               settling can be lost); stops the script if it
#                               never is

sound_heard() {
  [ "$(tail -c 192000 "$capture" 2>/dev/null | tr -d '\0' | wc -c)" -gt 0 ]
}

answer_prompt_until_heard() {
  for _ in $(seq 10); do
    xdotool key n
    sleep 1
    sound_heard && return 0
  done
  echo "no sound after the display-mode choice" >&2
  exit 1
}
