#!/usr/bin/env bash
# An older export read back: after the export a box is filled on verb 2 ("il était" in a box
# the export has empty), and in the CSV only verb 3 is corrected. File › CSV から読み込む opens the
# list of changes, which shows verb 2's box being emptied; unticking verb 2 and answering はい
# writes verb 3's correction alone, and the form typed since stays.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN=1366x768x24
e2e_setup
e2e_write_records 3
# Record 2's 直説法半過去 3 (field 13) is empty when the table is exported.
python3 - <<'PY'
data = bytearray(open('fra_verb.dat', 'rb').read())
at = 1060 + 13 * 20
data[at:at + 20] = b' ' * 20
open('fra_verb.dat', 'wb').write(data)
PY

e2e_start_app
e2e_wait_frame
e2e_keys alt+f e
e2e_wait_window 'CSV に書き出す' >/dev/null
e2e_keys Return # the proposed fra_verb.csv in this folder
for _ in $(seq 50); do [[ -s fra_verb.csv ]] && break; sleep 0.1; done
e2e_keys alt+f x
e2e_wait_exit
[[ -s fra_verb.csv ]] || fail "no fra_verb.csv"

# The newer work, and the correction in the older table.
python3 - <<'PY'
data = bytearray(open('fra_verb.dat', 'rb').read())
at = 1060 + 13 * 20
data[at:at + 20] = b'il \xe9tait'.ljust(20, b' ')
open('fra_verb.dat', 'wb').write(data)
expected = bytearray(data)
at = 2 * 1060 + 5 * 20
expected[at:at + 20] = 'édité'.encode('latin-1').ljust(20, b' ')
open('expected.dat', 'wb').write(expected)
PY
sed -i 's/^3,\(\([^,]*,\)\{5\}\)v3f5,/3,\1édité,/' fra_verb.csv
grep -q '^3,.*,édité,' fra_verb.csv || fail "the CSV was not edited"
cp fra_verb.dat before.dat

e2e_start_app
e2e_wait_frame
e2e_keys alt+f i
e2e_wait_window 'CSV から読み込む' >/dev/null
e2e_type "fra_verb.csv"
e2e_keys Return
preview=$(e2e_wait_window '^置き換え 2 件・追加 0 件$')
[[ -n "${E2E_SHOTS:-}" ]] && import -window root "$E2E_SHOTS/import-preview.png"

# いいえ writes nothing.
e2e_keys Escape
sleep 0.5
cmp -s fra_verb.dat before.dat || fail "いいえ in the list of changes wrote to fra_verb.dat"

e2e_keys alt+f i
e2e_wait_window 'CSV から読み込む' >/dev/null
e2e_type "fra_verb.csv"
e2e_keys Return
e2e_wait_window '^置き換え 2 件・追加 0 件$' >/dev/null
# From はい back to the list, whose first row is verb 2: Space unticks it.
e2e_keys shift+Tab space
e2e_wait_window '^置き換え 1 件・追加 0 件$' >/dev/null
e2e_keys Return
e2e_wait_frame
e2e_keys alt+f x
e2e_wait_exit
cmp -s fra_verb.dat expected.dat || fail "the import did not write verb 3's correction alone"
e2e_pass "the list of changes showed the older export; いいえ wrote nothing, the unticked verb kept its newer form"
