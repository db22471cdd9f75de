#!/usr/bin/env bash
# A drill through the real window over a progress file of the older kind: Ctrl+R, Enter starts;
# aller's three forms come due, the one missed last time first, then the least likely to be
# recalled; one wrong, one an accent slip, one right (typed with the accent key). The two missed
# come back at the end: the first wrong again, the second right, then Escape. The older file is
# kept beside the converted one, which holds the days and misses those answers give, and the
# data file is byte for byte what it was.
source "$(dirname "$0")/lib.sh"
e2e_setup

# aller with a past participle (field 1), tu vas (field 6) and nous allâmes (field 44).
fields=([0]="aller" [1]="allé" [6]="tu vas" [44]="nous allâmes")
for ((i = 0; i < 53; i++)); do
  LC_ALL=C printf '%-20s' "$(printf '%s' "${fields[i]:-}" | iconv -f UTF-8 -t WINDOWS-1252)"
done >fra_verb.dat
e2e_expect_size 1060
cp fra_verb.dat before.dat
printf '# quillane drill 1\n1\t1\t3\t2000-01-01\tallé\n1\t6\t2\t2000-01-02\ttu vas\n1\t44\t1\t2000-01-03\tnous allâmes\n' \
  >fra_verb.drill
cp fra_verb.drill older.drill

e2e_start_drill
# allons for nous allâmes, missed last time: wrong.
e2e_type "allons"
e2e_keys Return Return
# Vas for tu vas, two days of stability against allé's four: an accent slip (letter case).
e2e_type "Vas"
e2e_keys Return Return
# allé, with the accent key: right.
e2e_type "alle"
e2e_keys F2 Return Return
# The two missed, in the order they came: nous allâmes wrong again, vas right; Escape ends
# before nous allâmes comes a third time.
e2e_type "allons"
e2e_keys Return Return
e2e_type "vas"
e2e_keys Return Return
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

day() { date -d "+$1 days" +%F; }
today=$(day 0)
cmp -s older.drill fra_verb.drill.v1 || fail "the older progress file was not kept as fra_verb.drill.v1"
[[ "$(head -n 1 fra_verb.drill)" == "# quillane drill 2" ]] || fail "fra_verb.drill was not converted:
$(cat fra_verb.drill)"
# Each line: record, field, stability, difficulty, last day, due day, misses, form.
line() { awk -F'\t' -v f="$1" '$2 == f' fra_verb.drill; }
IFS=$'\t' read -r _ _ _ _ last due lapses form <<<"$(line 1)"
[[ $last == "$today" && $due > $today && $lapses == 0 && $form == "allé" ]] || fail "allé: $(line 1)"
IFS=$'\t' read -r _ _ _ _ last due lapses form <<<"$(line 6)"
[[ $last == "$today" && $due > $today && $lapses == 1 && $form == "tu vas" ]] || fail "tu vas: $(line 6)"
IFS=$'\t' read -r _ _ _ _ last due lapses form <<<"$(line 44)"
[[ $last == "$today" && $due == "$today" && $lapses == 2 && $form == "nous allâmes" ]] ||
  fail "nous allâmes: $(line 44)"
[[ $(grep -c $'\t1\t' fra_verb.drill-log) == 5 && $(head -n 1 fra_verb.drill-log) == "# quillane drill log 2" ]] ||
  fail "the answer log holds:
$(cat fra_verb.drill-log)"
cmp -s fra_verb.dat before.dat || fail "the drill changed fra_verb.dat"
e2e_pass "drilled aller over an older progress file: wrong, slip, right, the missed ones again; converted, data untouched"
