#!/usr/bin/env bash
# Installs the packages, builds the four programs and the two hardware simulators side by side
# into build/app/bin/, and starts one of them by name with the arguments that follow:
#   scripts/run.sh Lantry | NimboConfig [document.xml] | NimboReplay [record.log] | Vex_Downloader
#   scripts/run.sh bridge_simulator FOLDER [options] | vex_simulator FOLDER   (--help: their usage)
# The program runs in the folder the script was called from, so relative paths among the
# arguments mean what they mean there; one that names an existing file or folder is handed on
# as an absolute path (the editor stores its document path for the next start).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

names=(Lantry NimboConfig NimboReplay Vex_Downloader bridge_simulator vex_simulator)
name="${1:-}"
known=false
for n in "${names[@]}"; do
  if [ "$name" = "$n" ]; then
    known=true
  fi
done
if ! $known; then
  if [ -n "$name" ]; then
    echo "run.sh: unknown name '$name'" >&2
  fi
  echo "usage: $0 NAME [ARGUMENT...]" >&2
  echo "NAME is one of: ${names[*]}" >&2
  exit 2
fi
shift

args=()
for a in "$@"; do
  if [[ "$a" != /* && "$a" != -* && -e "$a" ]]; then
    a="$PWD/$a"
  fi
  args+=("$a")
done

"$root/scripts/install-deps.sh"

# Paths inside the checkout are hashed relative to it, so a fresh clone elsewhere still
# finds what an earlier build left in the compiler cache.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true

build="$root/build/app"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_BUILD_TESTS=OFF \
  -DNIMBO_BUILD_BENCH=OFF >/dev/null
# All of them at once: the console starts the other three from its program folder.
cmake --build "$build" -j "$(nproc)" --target "${names[@]}"
exec "$build/bin/$name" "${args[@]}"
