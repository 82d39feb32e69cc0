#!/usr/bin/env bash
# Installs the build in $1 under a temporary prefix and uses it as callers do.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cxx=${CXX:-c++}

fail() {
  echo "failed: $*" >&2
  exit 1
}

cmake --install "$1" --prefix "$work/prefix" >/dev/null
library=$(find "$work/prefix" -name libKELMProtobuf.so)
libdir=$(dirname "$library")
export PKG_CONFIG_PATH=$libdir/pkgconfig
read -ra cflags <<<"$(pkg-config --cflags KELMProtobuf)"
read -ra libs <<<"$(pkg-config --libs KELMProtobuf)"
includedir=$(pkg-config --variable=includedir KELMProtobuf)

echo "== the CMake package"
build_project() {
  cmake -S "$1" -B "$2" -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_EXE_LINKER_FLAGS=-Wl,--as-needed
  cmake --build "$2"
}
build_project "$here/../../examples" "$work/example"
"$work/example/round_trip"
build_project "$here" "$work/caller"
"$work/caller/by_name" || fail "types are not found through the CMake target"

echo "== pkg-config"
"$cxx" -std=c++17 "${cflags[@]}" "$here/by_name.cc" -Wl,--as-needed "${libs[@]}" -o "$work/by_name"
LD_LIBRARY_PATH=$libdir "$work/by_name" || fail "types are not found through pkg-config"

echo "== headers and schemas"
mapfile -t schemas < <(cd "$here/../../schemas" && find . -name '*.proto' -printf '%P\n')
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
