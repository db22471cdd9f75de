#!/usr/bin/env bash
# At 1366 × 768 under a window manager, F1 opens the help where neither window covers the
# other, title bars and borders included: the frame moves to the screen's left edge and the
# help takes the room beside it. Nothing is written.
E2E_SCREEN=${E2E_SCREEN:-1366x768x24}
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
cp fra_verb.dat "$WORK/.before"

# outer WINDOW: "left top right bottom" of its outer rectangle, the window manager's border
# (_NET_FRAME_EXTENTS) included.
outer() {
  local id=$1 info x y w h extents l r t b
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  [[ -n "$extents" ]] || fail "no frame extents for window $id"
  IFS=, read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

e2e_start_app
frame=$(e2e_wait_window 'Ver\.1\.0\.0')
e2e_keys F1
help=$(e2e_wait_window 'Quillane の使い方')
sleep 0.5
read -r fl ft fr fb <<<"$(outer "$frame")"
read -r hl ht hr hb <<<"$(outer "$help")"
echo "frame $fl,$ft-$fr,$fb help $hl,$ht-$hr,$hb"
((fr <= hl || hr <= fl || fb <= ht || hb <= ft)) || fail "the help ($hl,$ht-$hr,$hb) covers the frame ($fl,$ft-$fr,$fb)"
((fl >= 0 && hl >= 0 && fr <= 1366 && hr <= 1366 && ft >= 0 && ht >= 0 && fb <= 768 && hb <= 768)) ||
  fail "a window leaves the screen: frame $fl,$ft-$fr,$fb help $hl,$ht-$hr,$hb"
import -window root "$WORK/screen.png" || fail "no screenshot"
[[ -n "${QUILLANE_SCREENSHOT:-}" ]] && cp "$WORK/screen.png" "$QUILLANE_SCREENSHOT"
# Escape in the help leaves it open.
e2e_keys Escape
xdotool search --onlyvisible --name 'Quillane の使い方' >/dev/null || fail "Escape closed the help"
e2e_close_frame
e2e_wait_exit
cmp -s fra_verb.dat "$WORK/.before" || fail "fra_verb.dat changed"
e2e_pass "the help beside the frame at 1366 × 768"
