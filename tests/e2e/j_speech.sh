#!/usr/bin/env bash
# Hearing forms at a sound card of the test's own: a PulseAudio null sink and a speech service
# for this session alone, the sink's monitor read as it plays. The first F4 on a box holding
# "nous allâmes" (found with Ctrl+F) is heard at once: at least 0.3 s of sound beginning within
# 1 s of the key. Then a listening drill, chosen in an earlier run, speaks its first question
# as it starts, and takes "il parle" for "ils parlent" as right. The data file is byte for byte
# what it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/speech_session.sh"
e2e_setup
speech_session_start

# heard KEY WHAT: presses KEY and reads the sink's monitor in 10 ms blocks for 3 s: the sound
# must begin within 1 s of the key and last at least 0.3 s from its first loud block to its last.
heard() {
  local figures
  figures=$(python3 - "$1" "$SPEECH_SINK" <<'PY'
import array, subprocess, sys, time
key, sink = sys.argv[1], sys.argv[2]
rate, block = 16000, 160
rec = subprocess.Popen(["parec", "-d", f"{sink}.monitor", "--raw", "--format=s16le", "--channels=1",
                        f"--rate={rate}", "--latency-msec=5"], stdout=subprocess.PIPE)
end = time.monotonic() + 0.5
while time.monotonic() < end:
    rec.stdout.read(block * 2)
start = time.monotonic()
subprocess.run(["xdotool", "key", key], check=True)
first = last = None
while time.monotonic() - start < 3:
    samples = array.array("h", rec.stdout.read(block * 2))
    if max((abs(s) for s in samples), default=0) > 1000:
        now = time.monotonic()
        first = first or now
        last = now
rec.terminate()
print(f"{(first - start) * 1000:.0f} {last - first:.2f}" if first else "none 0")
PY
  )
  read -r onset length <<<"$figures"
  [[ "$onset" != none ]] || fail "$2: no sound at the sink"
  ((onset <= 1000)) || fail "$2: the sound began $onset ms after the key"
  awk -v l="$length" 'BEGIN { exit !(l >= 0.3) }' || fail "$2: $length s of sound at the sink"
  echo "$2: sound $onset ms after the key, $length s long"
}

# aller's "nous allâmes" and parler's "ils parlent" (直説法現在 6).
for fields in "aller:44:nous allâmes" "parler:10:ils parlent"; do
  IFS=: read -r infinitive field form <<<"$fields"
  for ((i = 0; i < 53; i++)); do
    text=""
    ((i == 0)) && text=$infinitive
    ((i == field)) && text=$form
    LC_ALL=C printf '%-20s' "$(printf '%s' "$text" | iconv -f UTF-8 -t WINDOWS-1252)"
  done
done >fra_verb.dat
cp fra_verb.dat before.dat
# Listening was chosen in an earlier run, and the answers are not read after the verdict; the
# drill asks the second verb only.
mkdir -p "$XDG_CONFIG_HOME/quillane"
printf '[drill]\nlistening=true\nreadAnswers=false\nrange=numbers\nfrom=2\nto=2\n' >"$XDG_CONFIG_HOME/quillane/quillane.conf"

e2e_start_app
e2e_wait_frame
# Found by its form, the card opens with the keyboard in its box.
e2e_keys ctrl+f
e2e_type "allames"
e2e_keys Return
sleep 0.5
heard F4 "the first F4 on nous allâmes"

# The drill, listening: its first question is heard as it starts, and an answer that sounds the
# same is right.
e2e_keys ctrl+r
# The set-up is on the screen before 開始 is pressed, as a learner reads it.
sleep 2
heard Return "the listening drill's first question"
e2e_type "il parle"
e2e_keys Return
sleep 0.5
[[ -n "${E2E_SHOT:-}" ]] && import -window root "$E2E_SHOT"
grep -qE $'\t10\tright(\t[0-9]+)?$' fra_verb.drill-log || fail "il parle for ils parlent was not logged as right: $(cat fra_verb.drill-log 2>/dev/null)"
e2e_keys Escape
sleep 0.3
e2e_close_frame
e2e_wait_exit

cmp -s fra_verb.dat before.dat || fail "hearing forms changed fra_verb.dat"
e2e_pass "F4 heard at once, and a listening drill took what sounds the same"
