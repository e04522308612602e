# shellcheck shell=bash
# Sourced by tools/run-tests.sh: runs make test's steps, each timed, in the foreground or in lanes
# of steps in the background, and prints a table of their times at the end, however the run ends.
#   steps_begin LOG_DIR          starts the clock; each step's log and time go to LOG_DIR
#   step NAME COMMAND...         runs in the foreground, its output on the terminal
#   lane_start NICE FUNCTION     runs FUNCTION, which calls lane_step, in the background, NICE
#                                above this shell's niceness (19: only in what the foreground
#                                leaves idle; 0: beside it)
#   lane_step NAME COMMAND...    (in a lane) runs, its output to LOG_DIR/NAME.log
#   lane_wait NAME               (in a lane) waits for another lane's step; fails if it failed
#   lane_await NAME              waits for a lane step and shows its output
# A step that fails ends the run with status 1 (a lane step's output shown when it is awaited);
# the lanes' processes are stopped and the table printed.

steps_clock() {  # tenths of a second since the epoch
  local t=$EPOCHREALTIME
  echo $((10#${t/./} / 100000))
}

# Sets steps_cpu_now to the processor time (user and system) of this shell's finished children,
# in tenths of a second. `times` has to run in this very shell, not in a command substitution:
# a subshell has children of its own.
steps_cpu() {
  local line word re='^([0-9]+)m([0-9]+)\.([0-9])[0-9]*s$' file=$steps_logs/.times.$BASHPID
  times >"$file"
  { read -r line && read -r line; } <"$file"
  steps_cpu_now=0
  for word in $line; do
    [[ $word =~ $re ]] || continue
    steps_cpu_now=$((steps_cpu_now + 10#${BASH_REMATCH[1]} * 600 + 10#${BASH_REMATCH[2]} * 10 +
      BASH_REMATCH[3]))
  done
}

steps_begin() {
  steps_logs=$1
  steps_start=$(steps_clock)
  steps_lanes=()
  steps_loads=$(cut -d' ' -f1-3 /proc/loadavg)
  rm -rf "$steps_logs"
  mkdir -p "$steps_logs"
  : >"$steps_logs/times"
  trap steps_finish EXIT
}

steps_record() {  # name start end cpu status where
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$steps_logs/times"
}

step() {
  local name=$1 start cpu status=0
  shift
  echo "== $name"
  start=$(steps_clock)
  steps_cpu
  cpu=$steps_cpu_now
  "$@" || status=$?
  steps_cpu
  steps_record "$name" "$start" "$(steps_clock)" $((steps_cpu_now - cpu)) "$status" ""
  if [ "$status" -ne 0 ]; then
    echo "make test: $name failed (status $status); its output is above" >&2
    exit 1
  fi
}

lane_start() {
  local priority=$1
  shift
  if [ ${#steps_lanes[@]} -eq 0 ]; then
    # Each finished lane step writes a line here, so that lane_await sleeps until one is done.
    mkfifo "$steps_logs/.done"
    exec 8<>"$steps_logs/.done"
    rm "$steps_logs/.done"
  fi
  # A process group of its own, so that the lane and everything it started can be stopped.
  set -m
  (
    trap - EXIT
    renice -n $(($(nice) + priority > 19 ? 19 : $(nice) + priority)) -p "$BASHPID" >/dev/null
    "$@"
  ) &
  steps_lanes+=($!)
  set +m
}

lane_step() {
  local name=$1 start cpu status=0
  shift
  start=$(steps_clock)
  steps_cpu
  cpu=$steps_cpu_now
  "$@" >"$steps_logs/$name.log" 2>&1 </dev/null || status=$?
  steps_cpu
  steps_record "$name" "$start" "$(steps_clock)" $((steps_cpu_now - cpu)) "$status" "background"
  echo "$status" >"$steps_logs/$name.status"
  echo "$name" >&8
  return "$status"
}

lane_wait() {
  local name=$1
  while [ ! -e "$steps_logs/$name.status" ]; do sleep 1; done
  return "$(<"$steps_logs/$name.status")"
}

steps_lanes_running() {
  local lane
  for lane in "${steps_lanes[@]}"; do
    if kill -0 "$lane" 2>/dev/null; then return 0; fi
  done
  return 1
}

lane_await() {
  local name=$1 status
  while [ ! -e "$steps_logs/$name.status" ]; do
    if ! steps_lanes_running && [ ! -e "$steps_logs/$name.status" ]; then
      echo "make test: the background steps stopped before $name" >&2
      exit 1
    fi
    read -r -t 10 <&8 || true
  done
  echo "== $name (in the background; its output follows)"
  cat "$steps_logs/$name.log"
  status=$(<"$steps_logs/$name.status")
  if [ "$status" -ne 0 ]; then
    echo "make test: $name failed (status $status); its output is above," \
      "and in $steps_logs/$name.log" >&2
    exit 1
  fi
}

steps_minutes() {  # tenths of a second -> M:SS
  printf '%d:%02d' $(($1 / 600)) $((($1 / 10) % 60))
}

steps_table() {
  local name start end cpu status where total
  total=$(($(steps_clock) - steps_start))
  echo
  echo "== times (minutes:seconds): each step's start and end from the start of the run, its" \
    "wall time and the processor time of what it ran"
  printf '%-20s %7s %7s %7s %8s\n' step start end wall cpu
  while IFS=$'\t' read -r name start end cpu status where; do
    printf '%-20s %7s %7s %7s %8s  %s%s\n' "$name" "$(steps_minutes $((start - steps_start)))" \
      "$(steps_minutes $((end - steps_start)))" "$(steps_minutes $((end - start)))" \
      "$(steps_minutes "$cpu")" "${where:+$where }" \
      "$([ "$status" -eq 0 ] || echo "FAILED (status $status)")"
  done <"$steps_logs/times"
  printf '%-20s %23s  load average %s at the start, %s at the end\n' "total" \
    "$(steps_minutes "$total")" "$steps_loads" "$(cut -d' ' -f1-3 /proc/loadavg)"
}

steps_finish() {
  local status=$? lane
  for lane in "${steps_lanes[@]}"; do
    if kill -0 "$lane" 2>/dev/null; then
      kill -TERM -- "-$lane" 2>/dev/null || true
      wait "$lane" 2>/dev/null || true
    fi
  done
  steps_table
  if declare -F steps_epilogue >/dev/null; then steps_epilogue; fi
  exit "$status"
}
