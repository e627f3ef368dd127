# Shared by scripts/play and scripts/check: the Debian packages the game needs, and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(
  build-essential cmake pkg-config
  libfmt-dev libgtest-dev libbenchmark-dev libbox2d-dev nlohmann-json3-dev libcli11-dev zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev fonts-dejavu-core
  xvfb xauth
)

# Installs the packages that are missing (as root), or says what to run and stops.
ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this command again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Runs one step of a check: its name before, and after, how long it took or that it failed.
run_phase() {
  local name="$1" start=$SECONDS rc=0
  shift
  echo "== $name"
  "$@" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "== $name: failed after $((SECONDS - start)) s" >&2
    return "$rc"
  fi
  echo "== $name: $((SECONDS - start)) s"
}

# DRIFTGAME_JOBS caps the build jobs on a shared machine.
jobs() { echo "${DRIFTGAME_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# Configures and builds one preset (dev, release, asan, tsan).
build_preset() {
  cmake --preset "$1" -S "$ROOT" >/dev/null
  cmake --build --preset "$1" -j "$(jobs)"
}
