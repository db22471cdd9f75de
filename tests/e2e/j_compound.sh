#!/usr/bin/env bash
# A new verb typed after the table's avoir and être: its participle and auxiliary, Ctrl+T shows
# its compound tenses on the card, which a screen reader reads box by box as they follow a
# change of the participle; then a PDF of the verb with 複合時制も印刷する ticked has their page,
# and a drill of its passé composé asks, judges and keeps one. Nothing composed is stored.
source "$(dirname "$0")/lib.sh"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is missing"
e2e_setup

# Records 1 and 2: avoir and être, their forms bare; the imperative in rows 2, 4 and 5.
write_verb() {
  local -n fields=$1
  for ((i = 0; i < 53; i++)); do
    LC_ALL=C printf '%-20s' "$(printf '%s' "${fields[i]:-}" | iconv -f UTF-8 -t WINDOWS-1252)"
  done
}
avoir=(avoir eu ayant avoir "en ayant" ai as a avons avez ont avais avais avait avions aviez avaient
  aurai auras aura aurons aurez auront aie aies ait ayons ayez aient eusse eusses eût eussions eussiez
  eussent aurais aurais aurait aurions auriez auraient eus eus eut eûmes eûtes eurent "" aie "" ayons ayez "")
etre=(être été étant avoir "en étant" suis es est sommes êtes sont étais étais était étions étiez étaient
  serai seras sera serons serez seront sois sois soit soyons soyez soient fusse fusses fût fussions fussiez
  fussent serais serais serait serions seriez seraient fus fus fut fûmes fûtes furent "" sois "" soyons soyez "")
{
  write_verb avoir
  write_verb etre
} >fra_verb.dat
e2e_expect_size 2120

# The drill's set-up as last left: the passé composé alone, of verb 3, the one typed here.
mkdir -p "$XDG_CONFIG_HOME/quillane"
printf '[drill]\nfields=00000000010000000\nrange=numbers\nfrom=3\nto=3\nreadAnswers=false\n' \
  >"$XDG_CONFIG_HOME/quillane/quillane.conf"

e2e_start_atspi
e2e_start_app
e2e_wait_frame
e2e_keys alt+i c
e2e_type "partir"
e2e_keys Return
e2e_type "parti"
e2e_keys Return Return
e2e_type "être"
e2e_keys ctrl+t Return Tab
# expect_entry TEXT: the box with the focus, as a screen reader reads it.
expect_entry() {
  local read
  read=$(e2e_atspi focus-entry)
  [[ "$read" == "$1" ]] || fail "the box with the focus reads '$read', not '$1'"
}
expect_entry "直説法複合過去 1 je: suis parti(e)"
e2e_keys Tab Tab
expect_entry "直説法複合過去 3 il/elle: est parti(e)"
[[ -n "${QUILLANE_SCREENSHOT:-}" ]] && import -window root "$QUILLANE_SCREENSHOT"

# The participle changed on the card: the pane follows before anything is saved.
e2e_keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect_entry "過去分詞: parti"
e2e_keys End BackSpace BackSpace BackSpace BackSpace BackSpace
e2e_type "sorti"
e2e_keys Tab Tab Tab Tab
expect_entry "直説法複合過去 1 je: suis sorti(e)"

# File › PDF, this verb, 複合時制も印刷する ticked, the name offered.
e2e_keys alt+f d
e2e_wait_window 'PDF に書き出す' >/dev/null
e2e_keys Tab space Return
sleep 0.5
e2e_wait_window 'PDF に書き出す' >/dev/null
e2e_keys Return
for _ in $(seq $((E2E_TIMEOUT * 10))); do
  [[ -s partir.pdf ]] && break
  sleep 0.1
done
[[ -s partir.pdf ]] || fail "no partir.pdf"
[[ "$(pdfinfo partir.pdf | sed -n 's/^Pages: *//p')" == 2 ]] || fail "partir.pdf does not have 2 pages"
text=$(pdftotext -raw -enc UTF-8 partir.pdf -)
for expected in 直説法複合過去 "suis sorti(e)" 直説法大過去 "étais sorti(e)" 接続法過去 "soit sorti(e)" "soyons sorti(e)s"; do
  grep -qF -- "$expected" <<<"$text" || fail "partir.pdf does not show '$expected'"
done

# A drill of its passé composé: « suis sorti » is right for je alone; Escape ends after it. The
# progress keeps the form under its field above the record's 53.
e2e_keys ctrl+r
sleep 0.5
e2e_keys Return
sleep 0.5
e2e_type "suis sorti"
e2e_keys Return
sleep 0.3
e2e_keys Escape
sleep 0.3
[[ -s fra_verb.drill ]] || fail "no fra_verb.drill"
line=$(grep -v '^#' fra_verb.drill)
IFS=$'\t' read -r record field _ _ _ _ lapses form <<<"$line"
shown=([53]="suis sorti(e)" [54]="es sorti(e)" [55]="est sorti(e)" [56]="sommes sorti(e)s"
  [57]="êtes sorti(e)(s)" [58]="sont sorti(e)s")
[[ "$record" == 3 && -n "${shown[field]:-}" && "$form" == "${shown[field]}" ]] ||
  fail "the progress holds '$line'"
[[ "$lapses" == "$((field == 53 ? 0 : 1))" ]] || fail "field $field was judged otherwise: '$line'"

e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 3180
e2e_expect_field 3 0 "partir"
e2e_expect_field 3 1 "sorti"
for ((f = 5; f < 53; f++)); do
  e2e_expect_field 3 "$f" ""
done
e2e_pass "a new verb's compound tenses on the card as typed, on its PDF page and in a drill; none of them stored"
