#!/usr/bin/env bash
# A table goes out to CSV through File › CSV に書き出す and comes back into an empty data file
# through File › CSV から読み込む: the data file is the same, byte for byte. Then one cell is
# edited in the CSV as a spreadsheet would and imported over the table: that field's bytes
# change and no other byte does.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_write_records 3
printf '%-20s' 'il dit "oui", et' '  puis' "l'été" >>fra_verb.dat # quotes, commas, blanks, accents
printf '%-1000s' '' >>fra_verb.dat
cp fra_verb.dat original.dat

e2e_start_app
e2e_wait_frame
e2e_keys alt+f e
e2e_wait_window 'CSV に書き出す' >/dev/null
e2e_keys Return # the proposed fra_verb.csv in this folder
for _ in $(seq 50); do [[ -s fra_verb.csv ]] && break; sleep 0.1; done
e2e_keys alt+f x
e2e_wait_exit
[[ -s fra_verb.csv ]] || fail "no fra_verb.csv"
cmp -s fra_verb.dat original.dat || fail "exporting changed fra_verb.dat"

rm fra_verb.dat
e2e_start_app
e2e_answer_message # no data yet
e2e_wait_frame
e2e_keys alt+f i
e2e_wait_window 'CSV から読み込む' >/dev/null
e2e_type "fra_verb.csv"
e2e_keys Return
e2e_wait_window '^置き換え 0 件・追加 4 件$' >/dev/null # the list of changes
e2e_keys Return # はい
e2e_wait_frame
e2e_keys alt+f x
e2e_wait_exit
cmp -s fra_verb.dat original.dat || fail "the imported fra_verb.dat differs from the exported one"

# Record 2's field 5 (v2f5) becomes "édité"; the other rows stay as exported.
sed -i 's/^2,\(\([^,]*,\)\{5\}\)v2f5,/2,\1édité,/' fra_verb.csv
grep -q '^2,.*,édité,' fra_verb.csv || fail "the CSV was not edited"
python3 - <<'PY'
data = bytearray(open('original.dat', 'rb').read())
at = 1060 + 5 * 20
data[at:at + 20] = 'édité'.encode('latin-1').ljust(20, b' ')
open('expected.dat', 'wb').write(data)
PY
e2e_start_app
e2e_wait_frame
e2e_keys alt+f i
e2e_wait_window 'CSV から読み込む' >/dev/null
e2e_type "fra_verb.csv"
e2e_keys Return
e2e_wait_window '^置き換え 1 件・追加 0 件$' >/dev/null # the list of changes
e2e_keys Return # はい
e2e_wait_frame
e2e_keys alt+f x
e2e_wait_exit
cmp -s fra_verb.dat expected.dat || fail "importing the edited CSV changed more or less than the edited field"
e2e_pass "exported and imported back byte for byte; an edited cell replaced exactly its field"
