#!/usr/bin/env bash
# Ctrl+C in one box and Ctrl+V in the next; ">" by keyboard saves the record and shows the next.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
e2e_start_app
e2e_wait_frame
e2e_keys alt+v c
e2e_keys ctrl+c Return ctrl+v
e2e_keys shift+Tab shift+Tab space
e2e_type "deux"
e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 3180
e2e_expect_field 1 0 "v1f0"
e2e_expect_field 1 1 "v1f0"
e2e_expect_field 2 0 "deux"
e2e_pass "clipboard and next by keyboard"
