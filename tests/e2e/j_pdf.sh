#!/usr/bin/env bash
# A verb opened from the list and renamed on the card, File › PDF for this verb and then for
# all three, each time through the choice and the save dialog's proposed name: the card is
# saved first, and the PDFs hold one page and three.
source "$(dirname "$0")/lib.sh"
command -v pdfinfo >/dev/null || fail "pdfinfo (poppler-utils) is missing"

# e2e_export_pdf KEYS...: File › PDF, KEYS in the choice, Enter in the save dialog.
e2e_export_pdf() {
  e2e_keys alt+f d
  e2e_wait_window 'PDF に書き出す' >/dev/null
  e2e_keys "$@"
  sleep 0.5
  e2e_wait_window 'PDF に書き出す' >/dev/null
  e2e_keys Return
}

e2e_wait_file() {
  for _ in $(seq $((E2E_TIMEOUT * 10))); do
    [[ -s "$1" ]] && return 0
    sleep 0.1
  done
  fail "no file $1"
}

e2e_expect_pages() {
  local pages
  pages=$(pdfinfo "$1" | sed -n 's/^Pages: *//p')
  [[ "$pages" == "$2" ]] || fail "$1 has $pages pages, not $2"
}

e2e_expect_text() {
  local file=$1 text
  shift
  text=$(pdftotext -raw -enc UTF-8 "$file" -)
  for expected in "$@"; do
    grep -qF -- "$expected" <<<"$text" || fail "$file does not show '$expected'"
  done
}

e2e_setup
e2e_write_records 3
e2e_start_app
e2e_wait_frame
e2e_keys Down Return
e2e_type "aller"

e2e_export_pdf Return
e2e_wait_file aller.pdf
e2e_expect_field 2 0 "aller"
e2e_expect_pages aller.pdf 1
e2e_expect_text aller.pdf aller v2f1 v2f5 v2f52 "番号 2"

e2e_export_pdf Down Return
e2e_wait_file fra_verb.pdf
e2e_expect_pages fra_verb.pdf 3
e2e_expect_text fra_verb.pdf v1f0 aller v3f52 "番号 3"

e2e_keys alt+f x
e2e_wait_exit
e2e_expect_size 3180
ls -A | grep -vx -e fra_verb.dat -e aller.pdf -e fra_verb.pdf -e .app.log -e .wm.log -e .config && fail "files left behind"
e2e_pass "verb and whole table exported to PDF"
