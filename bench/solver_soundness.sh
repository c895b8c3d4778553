#!/usr/bin/env bash
# Checks the solver's proofs of loss on many seeded deals (bench/solver_soundness.cpp) in a few
# processes at once, then prints every checked deal and the totals. Exits 1 on any FAULT.
#   bash bench/solver_soundness.sh [deals=300] [seed=20261222] [processes=4] [plain seconds=300]
#                                  [solver threads=1]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${BUILD_DIR:-build}/bench/bench_solver_soundness
deals=${1:-300}
seed=${2:-20261222}
processes=${3:-4}
plain=${4:-300}
threads=${5:-1}
[ -x "$binary" ] || { echo "build $binary first (cmake --build build)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
slice=$(((deals + processes - 1) / processes))
for ((p = 0; p < processes; p++)); do
  first=$((p * slice))
  count=$((first + slice > deals ? deals - first : slice))
  ((count > 0)) || continue
  nice "$binary" "$first" "$count" "$seed" 10 "$plain" "$threads" >"$out/$p.txt" || true &
done
wait
cat "$out"/*.txt | grep -v '^total' | sort -k2,2n -k4,4n
awk '/^total/ { c += $2; f += $4; o += $6 }
     END { printf "%d deals, seed %s: %d confirmed, %d FAULT, %d open\n", '"$deals"', "'"$seed"'", c, f, o; exit f > 0 }' \
  "$out"/*.txt
