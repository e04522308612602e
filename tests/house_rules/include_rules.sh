#!/usr/bin/env bash
# The house rules on which folder may include which, read from every #include
# line of the sources:
#   numbers/    nothing of the game but itself
#   actors/     itself, numbers/ and platform/platform.h
#   game/       itself, actors/, numbers/ and platform/platform.h
#   replay/     itself, the game logic and platform/platform.h
#   best_runs/  itself, replay/, the game logic and platform/platform.h
#   settings/   itself only: the player's settings, read and written
#   options/    itself, settings/ and platform/platform.h and program_platform.h
#   session/    itself, options/, settings/, best_runs/, replay/, the game logic and
#               platform/platform.h and program_platform.h
#   sim/        itself, replay/, the game logic and platform/platform.h
#   board/      itself, replay/ and the game logic: the world board's server verifies runs in
#               process through replay/, and nothing but tests, benchmarks and fuzz targets
#               include it
#   board_client/   itself only: the game's side of the world board, plain C++ on one HTTP
#               request; only program/ and the tests include it
#   platform/   never game/, actors/, settings/, options/, replay/, best_runs/, session/, sim/ or
#               program/
#   platform/render/ and platform/image/   no SDL or Emscripten header: other platforms reuse them
#   platform/input/   no SDL or Emscripten header: the desktop and the web share it
#   platform/web/   no SDL header, nothing of platform/desktop/
#   platform/desktop/   nothing of platform/web/
#   program/    the top, which nothing else includes: the game, session/, best_runs/, replay/
#               and platform/, never
#               sim/, tests/, bench/, fuzz/, tools/ or assetgen/; the desktop program nothing of
#               platform/web/
#   program/web/   no SDL header, nothing of platform/desktop/
#   assetgen/   itself, and of the game only actors/assets.h, which includes nothing
#   numbers/ actors/ game/ settings/ options/ replay/ best_runs/ session/ sim/   no SDL, OpenGL
#               or Emscripten header
#   actors/ game/   no <cmath> or <math.h>: sine, cosine and arc tangent come from
#                   numbers/trig.h, the same bits on every build
# Prints every line that breaks a rule and exits 1; exits 0 when none does.
#   include_rules.sh SOURCE_DIR
set -euo pipefail
cd "$1"

status=0

# Every include line under a folder: "file:line:included path".
includes() {
  grep -rnHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$1" |
    sed -E 's/^([^:]+:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1:\2/'
}

# folder (or file), then a regular expression the included paths must not match, then
# why, optionally a regular expression of paths allowed all the same, and optionally one
# of the including files to pass over.
forbid() {
  local folder=$1 pattern=$2 why=$3 allow=${4:-^$} skip=${5:-^$}
  [ -e "$folder" ] || return 0
  local found
  found=$(includes "$folder" |
    awk -F: -v pattern="$pattern" -v allow="$allow" -v skip="$skip" \
      '$3 ~ pattern && $3 !~ allow && $1 !~ skip') || true
  if [ -n "$found" ]; then
    echo "$folder: $why:"
    echo "$found" | sed 's/^/  /'
    status=1
  fi
}

sdl='^(SDL[^/]*\.h|SDL2/)'
gl='^(GL|GLES[0-9]*|EGL|KHR)/'
web='^emscripten(/|\.h$)'

forbid numbers '^(actors|game|platform|settings|options|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/' \
  "includes more than numbers/"
forbid actors '^(game|settings|options|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past numbers/ and platform.h"
forbid game '^(settings|options|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past actors/, numbers/ and platform.h"
forbid settings '^(numbers|actors|game|platform|options|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/' \
  "reaches past itself"
forbid options '^(numbers|actors|game|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past settings/ and the platform's two interfaces"
forbid replay '^(settings|options|best_runs|session|sim|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past the game logic and platform.h"
forbid best_runs '^(settings|options|session|sim|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past replay/, the game logic and platform.h"
forbid session '^(sim|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past best_runs/, replay/, the game logic and platform.h"
forbid sim '^(settings|options|best_runs|session|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past replay/, the game logic and platform.h"
forbid platform '^(game|actors|settings|options|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/' \
  "includes game or program code"
forbid board '^(settings|options|best_runs|session|sim|program|tests|bench|fuzz|tools)/|^platform/.+/' \
  "reaches past replay/, the game logic and platform.h"
for folder in numbers actors game platform settings options replay best_runs session sim program tools assetgen board_client; do
  forbid "$folder" '^board/' "includes the world board's server"
done
forbid board_client '^(numbers|actors|game|platform|settings|options|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/' \
  "reaches past itself"
for folder in numbers actors game platform settings options replay best_runs session sim board assetgen; do
  forbid "$folder" '^board_client/' "includes the world board's client (only the program does)"
done
for folder in numbers actors game settings options replay best_runs session sim board board_client; do
  forbid "$folder" "$sdl|$gl|$web" "includes an SDL, OpenGL or Emscripten header"
done
for folder in actors game; do
  forbid "$folder" '^(cmath|math\.h)$' "uses the system's maths library, not numbers/trig.h"
done
for folder in platform/render platform/image platform/input; do
  forbid "$folder" "$sdl|$web" "includes an SDL or Emscripten header"
done
for folder in platform/web program/web; do
  forbid "$folder" "$sdl" "includes an SDL header"
done
forbid platform/web '^platform/desktop/' "reaches into the desktop platform"
forbid platform/desktop '^platform/web/' "includes the web platform"
forbid program '^(sim|tests|bench|fuzz|tools|assetgen)/' "includes the simulator, tests or tools"
forbid program '^platform/web/' "includes the web platform in the desktop program" '^$' \
  '^program/web/'
forbid program/web '^platform/desktop/' "includes the desktop platform"
# (The game, replay/, best_runs/, session/, sim/ and platform/ are kept from program/ above.)
for folder in tests bench fuzz tools assetgen; do
  forbid "$folder" '^program/' "includes the program"
done
forbid assetgen '^(numbers|actors|game|platform|settings|options|replay|best_runs|session|sim|program|tests|bench|fuzz|tools)/' \
  "includes more of the game than actors/assets.h" '^(actors/assets\.h|assetgen/.+)$'
forbid actors/assets.h '.' "includes something: the asset generator shares it alone"
exit $status
