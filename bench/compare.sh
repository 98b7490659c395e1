#!/usr/bin/env bash
# Times build/fieldsift against `openssl enc -d` alone and against
# `openssl enc -d | od` on one 64 MiB random data file, in alternating runs,
# and prints the median times, their ratios and fieldsift's peak memory.
# Usage: bench/compare.sh [runs]   (build the dev preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
binary="$PWD/build/fieldsift"
[[ -x "$binary" ]] || { echo "build the dev preset first: $binary is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/a9974fd6534e3397dbbc96b04e62d09d_t.dat"
head -c $((64 << 20)) /dev/urandom >"$data"
echo '{}' >"$work/config.json"  # start-up will need a settings file
key=$(openssl rand -hex 16)     # a throw-away key for this run only

run_fieldsift() { (cd "$work" && FIELDSIFT_DATA_KEY="$key" "$binary" 2>/dev/null); }
run_openssl() { openssl enc -d -aes-128-cbc -nopad -K "$key" -iv "$key" -in "$data" -out /dev/null; }
run_openssl_od() {
  openssl enc -d -aes-128-cbc -nopad -K "$key" -iv "$key" -in "$data" | od -An -v -tu1 >/dev/null
}

# Milliseconds one call of the named function takes.
milliseconds() {
  local start end
  start=$(date +%s%N)
  "$1"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

run_fieldsift  # warm the page cache and the binary
fieldsift_ms=() openssl_ms=() od_ms=()
for ((i = 0; i < runs; i++)); do
  fieldsift_ms+=("$(milliseconds run_fieldsift)")
  openssl_ms+=("$(milliseconds run_openssl)")
  od_ms+=("$(milliseconds run_openssl_od)")
done
f=$(median "${fieldsift_ms[@]}")
o=$(median "${openssl_ms[@]}")
d=$(median "${od_ms[@]}")

(cd "$work" && FIELDSIFT_DATA_KEY="$key" /usr/bin/time -v -o "$work/time.txt" "$binary" 2>/dev/null)
peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")

echo "runs each:                     $runs (alternating), 64 MiB random data file"
echo "fieldsift (stderr /dev/null):  ${f} ms median"
echo "openssl enc -d alone:          ${o} ms median"
echo "openssl enc -d | od -tu1:      ${d} ms median"
awk -v f="$f" -v o="$o" -v d="$d" 'BEGIN {
  printf "ratio fieldsift / openssl:     %.2f  (target <= 2)\n", f / o
  printf "ratio fieldsift / openssl|od:  %.2f\n", f / d
}'
echo "fieldsift peak RSS:            $((peak_kib / 1024)) MiB  (target <= $((6 * 64 + 16)) MiB)"
