#!/usr/bin/env bash
# Installs what is missing, builds Quillane and runs every test: once as built for use, with the
# end-to-end journeys and the fault cases, and clang-tidy over the sources; once under AddressSanitizer and
# UndefinedBehaviorSanitizer; and the core with clang under libFuzzer.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$source_dir/scripts/setup-debian.sh" test
jobs="$(nproc)"
# The set-up above installed what the tests need: a test that would skip for want of it fails.
export QUILLANE_NO_SKIPS=1

cmake -S "$source_dir" -B "$source_dir/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$source_dir/build/test" -j "$jobs"
ctest --test-dir "$source_dir/build/test" --output-on-failure -j "$jobs"
# The sources through clang-tidy, over the build just made.
bash "$source_dir/scripts/tidy.sh" "$source_dir/build/test"

cmake -S "$source_dir" -B "$source_dir/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUILLANE_SANITIZE=ON >/dev/null
cmake --build "$source_dir/build/sanitize" -j "$jobs"
ctest --test-dir "$source_dir/build/sanitize" --output-on-failure -j "$jobs"

# The core once more with clang, and its libFuzzer targets for a bounded time.
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$source_dir/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUILLANE_GUI=OFF -DQUILLANE_FUZZ=ON >/dev/null
cmake --build "$source_dir/build/fuzz" -j "$jobs"
ctest --test-dir "$source_dir/build/fuzz" --output-on-failure -j "$jobs"

# What is installed: the menu entry, the AppStream metadata, the manual page and the icon, the
# Debian package, and the packaged program started on an empty folder.
bash "$source_dir/scripts/check-package.sh" "$source_dir/build/test"
