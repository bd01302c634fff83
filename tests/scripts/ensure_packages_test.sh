#!/usr/bin/env bash
# ensure_packages on a machine that lacks packages, with stand-ins for dpkg-query, id and
# apt-get: as a user it prints the command to run as root (no sudo on a minimal Debian)
# and stops; as root it updates the package lists and installs what is missing.
set -euo pipefail
source_dir="$1"
shims="$(mktemp -d)"
trap 'rm -rf "$shims"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$shims/dpkg-query"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$shims/id"
printf '#!/bin/sh\necho "apt-get $*" >>"%s/apt.log"\n' "$shims" >"$shims/apt-get"
chmod +x "$shims"/*

ensure() { FAKE_UID="$1" PATH="$shims:$PATH" bash -c "source '$source_dir/scripts/packages.sh' && ensure_packages cmake libgtest-dev"; }

fail() { echo "FAILED: $*"; exit 1; }

if output="$(ensure 1000)"; then fail "a user without the packages went on"; fi
echo "$output"
grep -qxF "  as root: apt-get update && apt-get install -y cmake libgtest-dev" <<<"$output" || fail "no root command printed"
! grep -q sudo <<<"$output" || fail "the printed command needs sudo"
[ ! -e "$shims/apt.log" ] || fail "a user ran apt-get"

ensure 0 >/dev/null || fail "root could not install"
grep -q "^apt-get update" "$shims/apt.log" || fail "root did not update the package lists"
grep -q "^apt-get install -y .*cmake libgtest-dev$" "$shims/apt.log" || fail "root did not install the missing packages"
echo "ok"
