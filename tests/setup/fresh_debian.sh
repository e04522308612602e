#!/usr/bin/env bash
# A new player's first `make run`, measured: makes a fresh Debian 12 as the installer makes one
# (debootstrap's minbase, its package sources in /etc/apt/sources.list, with git and make
# added), clones this repository into it, and times `make run` in a chroot from typing it to the
# game's first line (without a display: the line that says so). Then `make run` again, and the
# tree's size before and after. Needs root and the network to Debian's archive (minutes), so it
# is not part of `make test`; rerun it after changing what playing installs.
#   tests/setup/fresh_debian.sh [--also-test-setup | --ci] [--keep] [DIR]
#     --also-test-setup  afterwards also `make build` and `tools/setup.sh test` (what `make test`
#                        installs), with their times and sizes
#     --ci               instead of `make run`, CI's run (`.ci/run`: `make test`, which installs
#                        everything, cross-builds the libraries into the tree's own empty cache,
#                        builds every preset and runs every test), timed from typing it to its
#                        end, with its table of each step's times; its whole output is kept in
#                        DIR.ci.log
#     --keep             leave the tree in DIR (default: a new folder under /tmp, removed after)
# The archive is the one this machine's apt uses for Debian's main suite; this machine's own
# certificate authorities are added so that downloads are trusted as here.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
also_test=0
ci=0
keep=0
dir=
for arg in "$@"; do
  case $arg in
    --also-test-setup) also_test=1 ;;
    --ci) ci=1 ;;
    --keep) keep=1 ;;
    -*) echo "fresh_debian: unknown option $arg" >&2; exit 2 ;;
    *) dir=$arg ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian: debootstrap and chroot need root" >&2; exit 1; }
[ -n "$dir" ] || dir=$(mktemp -d /tmp/fresh-debian.XXXXXX)
mkdir -p "$dir"
[ -z "$(ls -A "$dir")" ] || { echo "fresh_debian: $dir is not empty" >&2; exit 1; }

mounts=(proc dev/pts dev/shm sys)
cleanup() {
  local m
  for m in "${mounts[@]}"; do umount "$dir/$m" 2>/dev/null || true; done
  for m in "${mounts[@]}"; do
    if mountpoint -q "$dir/$m"; then
      echo "fresh_debian: $dir/$m is still mounted: the tree is left as it is" >&2
      return
    fi
  done
  if [ "$keep" -eq 0 ]; then
    rm -rf --one-file-system "$dir" "$dir.make-run.log"
  fi
}
trap cleanup EXIT

if ! command -v debootstrap >/dev/null; then
  echo "== installing debootstrap"
  apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi
mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
  awk '$1 == "bookworm" { print $2; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}

kb() { du -sxk "$1" | cut -f1; }
mb() { echo "$(( ($1 + 512) / 1024 )) MB"; }
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s", b - a }'; }
in_tree() {
  chroot "$dir" env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

echo "== debootstrap --variant=minbase bookworm $dir $mirror (with git, make, ca-certificates)"
start=$(now)
debootstrap --variant=minbase --include=git,make,ca-certificates bookworm "$dir" "$mirror" \
  >"$dir.debootstrap.log" 2>&1 || { tail -n 20 "$dir.debootstrap.log" >&2; exit 1; }
echo "made in $(seconds "$start" "$(now)")"
rm -f "$dir.debootstrap.log"
cp /usr/local/share/ca-certificates/*.crt "$dir/usr/local/share/ca-certificates/" 2>/dev/null || true
in_tree update-ca-certificates >/dev/null 2>&1
# apt and dpkg want /proc, and a terminal for their logs, as on a booted system.
mount -t proc proc "$dir/proc"
mount --bind /dev/pts "$dir/dev/pts"
git clone -q "$repo" "$dir/root/sixshot"
echo "sources: $(grep -v '^#' "$dir/etc/apt/sources.list" | tr '\n' ' ')"
echo "clone: $(git -C "$dir/root/sixshot" log --oneline -1)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# CI's run, as on a new machine: the tests also want shared memory (the browser) and /sys.
if [ "$ci" -eq 1 ]; then
  mkdir -p "$dir/dev/shm" "$dir/sys"
  mount -t tmpfs tmpfs "$dir/dev/shm"
  mount -t sysfs sysfs "$dir/sys"
  echo "== .ci/run (make test)"
  start=$(now)
  status=0
  in_tree bash -c 'cd /root/sixshot && TIMEFORMAT="processor time: %U s user, %S s system" &&
    time .ci/run' >"$dir.ci.log" 2>&1 || status=$?
  echo ".ci/run: $(seconds "$start" "$(now)"), exit status $status; its table of times:"
  sed -n '/^== times/,$p' "$dir.ci.log" | sed 's/^/  /'
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); the whole output is in $dir.ci.log"
  exit "$status"
fi

before=$(kb "$dir")
echo "tree before: $(mb "$before")"

# make run, from typing it to its last line; without a display the game prints one line and
# exits 1, so make fails with it. Each line of its output is logged with the seconds since the
# start, which gives the time the packages took (to setup's last line) apart from the build.
run_make_run() {
  local start
  start=$(now)
  { in_tree bash -c 'cd /root/sixshot && TIMEFORMAT="processor time: %U s user, %S s system" &&
      time make run' 2>&1 || echo "exit status $?"; } |
    while IFS= read -r line; do
      printf '%s %s\n' "$(seconds "$start" "$(now)")" "$line"
    done >"$dir.make-run.log"
  echo "make run: $(seconds "$start" "$(now)"); its last lines, each after the seconds it came at:"
  grep -v 'processor time' "$dir.make-run.log" | tail -n 4 | sed 's/^/  /'
  grep -E '^[0-9.]+ s setup: (done|installing)' "$dir.make-run.log" | cut -c1-100 | sed 's/^/  /' || true
  # The processor time of everything make run ran, which a busy machine changes little: the
  # time it would take on two idle cores is at least half of it.
  grep -o 'processor time: .*' "$dir.make-run.log" | sed 's/^/  /' || true
}
echo "== make run (the first)"
run_make_run
after=$(kb "$dir")
build=$(kb "$dir/root/sixshot/build")
archives=$(kb "$dir/var/cache/apt/archives")
echo "tree after: $(mb "$after"), grown by $(mb $((after - before))):" \
  "the build $(mb "$build"), the downloaded packages kept in apt's cache $(mb "$archives")," \
  "the installed packages and apt's package lists $(mb $((after - before - build - archives)))"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== make run (again)"
run_make_run

if [ "$also_test" -eq 1 ]; then
  echo "== make build"
  start=$(now)
  in_tree bash -c 'cd /root/sixshot && make build' >/dev/null
  echo "make build: $(seconds "$start" "$(now)")"
  echo "== tools/setup.sh test (what make test installs)"
  start=$(now)
  in_tree bash -c 'cd /root/sixshot && bash tools/setup.sh test'
  echo "setup.sh test: $(seconds "$start" "$(now)")"
  full=$(kb "$dir")
  echo "tree after: $(mb "$full"), grown by $(mb $((full - before))) in all"
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
fi
