#!/usr/bin/env bash
# The browser build: WebAssembly through Debian's Emscripten, served as a phone page.
#   scripts/web.sh [build]   install what is missing, build the dependencies once, build the game
#   scripts/web.sh serve     build, then serve the page on http://127.0.0.1:${WEB_PORT:-8080}/
#   scripts/web.sh test      build, run the test programs under node, then the phone test in Chromium
#   scripts/web.sh deps      only the dependency prefix
# Everything goes into build-web/ (or $WEB_BUILD_DIR); the dependency prefix under it is kept
# between runs, so only the first run builds SDL2, Bullet, FreeType, HarfBuzz and ICU.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WEB_BUILD_DIR:-$root/build-web}"
deps="$build/deps"
prefix="$deps/prefix"
jobs="$(nproc 2>/dev/null || echo 2)"
# Debian's Emscripten runs its JavaScript tools with the system node; Debian's node modules
# (acorn) live outside node's own search path when node comes from elsewhere.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

log() { echo "web.sh: $*"; }

install_packages() {
  local packages=(emscripten node-acorn nodejs npm chromium vorbis-tools libharfbuzz-bin dpkg-dev
                  cmake ninja-build make g++ python3 googletest gzip)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # npm comes with nodejs where node is not Debian's own.
  if command -v npm >/dev/null 2>&1; then
    local kept=()
    for p in "${missing[@]}"; do [ "$p" = npm ] || [ "$p" = nodejs ] || kept+=("$p"); done
    missing=("${kept[@]+"${kept[@]}"}")
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# apt-get source needs deb-src entries; derive them from the machine's own Debian entries.
ensure_deb_src() {
  if apt-get source --print-uris libstb >/dev/null 2>&1; then return; fi
  log "adding source entries next to the binary ones"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    # Debian's own archives only: other repositories may have no source indexes.
    grep -q 'debian-archive-keyring' "$f" || continue
    case "$f" in *trevane-deb-src*) continue ;; esac
    sed -e '/^Types:/s/.*/Types: deb-src/' "$f"
    echo
  done | $SUDO tee /etc/apt/sources.list.d/trevane-deb-src.sources >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/trevane-deb-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
}

install_playwright() {
  if [ -d "$build/node_modules/playwright-core" ]; then return; fi
  log "installing playwright-core (the browser is Debian's chromium)"
  mkdir -p "$build"
  cp "$root/web/test/package.json" "$build/package.json"
  (cd "$build" && npm install --no-package-lock --no-audit --no-fund --loglevel=error)
}

# Unpacks one Debian source package into $deps/src/<name> (once).
fetch_source() {
  local pkg="$1" dir="$deps/src/$1"
  if [ -f "$dir/.unpacked" ]; then echo "$dir"; return; fi
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq "$pkg" >/dev/null 2>&1) || { log "apt-get source $pkg failed" >&2; exit 1; }
  touch "$dir/.unpacked"
  echo "$dir"
}

src_tree() { find "$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

stamp() { [ -f "$deps/stamps/$1" ]; }
done_stamp() { mkdir -p "$deps/stamps" && touch "$deps/stamps/$1"; }

emcmake_lib() {
  local name="$1" src="$2"; shift 2
  local b="$deps/build/$name"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" "$@" >"$deps/logs/$name.configure.log" 2>&1 \
    || { log "configuring $name failed: $deps/logs/$name.configure.log"; exit 1; }
  cmake --build "$b" -j "$jobs" >"$deps/logs/$name.build.log" 2>&1 \
    || { log "building $name failed: $deps/logs/$name.build.log"; exit 1; }
  cmake --install "$b" >>"$deps/logs/$name.build.log" 2>&1
}

write_pc() {  # name version libs
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: $1
Description: $1 for the browser build
Version: $2
Cflags: $4
Libs: -L\${libdir} $3
EOF
}

dep_sdl2() {
  stamp sdl2 && return
  log "SDL2"
  local src; src="$(src_tree "$(fetch_source libsdl2)")"
  emcmake_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  done_stamp sdl2
}

dep_bullet() {
  stamp bullet && return
  log "Bullet"
  local src; src="$(src_tree "$(fetch_source bullet)")"
  emcmake_lib bullet "$src" -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF \
    -DUSE_DOUBLE_PRECISION=OFF
  write_pc bullet 3.24 "-lBulletDynamics -lBulletCollision -lLinearMath" "-I\${includedir}/bullet"
  done_stamp bullet
}

dep_freetype() {
  stamp freetype && return
  log "FreeType"
  local src; src="$(src_tree "$(fetch_source freetype)")"
  emcmake_lib freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  done_stamp freetype
}

dep_harfbuzz() {
  stamp harfbuzz && return
  log "HarfBuzz"
  local src; src="$(src_tree "$(fetch_source harfbuzz)")"
  emcmake_lib harfbuzz "$src" -DHB_HAVE_FREETYPE=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
  write_pc harfbuzz 6.0.0 "-lharfbuzz" "-I\${includedir}/harfbuzz"
  done_stamp harfbuzz
}

# ICU cross-builds against a host build of itself (its build tools run on the host). Only the
# common and i18n libraries with the stub data: case mapping carries its own tables.
dep_icu() {
  stamp icu && return
  log "ICU (host build, then wasm)"
  local src; src="$(src_tree "$(fetch_source icu)")/source"
  local hostb="$deps/build/icu-host" wasmb="$deps/build/icu-wasm"
  if ! stamp icu-host; then
    rm -rf "$hostb" && mkdir -p "$hostb"
    (cd "$hostb" && "$src/configure" --disable-tests --disable-samples --disable-extras \
        --disable-icuio --disable-layoutex >"$deps/logs/icu-host.log" 2>&1 &&
      make -j "$jobs" >>"$deps/logs/icu-host.log" 2>&1) || { log "ICU host build failed: $deps/logs/icu-host.log"; exit 1; }
    done_stamp icu-host
  fi
  # Building sub-folders alone skips the top level, which makes these.
  rm -rf "$wasmb" && mkdir -p "$wasmb/lib" "$wasmb/bin"
  # config.sub does not know emscripten; a generic wasm32 Linux triple passes.
  (cd "$wasmb" && emconfigure "$src/configure" --host=wasm32-unknown-linux --with-cross-build="$hostb" \
      --prefix="$prefix" --enable-static --disable-shared --disable-tools --disable-tests \
      --disable-samples --disable-extras --disable-icuio --disable-layoutex --disable-dyload \
      --with-data-packaging=archive CFLAGS=-O2 CXXFLAGS=-O2 >"$deps/logs/icu-wasm.log" 2>&1 &&
    for d in stubdata common i18n; do
      emmake make -j "$jobs" -C "$d" >>"$deps/logs/icu-wasm.log" 2>&1 &&
        emmake make -C "$d" install >>"$deps/logs/icu-wasm.log" 2>&1 || exit 1
    done) || { log "ICU wasm build failed: $deps/logs/icu-wasm.log"; exit 1; }
  done_stamp icu
}

dep_json() {
  stamp json && return
  log "nlohmann-json"
  local src; src="$(src_tree "$(fetch_source nlohmann-json3)")"
  emcmake_lib json "$src" -DJSON_BuildTests=OFF -DJSON_Install=ON
  done_stamp json
}

# stb is header-only; like Debian, stb_vorbis.c is installed as a header.
dep_stb() {
  stamp stb && return
  log "stb"
  local src; src="$(src_tree "$(fetch_source libstb)")"
  mkdir -p "$prefix/include/stb"
  cp "$src"/stb_*.h "$prefix/include/stb/"
  cp "$src/stb_vorbis.c" "$prefix/include/stb/stb_vorbis.h"
  done_stamp stb
}

dep_gtest() {
  stamp gtest && return
  log "GoogleTest"
  # It throws and catches: the same wasm exceptions as the game, or the two will not link.
  emcmake_lib gtest /usr/src/googletest -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON \
    -DCMAKE_CXX_FLAGS="-O2 -fwasm-exceptions"
  done_stamp gtest
}

build_deps() {
  mkdir -p "$deps/logs" "$deps/src"
  ensure_deb_src
  # ICU's two builds and SDL2's configure step are long and mostly serial: run them beside the
  # rest. (Sources are fetched one at a time first; apt-get holds a lock.)
  local p
  for p in icu libsdl2 bullet freetype harfbuzz nlohmann-json3 libstb; do fetch_source "$p" >/dev/null; done
  dep_icu &
  local icu_pid=$!
  dep_sdl2 &
  local sdl_pid=$!
  dep_stb
  dep_json
  dep_bullet
  dep_freetype
  dep_harfbuzz
  dep_gtest
  local failed=0
  wait "$sdl_pid" || failed=1
  wait "$icu_pid" || failed=1
  [ "$failed" -eq 0 ] || { log "a dependency failed to build (logs in $deps/logs)"; exit 1; }
}

# The sound generator runs during the build, so it is built for this machine.
build_host_soundgen() {
  local out="$build/host/soundgen"
  local newest; newest="$(ls -t "$root"/devtools/soundgen/*.cpp "$root"/devtools/soundgen/*.h | head -n 1)"
  if [ -x "$out" ] && [ "$out" -nt "$newest" ]; then return; fi
  log "soundgen for the host"
  mkdir -p "$build/host"
  c++ -std=c++20 -O2 -o "$out" "$root"/devtools/soundgen/*.cpp
}

build_game() {
  install_packages
  build_deps
  build_host_soundgen
  local game="$build/game"
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
  if [ ! -f "$game/build.ninja" ]; then
    cmake -S "$root" --preset web -B "$game" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DTREVANE_HOST_SOUNDGEN="$build/host/soundgen" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
  fi
  cmake --build "$game" -j "$jobs"
}

cmd="${1:-build}"
case "$cmd" in
  deps)
    install_packages
    build_deps
    ;;
  build)
    build_game
    log "page: $build/game/trevane.html (scripts/web.sh serve)"
    ;;
  serve)
    build_game
    port="${WEB_PORT:-8080}"
    log "serving http://127.0.0.1:$port/trevane.html (Ctrl+C stops)"
    exec node "$root/web/serve.mjs" "$build/game" "$port"
    ;;
  test)
    build_game
    install_playwright
    log "test programs under node"
    failed=0
    ctest --test-dir "$build/game" -j "$jobs" --output-on-failure --timeout 600 || failed=1
    log "the page in Chromium, as a phone"
    node "$root/web/test/phone.mjs" "$build/game" || failed=1
    [ "$failed" -eq 0 ] || { log "FAILED (see above)"; exit 1; }
    log "all passed"
    ;;
  dep)  # one dependency by name, for working on the script itself
    mkdir -p "$deps/logs" "$deps/src"
    "dep_$2"
    ;;
  *)
    echo "usage: scripts/web.sh [build|serve|test|deps]" >&2
    exit 2
    ;;
esac
