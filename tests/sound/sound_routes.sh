#!/bin/bash
# Plays a full scripted run through a sound route as a player's desktop has
# it, records what comes out, and checks it tone by tone against the tones
# the run must play (taken from the game's own tables by `sound_check tones`).
#
#   tests/sound/sound_routes.sh BUILD_DIR ROUTE [RUNS]
#
# ROUTE is one of
#   pipewire-alsa      PipeWire with its ALSA plugin as ALSA's default device,
#                      and no PulseAudio server for the program
#   pipewire-pulse     PipeWire's PulseAudio server (pipewire-pulse), with
#                      ALSA's pulse plugin as ALSA's default device
#   pulseaudio         PulseAudio 16, the same way, its null sink kept busy by
#                      a silent stream as hardware would keep it
#   pulseaudio-cold    the same without that stream: the sink is slow to start
#                      a new stream, and the run must catch up after it
#   pipewire-alsa-qN, pipewire-pulse-qN  the PipeWire route with the graph's
#                      quantum forced to N frames (clock.force-quantum), as a
#                      Bluetooth or USB device or a power setting raises it:
#                      the cue lag and the exit may be that quantum later
#   pulseaudio-beside-pipewire  PulseAudio as in pulseaudio, with a PipeWire
#                      daemon and its session manager running beside it that
#                      own no sink (a desktop whose PipeWire serves screen
#                      capture alone): the sound must go through PulseAudio
# and, after any of the server routes,
#   ROUTE-stalled      the server stopped (SIGSTOP) 3 s into the run for 2 s:
#                      the text must keep its time, the sound catch up after
#   ROUTE-interrupted  SIGINT 3 s into the run, during a tone: status 130,
#                      and the sound must stop within 50 ms
#   pulseaudio-restarted  the server killed 3 s into the run and started
#                      again a second later: the run must go on, on time, and
#                      the sound resume in step within a second of the start
#   pulseaudio-cold-restarted  the same, the new server taking clients at once
#                      with its sink idle and slow to settle
#   ROUTE-busy         four busy loops running beside the program and the
#                      reference, as on a busy desktop: judged as ROUTE is
#   ROUTE-halted       the program stopped (SIGSTOP) for 60 and 120 ms in
#                      turn, five times in the melody and five in the cues,
#                      as a stalling machine does: it must keep its lag and
#                      break no more tones than aplay stopped the same way;
#                      on PipeWire, whose queue stops with the program, only
#                      tones heard during a stop may break, and none be lost
#   ROUTE-idle         the player waits 15 s at the class menu: 10 s into the
#                      run the program must hold a stream on the server, and
#                      none 12 s into the wait (it lets the device sleep);
#                      every tone whole, the cues' lags within the limit
#   alsa-file          no server: ALSA's file plugin over its null device
#   no-device          no sound device at all: silent, on time
# Each run prints its figures. The server routes also play the ideal sound of
# the run (a WAV) with aplay through the same server, as a reference for what
# that server loses on this machine: the program may break no more tones than
# aplay did in the same run. A cue must be heard within 20 ms of its text
# (the median of a run's cues) on PulseAudio, 30 ms on PipeWire, and the
# program must end within 100 ms of its last text. A run that fails while its
# reference failed as well in the same run (the machine stalled) is run once
# more, and the script says so; no other run is repeated. Exits 1 when a run
# fails.
#
# SOUND_KEEP=1 keeps the recordings and each tone's fate (RUN.detail).
# SOUND_FOOTPRINT=1 also plays the ideal sound with the server's own
# command-line player (pacat, or pw-cat on PipeWire) and prints its peak
# memory and CPU time beside the program's.
#
# SOUND_WINDOWS_PROGRAM=quorvane.exe plays the Windows build instead, under
# Wine ($SOUND_WINE, default /usr/lib/wine/wine64, in the WINEPREFIX of the
# caller), through Wine's own PulseAudio driver on the server routes. Its
# screen is the Linux one with CR LF line ends. Wine's start and end are not
# the program's: its exit is reported, not judged. The reference is then a
# Windows client under Wine too: tests/play_wav.exe of the same build, which
# plays the ideal sound with PlaySound. Wine's driver keeps only three
# periods (30 ms) in the server and the rest in the client, so a stall of
# the machine can break a tone of any Windows program there.
#
# The servers are run privately (sound_servers.sh: what they need, and how
# they are unpacked into $SOUND_PACKAGES, by default BUILD_DIR/sound-packages),
# and recorded from their null sink (sound_recording.sh); also needs
# alsa-utils and GNU time.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

build=$(cd "$1" && pwd)
route=$2
base=$route fault="" quantum=""
case $route in
  *-stalled | *-interrupted | *-halted | *-busy | *-idle | pulseaudio-restarted | pulseaudio-cold-restarted)
    base=${route%-*} fault=${route##*-}
    ;;
  pipewire-*-q[0-9]*) base=${route%-q*} quantum=${route##*-q} ;;
esac
runs=${3:-1}
program=("$build/quorvane")
windows=no
reference_client=(aplay -q --buffer-time=500000)
reference_name=aplay
if [ -n "${SOUND_WINDOWS_PROGRAM:-}" ]; then
  windows=yes
  wine=${SOUND_WINE:-/usr/lib/wine/wine64}
  program=("$wine" "$(realpath "$SOUND_WINDOWS_PROGRAM")")
  reference_client=("$wine" "$(dirname "$(realpath "$SOUND_WINDOWS_PROGRAM")")/tests/play_wav.exe")
  reference_name=PlaySound
fi
check=$build/tests/sound_check
counter=$build/tests/libstream_starts.so
packages=${SOUND_PACKAGES:-$build/sound-packages}
here=$(dirname "$0")
. "$here/../flow/scripted_player.sh"

# The verdicts besides the tone checks of `sound_check analyse` (a tone
# missing, extra, broken, off pitch or length, an onset off its time): the
# title from its first text to the name prompt, the exit after the last text,
# the median cue lag behind its text, the sound after an interrupt.
title_least_ms=14900 title_most_ms=15000
exit_delay_most_ms=100
lag_limit_ms=20
case $base in pipewire-*) lag_limit_ms=30 ;; esac
# A forced quantum puts the sound a quantum further behind, for any client,
# and the exit waits for the last tone to be heard.
if [ -n "$quantum" ]; then
  lag_limit_ms=$((lag_limit_ms + quantum * 1000 / 48000))
  exit_delay_most_ms=$((exit_delay_most_ms + quantum * 1000 / 48000))
fi
# Windows' audio engine wants three of its 10 ms periods queued (Wine's
# driver keeps them in the server): a cue is placed 34 ms behind its text.
[ $windows = no ] || lag_limit_ms=30
sound_after_signal_most_ms=50

work=$(mktemp -d)
daemons=()
cleanup() {
  local pid
  for ((i = ${#daemons[@]} - 1; i >= 0; --i)); do
    pid=${daemons[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  daemons=()
  if [ -n "${SOUND_KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
note() { echo "sound route $route: $*"; }

. "$here/sound_servers.sh"
set_up_route "$base"
if [ "$fault" = busy ]; then
  for _ in 1 2 3 4; do
    (while :; do :; done) &
    daemons+=($!)
  done
fi
if [ -n "$quantum" ]; then
  pw-metadata -n settings 0 clock.force-quantum "$quantum" >/dev/null
  until_ready "the forced quantum" sh -c "pw-metadata -n settings 0 clock.force-quantum | grep -q \"'$quantum'\""
fi

# --------------------------------------------------------------- one run ---

# The run's tones and its screen, from the game's own tables.
printf '%b' "$scripted_answers" >"$work/answers"
mkdir "$work/listing"
(cd "$work/listing" && "$check" tones "$work/tones.txt" <"$work/answers" >"$work/screen.expected")
"$check" wav "$work/tones.txt" "$work/ideal.wav"
recorded=yes
case $base in alsa-file | no-device) recorded=no ;; esac
if [ -n "$fault" ] && [ $recorded = no ]; then
  note "no server to stop or sound to interrupt"
  exit 2
fi

# The null sink's monitor is recorded with its reads stamped, which map the
# recording to the clock (sound_check). On PulseAudio parec reads every
# 10 ms, finely enough to measure a lag of 20 ms. On PipeWire such reads
# would drag the graph's quantum down to 256 frames and lose samples, and
# reads every 100 ms map the recording by a bound that shifts with what the
# server keeps queued for the recorder (by 35 ms and more after the graph's
# quantum changed): there pw_record stamps each quantum with the graph's own
# time for it, at a latency long enough to leave the graph at the program's
# quantum. SOUND_PAREC=1 records with parec there too.
record_latency_ms=10
pw_recorder=""
case $base in pipewire-*)
  record_latency_ms=100
  [ -n "${SOUND_PAREC:-}" ] || pw_recorder=$build/tests/pw_record
  ;;
esac
record_latency_ms=${SOUND_RECORD_LATENCY_MS:-$record_latency_ms}
. "$here/sound_recording.sh"

# feed_answers: the scripted answers, as a player types them: at once, or
# on the idle route the name, then a wait of 15 s at the class menu after
# the 15 s of the title, then the rest.
feed_answers() {
  if [ "$fault" = idle ]; then
    head -n 1 "$work/answers"
    sleep 30
    clock_now >"$work/$name.resumed"
    tail -n +2 "$work/answers"
  else
    cat "$work/answers"
  fi
}

# program_streams: how many streams the program holds on the server now.
program_streams() {
  case $base in
    pipewire-*) pw-dump 2>/dev/null | grep -c '"application.name": "Quorvane Annals"' || true ;;
    *) pactl list sink-inputs 2>/dev/null | grep -c 'application.name = "Quorvane Annals"' || true ;;
  esac
}

# realtime_threads: how many of the program's threads run at real-time
# priority: the player's, and on PipeWire its stream's data thread.
realtime_threads() {
  local pid
  pid=$(pgrep -P "$player" -x quorvane) || { echo n/a; return; }
  ps -L -o cls= -p "$pid" | grep -c -E 'FF|RR' || true
}

# figure FILE NAME: one figure of an analysis.
figure() { awk -v name="$2" '$1 == name { print $2 }' "$1"; }

failed=0 rerun_left=1
for ((run = 1; run <= runs; ++run)); do
  name=run$run
  mkdir "$work/$name"
  [ $recorded = yes ] && record_start "$name"
  rm -f "$work/screen.fifo"
  mkfifo "$work/screen.fifo"
  stamp "$work/screen.fifo" "$work/$name.screen" "$work/$name.screen-stamps" &
  screen_stamp=$!
  start=$(clock_now)
  status=0
  # GNU time measures the run's peak memory and CPU time, but would keep the
  # interrupt from the program.
  timer=(/usr/bin/time -f "%M %U %S" -o "$work/$name.rusage")
  [ "$fault" = interrupted ] && timer=()
  (cd "$work/$name" && exec "${timer[@]}" env "${program_env[@]}" LD_PRELOAD="$counter" \
    STREAM_STARTS_FILE="$work/$name.starts" "${program[@]}" < <(feed_answers) \
    >"$work/screen.fifo" 2>"$work/$name.errors") &
  player=$!
  # Eight seconds in, the title's melody sounds: the threads that feed the
  # device run by then.
  sampler=""
  if [ $windows = no ]; then
    (sleep 8 && realtime_threads >"$work/$name.realtime") &
    sampler=$!
  fi
  case $fault in
    stalled)
      sleep 3
      kill -STOP "$server"
      sleep 2
      kill -CONT "$server"
      ;;
    restarted)
      # As a crash: the server gone at once, its socket left behind. The
      # recording goes with it; a new one starts with the new server, and
      # the two are joined for the analysis.
      sleep 3
      kill -KILL "$server"
      wait "$server" 2>/dev/null || true
      record_stop
      rm -f "$XDG_RUNTIME_DIR/pulse/native"
      sleep 1
      if [ "$base" = pulseaudio-cold ]; then
        # The new server takes clients at once, its sink idle and slow to
        # settle, as a desktop's server comes back.
        start_pulseaudio
      else
        # The new server takes clients only once its sink is busy, as a sound
        # card keeps it: it listens elsewhere until then.
        start_pulseaudio "$XDG_RUNTIME_DIR/pulse/starting"
        PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/starting keep_sink_busy
        mv "$XDG_RUNTIME_DIR/pulse/starting" "$XDG_RUNTIME_DIR/pulse/native"
      fi
      restarted=$(clock_now)
      record_start "$name.after"
      ;;
    idle)
      # The title takes 15 s; the wait at the class menu follows it.
      sleep 10
      echo "streams_playing $(program_streams)" >"$work/$name.idle"
      sleep 17
      echo "streams_waiting $(program_streams)" >>"$work/$name.idle"
      ;;
    interrupted)
      sleep 3
      signalled=$(clock_now)
      kill -INT "$player"
      ;;
    halted)
      # The program itself, under GNU time.
      find_program=(pgrep -P "$player" -x quorvane)
      [ $windows = no ] || find_program=(pgrep -n -f 'quorvane\.exe$')
      until program_pid=$("${find_program[@]}"); do sleep 0.01; done
      halt "$program_pid" "$work/$name.stops" &
      halter=$!
      ;;
  esac
  wait "$player" || status=$?
  end=$(clock_now)
  [ "$fault" != halted ] || wait "$halter" || true
  wait "$screen_stamp"
  [ $recorded = yes ] && record_stop

  problems=() stops=() blind=()
  # The spans pw_record missed (the machine stalled its thread): the tones
  # heard then are not judged on a recording that lacks them.
  [ -z "$pw_recorder" ] || blind=(--blind="$work/$name.recorder")
  expected_status=0
  [ "$fault" = interrupted ] && expected_status=130
  [ "$status" = $expected_status ] || problems+=("exit status $status")
  if [ $windows = yes ]; then
    # Windows ends its lines with CR LF; Wine's own ALSA driver reports a
    # missing card on standard error, which is not the program's doing.
    perl -pi -e 's/\r\n/\n/g' "$work/$name.screen"
    perl -ni -e 'print unless /^ALSA lib /' "$work/$name.errors"
  fi
  [ "$fault" = interrupted ] || cmp -s "$work/$name.screen" "$work/screen.expected" ||
    problems+=("screen differs")
  [ -s "$work/$name.errors" ] && problems+=("printed on standard error: $(head -c 200 "$work/$name.errors")")
  analysis=$work/$name.analysis
  case $base$fault in
    no-device)
      { "$check" analyse "$work/tones.txt" /dev/null /dev/null /dev/null 2>/dev/null || true; } |
        grep nominal_ms >"$analysis"
      ;;
    alsa-file)
      # The file keeps the frames, not when they were played: a text that
      # came late (the machine held the game's thread up) has its run placed
      # as late, after a hole in the file as long as the text was late.
      "$check" analyse --late-texts "$work/tones.txt" "$work/capture.raw" /dev/null \
        "$work/$name.screen-stamps" >"$analysis" 2>"$work/$name.detail" || problems+=("the sound is not whole")
      ;;
    *restarted)
      # Allowed: what was to sound while the server was gone, and for a
      # second after it was back.
      from_ms=$(awk -v r="$restarted" 'NR == 1 { printf "%.0f", (r - $1) * 1000 + 1000 }' \
        "$work/$name.screen-stamps")
      join_recordings "$name" "$name.after"
      "$check" analyse "${blind[@]}" "$work/tones.txt" "$work/$name.raw" "$work/$name.capture-stamps" \
        "$work/$name.screen-stamps" "$from_ms" >"$analysis" 2>"$work/$name.detail" ||
        problems+=("the sound is not whole after the server came back")
      ;;
    pulseaudio-cold | *stalled)
      # Allowed: the first seconds lost to the stream's slow start, or the
      # seconds around the server's stop.
      from_ms=3000
      [ "$fault" = stalled ] && from_ms=7000
      "$check" analyse "${blind[@]}" "$work/tones.txt" "$work/$name.raw" "$work/$name.capture-stamps" \
        "$work/$name.screen-stamps" $from_ms >"$analysis" 2>"$work/$name.detail" ||
        problems+=("the sound is not whole")
      ;;
    *interrupted)
      # The melody sounds up to the signal (its rests are short), and stops
      # with it: a program that was silent all along does not pass.
      last=$("$check" last-sound "$work/$name.raw" "$work/$name.capture-stamps")
      after=n/a
      [ "$last" = none ] ||
        after=$(awk -v l="$last" -v s="$signalled" 'BEGIN { printf "%.1f", (l - s) * 1000 }')
      echo "sound_after_signal_ms $after" >"$analysis"
      if [ "$after" = n/a ]; then
        problems+=("no sound at all")
      else
        awk -v a="$after" -v m="$sound_after_signal_most_ms" 'BEGIN { exit !(a <= m) }' ||
          problems+=("the sound went on after the signal")
        awk -v a="$after" 'BEGIN { exit !(a > -1000) }' ||
          problems+=("no sound in the second before the signal")
      fi
      ;;
    *idle)
      # The texts after the wait come 15 s late, and their sound with them.
      # The menu shown before the wait is followed by silence as a run's
      # text is by its run: its stamp is left out of the run's waits.
      awk -v resumed="$(cat "$work/$name.resumed")" \
        'NR > 1 && !(last < resumed && $1 > resumed) { print last } { last = $1 } END { print last }' \
        "$work/$name.screen-stamps" >"$work/$name.screen-stamps-without-wait"
      # The first cue after the wait comes later than its text's delay by
      # as long as the device took to open again (100 ms at most): the hole
      # before it is not judged, every tone is.
      "$check" analyse --late-texts "${blind[@]}" "$work/tones.txt" "$work/$name.raw" \
        "$work/$name.capture-stamps" "$work/$name.screen-stamps-without-wait" >"$analysis" \
        2>"$work/$name.detail" || true
      awk '$1 == "tones_missing" && $2 > 0 { bad = 1 } $1 == "tones_broken" && $2 > 0 { bad = 1 }
        $1 == "pieces_extra" && $2 > 0 { bad = 1 } END { exit bad }' "$analysis" ||
        problems+=("the sound is not whole")
      cat "$work/$name.idle" >>"$analysis"
      [ "$(figure "$analysis" streams_playing)" -ge 1 ] ||
        problems+=("no stream of the program's on the server during the title")
      [ "$(figure "$analysis" streams_waiting)" = 0 ] ||
        problems+=("the program holds a stream on the server while the player waits")
      ;;
    *halted)
      # A text that the stop held up comes out late, and its sound with it.
      # On PipeWire the stream's queue is in the program and stops with it:
      # what was to sound during a stop is lost (and only that).
      case $base in pipewire*) stops=(--stops="$work/$name.stops") ;; esac
      "$check" analyse --late-texts "${stops[@]}" "${blind[@]}" "$work/tones.txt" "$work/$name.raw" \
        "$work/$name.capture-stamps" "$work/$name.screen-stamps" >"$analysis" 2>"$work/$name.detail" ||
        problems+=("the sound is not whole")
      ;;
    *)
      "$check" analyse "${blind[@]}" "$work/tones.txt" "$work/$name.raw" "$work/$name.capture-stamps" \
        "$work/$name.screen-stamps" >"$analysis" 2>"$work/$name.detail" || problems+=("the sound is not whole")
      ;;
  esac
  wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", (e - s) * 1000 }')
  # The title: from its first text to the name prompt, which comes with the
  # clear after the melody (the third piece of output). The sound must never
  # hold it up (bench/measure.sh times the program's own pacing finely).
  title=$(awk 'NR == 1 { first = $1 } NR == 3 { printf "%.1f", ($1 - first) * 1000 }' \
    "$work/$name.screen-stamps")
  if [ "$fault" != interrupted ]; then
    awk -v t="$title" -v l="$title_least_ms" -v m="$title_most_ms" 'BEGIN { exit !(t >= l && t <= m) }' ||
      problems+=("the title took $title ms")
  fi
  starts=$(figure "$work/$name.starts" starts 2>/dev/null || true)
  underruns=$(figure "$work/$name.starts" underruns 2>/dev/null || true)

  # The end: within 100 ms of the last text (the run's last tone ends before
  # its last text). An idle sink that is slow to start a stream leaves the
  # whole run's sound late, which the program plays out (a second at most).
  exit_delay=$(awk -v e="$end" 'END { printf "%.0f", (e - $1) * 1000 }' "$work/$name.screen-stamps")
  if [ "$fault" != interrupted ] && [ "$base$fault" != pulseaudio-cold ] && [ $windows = no ] &&
    [ "$exit_delay" -gt "$exit_delay_most_ms" ]; then
    problems+=("the program ended $exit_delay ms after its last text")
  fi
  # The kernel grants root real-time priority (others ask RTKit, which this
  # rig does not run): there the player's thread has it, and on PipeWire
  # its stream's data thread too, as the servers' own clients' do.
  [ -z "$sampler" ] || wait "$sampler" || true
  if [ -s "$work/$name.realtime" ]; then
    realtime=$(cat "$work/$name.realtime")
    echo "realtime_threads $realtime" >>"$analysis"
    realtime_least=1
    case $base in pipewire-alsa | pipewire-pulse) realtime_least=2 ;; esac
    if [ "$(id -u)" = 0 ] && { [ -z "$fault" ] || [ "$fault" = busy ]; } &&
      ! [ "$realtime" -ge "$realtime_least" ] 2>/dev/null; then
      problems+=("$realtime of the program's threads at real-time priority, not $realtime_least")
    fi
  fi
  lag=$(figure "$analysis" cue_lag_median_ms)
  case $fault in '' | halted | restarted | busy | idle)
    if [ $recorded = yes ] && [ "$base$fault" != pulseaudio-cold ]; then
      awk -v l="${lag:-n/a}" -v m="$lag_limit_ms" 'BEGIN { exit !(l != "n/a" && l <= m) }' ||
        problems+=("cues heard ${lag:-n/a} ms after their text, not within $lag_limit_ms ms")
    fi
    ;;
  esac

  # The reference client (aplay, or PlaySound under Wine) playing the ideal
  # sound through the same server, stopped as the program was: what the
  # server and this machine lose on their own. The program may have no more
  # faults in time than the reference had in the same run, and none of its
  # own kind (a tone missing, extra or off pitch).
  reference="" reference_faults=0
  if [ $recorded = yes ] && { [ -z "$fault" ] || [ "$fault" = halted ] || [ "$fault" = busy ]; } &&
    [ "$base" != pulseaudio-cold ]; then
    record_start "$name.reference"
    LD_PRELOAD=$counter STREAM_STARTS_FILE=$work/$name.reference.starts \
      "${reference_client[@]}" "$work/ideal.wav" 2>"$work/$name.reference.errors" &
    reference_pid=$!
    halter=""
    if [ "$fault" = halted ]; then
      halt "$reference_pid" "$work/$name.reference.stops" &
      halter=$!
    fi
    wait "$reference_pid" || true
    [ -z "$halter" ] || wait "$halter" || true
    record_stop
    reference_stops=() reference_blind=()
    [ "${stops[*]-}" ] && reference_stops=(--stops="$work/$name.reference.stops")
    [ -z "$pw_recorder" ] || reference_blind=(--blind="$work/$name.reference.recorder")
    "$check" analyse "${reference_stops[@]}" "${reference_blind[@]}" "$work/tones.txt" \
      "$work/$name.reference.raw" \
      "$work/$name.reference.capture-stamps" /dev/null >"$work/$name.reference.analysis" \
      2>"$work/$name.reference.detail" || true
    reference=$(awk '$1 ~ /^(tones_found|tones_broken|joins_with_holes|worst_onset_error_ms|faults)$/ {
      printf "%s%s %s", sep, $1, $2; sep = ", " }' "$work/$name.reference.analysis")
    reference="$reference, underruns $(figure "$work/$name.reference.starts" underruns)"
    program_faults=$(figure "$analysis" faults)
    reference_faults=$(figure "$work/$name.reference.analysis" faults)
    if [ "${program_faults:-0}" -gt 0 ] && [ "${program_faults:-0}" -le "${reference_faults:-0}" ]; then
      mapfile -t problems < <(printf '%s\n' "${problems[@]}" | grep -vx "the sound is not whole" || true)
      awk '$1 == "tones_missing" && $2 > 0 { bad = 1 } $1 == "pieces_extra" && $2 > 0 { bad = 1 }
        $1 == "worst_pitch_error_pct" && $2 > 1 { bad = 1 }
        END { exit bad }' "$analysis" || problems+=("the sound is not whole")
    fi
  fi

  # The server's own player, for the footprint: what playing this sound
  # through this server takes at the least.
  player_footprint=""
  if [ -n "${SOUND_FOOTPRINT:-}" ] && [ $recorded = yes ] && [ -z "$fault" ]; then
    server_player=(pacat --playback --file-format=wav)
    case $base in pipewire-*) server_player=(pw-cat --playback) ;; esac
    /usr/bin/time -f "%M %U %S" -o "$work/$name.player-rusage" "${server_player[@]}" \
      "$work/ideal.wav" >/dev/null 2>&1 || true
    read -r player_rss player_user player_sys <"$work/$name.player-rusage"
    player_footprint="peak_rss_kb $player_rss, cpu_ms $(awk -v u="$player_user" -v s="$player_sys" \
      'BEGIN { printf "%.0f", (u + s) * 1000 }')"
  fi

  echo "sound route $route, run $run of $runs:"
  awk '{ printf "  %-26s %s\n", $1, $2 }' "$analysis"
  rss_kb="" user_s="" sys_s=""
  [ -f "$work/$name.rusage" ] && read -r rss_kb user_s sys_s <"$work/$name.rusage"
  cpu=$(awk -v u="${user_s:-0}" -v s="${sys_s:-0}" 'BEGIN { printf "%.0f", (u + s) * 1000 }')
  [ -n "${rss_kb:-}" ] && printf '  %-26s %s\n' peak_rss_kb "$rss_kb" cpu_ms "$cpu"
  printf '  %-26s %s\n' title_ms "$title" wall_ms "$wall" exit_delay_ms "$exit_delay" \
    stream_starts "${starts:-none}" underruns "${underruns:-none}"
  [ -n "$reference" ] && printf '  %-26s %s\n' "${reference_name}_reference" "$reference"
  [ -n "$player_footprint" ] && printf '  %-26s %s\n' "${server_player[0]}_footprint" "$player_footprint"
  if [ ${#problems[@]} -gt 0 ]; then
    printf '  FAILED: %s\n' "${problems[@]}"
    if [ "${reference_faults:-0}" -gt 0 ] && [ $rerun_left = 1 ]; then
      rerun_left=0 runs=$((runs + 1))
      echo "sound route $route: its reference failed as well in this run (the machine stalled): once more"
    else
      failed=1
    fi
  fi
done
exit $failed
