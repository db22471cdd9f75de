#!/usr/bin/env bash
# A form missed comes back within the drill and first in the next one: through the real window,
# the first question is missed, the four after it answered right, and the sixth is the missed
# form again, missed once more. After a restart the same day, the next drill asks it first. Every
# form but the infinitive reads "même", so any question can be answered right without knowing it;
# the answer log says which form each question asked.
source "$(dirname "$0")/lib.sh"
e2e_setup

for ((i = 0; i < 53; i++)); do
  word=même
  ((i == 0)) && word=aller
  LC_ALL=C printf '%-20s' "$(printf '%s' "$word" | iconv -f UTF-8 -t WINDOWS-1252)"
done >fra_verb.dat
e2e_expect_size 1060

e2e_start_drill
e2e_type "x"
e2e_keys Return Return
for _ in 1 2 3 4; do
  e2e_type "me"
  e2e_keys F2 F2 F2 # ê: the accent key's third turn
  e2e_type "me"
  e2e_keys Return Return
done
e2e_type "x"
e2e_keys Return
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

# The log's answers: date and time, record, field, verdict, milliseconds.
field() { sed -n "$(($1 + 1))p" fra_verb.drill-log | cut -f 3; }
verdict() { sed -n "$(($1 + 1))p" fra_verb.drill-log | cut -f 4; }
[[ $(grep -c $'\t1\t' fra_verb.drill-log) == 6 ]] || fail "the first drill's answers:
$(cat fra_verb.drill-log)"
for k in 2 3 4 5; do
  [[ $(verdict "$k") == right && $(field "$k") != "$(field 1)" ]] || fail "answer $k was not another form answered right:
$(cat fra_verb.drill-log)"
done
[[ $(field 6) == "$(field 1)" && $(verdict 1) == wrong && $(verdict 6) == wrong ]] ||
  fail "the missed form did not come back after four other questions:
$(cat fra_verb.drill-log)"

e2e_start_drill
e2e_type "x"
e2e_keys Return
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit
[[ $(field 7) == "$(field 1)" ]] || fail "the next drill did not ask the missed form first:
$(cat fra_verb.drill-log)"
lapses=$(awk -F'\t' -v f="$(field 1)" '$2 == f { print $7 }' fra_verb.drill)
[[ $lapses == 3 ]] || fail "the missed form's misses: $lapses"
e2e_pass "a form missed came back four questions later, and first in the next drill the same day"
