#!/usr/bin/env bash
# Installs what is missing, builds the game (the player preset: optimised, no tests) and
# starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --player
cmake --preset player >/dev/null
cmake --build --preset player -j "$(nproc)" --target nitroway
exec ./build/player/app/nitroway "$@"
