#!/usr/bin/env bash
# Installs what is missing, builds Quillane and starts it in the current folder, where it
# keeps "fra_verb.dat".
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$source_dir/scripts/setup-debian.sh" run
cmake -S "$source_dir" -B "$source_dir/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILLANE_E2E=OFF >/dev/null
cmake --build "$source_dir/build/release" --target quillane
exec "$source_dir/build/release/app/quillane"
