#!/usr/bin/env bash
# A click on a toolbar button leaves the keyboard where the work is: after 活用形登録 the new
# verb is typed into its infinitive, and blanks and Enter never press the button again. The
# list made meanwhile comes back with its columns and the keyboard.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start_app
e2e_answer_message
e2e_wait_frame
frame=$(xdotool search --onlyvisible --name 'Ver\.1\.0\.0' | head -n 1)
e2e_type "aimer"
xdotool mousemove --window "$frame" 232 33 click 1 # 活用形登録
sleep 0.5
e2e_type "se faire avoir pa"
e2e_keys Return
xdotool mousemove --window "$frame" 40 33 click 1 # 活用形一覧
sleep 0.5
[[ -n "${E2E_SHOT:-}" ]] && import -window root "$E2E_SHOT"
e2e_keys Return # the list's row is the card's, row 2: opening it again asks about the edits
e2e_answer_message # Yes
e2e_expect_size 2120
e2e_expect_field 2 0 "se faire avoir pa"
e2e_type "venir"
e2e_close_frame
e2e_answer_message # Yes: saved, then closed
e2e_wait_exit
e2e_expect_size 2120
e2e_expect_field 1 0 "aimer"
e2e_expect_field 2 0 "venir"
e2e_expect_field 2 1 ""
e2e_pass "toolbar clicks leave the keyboard with the work"
