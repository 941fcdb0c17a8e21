#!/usr/bin/env bash
# Times CI as a 2-core machine runs it: `.ci/run` in a fresh clone of the committed tree on
# cores 0 and 1, first with an empty compiler cache, then in a second fresh clone with the
# cache the first run left. Prints both wall times; a failing run prints its log's tail.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/ccache"

run() {
  local name="$1"
  git clone -q "$root" "$work/$name"
  local start end
  start=$(date +%s)
  if ! taskset -c 0,1 bash "$work/$name/.ci/run" >"$work/$name.log" 2>&1; then
    mkdir -p "$root/build"
    cp "$work/$name.log" "$root/build/time-ci-$name.log"
    tail -n 40 "$work/$name.log" >&2
    echo "the $name run failed; its whole log: build/time-ci-$name.log" >&2
    exit 1
  fi
  end=$(date +%s)
  echo $((end - start))
}

show() { printf '%-18s %dm%02ds\n' "$1" $(($2 / 60)) $(($2 % 60)); }

cold=$(run cold)
show "cold ccache:" "$cold"
warm=$(run warm)
show "warm ccache:" "$warm"
