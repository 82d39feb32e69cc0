#!/usr/bin/env bash
# Follows the README's install steps as a new user would: in a copy of the sources, with a home of
# its own and nothing else set. Then uses the installed copy as callers do.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cxx=${CXX:-c++}

fail() {
  echo "failed: $*" >&2
  exit 1
}

echo "== the README's install steps"
steps=$(awk '
  /^#/ { in_section = /^### Installing and linking$/ }
  in_section && /^```sh$/ { in_block = 1; next }
  /^```$/ { in_block = 0 }
  in_section && in_block' "$root/README.md")
[[ -n $steps ]] || fail "the README has no install steps"
mkdir "$work/source" "$work/home"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/source" -xf -
# What the steps leave set is what the checks below run with.
(cd "$work/source" && env -i HOME="$work/home" PATH="$PATH" \
  sh -ec "$steps"$'\n'"export -p >'$work/environment'") >"$work/steps.log" 2>&1 ||
  { tail -n 40 "$work/steps.log"; fail "the README's install steps"; }
ran=$(grep -c '^kelm\.metrics\.QRVLinkStatusReport, ' "$work/steps.log" || true)
[[ $ran == 2 ]] || { cat "$work/steps.log"; fail "the example ran $ran times, not once each way"; }
source "$work/environment"

library=$(pkg-config --variable=libdir KELMProtobuf)/libKELMProtobuf.so
includedir=$(pkg-config --variable=includedir KELMProtobuf)
read -ra cflags <<<"$(pkg-config --cflags KELMProtobuf)"
read -ra libs <<<"$(pkg-config --libs KELMProtobuf)"

echo "== a caller that names no symbol, under --as-needed"
cmake -S "$here" -B "$work/caller" -G Ninja -DCMAKE_EXE_LINKER_FLAGS=-Wl,--as-needed >/dev/null
cmake --build "$work/caller" >/dev/null
"$work/caller/by_name" || fail "types are not found through the CMake target"
"$cxx" -std=c++17 "${cflags[@]}" "$here/by_name.cc" -Wl,--as-needed "${libs[@]}" -o "$work/by_name"
"$work/by_name" || fail "types are not found through pkg-config"

echo "== headers and schemas"
mapfile -t schemas < <(cd "$root/schemas" && find . -name '*.proto' -printf '%P\n')
printf '#include <%s.pb.h>\n' "${schemas[@]%.proto}" |
  "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only "${cflags[@]}" -x c++ -
protoc --proto_path="$includedir" --descriptor_set_out=/dev/null "${schemas[@]}"

echo "== exports"
[[ $(readelf --dynamic "$library") =~ soname:\ \[libKELMProtobuf\.so\.[0-9]+\] ]] || fail "soname"
exports=$(nm --dynamic --defined-only --demangle "$library" | cut -d' ' -f3-)
require_count() {
  [[ $(grep -c "$2" <<<"$exports") == "$1" ]] || fail "not $1 exports like $2"
}
for name in protobuf_AddDesc_ protobuf_AssignDesc_ protobuf_ShutdownFile_ \
  static_descriptor_initializer_; do
  require_count "${#schemas[@]}" "^kelm::metrics::$name"
done
require_count "$(grep -c '^vtable for ' <<<"$exports")" '::default_instance_$'
require_count 140 '::_default_'
require_count 0 'Layout\|Shared[CD]tor\|InitAsDefaultInstance\|::unit$\|kSchema'
strays=$(grep -Ev '^((vtable|typeinfo|typeinfo name) for )?kelm::metrics::' <<<"$exports")
[[ $strays == "kelm::frame::CheckFailed(char const*, int, char const*)" ]] || fail "exported: $strays"
