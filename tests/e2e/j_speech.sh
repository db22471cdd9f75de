#!/usr/bin/env bash
# Hearing forms at a sound card of the test's own: a PulseAudio null sink and a speech service
# for this session alone, the sink's monitor recorded. F4 on a box holding "nous allâmes" (found
# with Ctrl+F) is heard; then a listening drill, chosen in an earlier run, speaks its first
# question as it starts. The data file is byte for byte what it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/speech_session.sh"
e2e_setup
speech_session_start
REC_PID=""

# record NAME: the sink's monitor from now on into NAME.raw (16-bit mono at 16 kHz).
record() {
  parec --device="$SPEECH_SINK.monitor" --raw --format=s16le --channels=1 --rate=16000 >"$WORK/$1.raw" &
  REC_PID=$!
  sleep 0.5
}
# sound NAME: seconds from the recording's first sound to its last.
sound() {
  sox -t raw -e signed -b 16 -c 1 -r 16000 "$WORK/$1.raw" "$WORK/$1-sound.wav" \
    silence 1 0.01 1% reverse silence 1 0.01 1% reverse 2>/dev/null
  soxi -D "$WORK/$1-sound.wav" 2>/dev/null || echo 0
}
# heard NAME WHAT: the recording comes to hold at least 0.3 s of sound, from its first sound to
# its last. The first thing said starts the speech engine, which lists every voice the speech
# service has: that takes a few seconds on a busy machine.
heard() {
  local length=0 waited
  for ((waited = 0; waited < 120; waited++)); do
    sleep 0.5
    length=$(sound "$1")
    # Still being spoken: wait for its end.
    awk -v l="${length:-0}" 'BEGIN { exit !(l >= 0.3) }' && sleep 2 && break
  done
  kill "$REC_PID"
  wait "$REC_PID" 2>/dev/null || true
  REC_PID=""
  length=$(sound "$1")
  awk -v l="${length:-0}" 'BEGIN { exit !(l >= 0.3) }' || fail "$2: ${length:-0} s of sound at the sink"
  echo "$2: $length s of sound"
}

# aller with one form: nous allâmes.
fields=([0]="aller" [44]="nous allâmes")
for ((i = 0; i < 53; i++)); do
  LC_ALL=C printf '%-20s' "$(printf '%s' "${fields[i]:-}" | iconv -f UTF-8 -t WINDOWS-1252)"
done >fra_verb.dat
cp fra_verb.dat before.dat
# Listening was chosen in an earlier run, and the answers are not read after the verdict.
mkdir -p "$XDG_CONFIG_HOME/quillane"
printf '[drill]\nlistening=true\nreadAnswers=false\n' >"$XDG_CONFIG_HOME/quillane/quillane.conf"

e2e_start_app
e2e_wait_frame
# Found by its form, the card opens with the keyboard in its box.
e2e_keys ctrl+f
e2e_type "allames"
e2e_keys Return
sleep 0.5
record box
e2e_keys F4
heard box "F4 on nous allâmes"

# The drill, listening: its first question is heard as it starts.
e2e_keys ctrl+r
sleep 0.5
record question
e2e_keys Return
heard question "the listening drill's first question"
[[ -n "${E2E_SHOT:-}" ]] && import -window root "$E2E_SHOT"
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

cmp -s fra_verb.dat before.dat || fail "hearing forms changed fra_verb.dat"
e2e_pass "F4 and a listening drill heard at the sink"
