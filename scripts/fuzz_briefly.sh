#!/usr/bin/env bash
# Builds the settings parser fuzz targets with clang and the sanitizers, then
# runs each for a few seconds from its committed seed corpus; any crash,
# sanitizer report or leak fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
formats=(json yaml toml ini xml properties)
targets=("${formats[@]/#/fuzz_}")
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for format in "${formats[@]}"; do
  echo "== fuzz_$format" >&2
  mkdir -p "$work/$format"
  # New inputs go to the scratch folder, so the committed corpus stays as is.
  build-fuzz/fuzz/fuzz_"$format" "$work/$format" "fuzz/corpus/$format" \
    -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
    -artifact_prefix="$work/" -print_final_stats=1 2>&1 |
    grep -E '^(stat::number_of_executed_units|Done|==[0-9]+==)' >&2
done
