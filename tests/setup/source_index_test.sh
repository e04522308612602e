#!/usr/bin/env bash
# tools/debian-source-index.sh on a table of apt configurations: each case writes the files of
# an /etc/apt, then gives the exit status and the entries (or the error line) it must print.
#   tests/setup/source_index_test.sh SCRIPT
set -uo pipefail
script=$1
export SIXSHOT_DEBIAN_CODENAME=bookworm
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
passed=0

# case NAME: a new, empty apt folder.
case_() {
  name=$1
  apt=$scratch/$((passed + failed))
  mkdir -p "$apt/sources.list.d"
}
# file PATH: the file's text from standard input.
file() { cat >"$apt/$1"; }
# expect STATUS: the script's exit status and its output (standard input) must match; an
# error's output is its standard error with the scratch folder written as APT.
expect() {
  local want_status=$1 want got status
  want=$(cat)
  got=$(bash "$script" "$apt" 2>"$apt.err")
  status=$?
  [ "$status" -eq 0 ] || got=$(sed "s|$apt|APT|g" "$apt.err")
  if [ "$status" -ne "$want_status" ] || [ "$got" != "$want" ]; then
    echo "FAILED: $name: exit status $status (want $want_status)"
    diff <(echo "$want") <(echo "$got") | sed 's/^/  /'
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

debian_stanza='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main'

case_ "the one line of a fresh debootstrap tree"
file sources.list <<'EOF'
deb http://deb.debian.org/debian bookworm main
EOF
expect 0 <<<"$debian_stanza"

case_ "the installer's sources.list, which has its deb-src lines"
file sources.list <<'EOF'
#deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1 20240210-11:28]/ bookworm contrib main

deb http://deb.debian.org/debian/ bookworm main non-free-firmware
deb-src http://deb.debian.org/debian/ bookworm main non-free-firmware

deb http://security.debian.org/debian-security bookworm-security main non-free-firmware
deb-src http://security.debian.org/debian-security bookworm-security main non-free-firmware
EOF
expect 0 </dev/null

case_ "the installer's sources.list without deb-src: each archive once, its suites together"
file sources.list <<'EOF'
# See https://wiki.debian.org/SourcesList
deb http://deb.debian.org/debian/ bookworm main non-free-firmware
deb http://security.debian.org/debian-security bookworm-security main non-free-firmware   # security
deb http://deb.debian.org/debian/ bookworm-updates main non-free-firmware
#deb http://deb.debian.org/debian/ bookworm-backports main
EOF
expect 0 <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian/
Suites: bookworm bookworm-updates
Components: main

Types: deb-src
URIs: http://security.debian.org/debian-security
Suites: bookworm-security
Components: main
EOF

case_ "a .list file with options in brackets, beside third parties' lists"
file sources.list.d/debian.list <<'EOF'
deb [ arch=amd64,arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://ftp.de.debian.org/debian bookworm main contrib
deb [trusted=yes] http://mirror.local/debian bookworm-updates main
EOF
file sources.list.d/docker.list <<'EOF'
deb [arch=amd64 signed-by=/etc/apt/keyrings/docker.gpg] https://download.docker.com/linux/debian bookworm stable
EOF
file sources.list.d/nodesource.list <<'EOF'
deb https://deb.nodesource.com/node_20.x nodistro main
EOF
file sources.list.d/pgdg.list <<'EOF'
deb http://apt.postgresql.org/pub/repos/apt bookworm-pgdg main
EOF
expect 0 <<'EOF'
Types: deb-src
URIs: http://ftp.de.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://mirror.local/debian
Suites: bookworm-updates
Components: main
Trusted: yes
EOF

case_ "deb822 .sources with comments in its stanzas (the cloud images' debian.sources)"
file sources.list.d/debian.sources <<'EOF'
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
# http://snapshot.debian.org/archive/debian-security/20250520T000000Z
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
expect 0 <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF

case_ "deb822 with Types: deb deb-src has the source index already"
file sources.list.d/debian.sources <<'EOF'
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
EOF
expect 0 </dev/null

case_ "the source index this script wrote earlier counts"
file sources.list <<'EOF'
deb http://deb.debian.org/debian bookworm main
EOF
file sources.list.d/sixshot-deb-src.sources <<<"$debian_stanza"
expect 0 </dev/null

case_ "deb822: field names in any case, continued lines, a key written into Signed-By, Enabled: no"
file sources.list.d/debian.sources <<'EOF'
types: deb
uris: http://deb.debian.org/debian
suites: bookworm
  bookworm-updates
components: contrib
 main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZ0test
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: http://old.example/debian
Suites: bookworm
Components: main
Enabled: no
EOF
expect 0 <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: 
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZ0test
 -----END PGP PUBLIC KEY BLOCK-----
EOF

case_ "a cdrom entry (spaces inside its brackets) and a file: mirror are passed over"
file sources.list <<'EOF'
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1 20240210-11:28]/ bookworm contrib main
deb file:/srv/mirror/debian bookworm main
deb http://deb.debian.org/debian bookworm main
EOF
expect 0 <<<"$debian_stanza"

case_ "only a cdrom: nothing to fetch sources from"
file sources.list <<'EOF'
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1 20240210-11:28]/ bookworm contrib main
EOF
expect 1 <<'EOF'
no entry for Debian's bookworm archive (main) in APT/sources.list or APT/sources.list.d/
EOF

case_ "another release's entries and its deb-src do not count"
file sources.list <<'EOF'
deb http://deb.debian.org/debian bullseye main
deb-src http://deb.debian.org/debian bullseye main
deb http://deb.debian.org/debian bookworm main
EOF
expect 0 <<<"$debian_stanza"

case_ "only comments and empty lines"
file sources.list <<'EOF'
# deb http://deb.debian.org/debian bookworm main

EOF
expect 1 <<'EOF'
no entry for Debian's bookworm archive (main) in APT/sources.list or APT/sources.list.d/
EOF

case_ "files apt ignores (.save, .disabled) are ignored"
file sources.list.d/debian.sources.save <<'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
EOF
file sources.list.d/debian.list.disabled <<'EOF'
deb http://deb.debian.org/debian bookworm main
EOF
expect 1 <<'EOF'
no package sources in APT/sources.list or APT/sources.list.d/
EOF

case_ "no package sources at all"
rmdir "$apt/sources.list.d"
expect 1 <<'EOF'
no package sources in APT/sources.list or APT/sources.list.d/
EOF

case_ "an empty .sources file between others, and a .list read after a .sources"
file sources.list.d/a.sources <<'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
EOF
file sources.list.d/b.sources </dev/null
file sources.list.d/c.list <<'EOF'
deb http://deb.debian.org/debian bookworm-updates main
EOF
expect 0 <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
EOF

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
