#!/usr/bin/env bash
# Records present: View › show card, typing replaces the selected word of box 0, Exit saves it.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
e2e_start_app
e2e_wait_frame
e2e_keys alt+v c
e2e_type "xyz"
e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 3180
e2e_expect_field 1 0 "xyz"
e2e_expect_field 1 1 "v1f1"
e2e_expect_field 2 0 "v2f0"
e2e_pass "show card and type"
