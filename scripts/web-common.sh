# Shared by scripts/web and scripts/web-check: the browser build's tools and libraries.
# Everything built lands in build/web-deps; nothing outside the build folder changes except
# the Debian packages installed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

WEB_DEPS="$ROOT/build/web-deps"
WEB_PREFIX="$WEB_DEPS/prefix"
WEB_PACKAGES=(emscripten chromium)
# Debian's emcc needs Debian's node modules (acorn); its output runs under node 20 without
# node's own fetch.
export NODE_PATH=/usr/share/nodejs

ensure_web_packages() {
  local saved=("${PACKAGES[@]}")
  PACKAGES=("${WEB_PACKAGES[@]}" npm)
  # npm is there when node came from elsewhere.
  command -v npm >/dev/null && PACKAGES=("${WEB_PACKAGES[@]}")
  ensure_packages
  PACKAGES=("${saved[@]}")
}

# Unpacks a Debian source package into build/web-deps/src/NAME through a private apt
# configuration: the machine's own apt sources as deb-src lists, in the build folder only.
fetch_source_package() {
  local name="$1" apt="$WEB_DEPS/apt"
  [ -d "$WEB_DEPS/src/$name" ] && return 0
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d" "$WEB_DEPS/src"
  if [ ! -f "$apt/apt.conf" ]; then
    # The machine's own package sources, as source lists.
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt/sources.list.d/${f##*/}"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] && sed -nE 's/^deb[[:space:]]+/deb-src /p' "$f" > "$apt/sources.list.d/$(basename "$f" .list)-src.list"
    done
    cat > "$apt/apt.conf" <<CONF
Dir::State::Lists "$apt/lists";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
CONF
    APT_CONFIG="$apt/apt.conf" apt-get update -qq
  fi
  # The release's own version: the updates' sources are not always served beside it.
  local release
  release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  (cd "$WEB_DEPS/src" && APT_CONFIG="$apt/apt.conf" apt-get source -qq --download-only -t "$release" "$name" >/dev/null &&
     dpkg-source -x --no-check "$(ls -t "${name}"_*.dsc | head -1)" "$name" >/dev/null)
}

# zlib's library sources compiled straight with emcc (its cmake files want the Windows
# resources that Debian's source leaves out).
build_web_zlib() {
  [ -f "$WEB_DEPS/zlib.done" ] && return 0
  fetch_source_package zlib
  local src="$WEB_DEPS/src/zlib" out="$WEB_DEPS/build-zlib"
  mkdir -p "$out" "$WEB_PREFIX/include" "$WEB_PREFIX/lib"
  local objects=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$out/$f.o"
    objects+=("$out/$f.o")
  done
  emar rcs "$WEB_PREFIX/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$WEB_PREFIX/include/"
  touch "$WEB_DEPS/zlib.done"
}

# Builds a Debian source package with emscripten's cmake into the web prefix, once.
build_source_package() {
  local name="$1"; shift
  [ -f "$WEB_DEPS/$name.done" ] && return 0
  fetch_source_package "$name"
  emcmake cmake -S "$WEB_DEPS/src/$name" -B "$WEB_DEPS/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" "$@" >/dev/null
  cmake --build "$WEB_DEPS/build-$name" -j "$(jobs)" >/dev/null
  cmake --install "$WEB_DEPS/build-$name" >/dev/null
  touch "$WEB_DEPS/$name.done"
}

# GoogleTest from libgtest-dev's sources, built for wasm with the wasm's own exceptions, as the
# tests are (cmake/Web.cmake).
build_web_gtest() {
  [ -f "$WEB_DEPS/gtest-wasm-exceptions.done" ] && return 0
  emcmake cmake -S /usr/src/googletest -B "$WEB_DEPS/build-gtest" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=OFF \
    -DCMAKE_CXX_FLAGS=-fwasm-exceptions >/dev/null
  cmake --build "$WEB_DEPS/build-gtest" -j "$(jobs)" >/dev/null
  cmake --install "$WEB_DEPS/build-gtest" >/dev/null
  touch "$WEB_DEPS/gtest-wasm-exceptions.done"
}

# Header-only libraries through folders that hold only their link (never all of /usr/include).
link_web_headers() {
  mkdir -p "$WEB_DEPS/headers"
  for h in fmt CLI nlohmann; do
    ln -sfn "/usr/include/$h" "$WEB_DEPS/headers/$h"
  done
}

ensure_web_deps() {
  ensure_web_packages
  mkdir -p "$WEB_DEPS"
  link_web_headers
  build_source_package box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
  build_web_zlib
  build_web_gtest
}

# playwright-core from npm at the version of tests/web/package-lock.json, in the build
# folder; it drives the system's chromium (no browser is ever downloaded).
ensure_web_test_tools() {
  local dir="$WEB_DEPS/node"
  mkdir -p "$dir"
  if ! cmp -s "$ROOT/tests/web/package-lock.json" "$dir/package-lock.json" ||
     [ ! -d "$dir/node_modules/playwright-core" ]; then
    cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$dir/"
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
  fi
  # The test's modules sit beside the packages they import.
  cp "$ROOT"/tests/web/*.mjs "$dir/"
}

build_web() {
  ensure_web_deps
  cd "$ROOT"
  build_preset web
}
