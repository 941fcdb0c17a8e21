#!/usr/bin/env bash
# Builds the parsers' libFuzzer targets with clang and runs them side by side:
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
# Each target starts from its seed corpus in tests/fuzz/corpus/<TARGET>; what a run adds goes to
# build/fuzz/corpus/<TARGET>, crashes and slow inputs to build/fuzz/findings/<TARGET>/.
# A finding belongs in the seed corpus (the ordinary test build replays it) together with its fix.
# NIMBO_FUZZ_PARALLEL (default 3) targets run at once, at the lowest priority.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

targets=(Lines States VexReplies IntelHex SlaveImage SRecord EepromSource ButtonMerge Document Record)
which="${1:-all}"
seconds="${2:-60}"
parallel="${NIMBO_FUZZ_PARALLEL:-3}"
if [ "$which" != all ]; then
  if [[ ! " ${targets[*]} " =~ " $which " ]]; then
    echo "unknown target $which; one of: ${targets[*]}" >&2
    exit 2
  fi
  targets=("$which")
fi

# clang, and the libFuzzer runtime (libclang_rt.fuzzer*.a), which Debian ships in
# libclang-rt-<version>-dev: clang only recommends it. libclang-rt-dev pulls in the one that goes
# with the default clang (libclang-rt-14-dev on Debian 12).
packages=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  # An old or empty package list cannot find the packages: refresh it first.
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_FUZZ=ON \
  -DNIMBO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${NIMBO_FUZZ_JOBS:-2}" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
run() {
  local t="$1"
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$build/corpus/$t" "$root/tests/fuzz/corpus/$t" >"$build/findings/$t.log" 2>&1
}

status=0
pids=()
names=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  names+=("$t")
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait "${pids[0]}" || { echo "findings in $build/findings/${names[0]}" >&2; status=1; }
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "findings in $build/findings/${names[$i]}" >&2; status=1; }
done
for t in "${targets[@]}"; do
  echo "== $t: $(grep -E 'stat::number_of_executed_units|cov:' "$build/findings/$t.log" | tail -2 | tr '\n' ' ')"
done
exit "$status"
