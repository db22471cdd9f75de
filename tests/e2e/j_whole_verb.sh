#!/usr/bin/env bash
# An empty folder: a whole verb typed with Enter between the 53 boxes, Enter on the last box
# reaching ">", Space, Yes, and a second verb begun.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start_app
e2e_answer_message
e2e_wait_frame
for ((i = 0; i < 53; i++)); do
  xdotool type --delay 20 "w$i"
  xdotool key Return
done
sleep 0.3
e2e_keys space
e2e_answer_message
e2e_wait_frame
e2e_type "second"
e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 2120
for ((i = 0; i < 53; i++)); do
  e2e_expect_field 1 "$i" "w$i"
done
e2e_expect_field 2 0 "second"
e2e_expect_field 2 1 ""
e2e_pass "whole verb typed by keyboard"
