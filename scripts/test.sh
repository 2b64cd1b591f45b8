#!/usr/bin/env bash
# Installs what is missing, builds the game with AddressSanitizer + UndefinedBehaviorSanitizer
# and runs the whole test suite there (one build keeps CI short on two cores), then fuzzes the
# content loader and the font and sprite readers briefly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

# Light debug info (-g1) keeps sanitizer reports readable at a fraction of the compile time.
# Sources compile in batches, and the test programs' own code unoptimised (the game code they
# exercise stays at -O1): together they cut the build's CPU time by more than half.
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Sanitize -DHAYSTACK_SANITIZE=ON \
  -DHAYSTACK_BENCH=OFF "-DCMAKE_CXX_FLAGS=-O1 -g1" -DHAYSTACK_UNITY=ON -DHAYSTACK_TEST_COMPILE_OPTIONS=-O0
# A failing run must still reach the tally below; its status is the script's own at the end.
ctest_log=$(mktemp)
work=
trap 'rm -rf "$ctest_log" ${work:+"$work"}' EXIT
ctest_status=0
(cd "$root/build/asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" --timeout 600) | tee "$ctest_log" || ctest_status=$?

# Short fuzzing runs, when clang-14 is there: the content loader, and the font, sprite and
# sound readers seeded with the shipped files, 20 seconds each, side by side.
fuzz_status=0
if command -v clang++-14 >/dev/null 2>&1; then
  work=$(mktemp -d)
  fuzz() {  # NAME SEED-FOLDER [libFuzzer options]
    local name=$1 seeds=$2
    shift 2
    mkdir -p "$work/$name"
    "$root/build/fuzz/fuzz/$name" -max_total_time=20 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "$@" "$work/$name" "$seeds" >"$work/$name.log" 2>&1
  }
  if cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DHAYSTACK_FUZZ=ON \
       -DHAYSTACK_BENCH=OFF -DHAYSTACK_WINDOW=OFF -DHAYSTACK_UNITY=ON >/dev/null &&
     cmake --build "$root/build/fuzz" -j "$jobs" --target loader_fuzz font_fuzz sprite_fuzz wav_fuzz; then
    fuzz loader_fuzz "$root/content" -dict="$root/fuzz/loader.dict" & loader=$!
    fuzz font_fuzz "$root/content/fonts" & font=$!
    fuzz sprite_fuzz "$root/content/sprites" & sprite=$!
    fuzz wav_fuzz "$root/content/sounds" & wav=$!
    for run in loader:$loader font:$font sprite:$sprite wav:$wav; do
      if wait "${run#*:}"; then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/${run%%:*}_fuzz.log" | sed "s/^/${run%%:*}_fuzz: /"
      else
        cat "$work/${run%%:*}_fuzz.log"
        fuzz_status=1
      fi
    done
  else
    fuzz_status=1
  fi
fi

# The suite's tally once more, last, so it is not lost above the fuzzer's statistics.
if tally=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log"); then
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$tally")
  failed=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$tally")
  echo "tests: $((total - failed)) passed, $failed failed"
else
  echo "tests: no tally from ctest (exit status $ctest_status)"
fi
if [ "$fuzz_status" -ne 0 ]; then
  echo "fuzz: failed"
fi
if [ "$ctest_status" -ne 0 ]; then
  exit "$ctest_status"
fi
exit "$fuzz_status"
