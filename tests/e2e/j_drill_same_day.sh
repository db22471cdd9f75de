#!/usr/bin/env bash
# Misses come back the same day, and cramming earns nothing: through the real window, tu vas
# (due) is missed, nous allâmes (due) and allé (not yet due) are answered right. A second drill
# started the same day, after a restart, asks tu vas first; allé, still not due and now the
# less likely of the two not due to be recalled, is answered right again; the lines of the forms
# answered before their day are byte for byte what they were.
source "$(dirname "$0")/lib.sh"
e2e_setup

fields=([0]="aller" [1]="allé" [6]="tu vas" [44]="nous allâmes")
for ((i = 0; i < 53; i++)); do
  LC_ALL=C printf '%-20s' "$(printf '%s' "${fields[i]:-}" | iconv -f UTF-8 -t WINDOWS-1252)"
done >fra_verb.dat
e2e_expect_size 1060
day() { date -d "+$1 days" +%F; }
today=$(day 0)
# Each line: record, field, stability, difficulty, last day, due day, misses, form. tu vas has
# the lower stability of the two due forms, so the lower chance of recall: it comes first.
not_due=$'1\t1\t30\t5\t'"$today"$'\t'"$(day 30)"$'\t0\tallé'
printf '# quillane drill 2\n%s\n1\t6\t1\t5\t2000-01-01\t2000-01-02\t0\ttu vas\n1\t44\t2\t5\t2000-01-01\t2000-01-03\t0\tnous allâmes\n' \
  "$not_due" >fra_verb.drill
line() { awk -F'\t' -v f="$1" '$2 == f' fra_verb.drill; }

e2e_start_drill
# tu vas, missed; nous allâmes, right; then allé, not yet due, right.
e2e_type "tu va"
e2e_keys Return Return
e2e_type "alla"
e2e_keys F2 F2
e2e_type "mes"
e2e_keys Return Return
e2e_type "alle"
e2e_keys F2 Return Return
sleep 0.3
[[ "$(line 1)" == "$not_due" ]] || fail "allé, answered before its day, changed: $(line 1)"
IFS=$'\t' read -r _ _ _ _ last due lapses _ <<<"$(line 6)"
[[ $last == "$today" && $due == "$today" && $lapses == 1 ]] || fail "tu vas after the first drill: $(line 6)"
IFS=$'\t' read -r _ _ _ _ last due lapses _ <<<"$(line 44)"
[[ $last == "$today" && $due > $today && $lapses == 0 ]] || fail "nous allâmes after the first drill: $(line 44)"
allames=$(line 44)
[[ "$(grep -c $'\t1\t' fra_verb.drill-log)" == 3 ]] || fail "the answer log holds:
$(cat fra_verb.drill-log)"

# A new drill the same day, in the program started again (the first one left at tu vas asked
# again): the set-up as it was left.
e2e_close_frame
e2e_wait_exit
e2e_start_drill
# "vas" is right only for tu vas: asked first, it is due again from tomorrow on. Then allé,
# answered a moment ago: right, it stays as it is.
e2e_type "vas"
e2e_keys Return Return
e2e_type "alle"
e2e_keys F2 Return
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

[[ "$(line 1)" == "$not_due" && "$(line 44)" == "$allames" ]] ||
  fail "a form answered before its day changed: $(cat fra_verb.drill)"
IFS=$'\t' read -r _ _ _ _ last due lapses _ <<<"$(line 6)"
[[ $last == "$today" && $due > $today && $lapses == 1 ]] || fail "tu vas after the second drill: $(line 6)"
[[ "$(grep -c $'\t1\t' fra_verb.drill-log)" == 5 && "$(tail -n 1 fra_verb.drill-log)" == *$'\t1\t1\tright\t'* ]] ||
  fail "the second drill was not a new one; the answer log holds:
$(cat fra_verb.drill-log)"
e2e_pass "a form missed comes first in a new drill the same day; a not-yet-due form answered right keeps its line"
