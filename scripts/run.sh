#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it. The program folder is the executable's
# folder; give another with KV9_DATA=/path/to/data (its files are linked beside the executable).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target KV9Online
exec "$build/KV9Online" "$@"
