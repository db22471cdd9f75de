#!/usr/bin/env bash
# Edits on the card are never dropped without a word: opening another row of the list or
# closing the frame asks first; Cancel keeps the card as it was, Yes saves it.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
e2e_start_app
e2e_wait_frame
e2e_keys Return # record 1 on the card, its infinitive selected
e2e_type "aimer"
e2e_keys alt+v t Down Return # the list, row 2: the question
e2e_wait_window '^Quillane$' >/dev/null
e2e_keys Escape # Cancel: record 1 stays on the card, edited, and the list's row goes back to it
e2e_keys alt+v t Down Return
e2e_answer_message # Yes: record 1 saved, record 2 opened
e2e_expect_field 1 0 "aimer"
e2e_type "finir"
e2e_close_frame
e2e_wait_window '^Quillane$' >/dev/null
e2e_keys Escape # Cancel: the frame stays
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "the frame closed although the question was cancelled"
e2e_expect_field 2 0 "v2f0"
e2e_close_frame
e2e_answer_message # Yes: saved, then closed
e2e_wait_exit
e2e_expect_size 3180
e2e_expect_field 1 0 "aimer"
e2e_expect_field 2 0 "finir"
e2e_expect_field 2 1 "v2f1"
e2e_pass "the question before edits are dropped"
