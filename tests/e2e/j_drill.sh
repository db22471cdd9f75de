#!/usr/bin/env bash
# A drill through the real window: Ctrl+R, Enter starts; aller's three forms come due oldest
# first from the progress file; one right (typed with the accent key), one an accent slip, one
# wrong; again the two missed, the first now right, then Escape. The progress file holds the
# boxes and days those answers give, and the data file is byte for byte what it was.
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

e2e_start_app
e2e_wait_frame
e2e_keys ctrl+r
sleep 0.5
e2e_keys Return
sleep 0.5
# allé, with the accent key: right.
e2e_type "alle"
e2e_keys F2 Return Return
# Vas for tu vas: an accent slip (letter case).
e2e_type "Vas"
e2e_keys Return Return
# allons for nous allâmes: wrong. The end follows, its button to drill the missed ones focused.
e2e_type "allons"
e2e_keys Return Return
sleep 0.3
e2e_keys space
sleep 0.3
# The two missed, in the order they came: vas is right now; Escape ends before the last.
e2e_type "vas"
e2e_keys Return
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

day() { date -d "+$1 days" +%F; }
expected=$(printf '# quillane drill 1\n1\t1\t4\t%s\tallé\n1\t6\t2\t%s\ttu vas\n1\t44\t1\t%s\tnous allâmes\n' \
  "$(day 8)" "$(day 2)" "$(day 0)")
[[ "$(cat fra_verb.drill)" == "$expected" ]] || fail "fra_verb.drill holds:
$(cat fra_verb.drill)
not:
$expected"
cmp -s fra_verb.dat before.dat || fail "the drill changed fra_verb.dat"
e2e_pass "drilled aller: right, slip, wrong, the missed ones again; progress kept, data untouched"
