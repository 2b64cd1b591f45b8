#!/usr/bin/env bash
# Plays the whole game headless in a Release build from a fresh save: each level's scripted
# player in turn, as content/scripts/WholeGame.json lists them (the list the whole-game
# scenario test plays), the map between them, and prints the table of it at the end.
#   scripts/play-whole-game.sh            play and print the table
#   scripts/play-whole-game.sh --readme   also put the table into README.md ("The whole game")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
readme=
case $# in
  0) ;;
  1) if [ "$1" = --readme ]; then readme=1; else
       echo "play-whole-game.sh: unknown argument \"$1\"" >&2
       echo "usage: scripts/play-whole-game.sh [--readme]" >&2
       exit 2
     fi ;;
  *) echo "usage: scripts/play-whole-game.sh [--readme]" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh"
# Its own build: the game alone, without the window, the tests or the benchmarks.
build=$root/build/whole-game
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHAYSTACK_BENCH=OFF -DHAYSTACK_WINDOW=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target haystack

log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$SECONDS
status=0
"$build/src/app/haystack" whole-game --content "$root/content" | tee "$log" || status=$?
echo "wall time: $((SECONDS - start)) s"
if [ "$status" -ne 0 ]; then
  echo "play-whole-game.sh: the whole game was not played through (exit status $status)" >&2
  exit "$status"
fi

if [ -n "$readme" ]; then
  begin='<!-- whole-game table: scripts/play-whole-game.sh --readme -->'
  end='<!-- end of the whole-game table -->'
  if ! grep -qxF "$begin" "$root/README.md" || ! grep -qxF "$end" "$root/README.md"; then
    echo "play-whole-game.sh: README.md has no \"$begin\" ... \"$end\" lines to put the table between" >&2
    exit 1
  fi
  table=$(grep '^|' "$log")
  TABLE=$table awk -v begin="$begin" -v end="$end" '
    $0 == begin { print; print ENVIRON["TABLE"]; skip = 1; next }
    $0 == end { skip = 0 }
    !skip { print }' "$root/README.md" >"$root/README.md.new"
  mv "$root/README.md.new" "$root/README.md"
  echo "README.md: the whole-game table is updated"
fi
