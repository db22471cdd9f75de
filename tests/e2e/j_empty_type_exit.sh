#!/usr/bin/env bash
# An empty folder: a verb typed into the blank card and File › Exit write one record.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start_app
e2e_answer_message
e2e_wait_frame
e2e_type "aimer"
e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 1060
e2e_expect_field 1 0 "aimer"
e2e_expect_field 1 1 ""
e2e_expect_field 1 52 ""
e2e_pass "verb typed and exited"
