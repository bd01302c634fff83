#!/usr/bin/env bash
# ensure_npm_package with a stand-in for npm: npm's own errors reach the terminal and the
# failed step names itself; a failed install is tried again on the next run, a done one is not.
set -euo pipefail
source_dir="$1"
shims="$(mktemp -d)"
trap 'rm -rf "$shims"' EXIT
# FAKE_NPM=fail: the registry cannot be reached.
cat >"$shims/npm" <<SHIM
#!/bin/sh
echo "npm \$*" >>"$shims/npm.log"
if [ "\$FAKE_NPM" = fail ]; then
    echo "npm error code ETIMEDOUT" >&2
    echo "npm error A complete log of this run can be found in: /somewhere/debug-0.log" >&2
    exit 1
fi
SHIM
chmod +x "$shims/npm"
dir="$shims/modules"

ensure() { FAKE_NPM="$1" PATH="$shims:$PATH" bash -c "source '$source_dir/scripts/packages.sh' && ensure_npm_package '$dir' puppeteer-core@24" 2>&1; }
fail() { echo "FAILED: $*"; exit 1; }
calls() { grep -c . "$shims/npm.log"; }

if output="$(ensure fail)"; then fail "a failed npm install was reported as success"; fi
echo "$output"
grep -qxF "npm error code ETIMEDOUT" <<<"$output" || fail "npm's error was not shown"
grep -qxF "Failed while installing puppeteer-core@24 with npm into $dir (npm's own log is named above)" <<<"$output" || fail "the failed step did not name itself"

output="$(ensure ok)" || fail "the install failed: $output"
echo "$output"
[ "$(calls)" -eq 2 ] || fail "the failed install was not tried again"
grep -q "^npm install --prefix $dir .*puppeteer-core@24$" "$shims/npm.log" || fail "npm was not asked for the package"
ensure ok >/dev/null || fail "a second run failed"
[ "$(calls)" -eq 2 ] || fail "an installed package was installed again"
echo "ok"
