#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and runs fieldsift on the
# shipped example in a temporary directory. The byte list goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" >&2

run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
cp examples/a9974fd6534e3397dbbc96b04e62d09d_t.dat "$run_dir/"
cp examples/config.yaml "$run_dir/"
binary="$PWD/build/fieldsift"
example_key=$(cat examples/example.key)
status=0
(cd "$run_dir" && FIELDSIFT_DATA_KEY="$example_key" "$binary") || status=$?
echo "fieldsift exit status: $status" >&2
exit "$status"
