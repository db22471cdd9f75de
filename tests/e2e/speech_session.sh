# A sound card and a speech service for one run alone, for the journeys and the measures that
# listen to the program (source after lib.sh and e2e_setup). Everything of the session lives in
# the work folder: the sound server's socket, the speech service's socket, the kept choices.
# speech_session_start starts PulseAudio with a null sink, SPEECH_SINK, as the default, and
# speech-dispatcher; both end with the run. The sink's monitor is SPEECH_SINK.monitor.
SPEECH_SINK=quillane_test
SPEECH_PA_PID="" SPEECH_SD_PID=""

speech_session_stop() {
  [[ -n "$SPEECH_SD_PID" ]] && kill "$SPEECH_SD_PID" 2>/dev/null || true
  [[ -n "$SPEECH_PA_PID" ]] && kill "$SPEECH_PA_PID" 2>/dev/null || true
  e2e_cleanup
}

speech_session_start() {
  local tool
  for tool in pulseaudio pactl parec sox speech-dispatcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup-debian.sh test installs it)"
  done
  trap speech_session_stop EXIT
  export XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/config" HOME="$WORK"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
    --load="module-null-sink sink_name=$SPEECH_SINK" --load=module-native-protocol-unix \
    >"$WORK/.pulse.log" 2>&1 &
  SPEECH_PA_PID=$!
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$WORK/.pulse.log")"
  pactl set-default-sink "$SPEECH_SINK"
  # The speech service loads its output modules as it starts, which takes a while on a busy
  # machine: the program is only started once it answers.
  speech-dispatcher -s -t 0 >"$WORK/.speechd.log" 2>&1 &
  SPEECH_SD_PID=$!
  local socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
  for _ in $(seq 900); do [[ -S "$socket" ]] && break; sleep 0.1; done
  [[ -S "$socket" ]] || fail "speech-dispatcher did not start: $(cat "$WORK/.speechd.log")"
}
