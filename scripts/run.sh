#!/usr/bin/env bash
# Installs the packages, builds the programs and starts one of them by name:
#   scripts/run.sh Lantry | NimboConfig [document.xml] | NimboReplay [record.log] | Vex_Downloader
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

programs=(Lantry NimboConfig NimboReplay Vex_Downloader)
name="${1:-}"
if [ -z "$name" ]; then
  echo "usage: $0 {${programs[*]}} [argument]" >&2
  exit 2
fi
shift

./scripts/install-deps.sh

build="$root/build/app"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_BUILD_TESTS=OFF -DNIMBO_BUILD_BENCH=OFF
if ! ninja -C "$build" -t query "$name" >/dev/null 2>&1; then
  echo "$name is not built by this version of the project yet." >&2
  exit 1
fi
cmake --build "$build" -j "$(nproc)" --target "$name"
exec "$build/bin/$name" "$@"
