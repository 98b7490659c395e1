#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in
# the dev build and once under AddressSanitizer and UBSan; then runs the
# fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

for preset in dev asan; do
  echo "== $preset" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# The settings parsers' fuzz targets, briefly, from their seed corpora.
scripts/fuzz_briefly.sh
