#!/usr/bin/env bash
# A configure without SDL2 stops with the name of the Debian package to
# install, and goes through with the documented option for a build without
# the window. SDL2 is hidden from pkg-config by a pkg-config directory that
# holds every other module of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pc"
for dir in $(pkg-config --variable pc_path pkg-config | tr ':' ' '); do
  [ -d "$dir" ] && find "$dir" -maxdepth 1 -name '*.pc' ! -name sdl2.pc -exec cp {} "$work/pc/" \;
done
if PKG_CONFIG_LIBDIR=$work/pc cmake -S . -B "$work/build" >"$work/log" 2>&1; then
  echo "FAIL: the configure without SDL2 went through" >&2; exit 1
fi
grep -q "libsdl2-dev" "$work/log" || { cat "$work/log" >&2; echo "FAIL: the configure without SDL2 does not name libsdl2-dev" >&2; exit 1; }
rm -rf "$work/build"
PKG_CONFIG_LIBDIR=$work/pc cmake -S . -B "$work/build" -DTELLORA_WINDOW=OFF >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; echo "FAIL: the configure with -DTELLORA_WINDOW=OFF stops" >&2; exit 1; }
echo "configure without SDL2: stops naming libsdl2-dev; with -DTELLORA_WINDOW=OFF it goes through"
