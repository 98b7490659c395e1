#!/usr/bin/env bash
# Times build/fieldsift against `openssl enc -d` alone on random data files
# of 64 MiB and 256 MiB, in alternating runs, once on every core and once
# pinned to core 0 (taskset -c 0), and prints the median times, their ratios
# and fieldsift's peak memory (from /usr/bin/time -v) against its bound: the
# line's size, a quarter of the data and 16 MiB.
# Usage: bench/compare.sh [runs] [sizes in MiB...]   (build the dev preset first)
#   e.g. bench/compare.sh 9 64 256 1024
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(64 256)
binary="$PWD/build/fieldsift"
[[ -x "$binary" ]] || { echo "build the dev preset first: $binary is missing" >&2; exit 1; }
command -v taskset >/dev/null || { echo "taskset is missing (util-linux)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/a9974fd6534e3397dbbc96b04e62d09d_t.dat"
echo '{}' >"$work/config.json"  # start-up will need a settings file
key=$(openssl rand -hex 16)     # a throw-away key for this run only
pin=()                          # empty: every core; else the taskset prefix

run_fieldsift() { (cd "$work" && FIELDSIFT_DATA_KEY="$key" "${pin[@]}" "$binary" 2>/dev/null); }
run_openssl() {
  "${pin[@]}" openssl enc -d -aes-128-cbc -nopad -K "$key" -iv "$key" -in "$data" -out /dev/null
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

# One line of figures for the current data file and `pin`; $1 labels it,
# $2 is the target ratio.
compare() {
  local f o fieldsift_ms=() openssl_ms=()
  run_fieldsift  # warm the page cache and the binary
  run_openssl
  for ((i = 0; i < runs; i++)); do
    fieldsift_ms+=("$(milliseconds run_fieldsift)")
    openssl_ms+=("$(milliseconds run_openssl)")
  done
  f=$(median "${fieldsift_ms[@]}")
  o=$(median "${openssl_ms[@]}")
  awk -v label="$1" -v f="$f" -v o="$o" -v t="$2" 'BEGIN {
    printf "%-22s fieldsift %5d ms  openssl %5d ms  ratio %.2f  (target <= %s)\n",
           label, f, o, f / o, t
  }'
}

# Peak RSS of one all-cores run, against the line's size + data/4 + 16 MiB.
peak_memory() {
  local peak_kib line_bytes data_bytes
  (cd "$work" && FIELDSIFT_DATA_KEY="$key" /usr/bin/time -v -o "$work/time.txt" "$binary" 2>"$work/line")
  peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  line_bytes=$(stat -c %s "$work/line")
  data_bytes=$(stat -c %s "$data")
  rm -f "$work/line"
  awk -v p="$peak_kib" -v l="$line_bytes" -v d="$data_bytes" 'BEGIN {
    printf "%-22s peak RSS %d MiB  (bound: line %d + data/4 %d + 16 = %d MiB)\n",
           "", p / 1024, l / 1048576, d / 4 / 1048576, (l + d / 4) / 1048576 + 16
  }'
}

echo "cores: $(nproc), runs each: $runs (alternating), stderr to /dev/null"
for mib in "${sizes[@]}"; do
  head -c $((mib << 20)) /dev/urandom >"$data"
  target=1.0
  [[ $mib -lt 256 ]] && target=1.5
  pin=()
  compare "$mib MiB, all cores" "$target"
  pin=(taskset -c 0)
  compare "$mib MiB, core 0 only" 3.0
  pin=()
  peak_memory
done
