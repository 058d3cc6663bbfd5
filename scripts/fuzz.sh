#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer with the address and undefined-behaviour sanitizers) and
# runs one of them for a given time.
#
#   scripts/fuzz.sh level 300        # the level reader for five minutes
#   scripts/fuzz.sh --build          # only build them all
#   scripts/fuzz.sh --list           # the names: level, design, notifications, prefs, replay, script
#
# Each fuzzer starts from the seeds (the shipped levels and the stories' levels, the shipped skin
# table and layout, the files in fuzz/seeds/NAME), mutates with the words of fuzz/NAME.dict where there is one, and keeps what it learns in BUILD/corpus/NAME for the next run. An input that
# breaks a promise is saved as BUILD/artifacts/NAME/crash-...; the script then exits with 1 and
# says how to replay it. Make every such input a case of the normal tests.
#
# Settings (environment): QB_FUZZ_BUILD, the build folder (default build/fuzz); QB_FUZZ_JOBS,
# build jobs (default 2); QB_FUZZ_BUILT=1 runs without building (when fuzzers run side by side,
# build them once first: a build under a running fuzzer fails it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QB_FUZZ_BUILD:-$root/build/fuzz}"
jobs="${QB_FUZZ_JOBS:-2}"
names=(level design notifications prefs replay script)

usage() {
  echo "usage: scripts/fuzz.sh NAME SECONDS | --build | --list   (NAME: ${names[*]})" >&2
  exit 2
}

build_all() {
  if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" --preset fuzz -B "$build" >/dev/null
  fi
  cmake --build "$build" -j "$jobs" >/dev/null
}

# The seed folders of a fuzzer, one per line.
seeds() {
  case "$1" in
    level) echo "$root/data/levels"; find "$root/tests/stories/levels" -mindepth 1 -type d ;;
    design) echo "$root/data" ;;   # the skin table, the layout, the cues, the numbers (and the levels)
    *) echo "$root/fuzz/seeds/$1" ;;
  esac
}

# The longest input each fuzzer makes: a little beyond its largest seed.
max_len() {
  case "$1" in
    level) echo 65536 ;;
    design) echo 16384 ;;
    notifications) echo 16384 ;;
    prefs) echo 32768 ;;
    replay) echo 8192 ;;
    script) echo 8192 ;;
  esac
}

[ $# -ge 1 ] || usage
case "$1" in
  --list) printf '%s\n' "${names[@]}"; exit 0 ;;
  --build) build_all; exit 0 ;;
esac
[ $# -eq 2 ] || usage
name="$1"
seconds="$2"
[[ " ${names[*]} " == *" $name "* ]] || { echo "fuzz.sh: no fuzzer named '$name' (${names[*]})" >&2; exit 2; }
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: SECONDS must be a whole number above 0, not '$seconds'" >&2; exit 2; }

[ "${QB_FUZZ_BUILT:-0}" = 1 ] || build_all
corpus="$build/corpus/$name"
artifacts="$build/artifacts/$name"
mkdir -p "$corpus" "$artifacts"
mapfile -t seed_dirs < <(seeds "$name")
log="$build/$name.log"
dict=()
[ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
set +e
"$build/fuzz_$name" "${dict[@]}" -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "${seed_dirs[@]}" >"$log" 2>&1
status=$?
set -e
stats=$(grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$log" | sed 's/^stat:://' | tr -s ' ' | tr '\n' ' ' || true)
if [ $status -ne 0 ]; then
  tail -n 40 "$log" >&2
  found=$(ls -t "$artifacts" 2>/dev/null | head -n 1 || true)
  if [ -n "$found" ]; then
    echo "fuzz.sh: $name found a breaking input: $artifacts/$found" >&2
    echo "  replay: $build/fuzz_$name $artifacts/$found" >&2
  else
    echo "fuzz.sh: $name stopped with status $status before finding anything" >&2
  fi
  echo "  (log: $log)" >&2
  exit 1
fi
echo "fuzz.sh: $name ran ${seconds}s without a finding: $stats(corpus $(ls "$corpus" | wc -l) inputs)"
