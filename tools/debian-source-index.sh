#!/usr/bin/env bash
# Prints the apt entries (deb822 format) that give apt the source index of the Debian archive
# this system installs from, for `apt-get source`; prints nothing when the system has one
# already. Reads every way apt's package sources may be written: sources.list and
# sources.list.d/*.list (one line an entry, options in [brackets]) and sources.list.d/*.sources
# (deb822 stanzas). An entry counts as Debian's archive when it is a `deb` entry for this
# release's suites (CODENAME and its -updates, -security, -backports and -proposed-updates) with
# the main component; cdrom:, file: and copy: entries give no source packages and are passed
# over, and so are third parties' archives, whatever their suites are called.
#   tools/debian-source-index.sh [APT_DIR]     (APT_DIR: /etc/apt by default)
# The release's codename comes from SIXSHOT_DEBIAN_CODENAME, else /etc/os-release.
# Exit status 1, with one line on standard error, when no entry of Debian's archive is found.
set -euo pipefail
apt_dir=${1:-/etc/apt}

codename=${SIXSHOT_DEBIAN_CODENAME:-}
if [ -z "$codename" ] && [ -r /etc/os-release ]; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
fi
codename=${codename:-bookworm}

# The files apt reads, in its order; it ignores other names in sources.list.d.
files=()
[ -f "$apt_dir/sources.list" ] && files+=("$apt_dir/sources.list")
if [ -d "$apt_dir/sources.list.d" ]; then
  while IFS= read -r f; do
    files+=("$f")
  done < <(find "$apt_dir/sources.list.d" -maxdepth 1 -type f \
    \( -name '*.list' -o -name '*.sources' \) | LC_ALL=C sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "no package sources in $apt_dir/sources.list or $apt_dir/sources.list.d/" >&2
  exit 1
fi

# Each entry becomes one record: its types, URI, suites, components and the Signed-By and
# Trusted values apt needs to trust it (kept for the source entries). The one-line and deb822
# readers both call entry(); the END block picks Debian's archive out of them.
awk -v codename="$codename" '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function has_word(list, w,    n, a, i) {
  n = split(list, a, /[ \t]+/)
  for (i = 1; i <= n; i++) if (a[i] == w) return 1
  return 0
}
function ours(suite,    rest) {
  if (suite == codename || suite == codename "/updates") return 1
  if (index(suite, codename "-") != 1) return 0
  rest = substr(suite, length(codename) + 2)
  return rest == "updates" || rest == "security" || rest == "backports" || rest == "proposed-updates"
}
function local_uri(uri) { return uri ~ /^(cdrom|file|copy):/ }
# One entry: every URI with every suite.
function entry(types, uris, suites, comps, signed, trusted,    nu, u, ns, s, i, j, key) {
  if (!has_word(comps, "main")) return
  nu = split(uris, u, /[ \t]+/)
  ns = split(suites, s, /[ \t]+/)
  for (i = 1; i <= nu; i++) {
    if (u[i] == "" || local_uri(u[i])) continue
    for (j = 1; j <= ns; j++) {
      if (!ours(s[j])) continue
      if (has_word(types, "deb-src") && s[j] == codename) have_sources = 1
      if (!has_word(types, "deb")) continue
      key = u[i] SUBSEP signed SUBSEP trusted
      if (!(key in group)) { order[++groups] = key; g_uri[key] = u[i]; g_signed[key] = signed; g_trusted[key] = trusted }
      if (!has_word(group[key], s[j])) group[key] = trim(group[key] " " s[j])
    }
  }
}

# One-line format: TYPE [OPTIONS] URI SUITE COMPONENT...; "#" starts a comment.
function one_line(line,    type, opts, rest, n, f, i, comps, o, no, signed, trusted, kv) {
  sub(/#.*/, "", line)
  line = trim(line)
  if (line == "") return
  type = line; sub(/[ \t].*/, "", type)
  rest = trim(substr(line, length(type) + 1))
  opts = ""
  if (substr(rest, 1, 1) == "[") {
    if (!index(rest, "]")) return
    opts = substr(rest, 2, index(rest, "]") - 2)
    rest = trim(substr(rest, index(rest, "]") + 1))
  }
  signed = ""; trusted = ""
  no = split(opts, o, /[ \t]+/)
  for (i = 1; i <= no; i++) {
    if (!index(o[i], "=")) continue
    kv = tolower(substr(o[i], 1, index(o[i], "=") - 1))
    if (kv == "signed-by") signed = substr(o[i], index(o[i], "=") + 1)
    if (kv == "trusted") trusted = substr(o[i], index(o[i], "=") + 1)
  }
  # A cdrom: URI holds spaces inside its own brackets.
  if (rest ~ /^cdrom:\[/) return
  n = split(rest, f, /[ \t]+/)
  if (n < 3) return
  comps = ""
  for (i = 3; i <= n; i++) comps = comps " " f[i]
  entry(type, f[1], f[2], comps, signed, trusted)
}

# deb822 format: stanzas of "Field: value" lines, continued on lines that start with a space
# or a tab, separated by empty lines; "#" lines are comments.
function stanza_field(name, value) {
  name = tolower(name)
  field[name] = value; nfields++
}
function end_stanza() {
  if (nfields > 0 && tolower(trim(field["enabled"])) != "no")
    entry(flat(field["types"]), flat(field["uris"]), flat(field["suites"]),
          flat(field["components"]), field["signed-by"], trim(field["trusted"]))
  split("", field)
  nfields = 0; last = ""
}
function flat(v) { gsub(/\n/, " ", v); return trim(v) }

FNR == 1 { if (deb822) end_stanza(); deb822 = (FILENAME ~ /\.sources$/) }
!deb822 { one_line($0); next }
/^#/ { next }
/^[ \t]*$/ { end_stanza(); next }
/^[ \t]/ { if (last != "") field[last] = field[last] "\n" $0; next }
{
  name = $0; sub(/:.*/, "", name)
  value = $0; sub(/^[^:]*:[ \t]*/, "", value)
  stanza_field(name, value); last = tolower(name)
}
END {
  if (deb822) end_stanza()
  if (have_sources) exit 0
  if (groups == 0) exit 1
  for (i = 1; i <= groups; i++) {
    k = order[i]
    if (i > 1) print ""
    print "Types: deb-src"
    print "URIs: " g_uri[k]
    print "Suites: " group[k]
    print "Components: main"
    if (g_signed[k] != "") print "Signed-By: " g_signed[k]
    if (g_trusted[k] != "") print "Trusted: " g_trusted[k]
  }
}
' "${files[@]}" || {
  echo "no entry for Debian's $codename archive (main) in $apt_dir/sources.list or $apt_dir/sources.list.d/" >&2
  exit 1
}
