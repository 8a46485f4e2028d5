#!/usr/bin/env bash
# Starts the built calendar; refuses clearly when there is no display to show it on.
set -euo pipefail
exe=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "vostrel: no display (DISPLAY is not set); to run it headless: xvfb-run -a $exe" >&2
  exit 1
fi
exec "$exe"
