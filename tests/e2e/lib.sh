#!/usr/bin/env bash
# Journeys through the real program: a private X server with a window manager, the program
# started in a fresh temporary folder, driven with the keyboard, and the bytes of
# "fra_verb.dat" checked afterwards. QUILLANE names the program.
set -euo pipefail
: "${QUILLANE:?QUILLANE must name the built program}"
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

E2E_TIMEOUT=${E2E_TIMEOUT:-30}
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
APP_PID=""
XVFB_PID=""
WM_PID=""
WORK=""
E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ATSPI_PIDS=()

e2e_cleanup() {
  [[ -n "$APP_PID" ]] && kill -9 "$APP_PID" 2>/dev/null || true
  for pid in "${ATSPI_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
  [[ -n "$WORK" ]] && rm -rf "$WORK" || true
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh folder as the current directory, and a private X server with openbox.
e2e_setup() {
  WORK="$(mktemp -d)"
  cd "$WORK"
  # What the program remembers for the user stays in the journey's folder.
  export XDG_CONFIG_HOME="$WORK/.config"
  # A display freed by another run at the same moment can be lost under the new server's feet
  # (openbox then cannot open it): start again on a fresh one, a few times at most.
  local try
  for try in 1 2 3; do
    e2e_start_display && return 0
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    WM_PID="" XVFB_PID=""
  done
  fail "openbox could not start on a private display: $(cat "$WORK/.wm.log")"
}

# One private X server and openbox on it; false when openbox ended before it was ready.
e2e_start_display() {
  local displayfile="$WORK/.display"
  : >"$displayfile"
  Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [[ -s "$displayfile" ]] && break
    sleep 0.1
  done
  [[ -s "$displayfile" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '\n' <"$displayfile")"
  rm -f "$displayfile"
  openbox >"$WORK/.wm.log" 2>&1 &
  WM_PID=$!
  # Ready once it answers as the window manager under its own name; until then windows would
  # open unmanaged, without focus or activation.
  local waited=0
  until wmctrl -m 2>/dev/null | grep -qx 'Name: Openbox'; do
    kill -0 "$WM_PID" 2>/dev/null || return 1
    ((waited++ < E2E_TIMEOUT * 10)) || fail "openbox was not ready after ${E2E_TIMEOUT}s: $(cat "$WORK/.wm.log")"
    sleep 0.1
  done
}

# Record files: record n's field f holds "v<n>f<f>".
e2e_write_records() {
  local count=$1 n f
  for ((n = 1; n <= count; n++)); do
    for ((f = 0; f < 53; f++)); do printf '%-20s' "v${n}f${f}"; done
  done >fra_verb.dat
}

e2e_start_app() {
  "$QUILLANE" >"$WORK/.app.log" 2>&1 &
  APP_PID=$!
}

# The program started, its drill opened (Ctrl+R) and begun (開始) as its set-up stands.
e2e_start_drill() {
  e2e_start_app
  e2e_wait_frame
  e2e_keys ctrl+r
  sleep 0.5
  e2e_keys Return
  sleep 0.5
}

# Waits for a visible window whose title matches the regular expression; prints its id.
e2e_wait_window() {
  local id
  id=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) ||
    fail "no window named '$1'"
  [[ -n "$id" ]] || fail "no window named '$1'"
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  sleep 0.3
  echo "$id"
}

# Waits for the program's message box and answers it with Enter (OK, or the default Yes).
e2e_answer_message() {
  e2e_wait_window '^Quillane$' >/dev/null
  e2e_keys Return
  sleep 0.3
}

e2e_wait_frame() {
  e2e_wait_window 'Ver\.1\.0\.0' >/dev/null
}

e2e_keys() {
  xdotool key --delay 40 "$@"
  sleep 0.2
}

e2e_type() {
  xdotool type --delay 40 "$1"
  sleep 0.2
}

# Asks the frame to close, as its close box does.
e2e_close_frame() {
  wmctrl -c 'Ver.1.0.0'
}

# Waits for the program to end; fails if it does not, or ends with an error.
e2e_wait_exit() {
  local waited=0
  while kill -0 "$APP_PID" 2>/dev/null; do
    ((waited++ < E2E_TIMEOUT * 10)) || fail "the program did not end"
    sleep 0.1
  done
  wait "$APP_PID" || fail "the program ended with status $?: $(cat "$WORK/.app.log")"
  APP_PID=""
}

e2e_expect_size() {
  local size
  size=$(stat -c %s fra_verb.dat)
  [[ "$size" == "$1" ]] || fail "fra_verb.dat is $size bytes, not $1"
}

# e2e_expect_field RECORD FIELD TEXT: the field's 20 bytes are TEXT filled with blanks.
e2e_expect_field() {
  local record=$1 field=$2 expected actual
  expected=$(printf '%-20s' "$3")
  actual=$(dd if=fra_verb.dat bs=1 skip=$(((record - 1) * 1060 + field * 20)) count=20 2>/dev/null)
  [[ "$actual" == "$expected" ]] || fail "record $record field $field holds '$actual', not '$expected'"
}

# e2e_skip WHAT: the journey cannot run without WHAT, which the set-up installs: ctest hears of a
# skip (the tests' SKIP_RETURN_CODE), or of a failure where nothing may be missing
# (QUILLANE_NO_SKIPS, as scripts/test.sh sets).
e2e_skip() {
  [[ -z "${QUILLANE_NO_SKIPS:-}" ]] || fail "$1 is missing, though the set-up installs it"
  echo "skipped: $1 is missing"
  exit 77
}

e2e_pass() {
  echo "1 passed, 0 failed: $1"
}

# e2e_expect_hex RECORD FIELD HEX: the field's bytes, blanks included, as hexadecimal.
e2e_expect_hex() {
  local record=$1 field=$2 expected=$3 actual
  actual=$(od -An -v -tx1 -j $(((record - 1) * 1060 + field * 20)) -N 20 fra_verb.dat | tr -d ' \n')
  [[ "$actual" == "$expected" ]] || fail "record $record field $field holds $actual, not $expected"
}

# The accessibility bus for the program started next, as a desktop gives a screen reader: a
# private session bus, the AT-SPI bus launcher on it, and Qt's bridge on. After e2e_setup,
# before e2e_start_app.
e2e_start_atspi() {
  local out waited=0
  out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
  export DBUS_SESSION_BUS_ADDRESS="${out%%$'\n'*}"
  ATSPI_PIDS+=("${out##*$'\n'}")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/.atspi.log" 2>&1 &
  ATSPI_PIDS+=($!)
  until dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    ((waited++ < E2E_TIMEOUT * 10)) || fail "the accessibility bus did not start: $(cat "$WORK/.atspi.log")"
    sleep 0.1
  done
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# e2e_atspi COMMAND...: reads the program through the accessibility bus (see atspi_read.py).
e2e_atspi() {
  /usr/bin/python3 "$E2E_DIR/atspi_read.py" "$@"
}
