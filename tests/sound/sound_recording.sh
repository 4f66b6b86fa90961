# shellcheck shell=bash
# Recording for the route test (sound_routes.sh): the null sink's monitor and
# the program's screen, each read stamped on one clock, and the stops of a
# stalling machine. Sourced by the test, which provides `work` (a scratch
# directory), `record_latency_ms` (how often parec reads), `pw_recorder`
# (pw_record, to record on PipeWire; empty elsewhere) and `check`
# (sound_check).
#
# Every time is taken on the monotonic clock, the one the program and the
# sound servers keep their pace by: the wall clock of a virtual machine is
# slewed now and then (here by 5 ms a second for minutes, which made a 15 s
# title measure 75 ms long).
# Needs pulseaudio-utils (parec) and perl.

# stamp FIFO DATA STAMPS [bytes]: copies FIFO to DATA and writes the time of
# each read (and the bytes so far) to STAMPS.
stamp() {
  # shellcheck disable=SC2016 # the variables are perl's
  perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e '
    open(my $in, "<", $ARGV[0]) or die; open(my $out, ">", $ARGV[1]) or die;
    open(my $stamps, ">", $ARGV[2]) or die; my $total = 0;
    while (my $got = sysread($in, my $data, 1 << 16)) {
      my $now = clock_gettime(CLOCK_MONOTONIC); syswrite($out, $data); $total += $got;
      printf $stamps ($ARGV[3] ? "%.6f %d\n" : "%.6f\n", $now, $total);
    }' "$@"
}

# clock_now: the monotonic clock's seconds.
clock_now() { "$check" now; }

# record_start NAME / record_stop: the null sink's monitor, stamped, into
# $work/NAME.raw and $work/NAME.capture-stamps. On PipeWire (`pw_recorder`
# set) the route's own recorder stamps each quantum with the graph's time for
# it; elsewhere parec's reads are stamped as they come back.
record_start() {
  if [ -n "${pw_recorder:-}" ]; then
    "$pw_recorder" cap "$work/$1.raw" "$work/$1.capture-stamps" 2>>"$work/$1.recorder" &
    recorder=$! recorder_stamp=""
  else
    rm -f "$work/capture.fifo"
    mkfifo "$work/capture.fifo"
    stamp "$work/capture.fifo" "$work/$1.raw" "$work/$1.capture-stamps" 1 &
    recorder_stamp=$!
    parec -d cap.monitor --raw --format=s16le --rate=48000 --channels=1 \
      --latency-msec="$record_latency_ms" >"$work/capture.fifo" 2>>"$work/parec.log" &
    recorder=$!
  fi
  sleep 0.5  # the recording is running before the sound starts
}
record_stop() {
  sleep 0.5  # the last fragment
  kill "$recorder" 2>/dev/null || true  # gone with a server that was killed
  wait "$recorder" || true
  [ -z "$recorder_stamp" ] || wait "$recorder_stamp" || true
}

# join_recordings FIRST SECOND: appends the recording SECOND to FIRST, with
# the silence that the time between them took (both stamped on one clock),
# so that the two read as one recording of the whole run.
join_recordings() {
  local first=$work/$1 second=$work/$2 gap
  # shellcheck disable=SC2016 # the variables are awk's
  gap=$(awk -v bytes="$(stat -c %s "$first.raw")" '
    FNR == 1 { file++ } { t = $1 - $2 / 2 / 48000; if (!(file in origin) || t < origin[file]) origin[file] = t }
    END { gap = int((origin[2] - origin[1]) * 48000 + 0.5) - bytes / 2; print (gap > 0 ? gap : 0) }' \
    "$first.capture-stamps" "$second.capture-stamps")
  awk -v add="$(($(stat -c %s "$first.raw") + 2 * gap))" '{ print $1, $2 + add }' \
    "$second.capture-stamps" >>"$first.capture-stamps"
  head -c $((2 * gap)) /dev/zero >>"$first.raw"
  cat "$second.raw" >>"$first.raw"
}

# halt PID [LOG]: stops PID (SIGSTOP) for 60 and 120 ms in turn, five times
# in the title melody and five times in the cues that follow it, counted from
# now, as a machine that stalls now and then does. Each stop goes to LOG as
# "seconds length_seconds", from the stop's signal to its continue.
halt() {
  local pid=$1 log=${2:-/dev/null} from at stop=(0.060 0.120) i=0 stopped
  from=$(clock_now)
  for at in 2.0 4.5 7.0 9.5 12.0 15.3 15.9 16.5 17.1 17.7; do
    sleep "$(awk -v f="$from" -v a="$at" -v n="$(clock_now)" 'BEGIN { d = f + a - n; print (d > 0 ? d : 0) }')"
    kill -STOP "$pid" 2>/dev/null || return 0
    stopped=$(clock_now)
    sleep "${stop[i % 2]}"
    kill -CONT "$pid" 2>/dev/null || return 0
    awk -v s="$stopped" -v e="$(clock_now)" 'BEGIN { printf "%.6f %.6f\n", s, e - s }' >>"$log"
    i=$((i + 1))
  done
}
