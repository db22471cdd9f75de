#!/usr/bin/env bash
# Checks what Quillane installs, as a user of a Debian desktop meets it: builds the Debian
# package from a configured build, unpacks it into a scratch root, validates the menu entry,
# the AppStream metadata and the manual page found there, and starts the unpacked program on an
# empty folder, once as the menu starts it and once through an end-to-end journey. The licence
# must be in the copyright file Debian looks for.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)"
scratch="$(mktemp -d)"
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill -9 "$app_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The icon's pictures are the SVG's: drawn again, they must be the same bytes.
for size in 48 256; do
  rsvg-convert -w "$size" -h "$size" "$source_dir/data/icons/quillane.svg" -o "$scratch/icon.png"
  cmp -s "$scratch/icon.png" "$source_dir/data/icons/quillane-$size.png" ||
    fail "data/icons/quillane-$size.png is not quillane.svg drawn at $size px; draw it again with" \
      "rsvg-convert -w $size -h $size data/icons/quillane.svg -o data/icons/quillane-$size.png"
done

(cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" >/dev/null)
deb=("$scratch"/quillane_*.deb)
[[ -f "${deb[0]}" ]] || fail "cpack made no package"
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
# The charts and the reference conjugator are opened at run time, so the shared-library scan
# cannot find them: the package names them itself, and the speech service's library with them.
for needed in libqt6widgets6 fonts-ipafont-mincho fonts-ipafont-gothic libqt6charts6 libverbiste-0.1-0v5 \
  libspeechd2; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
recommends="$(dpkg-deb -f "${deb[0]}" Recommends)"
[[ "$recommends" == *speech-dispatcher-espeak-ng* ]] ||
  fail "the package does not recommend the speech service's French voice: $recommends"
root="$scratch/root"
dpkg -x "${deb[0]}" "$root"
# The program's own modules, loaded on first use from beside its folder.
for module in libquillane_history.so quillane-speech.so; do
  [[ -n "$(find "$root/usr/lib" -name "$module" -size +0)" ]] || fail "the package lacks its module $module"
done

app_id="$(cd "$root/usr/share/applications" && ls -- *.desktop)"
app_id="${app_id%.desktop}"
for file in bin/quillane "share/metainfo/$app_id.metainfo.xml" share/man/man1/quillane.1 \
  "share/icons/hicolor/scalable/apps/$app_id.svg" "share/icons/hicolor/48x48/apps/$app_id.png" \
  "share/icons/hicolor/256x256/apps/$app_id.png" share/doc/quillane/copyright; do
  [[ -s "$root/usr/$file" ]] || fail "the package lacks /usr/$file"
done
grep -q '^License: GPL-3.0+$' "$root/usr/share/doc/quillane/copyright" ||
  fail "the copyright file does not name the licence"
desktop_file="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop_file"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" ||
  fail "AppStream metadata: $(cat "$scratch/appstream.log")"
man_warnings="$(LC_ALL=C.UTF-8 man --warnings -l "$root/usr/share/man/man1/quillane.1" 2>&1 >/dev/null)"
[[ -z "$man_warnings" ]] || fail "manual page: $man_warnings"

# Started as the menu starts it, from elsewhere, the program keeps its file in the home folder
# and stays up (offscreen it waits on its first message, which nobody answers).
mkdir "$scratch/home" "$scratch/elsewhere"
exec_line="$(sed -n 's/^Exec=//p' "$desktop_file")"
(
  cd "$scratch/elsewhere"
  export HOME="$scratch/home" PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen
  eval "exec $exec_line"
) >"$scratch/menu.log" 2>&1 &
app_pid=$!
for _ in $(seq 300); do
  [[ -e "$scratch/home/fra_verb.dat" ]] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program started from the menu ended: $(cat "$scratch/menu.log")"
  sleep 0.1
done
[[ -e "$scratch/home/fra_verb.dat" ]] || fail "the program started from the menu made no fra_verb.dat at home"
[[ ! -e "$scratch/elsewhere/fra_verb.dat" ]] || fail "the program started from the menu wrote outside home"
sleep 1 # long enough for a start that fails after opening the file to have ended
kill -0 "$app_pid" 2>/dev/null || fail "the program started from the menu ended: $(cat "$scratch/menu.log")"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# The unpacked program on an empty folder: its first message, its frame, a close, its end.
QUILLANE="$root/usr/bin/quillane" bash "$source_dir/tests/e2e/j_empty_close.sh"
echo "package $(basename "${deb[0]}"): installs, validates, starts and ends"
