#!/usr/bin/env bash
# A second learner through the real windows: 練習 › 学習者, a name typed, 追加, OK; the drill then
# keeps that learner's progress and answers in files of their own, and the first learner's files
# are not made.
source "$(dirname "$0")/lib.sh"
e2e_setup

fields=([0]="aller" [6]="tu vas")
for ((i = 0; i < 53; i++)); do
  LC_ALL=C printf '%-20s' "$(printf '%s' "${fields[i]:-}" | iconv -f UTF-8 -t WINDOWS-1252)"
done >fra_verb.dat
e2e_expect_size 1060

e2e_start_app
e2e_wait_frame
e2e_keys alt+r u
e2e_wait_window '^学習者$' >/dev/null
e2e_type "Marie"
e2e_keys Tab space
sleep 0.3
e2e_keys Return
sleep 0.5
e2e_keys ctrl+r
sleep 0.5
e2e_keys Return
sleep 0.5
e2e_type "vas"
e2e_keys Return Return
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

[[ "$(cat fra_verb.learners)" == $'0\tわたし\n1\tMarie' ]] || fail "fra_verb.learners holds:
$(cat fra_verb.learners 2>&1)"
grep -q $'^1\t6\t.*\ttu vas$' fra_verb.1.drill || fail "Marie's progress holds:
$(cat fra_verb.1.drill 2>&1)"
[[ $(grep -c $'\t1\t6\tright' fra_verb.1.drill-log) == 1 ]] || fail "Marie's log holds:
$(cat fra_verb.1.drill-log 2>&1)"
[[ ! -e fra_verb.drill && ! -e fra_verb.drill-log ]] || fail "the first learner's files were made"
e2e_pass "a learner added and chosen drills into fra_verb.1.drill and fra_verb.1.drill-log alone"
