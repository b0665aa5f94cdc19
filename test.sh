#!/usr/bin/env bash
# Builds Corvane and runs the whole test suite; installs missing Debian packages first.
set -euo pipefail
CORVANE_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$CORVANE_ROOT/cmake/deps.sh"
corvane_install_deps test
corvane_build "$CORVANE_ROOT/build"
cd "$CORVANE_ROOT/build"
ctest -j"$(nproc)" --output-on-failure
