#!/usr/bin/env bash
# Builds Corvane, prepares its application folder and starts it.
set -euo pipefail
CORVANE_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$CORVANE_ROOT/cmake/deps.sh"
corvane_install_deps
corvane_build "$CORVANE_ROOT/build" corvane_app
export CORVANE_HOME="${CORVANE_HOME:-$CORVANE_ROOT/build/app}"
mkdir -p "$CORVANE_HOME"
if [ "$CORVANE_HOME" != "$CORVANE_ROOT/build/app" ]; then
  cp -n "$CORVANE_ROOT/build/app/"* "$CORVANE_HOME/" 2>/dev/null || true
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: run it as 'xvfb-run ./run.sh', or set QT_QPA_PLATFORM=offscreen."
  exit 1
fi
exec "$CORVANE_ROOT/build/app/Corvane" "$@"
