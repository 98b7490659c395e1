#!/usr/bin/env bash
# Builds the settings parser fuzz targets with clang and the sanitizers, then
# runs each for a few seconds from its committed seed corpus; any crash,
# sanitizer report or leak fails the script. A failing target's whole output
# (the sanitizer report with its stack) goes to standard error, and its
# reproducer stays in build-fuzz/crashes/<format>/, named in that output.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
formats=(json yaml toml ini xml properties)
targets=("${formats[@]/#/fuzz_}")
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"
work=$(mktemp -d)  # new corpus inputs and logs; the committed corpus stays
trap 'rm -rf "$work"' EXIT
for format in "${formats[@]}"; do
  echo "== fuzz_$format" >&2
  mkdir -p "$work/$format" "build-fuzz/crashes/$format"
  log="$work/$format.log"
  if build-fuzz/fuzz/fuzz_"$format" "$work/$format" "fuzz/corpus/$format" \
       -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
       -artifact_prefix="build-fuzz/crashes/$format/" -print_final_stats=1 \
       >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|Done)' "$log" >&2
  else
    cat "$log" >&2
    kept=$(sed -n 's/.*Test unit written to //p' "$log")
    echo "fuzz_$format failed; reproducer kept: ${kept:-none written}" \
         "(rerun: build-fuzz/fuzz/fuzz_$format FILE)" >&2
    exit 1
  fi
done
