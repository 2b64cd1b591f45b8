#!/usr/bin/env bash
# The stress scene from 1x to 4x its counts, one level_bench run each, pinned to one core:
#   bench/stress_curve.sh BUILD_DIR [CPU] [SECONDS]      e.g. bench/stress_curve.sh build/release 2
# Each scale's folder is written afresh by make_stress_scene.py into a temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: bench/stress_curve.sh BUILD_DIR [CPU] [SECONDS]}
cpu=${2:-2}
seconds=${3:-120}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for scale in 1 2 3 4; do
  python3 "$root/bench/make_stress_scene.py" --scale "$scale" --out "$out/x$scale"
  "$build/bench/level_bench" --content "$out/x$scale" --scene Stress --seconds "$seconds" \
    --script "$out/x$scale/scripts/busy.jsonl" --label "stress ${scale}x" --cpu "$cpu"
done
