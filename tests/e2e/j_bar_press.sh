#!/usr/bin/env bash
# A press held on the record bar's arrow with unsaved edits: one question however long the
# button stays down; Cancel leaves the bar and the card as they were, Yes saves and moves
# exactly one record, and nothing more is asked.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 9
e2e_start_app
e2e_wait_frame
frame=$(xdotool search --onlyvisible --name 'Ver\.1\.0\.0' | head -n 1)
height=$(xdotool getwindowgeometry "$frame" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
status_line=25
e2e_keys Return # record 1 on the card, its infinitive selected
e2e_type "aimer"

questions() { xdotool search --onlyvisible --name '^Quillane$' 2>/dev/null | wc -l; }

# presses the bar's right arrow and holds it down past the scroll bar's repeat delay
press_arrow() {
  # the bar stands over the status line, at the foot of the frame
  xdotool mousemove --window "$frame" 530 $((height - 12 - status_line))
  sleep 0.2
  xdotool mousedown 1
  e2e_wait_window '^Quillane$' >/dev/null
  sleep 1.5
  [[ "$(questions)" == 1 ]] || fail "$(questions) questions for one press"
}

press_arrow
e2e_keys Escape # Cancel
xdotool mouseup 1
sleep 1
[[ "$(questions)" == 0 ]] || fail "another question after Cancel"
press_arrow
e2e_keys Return # Yes: saved, one step
xdotool mouseup 1
sleep 1
[[ "$(questions)" == 0 ]] || fail "another question after Yes"
e2e_expect_field 1 0 "aimer"
e2e_keys alt+v c # the card shows the record the bar is at, its infinitive selected
e2e_type "finir"
e2e_close_frame
e2e_answer_message # Yes: saved, then closed
e2e_wait_exit
e2e_expect_size 9540
e2e_expect_field 1 0 "aimer"
e2e_expect_field 2 0 "finir"
e2e_expect_field 3 0 "v3f0"
e2e_pass "one press on the record bar, one question and one step"
