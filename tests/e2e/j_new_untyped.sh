#!/usr/bin/env bash
# 活用形登録 and leaving the card without typing, by Page Up and by Exit, writes nothing: the
# file is as before, and so after the next start.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
cp fra_verb.dat before.dat
e2e_start_app
e2e_wait_frame
e2e_keys alt+i c
e2e_keys Prior # back to verb 3: the new verb goes
e2e_keys alt+i c
e2e_keys alt+f x
e2e_wait_exit
cmp -s fra_verb.dat before.dat || fail "the file changed: $(stat -c %s fra_verb.dat) bytes"
e2e_start_app
e2e_wait_frame
e2e_keys alt+f x
e2e_wait_exit
cmp -s fra_verb.dat before.dat || fail "the file changed after a restart: $(stat -c %s fra_verb.dat) bytes"
e2e_pass "no blank verb written"
