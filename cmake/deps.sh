# Sourced by run.sh and test.sh: installs the Debian packages the build needs, only when missing.
CORVANE_PACKAGES="cmake ninja-build g++ binutils qt6-base-dev qt6-svg-dev qt6-translations-l10n libx11-dev libsqlite3-dev libpq-dev libsodium-dev libxlsxwriter-dev libshp-dev pxlib-dev libcups2-dev libgtest-dev libbenchmark-dev python3 fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming xvfb"
# What only the tests need besides: a small window manager for the X display that a test starts, and
# the PostgreSQL server that tests of server books start on a socket of their own.
CORVANE_TEST_PACKAGES="openbox postgresql-15"

# corvane_install_deps [test]: the build's packages, and with "test" the tests' too.
corvane_install_deps() {
  local missing=() p
  local wanted="$CORVANE_PACKAGES"
  [ "${1:-}" = test ] && wanted="$wanted $CORVANE_TEST_PACKAGES"
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# corvane_build DIR [TARGET [CMAKE OPTION…]]: configure once with Ninja (with the options given), then
# build everything or one target. CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs.
corvane_build() {
  local build_dir="$1" target="${2:-all}"
  shift $(( $# < 2 ? $# : 2 ))
  [ -f "$build_dir/build.ninja" ] || cmake -S "$CORVANE_ROOT" -B "$build_dir" -G Ninja "$@"
  cmake --build "$build_dir" --target "$target"
}
