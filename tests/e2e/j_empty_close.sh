#!/usr/bin/env bash
# An empty folder: the no-data message, the frame, a close request: the program ends and
# leaves an empty "fra_verb.dat".
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start_app
e2e_answer_message
e2e_wait_frame
e2e_close_frame
e2e_wait_exit
e2e_expect_size 0
e2e_pass "empty folder, frame closed"
