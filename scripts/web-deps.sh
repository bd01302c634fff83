# Sourced by scripts/web: fetches and builds, once, the C++ dependencies of the web build
# from Debian's source packages (Bullet, SDL2, SDL2_mixer, Dear ImGui, GoogleTest) with emscripten, into a
# cache outside the clone (HOLE_WEB_CACHE, default ~/.cache/hole-web), so a second build is quick.
# The header-only ones (glm, nlohmann-json, stb) are copied from Debian's -dev packages.
# Debian's apt configuration is never touched: a private one reads the same mirrors as deb-src.

web_cache="${HOLE_WEB_CACHE:-$HOME/.cache/hole-web}"
web_prefix="$web_cache/prefix"

fetch_web_sources() {
    local apt="$web_cache/apt"
    [ -f "$web_cache/src/.fetched" ] && return 0
    mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$web_cache/src"
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -e "$list" ] || continue
        sed 's/^Types: deb$/Types: deb-src/' "$list" > "$apt/sources.list.d/$(basename "$list")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt/sources.list"
    else
        : > "$apt/sources.list"
    fi
    cat > "$apt/apt.conf" <<CONF
Dir::State "$apt/state";
Dir::Cache "$apt/cache";
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
APT::Sandbox::User "root";
CONF
    echo "Fetching the sources of bullet, libsdl2, libsdl2-mixer, imgui and googletest (Debian source packages)"
    APT_CONFIG="$apt/apt.conf" apt-get update -qq
    (cd "$web_cache/src" && APT_CONFIG="$apt/apt.conf" apt-get source -qq bullet libsdl2 libsdl2-mixer imgui googletest >/dev/null)
    touch "$web_cache/src/.fetched"
}

# The one directory of a source package below src/ (e.g. src/bullet-3.24+dfsg).
web_source() { find "$web_cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort | head -n 1; }

build_web_dependencies() {
    fetch_web_sources
    mkdir -p "$web_prefix/include" "$web_prefix/lib"
    if [ ! -f "$web_prefix/lib/libBullet.a" ]; then
        echo "Building Bullet for the web"
        local bullet; bullet="$(web_source bullet)/src"
        local objects="$web_cache/build/bullet"
        mkdir -p "$objects"
        for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
            em++ -O2 -std=c++17 -w -I"$bullet" -c "$(find "$bullet" -name "$unit.cpp" | head -n 1)" -o "$objects/$unit.o"
        done
        emar rcs "$web_prefix/lib/libBullet.a" "$objects"/*.o
        (cd "$bullet" && find . -name '*.h' -exec install -D -m 644 {} "$web_prefix/include/bullet/{}" \;)
    fi
    if [ ! -f "$web_prefix/lib/libSDL2.a" ]; then
        echo "Building SDL2 for the web (a few minutes, once)"
        emcmake cmake -S "$(web_source libsdl2)" -B "$web_cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$web_prefix" >/dev/null
        cmake --build "$web_cache/build/sdl2" -j "$(nproc)" >/dev/null
        cmake --install "$web_cache/build/sdl2" >/dev/null
    fi
    if [ ! -f "$web_prefix/lib/libSDL2_mixer.a" ]; then
        # The game's sounds are WAV: no decoders of other formats.
        echo "Building SDL2_mixer for the web"
        emcmake cmake -S "$(web_source libsdl2-mixer)" -B "$web_cache/build/sdl2-mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
            -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_INSTALL=ON \
            -DSDL2_DIR="$web_prefix/lib/cmake/SDL2" -DCMAKE_INSTALL_PREFIX="$web_prefix" >/dev/null
        cmake --build "$web_cache/build/sdl2-mixer" -j "$(nproc)" >/dev/null
        cmake --install "$web_cache/build/sdl2-mixer" >/dev/null
    fi
    if [ ! -d "$web_prefix/src/imgui" ]; then
        local imgui; imgui="$(web_source imgui)"
        mkdir -p "$web_prefix/src/imgui/backends"
        cp "$imgui"/*.cpp "$imgui"/*.h "$web_prefix/src/imgui/"
        cp "$imgui"/backends/imgui_impl_sdl.* "$imgui"/backends/imgui_impl_opengl3* "$web_prefix/src/imgui/backends/"
    fi
    if [ ! -d "$web_prefix/src/googletest" ]; then
        cp -r "$(web_source googletest)" "$web_prefix/src/googletest"
    fi
    for header in /usr/include/glm /usr/include/nlohmann /usr/include/stb; do
        [ -d "$web_prefix/include/$(basename "$header")" ] || cp -r "$header" "$web_prefix/include/"
    done
}
