#!/usr/bin/env bash
# A 1280 × 1024 screen and a file of three verbs: the frame opens within the screen, the card
# is shown with the first verb, and a picture of the screen is taken (kept where
# QUILLANE_SCREENSHOT names, e.g. the README's picture). Closing changes nothing.
E2E_SCREEN=1280x1024x24
source "$(dirname "$0")/lib.sh"
e2e_setup

# One record: its 53 fields in the file's code page, each blank-padded to 20 bytes.
verb() {
  local field
  for field in "$@"; do LC_ALL=C printf '%-20s' "$(printf '%s' "$field" | iconv -f UTF-8 -t CP1252)"; done
  for ((field = $#; field < 53; field++)); do printf '%20s' ""; done
}
{
  verb aimer aimé aimant avoir "en aimant" \
    "j’aime" "tu aimes" "il aime" "nous aimons" "vous aimez" "ils aiment" \
    "j’aimais" "tu aimais" "il aimait" "nous aimions" "vous aimiez" "ils aimaient" \
    "j’aimerai" "tu aimeras" "il aimera" "nous aimerons" "vous aimerez" "ils aimeront" \
    "que j’aime" "que tu aimes" "qu’il aime" "que n. aimions" "que v. aimiez" "qu’ils aiment" \
    "que j’aimasse" "que tu aimasses" "qu’il aimât" "que n. aimassions" "que v. aimassiez" "qu’ils aimassent" \
    "j’aimerais" "tu aimerais" "il aimerait" "nous aimerions" "vous aimeriez" "ils aimeraient" \
    "j’aimai" "tu aimas" "il aima" "nous aimâmes" "vous aimâtes" "ils aimèrent" \
    "" aime "" aimons aimez ""
  verb finir fini finissant avoir "en finissant"
  verb être été étant avoir "en étant"
} >fra_verb.dat
cp fra_verb.dat "$WORK/.before"

e2e_start_app
frame=$(e2e_wait_window 'Ver\.1\.0\.0')
eval "$(xdotool getwindowgeometry --shell "$frame")"
((X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 1024)) ||
  fail "the frame (${WIDTH}x${HEIGHT} at $X,$Y) is not within the screen"
e2e_keys alt+v c # 活用形表示: the card with the first verb
sleep 0.5
import -frame -window "$frame" "$WORK/screen.png" || fail "no screenshot"
[[ -n "${QUILLANE_SCREENSHOT:-}" ]] && cp "$WORK/screen.png" "$QUILLANE_SCREENSHOT"
e2e_close_frame
e2e_wait_exit
cmp -s fra_verb.dat "$WORK/.before" || fail "fra_verb.dat changed"
e2e_pass "first size on a 1280 × 1024 screen"
