#!/usr/bin/env bash
# Installs what is missing, builds Quillane and starts it in the current folder, where it
# keeps "fra_verb.dat".
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$source_dir/build/release"
bash "$source_dir/scripts/setup-debian.sh" run
# Configure only the first time: afterwards Ninja reconfigures by itself when a CMake file
# changes. Ninja is called without "cmake --build", whose own start costs more than the rest of
# the script when nothing is to be built.
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLANE_E2E=OFF >/dev/null
fi
ninja -C "$build_dir" --quiet quillane
exec "$build_dir/app/quillane"
