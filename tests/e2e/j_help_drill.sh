#!/usr/bin/env bash
# F1 in the drill opens the help at the drill's section: read through the accessibility bus as
# a screen reader reads it, the line at the top of the help's view is the section's heading.
E2E_SCREEN=${E2E_SCREEN:-1366x768x24}
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
e2e_start_atspi
e2e_start_app
e2e_wait_frame
e2e_keys ctrl+r
sleep 0.5
e2e_keys F1
e2e_wait_window 'Quillane の使い方' >/dev/null
sleep 0.5
top=$(e2e_atspi top-line 'Quillane の使い方')
[[ "$top" == "練習" ]] || fail "the help shows '$top' at its top, not the drill's section"
e2e_pass "F1 in the drill opens the drill's section"
