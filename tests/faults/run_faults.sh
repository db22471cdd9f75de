#!/usr/bin/env bash
# Faults, bad files and crashes against the real program code (fault_driver). Each case checks
# that its fault really fired, that the driver ended as it should with nothing on stderr, then
# that nothing was lost: every record not being saved is byte for byte as before, and the one
# being saved is wholly old or wholly new where the fault can show it (see the kill -9 case).
set -uo pipefail
DRIVER="${FAULT_DRIVER:?FAULT_DRIVER must name the built fault_driver}"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

tried=0 fired=0 lost=0 passed=0 failed=0
ROOT="$(mktemp -d)"
chmod 755 "$ROOT"
trap 'chmod -R u+w "$ROOT" 2>/dev/null; rm -rf "$ROOT"' EXIT
# A runtime folder of one's own keeps Qt quiet on stderr, which every case reads.
mkdir -m 700 "$ROOT/runtime" "$ROOT/runtime-nobody"
chown 65534:65534 "$ROOT/runtime-nobody"
export XDG_RUNTIME_DIR="$ROOT/runtime"
# The notes of failed saves go among the user's own files: here, the run's own.
export XDG_DATA_HOME="$ROOT/data-home"

ok() { passed=$((passed + 1)); echo "ok   $1"; }
bad() { failed=$((failed + 1)); echo "FAIL $1" >&2; }
check() { # check NAME CONDITION-EXIT-STATUS
  if [[ "$2" == 0 ]]; then ok "$1"; else bad "$1"; fi
}

# Record n's field f holds "v<n>f<f>", blank-filled.
write_records() {
  local count=$1 n f
  for ((n = 1; n <= count; n++)); do
    for ((f = 0; f < 53; f++)); do printf '%-20s' "v${n}f${f}"; done
  done >fra_verb.dat
}

fresh() {
  mkdir -p "$ROOT/$1"
  cd "$ROOT/$1" || exit 1
  # What the program remembers for the user (the day's drilled forms among it) is each case's
  # own: a kill never leaves the user's settings half written, and no case sees another's day.
  export XDG_CONFIG_HOME="$ROOT/config-$1"
}

digest() { sha256sum "$1" 2>/dev/null | cut -d' ' -f1; }

# Bytes of `before` not found at the same place in `after`, over `before`'s first N bytes. A
# missing or unreadable `after` has lost them all.
bytes_lost() {
  local before=$1 after=$2 length=$3 differ short
  cmp -l -n "$length" "$before" "$after" >"$ROOT/cmp.out" 2>/dev/null
  if (($? > 1)) || [[ ! -f "$after" ]]; then
    echo "$length"
    return
  fi
  differ=$(wc -l <"$ROOT/cmp.out")
  short=$((length - $(stat -c %s "$after")))
  ((short < 0)) && short=0
  echo $((differ + short))
}

# drive NAME STATUS COMMAND...: runs the driver through COMMAND, its output in $out. The case
# fails unless the driver ended with STATUS and wrote nothing to stderr: a crash or a sanitizer
# report after the printed facts shows only there.
drive() {
  local name=$1 expected=$2 status
  shift 2
  out=$("$@" 2>"$ROOT/stderr")
  status=$?
  ended_well "$name" "$expected" "$status" "$ROOT/stderr"
}

ended_well() { # NAME EXPECTED-STATUS STATUS STDERR-FILE
  if [[ $3 != "$2" ]]; then
    bad "$1: the driver ended with $3, not $2; stderr: $(head -c 4000 "$4")"
  elif [[ -s "$4" ]]; then
    bad "$1: the driver wrote to stderr: $(head -c 4000 "$4")"
  else
    ok "$1: the driver ended with $2, nothing on stderr"
  fi
}

# Root ignores permission bits: these cases run as nobody, with a copy of the driver that
# nobody can reach wherever the build lies.
cp "$DRIVER" "$ROOT/fault_driver"
chmod 755 "$ROOT/fault_driver"
as_nobody() {
  shift
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="$ROOT" XDG_RUNTIME_DIR="$ROOT/runtime-nobody" "$ROOT/fault_driver" "$@"
}

# ---- write failures: appending record 3 to a file of two records, then a retry -----------------
write_fault() { # NAME REASON, then the command that runs the driver under the fault
  local name=$1 reason=$2
  shift 2
  tried=$((tried + 1))
  fresh "write-$name"
  write_records 2
  cp fra_verb.dat before.dat
  local out
  drive "$name" 0 "$@"
  if grep -qxF "message: データファイル「fra_verb.dat」に書き込めません。 $reason 入力した内容はカードに残っています。" <<<"$out"; then
    fired=$((fired + 1))
    ok "$name: the failure was reported"
  else
    bad "$name: the fault did not fire: $out"
    return
  fi
  grep -qx 'card: nouveau' <<<"$out" && grep -qx 'current 3' <<<"$out" && grep -qx 'retried' <<<"$out"
  check "$name: the card keeps its text, the program runs on" $?
  grep -qx "file 2120 $(digest before.dat)" <<<"$out"
  check "$name: after the failure the file is as before" $?
  local n
  n=$(bytes_lost before.dat fra_verb.dat 2120)
  lost=$((lost + n))
  [[ $n == 0 && $(stat -c %s fra_verb.dat) == 3180 && "$(head -c 2127 fra_verb.dat | tail -c 7)" == nouveau ]]
  check "$name: the retry wrote record 3, records 1 and 2 unchanged" $?
}

too_big='ファイルサイズの上限を超えます。'
write_fault "file size limit part-way" "$too_big （詳細: File too large）" prlimit --fsize=2620:unlimited "$DRIVER" append-retry
# The journal's entry for the first save (record 1's new and old bytes, 2,176 bytes) is the
# largest file the run writes before the append: a limit just above it fails the data file early.
write_fault "file size limit early in the record" "$too_big （詳細: File too large）" prlimit --fsize=2176:unlimited "$DRIVER" append-retry
# A save writes its journal entry, the data file and the entry's done mark, in that order: the
# first save (record 1 unchanged, the new-record command) makes pwrites 1 to 3, the append 4 to
# 6. Its syncs: the journal's folder once when the journal is made, then the entry and the data
# file of each save (fdatasync 2 and 3, then 4 and 5).
nospace='ディスクの空き容量が足りません。 （詳細: No space left on device）'
eio='入出力エラーが発生しました。ディスクや接続を確かめてください。 （詳細: Input/output error）'
write_fault "ENOSPC on the journal's write" "$nospace" strace -f -qq -o /dev/null -e trace=pwrite64 \
  -e inject=pwrite64:error=ENOSPC:when=4 "$DRIVER" append-retry
# A refused reservation stops the save although the journal and the data would still fit: the
# data file is the only file reserved for, the first save's fallocate is 1, the append's 2.
write_fault "ENOSPC on the reservation" "$nospace" strace -f -qq -o /dev/null -e trace=fallocate \
  -e inject=fallocate:error=ENOSPC:when=2 "$DRIVER" append-retry
write_fault "ENOSPC on the write" "$nospace" strace -f -qq -o /dev/null -e trace=pwrite64 \
  -e inject=pwrite64:error=ENOSPC:when=5 "$DRIVER" append-retry
write_fault "EIO on the write" "$eio" strace -f -qq -o /dev/null -e trace=pwrite64 \
  -e inject=pwrite64:error=EIO:when=5 "$DRIVER" append-retry
write_fault "EIO on the journal's fdatasync" "$eio" strace -f -qq -o /dev/null -e trace=fdatasync \
  -e inject=fdatasync:error=EIO:when=4 "$DRIVER" append-retry
write_fault "EIO on fdatasync" "$eio" strace -f -qq -o /dev/null -e trace=fdatasync \
  -e inject=fdatasync:error=EIO:when=5 "$DRIVER" append-retry

# ---- files that cannot be used: the message, the end, nothing changed ---------------------------
unusable() { # NAME SETUP-COMMAND [as_nobody]
  local name=$1 setup=$2 runner=${3:-}
  tried=$((tried + 1))
  fresh "unusable-$name"
  eval "$setup"
  local before after out
  before=$(ls -la --time-style=+%s . | sort)
  drive "$name" 1 $runner "$DRIVER" open
  after=$(ls -la --time-style=+%s . | sort)
  if grep -qx 'message: データファイル「fra_verb\.dat」を開けません。 .* プログラムを終了します。' <<<"$out"; then
    fired=$((fired + 1))
    ok "$name: refused with the message"
  else
    bad "$name: not refused: $out"
  fi
  [[ "$before" == "$after" ]]
  check "$name: nothing created or changed" $?
}

unusable "directory" 'mkdir fra_verb.dat'
unusable "FIFO" 'mkfifo fra_verb.dat'
unusable "dangling symlink" 'ln -s missing.dat fra_verb.dat'
unusable "symlink loop" 'ln -s fra_verb.dat fra_verb.dat'
unusable "/dev/null through a symlink" 'ln -s /dev/null fra_verb.dat'
unusable "folder without write access" 'chmod 555 .' as_nobody
unusable "file without write access" 'write_records 1; chmod 444 fra_verb.dat' as_nobody
chmod 755 "$ROOT/unusable-folder without write access"

# ---- one copy at a time -------------------------------------------------------------------------
fresh "lock"
write_records 2
mkdir other && ln -s ../fra_verb.dat other/fra_verb.dat
mkdir linked && ln fra_verb.dat linked/fra_verb.dat
ln -s fra_verb.dat via-link.dat
mkdir first && ln -s ../fra_verb.dat first/fra_verb.dat
(cd first && exec "$DRIVER" hold >../first.out 2>"$ROOT/holder.err") &
holder=$!
for _ in $(seq 100); do grep -q started first.out 2>/dev/null && break; sleep 0.1; done
grep -qx 'started 2' first.out
check "a good symlink is followed" $?
locked='message: データファイル「fra_verb.dat」を開けません。 ほかのプログラムがこのファイルを使用中です。Quillane をもう一つ起動している場合は、そちらを終了してください。 プログラムを終了します。'
for place in . other linked; do
  tried=$((tried + 1))
  drive "a second copy ($place)" 1 bash -c 'cd "$1" && exec "$2" open' - "$place" "$DRIVER"
  if grep -qxF "$locked" <<<"$out"; then
    fired=$((fired + 1))
    ok "a second copy is refused ($place)"
  else
    bad "a second copy was not refused ($place): $out"
  fi
done
kill -9 "$holder"
wait "$holder" 2>/dev/null
ended_well "the first copy, held until kill -9" 137 $? "$ROOT/holder.err"
drive "the copy after the kill" 0 "$DRIVER" open
grep -qx 'started 2' <<<"$out"
check "after kill -9 of the first copy the next one opens at once" $?

# ---- odd files: opening writes nothing ----------------------------------------------------------
odd() { # NAME CREATE-COMMAND EXPECTED-START
  local name=$1 create=$2 expected=$3
  fresh "odd-$name"
  eval "$create"
  local before out
  before=$(digest fra_verb.dat)
  drive "$name" 0 "$DRIVER" open
  grep -qxF "$expected" <<<"$out" && [[ "$(digest fra_verb.dat)" == "$before" ]]
  check "$name: opens as '$expected' and is left untouched" $?
}

for size in 0 1 529 530 531 1059 1061 1589 1590 2650 3710; do
  count=$(awk -v n="$size" 'BEGIN { q = n / 1060; r = int(q + 0.5); if (r - q == 0.5 && r % 2) r--; print r }')
  odd "$size bytes" "head -c $size /dev/urandom >fra_verb.dat" "started $((count > 0 ? count : 1))"
done
odd "random bytes" 'head -c 5300 /dev/urandom >fra_verb.dat' "started 5"
odd "all 0x00" 'head -c 3180 /dev/zero >fra_verb.dat' "started 3"
odd "all 0xFF" "head -c 3180 /dev/zero | tr '\\0' '\\377' >fra_verb.dat" "started 3"

fresh "odd-full"
truncate -s 34733549 fra_verb.dat
before=$(digest fra_verb.dat)
tried=$((tried + 1))
drive "32767 records" 0 "$DRIVER" append
if grep -qx 'started 32767' <<<"$out" \
  && grep -qxF 'message: 活用表は 32767 件までしか登録できません。これ以上は追加できません' <<<"$out"; then
  fired=$((fired + 1))
  ok "32767 records: appending one more shows the limit message"
else
  bad "32767 records: $out"
fi
[[ "$(digest fra_verb.dat)" == "$before" ]] && grep -qx 'records 32767' <<<"$out"
check "32767 records: nothing added, the file unchanged" $?

fresh "odd-too-large"
truncate -s 34733550 fra_verb.dat
tried=$((tried + 1))
drive "34,733,550 bytes" 1 "$DRIVER" open
if grep -qxF 'message: データファイル「fra_verb.dat」を開けません。 ファイルが大きすぎます。活用表は 32767 件（34,733,549 バイト）までしか扱えません。 プログラムを終了します。' <<<"$out"; then
  fired=$((fired + 1))
  ok "34,733,550 bytes: refused with the message"
else
  bad "34,733,550 bytes: $out"
fi
[[ $(stat -c %s fra_verb.dat) == 34733550 ]]
check "34,733,550 bytes: left untouched" $?

# ---- journals the program did not write whole, or not for this file: refused and kept ----------
# Each journal beside a file of two records stops the start with the journal's message. The data
# file is untouched, and the journal is still there byte for byte after the program has ended: it
# is the user's to move away. The one exception is a journal of ours cut short in its own write:
# the entry's sync comes before the data file's write, so its save never reached the data file.
# It is set aside byte for byte with one sentence, and the start goes on with the file as it is.
ENTRY="$(dirname "$0")/journal_entry.py"
set_aside='message: ジャーナル（fra_verb.dat-journal）は前回の保存の途中で書き込みが止まっていたため、データファイルは保存前のままにして、ジャーナルを「fra_verb.dat-journal.unused」として残しました。'
journal_start() { # NAME OUTCOME(refused|aside) SETUP (run in the folder, makes fra_verb.dat-journal)
  local name=$1 outcome=$2 setup=$3
  tried=$((tried + 1))
  fresh "journal-$outcome-$name"
  write_records 2
  cp fra_verb.dat before.dat
  eval "$setup"
  chmod 600 fra_verb.dat-journal
  cp fra_verb.dat-journal journal.before
  if [[ $outcome == refused ]]; then
    drive "journal: $name" 1 "$DRIVER" open
    if grep -q '^message: ジャーナル（fra_verb\.dat-journal）を使えません。' <<<"$out"; then
      fired=$((fired + 1))
      ok "journal: $name: refused with the journal's message"
    else
      bad "journal: $name: not refused: $out"
    fi
    cmp -s before.dat fra_verb.dat && cmp -s journal.before fra_verb.dat-journal
    check "journal: $name: the data file untouched, the journal kept as it was" $?
  else
    drive "journal: $name" 0 "$DRIVER" open
    if grep -qxF "$set_aside" <<<"$out" && grep -qx 'started 2' <<<"$out"; then
      fired=$((fired + 1))
      ok "journal: $name: set aside with the sentence, the start went on"
    else
      bad "journal: $name: not set aside: $out"
    fi
    cmp -s before.dat fra_verb.dat && cmp -s journal.before fra_verb.dat-journal.unused \
      && [[ ! -e fra_verb.dat-journal ]]
    check "journal: $name: the data file untouched, the journal set aside as it was" $?
  fi
  lost=$((lost + $(bytes_lost before.dat fra_verb.dat 2120)))
}

journal_start "the layout before QLNWAL02, pending" refused "$ENTRY 01 1060 1060 2120 >fra_verb.dat-journal"
journal_start "3 bytes at offset 5" refused "$ENTRY 03 5 3 2120 >fra_verb.dat-journal"
journal_start "a 1-byte append" refused "$ENTRY 03 2120 1 2120 >fra_verb.dat-journal"
journal_start "an offset past the end" refused "$ENTRY 03 3180 1060 2120 >fra_verb.dat-journal"
journal_start "a size of 2^40" refused "$ENTRY 03 1060 1060 2120 --claim 1099511627776 >fra_verb.dat-journal"
journal_start "a bad CRC" refused "$ENTRY 03 1060 1060 2120 --damage >fra_verb.dat-journal"
journal_start "an unknown state byte" refused "$ENTRY 03 1060 1060 2120 --state 7 >fra_verb.dat-journal"
journal_start "an unknown marker" refused "$ENTRY 03 1060 1060 2120 --marker QLNWAL09 >fra_verb.dat-journal"
# Bound only to the data file's length, the layout before cannot tell this file from a copy.
journal_start "the layout before, pending" refused "$ENTRY 02 1060 1060 2120 >fra_verb.dat-journal"
journal_start "the layout before, another folder's" refused \
  "mkdir elsewhere && cp fra_verb.dat elsewhere/ && (cd elsewhere && $ENTRY 02 1060 1060 2120) >fra_verb.dat-journal"
journal_start "a done entry cut short" refused "$ENTRY 03 1060 1060 2120 --state 1 --cut 1000 >fra_verb.dat-journal"
# Written for a copy in another folder whose bytes match the saved range exactly.
journal_start "another folder's journal" refused \
  "mkdir elsewhere && cp fra_verb.dat elsewhere/ && $ENTRY 03 1060 1060 2120 --file elsewhere/fra_verb.dat >fra_verb.dat-journal"

journal_start "an empty file" aside ': >fra_verb.dat-journal'
journal_start "a head cut short" aside "$ENTRY 03 1060 1060 2120 --cut 30 >fra_verb.dat-journal"
journal_start "the bytes cut short" aside "$ENTRY 03 1060 1060 2120 --cut 1500 >fra_verb.dat-journal"
journal_start "a longer entry's tail after it" aside "$ENTRY 03 1060 1060 2120 --tail 5000 >fra_verb.dat-journal"
journal_start "a longer entry's tail after it, cut short" aside \
  "$ENTRY 03 1060 1060 2120 --damage --tail 5000 >fra_verb.dat-journal"
# Cut short, but the data file is no longer the length the entry found: not as the save left it.
journal_start "cut short, the data file grown since" refused "$ENTRY 03 1060 1060 1060 --cut 1500 >fra_verb.dat-journal"
# One set aside before keeps its name.
tried=$((tried + 1))
fresh "journal-aside-twice"
write_records 2
printf 'set aside before\n' >fra_verb.dat-journal.unused
: >fra_verb.dat-journal
drive "journal: a second one set aside" 0 "$DRIVER" open
if grep -qF 'ジャーナルを「fra_verb.dat-journal.unused.2」として残しました' <<<"$out" \
  && [[ "$(cat fra_verb.dat-journal.unused)" == 'set aside before' && -f fra_verb.dat-journal.unused.2 ]]; then
  fired=$((fired + 1))
  ok "journal: a second one set aside takes the next name, the first one kept"
else
  bad "journal: a second one set aside: $out $(ls -A)"
fi

# A card's save after an import in the same run writes a shorter entry over the import's; killed
# before the journal is cut to it, the next start sets it aside and keeps the import.
tried=$((tried + 1))
fresh "kill-before-the-cut"
write_records 2
{ printf '不定法\r\n'; for ((n = 1; n <= 600; n++)); do printf 'r%d\r\n' "$n"; done; } >in.csv
strace -f -qq -o /dev/null -e trace=ftruncate -e inject=ftruncate:signal=KILL:when=1 "$DRIVER" import-save \
  >import.out 2>/dev/null &
wait $! 2>/dev/null
cp fra_verb.dat imported.dat
if grep -qx imported import.out && ! grep -qx saved import.out && [[ $(stat -c %s fra_verb.dat-journal) -gt 5000 ]]; then
  fired=$((fired + 1))
  ok "killed before the journal was cut to the card's entry"
else
  bad "the kill did not come before the cut: $(cat import.out) $(ls -l)"
fi
drive "the start after the kill before the cut" 0 "$DRIVER" open
grep -qxF "$set_aside" <<<"$out" && grep -qx 'started 602' <<<"$out" && cmp -s imported.dat fra_verb.dat \
  && [[ -f fra_verb.dat-journal.unused && ! -e fra_verb.dat-journal ]]
check "the start after the kill before the cut: the journal set aside, the import kept" $?

# ---- progress files: too large, a line too long, changed during a drill -------------------------
# The drill reads the progress file in bounded memory and never writes over one it refused or one
# another program changed since its last write; either is said once.
unreadable_progress='message: 練習の記録「fra_verb.drill」を読み込めません'
changed_progress='message: 練習の記録「fra_verb.drill」がほかのプログラムによって変更されたか置き換えられたため'
# the driver alone peaks at about 40 MB: reading a file of 100 MB whole would show
most_kb=100000
progress_fault() { # NAME SETUP CHANGE EXPECTED-MESSAGE
  local name=$1 setup=$2 change=$3 expected=$4
  tried=$((tried + 1))
  fresh "progress-$name"
  write_records 2
  cp fra_verb.dat before.dat
  eval "$setup"
  local stamp
  stamp=$(stat -c '%s %Y %i' fra_verb.drill)
  rm -f go && mkfifo go
  "$DRIVER" drill-wait <go >drill.out 2>"$ROOT/stderr" &
  local driver=$!
  exec 3>go
  for _ in $(seq 300); do grep -q '^ready' drill.out 2>/dev/null && break; sleep 0.1; done
  eval "$change"
  [[ -e fra_verb.drill ]] && stamp=$(stat -c '%s %Y %i' fra_verb.drill)
  rm -f expected.drill
  [[ -f fra_verb.drill && $(stat -c %s fra_verb.drill) -lt 1000000 ]] && cp fra_verb.drill expected.drill
  echo >&3
  exec 3>&-
  wait "$driver"
  ended_well "progress: $name" 0 $? "$ROOT/stderr"
  out=$(cat drill.out)
  if [[ $(grep -c "^$expected" <<<"$out") == 1 && $(grep -c '^message' <<<"$out") == 1 ]]; then
    fired=$((fired + 1))
    ok "progress: $name: said once"
  else
    bad "progress: $name: $out"
  fi
  local peak
  peak=$(sed -n 's/^drilled, peak \([0-9]*\) KB$/\1/p' <<<"$out")
  [[ -n "$peak" && $peak -lt $most_kb && "$(stat -c '%s %Y %i' fra_verb.drill)" == "$stamp" ]] \
    && { [[ ! -f expected.drill ]] || cmp -s expected.drill fra_verb.drill; } \
    && cmp -s before.dat fra_verb.dat
  check "progress: $name: read in bounded memory (${peak:-?} KB), never written over" $?
}

good_progress='printf "# quillane drill 2\n1\t5\t0.5\t7\t2026-12-14\t2026-12-14\t1\tv1f5\n" >fra_verb.drill'
progress_fault "8 GB, sparse" "$good_progress; truncate -s 8G fra_verb.drill" ':' "$unreadable_progress"
progress_fault "a line with a 100 MB form" \
  "{ printf '# quillane drill 2\n1\t5\t0.5\t7\t2026-12-14\t2026-12-14\t1\t'; head -c 100000000 /dev/zero | tr '\\0' e; echo; } >fra_verb.drill" \
  ':' "$unreadable_progress"
progress_fault "a backup put back during a drill" "$good_progress; cp fra_verb.drill backup.drill" \
  'sleep 0.05; cp backup.drill restored && mv restored fra_verb.drill' "$changed_progress"
progress_fault "rewritten in place during a drill" "$good_progress" \
  "sleep 0.05; printf '# quillane drill 2\n2\t7\t3\t5\t2026-12-17\t2026-12-20\t0\tv2f7\n' >fra_verb.drill" "$changed_progress"

# ---- kill -9 in the middle of a loop of saves ----------------------------------------------------
# What this proves: every save that returned is in the file, and records never saved are as
# they were. It cannot show a torn record: a kill stops the process, not the kernel, and leaves
# the page cache in place, so every write made before it reads back whole even if the disk never
# got it. A torn record shows only where a write stops after k bytes.
fresh "kill"
write_records 5
cp fra_verb.dat before.dat
tried=$((tried + 1))
"$DRIVER" save-loop >saves.out 2>"$ROOT/saver.err" &
saver=$!
for _ in $(seq 100); do [[ $(grep -c '^saved ' saves.out 2>/dev/null) -ge 200 ]] && break; sleep 0.05; done
kill -9 "$saver"
wait "$saver" 2>/dev/null
ended_well "kill -9 during saves" 137 $? "$ROOT/saver.err"
[[ $(grep -c '^saved ' saves.out) -ge 1 ]] && fired=$((fired + 1))
# The next start finishes from the journal a save the kill cut short, before anything reads
# the file, and leaves no journal behind once it closes.
drive "the start after kill -9 during saves" 0 "$DRIVER" open
[[ ! -e fra_verb.dat-journal ]]
check "the start after kill -9 during saves leaves no journal behind" $?
kept=0
if [[ ! -f fra_verb.dat ]]; then
  kept=1
  lost=$((lost + 5300))
else
  [[ $(stat -c %s fra_verb.dat) == 5300 ]] || kept=1
  for record in 1 2 3 4 5; do
    # the counter of the last save of this record that returned; 0: none did
    last=$(awk -v r="$record" '$1 == "saved" && $2 == r { c = $3 } END { print c + 0 }' saves.out)
    fields=$(dd if=fra_verb.dat bs=1060 skip=$((record - 1)) count=1 2>/dev/null | fold -w 20 | sort -u)
    in_file=$(tr -d ' ' <<<"$fields")
    if [[ $(wc -l <<<"$fields") == 1 && "$in_file" =~ ^[0-9]+$ ]]; then
      ((in_file >= last)) && continue # that save or a later one
    elif [[ $last == 0 ]] && cmp -s <(dd if=fra_verb.dat bs=1060 skip=$((record - 1)) count=1 2>/dev/null) \
      <(dd if=before.dat bs=1060 skip=$((record - 1)) count=1 2>/dev/null); then
      continue # never saved, as it was
    fi
    kept=1
    lost=$((lost + 1060))
  done
fi
check "kill -9 during saves: every save that returned is in the file" $kept

# ---- a 600-row import stopped at any of its file calls: all rows or none ------------------------
# The card is untouched, so the import writes nothing before its rows, and those once: pwrite 1
# the journal's entry, 2 the rows, 3 the done mark; fdatasync 1 the journal's folder as the journal
# is made, 2 the entry, 3 the rows; fallocate 1 the room for the rows. A failure
# leaves the file as it was and says nothing was added; a kill before the entry is written leaves
# it as it was (the journal, made but empty, is set aside at the next start, which goes on), after
# it the next start adds every row.
import_fault() { # NAME OUTCOME(before|aside|all) RUNNER...
  local name=$1 outcome=$2
  shift 2
  tried=$((tried + 1))
  fresh "import-$name"
  write_records 2
  cp fra_verb.dat before.dat
  { printf '不定法\r\n'; for ((n = 1; n <= 600; n++)); do printf 'r%d\r\n' "$n"; done; } >in.csv
  # in the background, so that the shell says nothing of a kill
  "$@" "$DRIVER" import >import.out 2>/dev/null &
  wait $! 2>/dev/null
  "$DRIVER" open >/dev/null 2>&1 # the next start finishes or drops the journal's entry
  local size
  size=$(stat -c %s fra_verb.dat)
  if [[ $outcome != all ]]; then
    if cmp -s before.dat fra_verb.dat; then
      fired=$((fired + 1))
      ok "$name: the file is as before the import"
    else
      bad "$name: $size bytes after the import: $(cat import.out)"
      lost=$((lost + $(bytes_lost before.dat fra_verb.dat 2120)))
    fi
    [[ $(grep -c '^message: .*データファイルには何も書き込んでいません' import.out) == 1 || $(grep -c '^imported' import.out) == 0 ]]
    check "$name: no rows reported added" $?
  else
    # killed: the driver never said how the import went
    grep -q '^imported' import.out || fired=$((fired + 1))
    [[ $size == $((602 * 1060)) ]] && cmp -s before.dat <(head -c 2120 fra_verb.dat) \
      && [[ "$(dd if=fra_verb.dat bs=1060 skip=601 count=1 2>/dev/null | head -c 4)" == r600 ]]
    check "$name: the next start added all 600 rows" $?
  fi
  if [[ $outcome == aside ]]; then
    [[ -f fra_verb.dat-journal.unused && ! -e fra_verb.dat-journal ]]
    check "$name: the journal not written whole is set aside" $?
  else
    [[ ! -e fra_verb.dat-journal ]]
    check "$name: no journal left behind" $?
  fi
}

trace() { # CALL INJECTION: strace aimed at one call of one kind
  echo strace -f -qq -o /dev/null -e trace="$1" -e inject="$1:$2"
}
import_fault "ENOSPC on the journal's entry" before $(trace pwrite64 error=ENOSPC:when=1)
import_fault "ENOSPC on the rows" before $(trace pwrite64 error=ENOSPC:when=2)
import_fault "EIO on the rows' sync" before $(trace fdatasync error=EIO:when=3)
import_fault "ENOSPC on the reservation" before $(trace fallocate error=ENOSPC:when=1)
import_fault "kill before the journal's entry" aside $(trace pwrite64 signal=KILL:when=1)
# A kill stops the process, not the kernel: the entry written but not yet synced still reads back
# whole, so the next start adds the rows.
import_fault "kill before the entry's sync" all $(trace fdatasync signal=KILL:when=2)
import_fault "kill before the rows" all $(trace pwrite64 signal=KILL:when=2)
import_fault "kill before the rows' sync" all $(trace fdatasync signal=KILL:when=3)
import_fault "kill before the done mark" all $(trace pwrite64 signal=KILL:when=3)

# ---- a save reported as failed stays failed after a restart ------------------------------------
# Record 1 edited and ">" pressed under two faults in a row, then the frame closed answering いいえ
# to saving the card: at the next start record 1 holds its old text. The save of record 1 is the
# run's first: pwrite 1 is its journal entry, 2 the record, 3 the mark that retires the entry
# after the failure; fdatasync 1 is the journal's folder, 2 the entry, 3 the record's (or, when
# the record's write failed, the mark's).
failed_save() { # NAME, then the strace options that inject the faults
  local name=$1
  shift
  tried=$((tried + 1))
  fresh "failed-save-$name"
  write_records 2
  cp fra_verb.dat before.dat
  drive "$name" 0 strace -f -qq -o /dev/null -e trace=pwrite64,fdatasync "$@" "$DRIVER" fail-close
  if grep -q '^message: データファイル「fra_verb.dat」に書き込めません。' <<<"$out" \
    && grep -qx 'card: nouveau' <<<"$out"; then
    fired=$((fired + 1))
    ok "$name: the failure was reported, the card kept its text"
  else
    bad "$name: the fault did not fire: $out"
    return
  fi
  drive "$name: the restart" 0 "$DRIVER" open
  grep -qx 'started 2' <<<"$out" && cmp -s before.dat fra_verb.dat
  check "$name: after the restart record 1 holds its old text" $?
  lost=$((lost + $(bytes_lost before.dat fra_verb.dat 2120)))
}
failed_save "EIO on the record and on the mark's sync" \
  -e inject=pwrite64:error=EIO:when=2 -e inject=fdatasync:error=EIO:when=3
failed_save "EIO on the record's sync and on the mark's write" \
  -e inject=fdatasync:error=EIO:when=3 -e inject=pwrite64:error=EIO:when=3

# ---- a failed save the disk will not let go of: asked at the next start ------------------------
# The save's data write fails, and so do the entry's done mark, the journal's removal and its
# truncation, as on a disk gone read-only mid-save: the user is told the save failed, the journal
# still holds its entry, and the next start asks before it applies it. はい applies it; いいえ keeps
# the file as it is and sets the journal aside. A card's save and an import alike.
unretired_save() { # NAME SCENARIO ANSWER(yes|no) EXPECTED-FAILURE-MESSAGE
  local name=$1 scenario=$2 answer=$3 told=$4
  tried=$((tried + 1))
  fresh "unretired-$name"
  write_records 2
  cp fra_verb.dat before.dat
  { printf '不定法\r\n'; for ((n = 1; n <= 600; n++)); do printf 'r%d\r\n' "$n"; done; } >in.csv
  drive "$name" 0 strace -f -qq -o /dev/null -e trace=pwrite64,unlink,unlinkat,ftruncate \
    -e inject=pwrite64:error=EIO:when=2+ -e inject=unlink,unlinkat,ftruncate:error=EROFS "$DRIVER" "$scenario"
  if grep -q "^message: .*$told" <<<"$out" && [[ -s fra_verb.dat-journal ]]; then
    fired=$((fired + 1))
    ok "$name: the failure was told, the journal kept its entry"
  else
    bad "$name: the fault did not fire: $out $(ls -l)"
    return
  fi
  drive "$name: the restart" 0 "$DRIVER" "open-$answer"
  grep -qxF 'message: 前回保存できなかった変更がジャーナルに残っています。適用しますか？ ジャーナル: fra_verb.dat-journal 「いいえ」を選ぶと、データファイルはそのままにして、ジャーナルを「fra_verb.dat-journal.unused」として残します。' <<<"$out"
  check "$name: the restart asks, naming the journal" $?
  if [[ $answer == no ]]; then
    cmp -s before.dat fra_verb.dat && [[ -s fra_verb.dat-journal.unused && ! -e fra_verb.dat-journal ]]
    check "$name: いいえ: the file as before, the journal set aside" $?
    lost=$((lost + $(bytes_lost before.dat fra_verb.dat 2120)))
  elif [[ $scenario == fail-close ]]; then
    [[ "$(head -c 7 fra_verb.dat)" == nouveau ]] && cmp -s <(tail -c 1060 before.dat) <(tail -c 1060 fra_verb.dat)
    check "$name: はい: the save is applied" $?
  else
    [[ $(stat -c %s fra_verb.dat) == $((602 * 1060)) ]] && cmp -s before.dat <(head -c 2120 fra_verb.dat)
    check "$name: はい: the import is applied" $?
  fi
  drive "$name: the start after" 0 "$DRIVER" open
  grep -qx 'started [0-9]*' <<<"$out" && ! grep -q '^message' <<<"$out" && [[ ! -e fra_verb.dat-journal ]]
  check "$name: the start after asks nothing more" $?
}
unretired_save "a card's save, いいえ" fail-close no 'データファイル「fra_verb.dat」に書き込めません。'
unretired_save "a card's save, はい" fail-close yes 'データファイル「fra_verb.dat」に書き込めません。'
unretired_save "an import, いいえ" import no 'データファイルには何も書き込んでいません'
unretired_save "an import, はい" import yes 'データファイルには何も書き込んでいません'
# Where not even the note can be written, the failure says the change may still come back.
tried=$((tried + 1))
fresh "unretired-no-note"
write_records 2
: >not-a-folder
drive "a failed save with no room for its note" 0 env XDG_DATA_HOME="$PWD/not-a-folder" strace -f -qq -o /dev/null \
  -e trace=pwrite64,unlink,unlinkat,ftruncate -e inject=pwrite64:error=EIO:when=2+ \
  -e inject=unlink,unlinkat,ftruncate:error=EROFS "$DRIVER" fail-close
if grep -q '^message: データファイル「fra_verb.dat」に書き込めません。.* ディスクに何も書き込めないため、この変更はジャーナル（fra_verb.dat-journal）に残っています。次の起動で適用されることがあります。$' <<<"$out"; then
  fired=$((fired + 1))
  ok "a failed save with no room for its note: the failure says the change may come back"
else
  bad "a failed save with no room for its note: $out"
fi

# ---- whole files that fail: CSV, PDF and the drill's progress -----------------------------------
# Each is written under a fault that stops it: a file size limit part-way (SIGXFSZ ignored, as the
# program does), a failed sync of the finished file, a failed rename into the target's place (as
# when a folder has appeared at that name). The failure is told with the system's text, the older
# file of that name stays byte for byte, and nothing else is left in the folder.
whole_file_fault() { # NAME DETAIL TARGET RUNNER SCENARIO... (RUNNER: words before the driver)
  local name=$1 detail=$2 target=$3 runner=$4
  shift 4
  tried=$((tried + 1))
  fresh "whole-$name"
  write_records 600
  if [[ $target == fra_verb.drill ]]; then
    "$DRIVER" drill >/dev/null 2>&1 # a progress file of the program's own to keep
  else
    printf 'an older file\n' >"$target"
  fi
  cp "$target" before.keep
  local listing out
  listing=$(ls -A | sort)
  # shellcheck disable=SC2086 # the runner's words
  drive "$name" 0 $runner "$DRIVER" "$@"
  if grep -q "^message: .*（詳細: $detail）" <<<"$out"; then
    fired=$((fired + 1))
    ok "$name: the failure was told with the system's text"
  else
    bad "$name: the fault did not fire: $out"
  fi
  ! grep -q '^done: \|^exported' <<<"$out" && cmp -s before.keep "$target" && [[ "$(ls -A | sort)" == "$listing" ]]
  check "$name: the older file is kept whole, nothing left beside it" $?
}
too_large='File too large'
eio_detail='Input/output error'
folder_detail='Is a directory'
failed_sync="strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:error=EIO"
failed_rename="strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=EISDIR"
whole_file_fault "CSV export cut short" "$too_large" backup.csv "prlimit --fsize=65536:" export backup.csv
whole_file_fault "PDF export cut short" "$too_large" all.pdf "prlimit --fsize=16384:" pdf all.pdf
# The progress file of one record's 53 forms is some 1,300 bytes; nothing else is written.
whole_file_fault "progress save cut short" "$too_large" fra_verb.drill "prlimit --fsize=512:" drill
for target in "CSV export:backup.csv:export backup.csv" "PDF export:all.pdf:pdf all.pdf" \
  "progress save:fra_verb.drill:drill"; do
  IFS=: read -r what file scenario <<<"$target"
  # shellcheck disable=SC2086 # the scenario's words
  whole_file_fault "$what, its sync failed" "$eio_detail" "$file" "$failed_sync" $scenario
  # shellcheck disable=SC2086
  whole_file_fault "$what, its rename failed" "$folder_detail" "$file" "$failed_rename" $scenario
done

# ---- a kill before the rename: the next write leaves nothing behind -----------------------------
# The file is complete and named beside the target when the kill comes; the target is as before,
# and the next write to it removes the name the kill left.
killed_write() { # NAME TARGET SCENARIO...
  local name=$1 target=$2
  shift 2
  tried=$((tried + 1))
  fresh "killed-$name"
  write_records 3
  "$DRIVER" "$@" >/dev/null 2>&1 # the first write: the kill comes at the second's rename
  cp "$target" before.keep
  strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:signal=KILL "$DRIVER" "$@" >/dev/null 2>&1 &
  wait $! 2>/dev/null
  if ls -A | grep -q "^$target\.quillane-......$" && cmp -s before.keep "$target"; then
    fired=$((fired + 1))
    ok "$name: killed before the rename, the target as before"
  else
    bad "$name: the kill did not come before the rename: $(ls -A)"
  fi
  drive "$name: the next write" 0 "$DRIVER" "$@"
  ! ls -A | grep -q '\.quillane-'
  check "$name: the next write leaves no temporary file" $?
}
killed_write "CSV export" backup.csv export backup.csv
killed_write "progress save" fra_verb.drill drill

# ---- the data file's disk full, an export to another disk ---------------------------------------
# Every pwrite fails as on a full disk: only the data file and its journal are written that way.
# An untouched card needs no write, so the export goes through; an export of an edited card would
# fail at its save and say so.
tried=$((tried + 1))
fresh "full-data-disk"
write_records 3
cp fra_verb.dat before.dat
mkdir -p "$ROOT/other-disk"
drive "data disk full, export elsewhere" 0 strace -f -qq -o /dev/null -e trace=pwrite64 \
  -e inject=pwrite64:error=ENOSPC "$DRIVER" export "$ROOT/other-disk/rescue.csv"
if grep -qx 'exported 3' <<<"$out"; then
  fired=$((fired + 1))
  ok "data disk full: the export of an untouched card went through"
else
  bad "data disk full: the export was stopped: $out"
fi
[[ $(grep -c $'\r$' "$ROOT/other-disk/rescue.csv") == 4 ]] && cmp -s before.dat fra_verb.dat
check "data disk full: every record exported, the data file as before" $?

# ---- names that look like markup ----------------------------------------------------------------
# The messages name them character for character; the FIFO is refused unopened.
tried=$((tried + 1))
fresh "markup"
write_records 1
mkdir -p '<b>bold</b><img src=x.png>' # a slash in a name makes two folders
mkfifo '<u>pipe.csv'
drive "markup: folder" 0 "$DRIVER" export '<b>bold</b><img src=x.png>/out.csv'
grep -qx 'exported 1' <<<"$out" && [[ -s '<b>bold</b><img src=x.png>/out.csv' ]]
check "markup: an export into a folder named as markup" $?
drive "markup: FIFO" 0 timeout 20 "$DRIVER" export '<u>pipe.csv'
if grep -qxF 'message: CSV ファイル「<u>pipe.csv」に書き出せません。 通常のファイルではありません（フォルダーや特殊なファイルです）。別の名前を指定してください。' <<<"$out"; then
  fired=$((fired + 1))
  ok "markup: the FIFO is refused by its name as it is"
else
  bad "markup: the FIFO: $out"
fi

echo "faults tried: $tried, faults fired: $fired, bytes lost: $lost"
echo "$passed passed, $failed failed"
[[ $failed == 0 && $lost == 0 && $fired == "$tried" ]]
