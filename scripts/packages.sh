# Sourced by the scripts: installs the Debian 12 packages that are missing, or says how.
# Usage: ensure_packages pkg...
# As root, apt's output goes to one log (HOLE_PACKAGES_LOG, default /var/log/hole-packages.log);
# the terminal gets a line a phase, and the log's end if a phase fails.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        local log="${HOLE_PACKAGES_LOG:-/var/log/hole-packages.log}"
        echo "Installing the Debian packages ${missing[*]} (apt's full log: $log)"
        : >"$log"
        apt_phase "$log" "updating the package lists" update
        local count="${#missing[@]} packages and what they need"
        [ ${#missing[@]} -gt 1 ] || count="1 package and what it needs"
        apt_phase "$log" "installing $count" install -y "${missing[@]}"
        echo "  done: ${missing[*]} installed"
    else
        # A minimal Debian has no sudo: say what to run as root.
        echo "These Debian packages are missing. Install them as root:"
        echo "  as root: apt-get update && apt-get install -y ${missing[*]}"
        exit 1
    fi
}

# One apt-get run with its output in the log. It waits up to ten minutes for another apt:
# dpkg's lock through DPkg::Lock::Timeout; the package lists' lock, which apt-get update does
# not wait for, by trying again.
apt_phase() {
    local log="$1" what="$2" waited=0
    shift 2
    echo "  $what"
    until DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" >>"$log" 2>&1 </dev/null; do
        if tail -n 3 "$log" | grep -q "Could not get lock" && [ "$waited" -lt 600 ]; then
            [ "$waited" -gt 0 ] || echo "  waiting for another apt to finish"
            sleep 2
            waited=$((waited + 2))
            continue
        fi
        {
            echo "Failed while $what (apt-get $*). The end of $log:"
            tail -n 15 "$log" | sed 's/^/  | /'
        } >&2
        exit 1
    done
}

# Installs an npm package (e.g. puppeteer-core@24) into DIR/node_modules, once: npm's errors
# show, a failure names the step and the next run tries again.
# Usage: ensure_npm_package DIR SPEC
ensure_npm_package() {
    local dir="$1" spec="$2"
    [ "$(cat "$dir/.installed" 2>/dev/null)" = "$spec" ] && return 0
    echo "Installing $spec with npm into $dir"
    mkdir -p "$dir"
    if ! npm install --prefix "$dir" --no-audit --no-fund --loglevel=error "$spec" </dev/null; then
        echo "Failed while installing $spec with npm into $dir (npm's own log is named above)" >&2
        exit 1
    fi
    echo "$spec" >"$dir/.installed"
}

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libbullet-dev nlohmann-json3-dev libglm-dev libsdl2-mixer-dev
                libsdl2-dev libimgui-dev libgl-dev libstb-dev fonts-dejavu-core)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool)
# tools/balance: the report's numbers and plots.
BALANCE_PACKAGES=(python3 python3-numpy python3-matplotlib)
# tools/balance --scheduler: Dask's distributed, which sends the runs to a cluster.
CLUSTER_PACKAGES=(python3-distributed)
# The suite plays tools/balance's report, with local processes and on a local cluster.
TEST_PACKAGES+=("${BALANCE_PACKAGES[@]}" "${CLUSTER_PACKAGES[@]}")
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# scripts/web: emscripten, the source packages' tools, node for the wasm tests, npm for the page
# checks' driver, Chromium for the page's checks, brotli for the site's precompressed files.
WEB_PACKAGES=(emscripten dpkg-dev nodejs chromium python3 brotli)
# A node from elsewhere (e.g. NodeSource's) brings its own npm, and conflicts with Debian's.
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
