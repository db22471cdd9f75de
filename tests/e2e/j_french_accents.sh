#!/usr/bin/env bash
# French letters typed with the accent key on a keyboard without dead keys.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start_app
e2e_answer_message
e2e_wait_frame
e2e_type "e"; e2e_keys F2 F2 F2; e2e_type "tre"; e2e_keys Return   # être
e2e_type "c"; e2e_keys F2; e2e_type "a"; e2e_keys Return            # ça
e2e_type "co"; e2e_keys F2 F2 F2; e2e_type "ur"; e2e_keys Return    # cœur
e2e_type "e"; e2e_keys F2; e2e_type "te"; e2e_keys F2               # été
e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 1060
blanks() { printf '20%.0s' $(seq "$1"); }
e2e_expect_hex 1 0 "ea747265$(blanks 16)"
e2e_expect_hex 1 1 "e761$(blanks 18)"
e2e_expect_hex 1 2 "639c7572$(blanks 16)"
e2e_expect_hex 1 3 "e974e9$(blanks 17)"
e2e_pass "French accents typed with the accent key"
