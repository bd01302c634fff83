#!/usr/bin/env bash
# ensure_packages on a machine that lacks packages, with stand-ins for dpkg-query, id and
# apt-get: as a user it prints the command to run as root (no sudo on a minimal Debian)
# and stops; as root it updates the package lists and installs what is missing, a line a
# phase on the terminal and apt's own output in the log it names; a failing phase names
# itself and shows the log's end; another apt holding the lists' lock is waited for.
set -euo pipefail
source_dir="$1"
shims="$(mktemp -d)"
trap 'rm -rf "$shims"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$shims/dpkg-query"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$shims/id"
# FAKE_APT: "fail-install" fails the install; "locked" finds the lists locked on the first update.
cat >"$shims/apt-get" <<SHIM
#!/bin/sh
echo "apt-get \$*" >>"$shims/apt.log"
echo "Unpacking chatter from apt"
case "\$FAKE_APT:\$*" in
    fail-install:*install*) echo "E: Unable to locate package libgtest-dev" >&2; exit 100 ;;
    locked:*update)
        [ -e "$shims/unlocked" ] && exit 0
        touch "$shims/unlocked"
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)" >&2
        exit 100 ;;
esac
SHIM
chmod +x "$shims"/*
log="$shims/packages.log"

ensure() {
    FAKE_UID="$1" FAKE_APT="${2:-}" HOLE_PACKAGES_LOG="$log" PATH="$shims:$PATH" \
        bash -c "source '$source_dir/scripts/packages.sh' && ensure_packages cmake libgtest-dev" 2>&1
}
fail() { echo "FAILED: $*"; exit 1; }
has_line() { grep -qxF -- "$2" <<<"$1" || fail "no line \"$2\" in:"$'\n'"$1"; }

if output="$(ensure 1000)"; then fail "a user without the packages went on"; fi
echo "$output"
has_line "$output" "  as root: apt-get update && apt-get install -y cmake libgtest-dev"
! grep -q sudo <<<"$output" || fail "the printed command needs sudo"
[ ! -e "$shims/apt.log" ] || fail "a user ran apt-get"

output="$(ensure 0)" || fail "root could not install: $output"
echo "$output"
has_line "$output" "Installing the Debian packages cmake libgtest-dev (apt's full log: $log)"
has_line "$output" "  updating the package lists"
has_line "$output" "  installing 2 packages and what they need"
has_line "$output" "  done: cmake libgtest-dev installed"
! grep -q chatter <<<"$output" || fail "apt's output reached the terminal"
grep -q chatter "$log" || fail "apt's output is not in the log"
grep -qxF "apt-get -o DPkg::Lock::Timeout=600 update" "$shims/apt.log" || fail "root did not update the package lists, waiting for dpkg's lock"
grep -qxF "apt-get -o DPkg::Lock::Timeout=600 install -y cmake libgtest-dev" "$shims/apt.log" || fail "root did not install the missing packages, waiting for dpkg's lock"

if output="$(ensure 0 fail-install)"; then fail "a failed install was reported as success"; fi
echo "$output"
has_line "$output" "Failed while installing 2 packages and what they need (apt-get install -y cmake libgtest-dev). The end of $log:"
has_line "$output" "  | E: Unable to locate package libgtest-dev"
! grep -q "done:" <<<"$output" || fail "a failed install said it was done"

rm "$shims/apt.log"
output="$(ensure 0 locked)" || fail "root gave up on a lock another apt let go: $output"
echo "$output"
has_line "$output" "  waiting for another apt to finish"
[ "$(grep -c ' update$' "$shims/apt.log")" -eq 2 ] || fail "the package lists were not updated once the lock was free"
has_line "$output" "  done: cmake libgtest-dev installed"
echo "ok"
