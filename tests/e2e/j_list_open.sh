#!/usr/bin/env bash
# Records present: Down and Enter in the list open record 2, and typing edits it.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
e2e_start_app
e2e_wait_frame
e2e_keys Down Return
e2e_type "zz"
e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 3180
e2e_expect_field 1 0 "v1f0"
e2e_expect_field 2 0 "zz"
e2e_expect_field 2 1 "v2f1"
e2e_pass "list row opened and edited"
