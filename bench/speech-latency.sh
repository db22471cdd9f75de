#!/usr/bin/env bash
# From F4 to the first sound at the sound card: the real program in an X server of its own, a
# PulseAudio null sink and a speech service for this run alone, the sink's monitor read as it
# plays. Each round starts the program afresh and presses F4 on the card's verb: once for the
# first use (the speech module, the engine and its connection made then), then several times
# with speech already in use. The speech service is started once, before the rounds, as a
# desktop session has it running.
# With "drill", each round instead opens a listening drill, leaves its set-up on the screen for
# three seconds as a learner reads it, and times 開始 to its first question heard. With "voices",
# each round opens the voice dialog in a fresh process (bench_quillane --voices, beside the
# program's build) and times until its list of voices is shown.
#
#   bench/speech-latency.sh [ROUNDS [PRESSES [drill|voices]]]   (QUILLANE names the program; defaults: 5, 5)
source "$(dirname "$0")/../tests/e2e/lib.sh"
rounds=${1:-5}
presses=${2:-5}
what=${3:-card}
source "$(dirname "$0")/../tests/e2e/speech_session.sh"
e2e_setup
speech_session_start
# The service loads its output module for its first client: a client of its own does that once.
spd-say -l fr -w "prêt" >/dev/null 2>&1 || true

# aller with one form to ask: nous allons (直説法現在 4).
fields=([0]="aller" [8]="nous allons")
for ((i = 0; i < 53; i++)); do LC_ALL=C printf '%-20s' "${fields[i]:-}"; done >fra_verb.dat
mkdir -p "$XDG_CONFIG_HOME/quillane"
printf '[drill]\nlistening=true\nreadAnswers=false\n' >"$XDG_CONFIG_HOME/quillane/quillane.conf"

# Reads the sink's monitor in 10 ms blocks; for each press of KEY, the time from just before it
# is sent until the first block louder than the threshold arrives. Prints one figure a press.
measure() {
  python3 - "$1" "$2" <<'PY'
import array, subprocess, sys, time
presses, key = int(sys.argv[1]), sys.argv[2]
rate, block = 16000, 160
rec = subprocess.Popen(["parec", "-d", "quillane_test.monitor", "--raw", "--format=s16le", "--channels=1",
                        f"--rate={rate}", "--latency-msec=5"], stdout=subprocess.PIPE)
def loud(data):
    samples = array.array("h", data)
    return max((abs(s) for s in samples), default=0) > 1000
def read_for(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        rec.stdout.read(block * 2)
read_for(1.0)
for _ in range(presses):
    read_for(0.5)  # what was queued before the press
    start = time.monotonic()
    subprocess.run(["xdotool", "key", key], check=True)
    heard = None
    while time.monotonic() - start < 10:
        if loud(rec.stdout.read(block * 2)):
            heard = time.monotonic()
            break
    print(f"{(heard - start) * 1000:.0f}" if heard else "none", flush=True)
    read_for(3.0)  # the form ends before the next press
rec.terminate()
PY
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
first=() warm=()
if [[ "$what" == voices ]]; then
  bench="$(dirname "$QUILLANE")/../bench/bench_quillane"
  for ((round = 1; round <= rounds; round++)); do
    first+=("$("$bench" --voices | cut -f1)")
  done
  echo "voice dialog, opened to its list shown (ms): ${first[*]}; median $(median "${first[@]}")"
  exit 0
fi
for ((round = 1; round <= rounds; round++)); do
  e2e_start_app
  e2e_wait_frame
  sleep 1
  if [[ "$what" == drill ]]; then
    xdotool key ctrl+r
    sleep 3
    mapfile -t figures < <(measure 1 Return)
    first+=("${figures[0]}")
  else
    mapfile -t figures < <(measure $((presses + 1)) F4)
    first+=("${figures[0]}")
    warm+=("${figures[@]:1}")
  fi
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
done
if [[ "$what" == drill ]]; then
  echo "listening drill, 開始 to the first question heard (ms): ${first[*]}; median $(median "${first[@]}")"
else
  echo "first use (ms): ${first[*]}; median $(median "${first[@]}")"
  echo "warm (ms): ${warm[*]}; median $(median "${warm[@]}")"
fi
