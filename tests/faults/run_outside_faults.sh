#!/usr/bin/env bash
# The data file under other hands: another program appends, truncates, deletes, renames over or
# replaces it while Quillane runs; a disk fills under a sparse file; another program holds the
# lock; the file is a socket or too short; there is no display. Each case checks that its fault
# fired (the message was shown), that the program ran on or ended as it should, and the file's
# bytes against what they must be.
set -uo pipefail
DRIVER="${OUTSIDE_DRIVER:?OUTSIDE_DRIVER must name the built outside_driver}"
PROGRAM="${QUILLANE:?QUILLANE must name the built program}"
export LC_ALL=C.UTF-8

tried=0 fired=0 lost=0 passed=0 failed=0 skipped=0
# The status that tells ctest the run skipped a case (the test's SKIP_RETURN_CODE).
SKIPPED_STATUS=77
ROOT="$(mktemp -d)"
MOUNTED=""
cleanup() {
  [[ -n "$MOUNTED" ]] && umount "$MOUNTED" 2>/dev/null
  rm -rf "$ROOT"
}
trap cleanup EXIT

ok() { passed=$((passed + 1)); echo "ok   $1"; }
skip() { skipped=$((skipped + 1)); echo "skip $1"; }
bad() { failed=$((failed + 1)); echo "FAIL $1" >&2; }
check() { # check NAME CONDITION-EXIT-STATUS
  if [[ "$2" == 0 ]]; then ok "$1"; else bad "$1"; fi
}
fired_if() { # fired_if NAME CONDITION-EXIT-STATUS OUTPUT
  tried=$((tried + 1))
  if [[ "$2" == 0 ]]; then
    fired=$((fired + 1))
    ok "$1: the message was shown"
  else
    bad "$1: no message: $3"
  fi
}

# Record n's field f holds "<word>n.f", blank-filled.
records() { # records FIRST LAST [WORD]
  local n f
  for ((n = $1; n <= $2; n++)); do
    for ((f = 0; f < 53; f++)); do printf '%-20s' "${3:-v}$n.$f"; done
  done
}

fresh() {
  mkdir -p "$ROOT/$1"
  cd "$ROOT/$1" || exit 1
  # What the program remembers for the user is each case's own, never the user's.
  export XDG_CONFIG_HOME="$ROOT/config-$1"
}

digest() { sha256sum "$1" 2>/dev/null | cut -d' ' -f1; }

# Bytes of `expected` not found at the same place in the file.
bytes_lost() { # bytes_lost EXPECTED-FILE
  local differ short
  differ=$(cmp -l "$1" fra_verb.dat 2>/dev/null | wc -l)
  short=$(($(stat -c %s "$1") - $(stat -c %s fra_verb.dat 2>/dev/null || echo 0)))
  ((short < 0)) && short=0
  echo $((differ + short))
}

# Runs the driver with STEPS, one of which is "wait"; at "ready" runs CHANGE in the folder.
run_with_change() { # run_with_change CHANGE STEPS...
  local change=$1
  shift
  rm -f go && mkfifo go
  "$DRIVER" "$@" <go >out 2>/dev/null &
  local driver=$!
  exec 3>go
  for _ in $(seq 300); do grep -q '^ready' out 2>/dev/null && break; sleep 0.1; done
  eval "$change"
  echo >&3
  exec 3>&-
  wait "$driver"
  status=$?
  out=$(cat out)
}

CHANGED='message: データファイル「fra_verb.dat」がほかのプログラムによって変更されました'

# ---- another program changes the file while the card is open -----------------------------------
# The save is refused with the message, the card keeps its text, the program runs on, and the
# file holds exactly what the other program left.
outside() { # NAME CHANGE STEPS...
  local name=$1 change=$2
  shift 2
  fresh "outside-$name"
  records 1 2 >fra_verb.dat
  run_with_change "$change; cp -a fra_verb.dat expected 2>/dev/null" "$@"
  grep -q "^$CHANGED" <<<"$out"
  fired_if "$name" $? "$out"
  grep -q '^card: typed' <<<"$out" && grep -q '^running' <<<"$out" && grep -q '^last row: \[新規登録\]' <<<"$out"
  check "$name: the card keeps its text, the list its new-entry row, the program runs on" $?
  if [[ -d expected ]]; then
    [[ -d fra_verb.dat && -z "$(ls -A fra_verb.dat)" ]]
  elif [[ -e expected ]]; then
    local n
    n=$(bytes_lost expected)
    lost=$((lost + n))
    [[ $n == 0 && "$(digest fra_verb.dat)" == "$(digest expected)" ]]
  else
    [[ ! -e fra_verb.dat ]]
  fi
  check "$name: the file is as the other program left it" $?
}

# Appended twice while the card shows record 2; ">" three times steps onto nothing and writes nothing.
outside "append, > three times" 'records 3 4 theirs >>fra_verb.dat' go 2 type typed wait next next next
outside "append, the new-entry row, >" 'records 3 4 theirs >>fra_verb.dat' \
  go 2 type typed wait go 3 type typed next next
outside "append, new card" 'records 3 3 theirs >>fra_verb.dat' go 2 type typed wait new
outside "truncate, exit" 'truncate -s 1000 fra_verb.dat' go 2 type typed wait exit
outside "delete, close" 'rm fra_verb.dat' go 2 type typed wait close
outside "rename over, >" 'records 1 1 theirs >new.dat; mv new.dat fra_verb.dat' go 2 type typed wait next
outside "folder in its place, close" 'rm fra_verb.dat; mkdir fra_verb.dat' go 2 type typed wait close
# Same inode, links and length: only the change time tells. The pause keeps the rewrite out of the
# clock tick of the program's own last write.
outside "rewrite in place, >" 'sleep 0.05; printf theirs | dd of=fra_verb.dat conv=notrunc bs=1 seek=1060 2>/dev/null' \
  go 2 type typed wait next

# ---- a file with other names is only read ---------------------------------------------------------
# One journal beside one name cannot cover another: the program says so at the start, moves
# through the records, refuses the save with the reason, and writes nothing, no journal either.
fresh "hard link"
records 1 2 >fra_verb.dat
mkdir other && ln fra_verb.dat other/fra_verb.dat
cp fra_verb.dat expected
out=$("$DRIVER" go 2 go 1 type typed next 2>/dev/null | sed '/^running/q')
tried=$((tried + 1))
if [[ $(grep -c '^message: データファイル「fra_verb.dat」を読み取り専用で開きました。 このファイルには別の名前（ハードリンク）も付いています。' <<<"$out") == 1 ]] \
  && [[ $(grep -c '^message: データファイル「fra_verb.dat」に書き込めません。 このファイルには別の名前（ハードリンク）も付いています。' <<<"$out") == 1 ]] \
  && [[ $(grep -c '^message' <<<"$out") == 2 ]]; then
  fired=$((fired + 1))
  ok "hard link: read-only, said at the start and at the save"
else
  bad "hard link: $out"
fi
grep -q '^card: typed' <<<"$out" && grep -q '^current 1 of 2' <<<"$out" && grep -q '^running' <<<"$out"
check "hard link: the card keeps its text, the program runs on" $?
n=$(bytes_lost expected)
lost=$((lost + n))
[[ $n == 0 && "$(digest fra_verb.dat)" == "$(digest expected)" && ! -e fra_verb.dat-journal && ! -e other/fra_verb.dat-journal ]]
check "hard link: the file untouched, no journal made" $?

# ---- a change made while a save syncs ------------------------------------------------------------
# Record 1 is typed into and saved with ">"; while one of the save's syncs runs another program
# writes "theirs" at the start of record 1: during the journal entry's sync (the save is refused
# before the data file is written) or the data file's (the save is done). Either way the change is
# the other program's: its bytes stay, and the next save, of record 2, is refused too.
during_sync() { # NAME SYNC SAVED
  local name=$1 at=$2 saved=$3
  fresh "sync-$name"
  records 1 2 >fra_verb.dat
  out=$("$DRIVER" go 2 go 1 type typed sync-change "$at" next type later next 2>/dev/null)
  grep -q '^changed during a sync' <<<"$out" && grep -q "^$CHANGED" <<<"$out"
  fired_if "during $name" $? "$out"
  grep -q '^running' <<<"$out"
  check "during $name: the program runs on" $?
  { printf theirs
    if [[ $saved == yes ]]; then printf '%-14s' ''; else records 1 1 | head -c 20 | tail -c +7; fi
    records 1 1 | tail -c +21
    records 2 2; } >expected
  n=$(bytes_lost expected)
  lost=$((lost + n))
  local what="the other program's bytes"
  [[ $saved == yes ]] && what+=" over the save"
  [[ $n == 0 && "$(digest fra_verb.dat)" == "$(digest expected)" ]]
  check "during $name: the file holds $what, record 2 as it was" $?
}

during_sync "the journal's sync" 1 no
during_sync "the data file's sync" 2 yes

# ---- a file shorter than one record is shown and written back, never blanked -------------------
for size in 1 300 530; do
  name="$size-byte file"
  fresh "short-$size"
  records 1 1 | head -c "$size" >fra_verb.dat
  cp fra_verb.dat before
  out=$("$DRIVER" exit 2>/dev/null)
  tried=$((tried + 1))
  # The fault was a silent one: "no data", then a blank record over the bytes.
  if ! grep -q 'データがありません' <<<"$out" && grep -q '^ended 0' <<<"$out"; then
    fired=$((fired + 1))
    ok "$name: opened as a record, saved at exit"
  else
    bad "$name: $out"
  fi
  n=$(bytes_lost before)
  lost=$((lost + n))
  { cat before; head -c $((1060 - size)) /dev/zero | tr '\0' ' '; } >expected
  [[ $n == 0 && "$(digest fra_verb.dat)" == "$(digest expected)" ]]
  check "$name: its bytes kept, the rest of record 1 blank" $?
done

# ---- a full disk under a sparse file -----------------------------------------------------------
# Record 4 spans the end of the first page and a hole; the small file system has no page left, so
# a rewrite of record 4 could write its first part and then be refused.
# True when the process may mount file systems (CAP_SYS_ADMIN, bit 21 of its effective set).
may_mount() {
  local caps
  caps=$(awk '/^CapEff:/ { print $2 }' /proc/self/status)
  (((0x$caps >> 21) & 1))
}
full_disk() { # NAME RUNNER...
  local name=$1
  shift
  fresh "full-$name"
  mkdir disk
  local refused
  if ! refused=$(mount -t tmpfs -o size=64k tmpfs disk 2>&1); then
    # Skipped only where the set-up lacks what it takes: the mount command, or the right to mount.
    if command -v mount >/dev/null && may_mount; then
      bad "$name: cannot mount a small file system, though this run may: $refused"
    else
      skip "$name: cannot mount a small file system here"
    fi
    return
  fi
  MOUNTED="$PWD/disk"
  cd disk || return
  records 1 8 >fra_verb.dat
  fallocate -p -o 4096 -l 4096 fra_verb.dat
  cp fra_verb.dat ../before
  dd if=/dev/zero of=filler bs=4k 2>/dev/null
  rm -f go && mkfifo go
  "$@" "$DRIVER" go 4 type typed close wait close <go >../out 2>/dev/null &
  local driver=$!
  exec 3>go
  for _ in $(seq 300); do grep -q '^ready' ../out 2>/dev/null && break; sleep 0.1; done
  local first
  first=$(digest fra_verb.dat)
  rm filler
  echo >&3
  exec 3>&-
  wait "$driver"
  out=$(cat ../out)
  grep -q 'message: データファイル「fra_verb.dat」に書き込めません。 ディスクの空き容量が足りません' <<<"$out"
  fired_if "$name" $? "$out"
  [[ "$first" == "$(digest ../before)" ]]
  check "$name: after the refusal the file is as before" $?
  local n
  n=$(cmp -l -n 3180 ../before fra_verb.dat | wc -l)
  n=$((n + $(cmp -l <(tail -c +4241 ../before) <(tail -c +4241 fra_verb.dat) | wc -l)))
  lost=$((lost + n))
  [[ $n == 0 && "$(head -c 3185 fra_verb.dat | tail -c 5)" == typed && $(grep -c '^message' <<<"$out") == 1 ]]
  check "$name: with room again the retry writes record 4, the others unchanged" $?
  cd ../ && umount disk && MOUNTED=""
}

full_disk "reserved up front"
# A file system that cannot reserve: the first part is written, then put back.
full_disk "no reservation, put back" strace -f -qq -o /dev/null -e trace=fallocate \
  -e inject=fallocate:error=EOPNOTSUPP

# ---- files that cannot be used --------------------------------------------------------------------
refused() { # NAME SETUP EXPECTED-REASON
  local name=$1 setup=$2 reason=$3
  fresh "refused-$name"
  eval "$setup"
  local before
  before=$(ls -la --time-style=+%s . | sort)
  out=$("$DRIVER" 2>/dev/null)
  status=$?
  grep -q "message: データファイル「fra_verb.dat」を開けません。 $reason" <<<"$out"
  fired_if "$name" $? "$out"
  # English system text only inside the detail line; names of our own aside.
  local text
  text=$(grep '^message: ' <<<"$out" | sed -e 's/^message: //; s/fra_verb\.dat//g; s/Quillane//g; s/（詳細: [^）]*）//g')
  [[ $status == 1 && "$before" == "$(ls -la --time-style=+%s . | sort)" ]] && ! grep -q '[A-Za-z]\{3\}' <<<"$text"
  check "$name: ends with status 1, Japanese text, nothing changed" $?
}

refused "a socket" "python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind(\"fra_verb.dat\")'" \
  '通常のファイルではありません'
# This script holds the lock with flock(1), as any program could: the holder cannot be known to
# be Quillane.
fresh "refused-foreign lock"
records 1 2 >fra_verb.dat
cp fra_verb.dat before
exec 4<fra_verb.dat
flock -x 4
refused "foreign lock" ':' 'ほかのプログラムがこのファイルを使用中です'
exec 4<&-
[[ "$(digest fra_verb.dat)" == "$(digest before)" ]]
check "foreign lock: the file is untouched" $?

# ---- no display ----------------------------------------------------------------------------------
no_display() { # NAME ENV-ASSIGNMENTS...
  local name=$1
  shift
  fresh "display-$name"
  records 1 2 >fra_verb.dat
  cp fra_verb.dat before
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$PROGRAM" >stdout 2>stderr
  status=$?
  tried=$((tried + 1))
  if [[ $status == 1 && $(wc -l <stderr) == 1 ]] && grep -q '画面（ディスプレイ）に接続できない' stderr; then
    fired=$((fired + 1))
    ok "$name: one line on standard error, status 1"
  else
    bad "$name: status $status, stderr: $(cat stderr)"
  fi
  [[ "$(digest fra_verb.dat)" == "$(digest before)" && ! -s stdout ]]
  check "$name: the file untouched" $?
}

no_display "no DISPLAY"
no_display "unreachable DISPLAY" DISPLAY=:4917

echo "outside faults tried: $tried, faults fired: $fired, bytes lost: $lost"
echo "$passed passed, $failed failed, $skipped skipped"
[[ $failed == 0 && $lost == 0 && $fired == "$tried" ]] || exit 1
((skipped == 0)) || exit "$SKIPPED_STATUS"
