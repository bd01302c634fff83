# Sourced by the scripts: installs the Debian 12 packages that are missing, or says how.
# Usage: ensure_packages pkg...
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        # A minimal Debian has no sudo: say what to run as root.
        echo "These Debian packages are missing. Install them as root:"
        echo "  as root: apt-get update && apt-get install -y ${missing[*]}"
        exit 1
    fi
}

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libbullet-dev nlohmann-json3-dev libglm-dev libsdl2-mixer-dev
                libsdl2-dev libimgui-dev libgl-dev libstb-dev fonts-dejavu-core)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool)
# tools/balance: the report's numbers and plots.
BALANCE_PACKAGES=(python3 python3-numpy python3-matplotlib)
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# scripts/web: emscripten, the source packages' tools, node for the wasm tests, Chromium for the page's checks.
WEB_PACKAGES=(emscripten dpkg-dev nodejs chromium python3 brotli)
# npm installs the browser driver of the page's checks; NodeSource's nodejs carries its own.
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
