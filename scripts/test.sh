#!/usr/bin/env bash
# Installs what is missing, builds Quillane and runs every test: once as built for use, end-to-end
# journeys included, and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$source_dir/scripts/setup-debian.sh" test
jobs="$(nproc)"

cmake -S "$source_dir" -B "$source_dir/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$source_dir/build/test" -j "$jobs"
ctest --test-dir "$source_dir/build/test" --output-on-failure -j "$jobs"

cmake -S "$source_dir" -B "$source_dir/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUILLANE_SANITIZE=ON >/dev/null
cmake --build "$source_dir/build/sanitize" -j "$jobs"
ctest --test-dir "$source_dir/build/sanitize" --output-on-failure -j "$jobs"
