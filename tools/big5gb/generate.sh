#!/usr/bin/env bash
# Rebuilds src/text/Big5GBTables.cpp from OpenCC's character tables and glibc iconv.
# Usage: tools/big5gb/generate.sh [build folder]   (the tool is built there first)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/tools}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target gen_big5gb_tables
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for dict in TSCharacters STCharacters TWVariants TWVariantsRev; do
  opencc_dict -i "/usr/share/opencc/$dict.ocd2" -o "$work/$dict.txt" -f ocd2 -t text
done
"$build/tools/big5gb/gen_big5gb_tables" "$work/TSCharacters.txt" "$work/STCharacters.txt" "$work/TWVariants.txt" "$work/TWVariantsRev.txt" \
  src/text/Big5GBTables.cpp
# The committed file is in the project's format.
if command -v clang-format >/dev/null; then clang-format -i src/text/Big5GBTables.cpp; fi
