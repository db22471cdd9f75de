#!/usr/bin/env bash
# The reference conjugator: 編集 › 参照と照合 lists aller's "nous allames" (the only slip of a
# table written with pronouns); Enter opens it on the card with the form selected, and what is
# typed replaces it. Then a new verb: 挿入 › 活用形登録, "parler", 編集 › 参照から入力 and Yes
# fill its empty boxes in the table's style; 終了 saves, and the file holds the reference's forms.
source "$(dirname "$0")/lib.sh"
[[ -e /usr/share/verbiste-0.1/verbs-fr.xml ]] || e2e_skip "the reference conjugator"
e2e_setup

field() {
  LC_ALL=C printf '%-20s' "$(printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252)"
}
{
  field aller; field allé; field allant; field être; field "en allant"
  for form in "je vais" "tu vas" "il va" "nous allons" "vous allez" "ils vont"; do field "$form"; done
  for ((i = 0; i < 30; i++)); do field ""; done
  for form in "j'allai" "tu allas" "il alla" "nous allames" "vous allâtes" "ils allèrent"; do field "$form"; done
  for ((i = 0; i < 6; i++)); do field ""; done
} >fra_verb.dat
e2e_expect_size 1060

e2e_start_app
e2e_wait_frame
e2e_keys alt+e k
sleep 2 # the reference loads on first use
e2e_keys Return
e2e_type "XX"

e2e_keys alt+i c
e2e_type "parler"
e2e_keys alt+e r
e2e_answer_message # Yes: the empty boxes filled
e2e_keys alt+f x
e2e_wait_exit

e2e_expect_size $((2 * 1060))
e2e_expect_field 1 44 "XX"
e2e_expect_field 1 41 "j'allai"
e2e_expect_field 2 0 "parler"
e2e_expect_field 2 5 "je parle"
e2e_expect_field 2 25 "qu'il parle"
e2e_expect_field 2 4 "en parlant"
e2e_expect_field 2 48 "parle"
e2e_expect_hex 2 1 "7061726ce9202020202020202020202020202020" # parlé
e2e_pass "checked against the reference, opened aller's slip, filled parler and saved it"
