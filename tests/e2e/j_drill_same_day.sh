#!/usr/bin/env bash
# Misses come back the same day, and cramming climbs no box: through the real window, tu vas
# (due) is missed, nous allâmes (due) and allé (not yet due) are answered right. A second drill
# started the same day, after a restart, asks tu vas first; nous allâmes, then not yet due, is
# answered right again; the lines of the forms answered before their day are byte for byte
# what they were.
source "$(dirname "$0")/lib.sh"
e2e_setup

fields=([0]="aller" [1]="allé" [6]="tu vas" [44]="nous allâmes")
for ((i = 0; i < 53; i++)); do
  LC_ALL=C printf '%-20s' "$(printf '%s' "${fields[i]:-}" | iconv -f UTF-8 -t WINDOWS-1252)"
done >fra_verb.dat
e2e_expect_size 1060
not_due=$'1\t1\t3\t2999-01-01\tallé'
printf '# quillane drill 1\n%s\n1\t6\t2\t2000-01-01\ttu vas\n1\t44\t1\t2000-01-02\tnous allâmes\n' "$not_due" \
  >fra_verb.drill

e2e_start_app
e2e_wait_frame
e2e_keys ctrl+r
sleep 0.5
e2e_keys Return
sleep 0.5
# Oldest due first: tu vas, missed; nous allâmes, right; then allé, not yet due, right.
e2e_type "tu va"
e2e_keys Return Return
e2e_type "alla"
e2e_keys F2 F2
e2e_type "mes"
e2e_keys Return Return
e2e_type "alle"
e2e_keys F2 Return Return
sleep 0.3
day() { date -d "+$1 days" +%F; }
expected=$(printf '# quillane drill 1\n%s\n1\t6\t1\t%s\ttu vas\n1\t44\t2\t%s\tnous allâmes\n' \
  "$not_due" "$(day 0)" "$(day 2)")
[[ "$(cat fra_verb.drill)" == "$expected" ]] || fail "after the first drill fra_verb.drill holds:
$(cat fra_verb.drill)
not:
$expected"
[[ "$(grep -c $'\t1\t' fra_verb.drill-log)" == 3 ]] || fail "the answer log holds:
$(cat fra_verb.drill-log)"

# A new drill the same day, in the program started again: the set-up as it was left.
e2e_close_frame
e2e_wait_exit
e2e_start_app
e2e_wait_frame
e2e_keys ctrl+r
sleep 0.5
e2e_keys Return
sleep 0.5
# "vas" is right only for tu vas: asked first, it climbs to box 2. Then nous allâmes, now not
# yet due: right, it stays where it is.
e2e_type "vas"
e2e_keys Return Return
e2e_type "alla"
e2e_keys F2 F2
e2e_type "mes"
e2e_keys Return
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

expected=$(printf '# quillane drill 1\n%s\n1\t6\t2\t%s\ttu vas\n1\t44\t2\t%s\tnous allâmes\n' \
  "$not_due" "$(day 2)" "$(day 2)")
[[ "$(cat fra_verb.drill)" == "$expected" ]] || fail "after the second drill fra_verb.drill holds:
$(cat fra_verb.drill)
not:
$expected"
[[ "$(grep -c $'\t1\t' fra_verb.drill-log)" == 5 && "$(tail -n 1 fra_verb.drill-log)" == *$'\t1\t44\tright' ]] ||
  fail "the second drill was not a new one; the answer log holds:
$(cat fra_verb.drill-log)"
e2e_pass "a form missed comes first in a new drill the same day; a not-yet-due form answered right keeps its line"
