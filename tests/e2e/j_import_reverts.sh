#!/usr/bin/env bash
# An older CSV over a form corrected since: être's "fûmes" in the table, "fumes" in the CSV. The
# list of changes opens with être unticked and verb 2's change ticked; はい writes verb 2's change
# alone, and the file keeps the correction.
source "$(dirname "$0")/lib.sh"
[[ -e /usr/share/verbiste-0.1/verbs-fr.xml ]] || e2e_skip "the reference conjugator"
e2e_setup
e2e_write_records 2
python3 - <<'PY'
data = bytearray(open('fra_verb.dat', 'rb').read())
data[0:20] = 'être'.encode('cp1252').ljust(20, b' ')
data[44 * 20:45 * 20] = 'fûmes'.encode('cp1252').ljust(20, b' ')
open('fra_verb.dat', 'wb').write(data)
data[1060 + 44 * 20:1060 + 45 * 20] = b'x'.ljust(20, b' ')
open('expected.dat', 'wb').write(data)
PY
printf '番号,直説法単純過去 4\r\n1,fumes\r\n2,x\r\n' >old.csv

e2e_start_app
e2e_wait_frame
e2e_keys alt+f i
e2e_wait_window 'CSV から読み込む' >/dev/null
e2e_type "old.csv"
e2e_keys Return
e2e_wait_window '^置き換え 1 件・追加 0 件$' >/dev/null
e2e_keys Return
e2e_wait_frame
e2e_keys alt+f x
e2e_wait_exit
cmp -s fra_verb.dat expected.dat || fail "the import did not keep être's correction and write verb 2's change alone"
e2e_pass "the corrected form put back started unticked and stayed as corrected"
