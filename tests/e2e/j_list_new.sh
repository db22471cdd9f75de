#!/usr/bin/env bash
# Records present: Ctrl+End and Enter on the new-entry row, Yes, typing and Exit add record 4.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
e2e_start_app
e2e_wait_frame
e2e_keys ctrl+End Return
e2e_answer_message
e2e_wait_frame
e2e_type "neuf"
e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 4240
e2e_expect_field 3 0 "v3f0"
e2e_expect_field 4 0 "neuf"
e2e_expect_field 4 52 ""
e2e_pass "new record from the list"
