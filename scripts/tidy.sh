#!/usr/bin/env bash
# The program's sources through clang-tidy with the checks of .clang-tidy, every finding an
# error, over a configured and built tree (default build/test). Then the one kind of cast that
# neither the compiler's -Wold-style-cast nor clang-tidy 14 reports: the functional cast int(x).
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$source_dir/build/test}"

run-clang-tidy -p "$build_dir" -j "$(nproc)" -quiet "$source_dir/(src|app)/" >"$build_dir/clang-tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$build_dir/clang-tidy.log" | grep -E "(warning|error):" | sort -u
  echo "clang-tidy found the above (whole output: $build_dir/clang-tidy.log)" >&2
  exit 1
}

types='std::size_t|std::ptrdiff_t|qint64|qint32|qint16|quint64|quint32|quint8|qsizetype|uint|unsigned|char16_t|double|float|int|char|off_t'
if grep -rnE "(^|[^[:alnum:]_:<>.])($types)\([^)]" "$source_dir/src" "$source_dir/app" --include='*.cpp' --include='*.h' \
  | grep -vE "operator ($types)\(|^[^:]+:[0-9]+:\s*//"; then
  echo "functional casts above: write static_cast<T>(x)" >&2
  exit 1
fi
echo "clang-tidy and the cast check: clean"
