#!/usr/bin/env bash
# footprint.sh BUILD_DIR [--quick]
# Compares the library with the peer in size, time to load and (unless quick) time to build.
set -euo pipefail

source_dir=$(dirname "$0")/..
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stripped_kibibytes() {
  strip -o "$work/stripped" "$1"
  echo $(($(stat --format=%s "$work/stripped") / 1024))
}

median_load_microseconds() {
  for _ in {1..101}; do "$build_dir/benchmarks/load_time" "$1"; done | sort -n | sed -n 51p
}

# Ours includes building the generator.
clean_build_seconds() {
  cmake -S "$source_dir" -B "$work/$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DKELM_BUILD_BENCHMARKS=ON >/dev/null
  local start=$SECONDS
  cmake --build "$work/$1" --target "$1" >/dev/null
  echo $((SECONDS - start))
}

# row TITLE MEASURE OURS PEER
row() {
  local ours peer
  ours=$("$2" "$3")
  peer=$("$2" "$4")
  printf '  %-24s %7s %7s\n' "$1" "$ours" "$peer"
}

shopt -s inherit_errexit
libraries=("$build_dir/libKELMProtobuf.so" "$build_dir/benchmarks/libpeer.so")
printf '%-26s %7s %7s\n' Footprint ours peer
row "stripped size, KiB" stripped_kibibytes "${libraries[@]}"
row "time to load, us" median_load_microseconds "${libraries[@]}"
[[ ${2:-} == --quick ]] || row "clean build, s" clean_build_seconds KELMProtobuf peer
