#!/bin/bash
# Measures full scripted creations through a sound-less release build of
# quorvane and prints every performance figure beside its target: the pacing
# of the title and of each cue, the writes per wait, heap allocations and
# leaks, peak memory, CPU time, and the slowest screen of the benchmarks.
#
# Needs strace, valgrind, /usr/bin/time, perl and Google Benchmark:
#   apt-get install strace valgrind time libbenchmark-dev
# and times the Windows build's title under Wine as well where mingw-w64 and
# Wine are installed (apt-get install g++-mingw-w64-x86-64 wine64).
# Takes about two minutes, as the program's waits are real (PACING_RUNS=N
# times the pacing over N runs instead of 3). Exits 1 when a figure misses its
# target.
#
# Where the sound route test's packages are installed (see
# tests/sound/sound_routes.sh), it also plays the run through each sound
# route with the default build, SOUND_RUNS times each (1 unless told; about
# half a minute a run, a minute on PipeWire with its aplay reference), and
# prints what was heard beside the nominal.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-2}

for tool in strace valgrind perl /usr/bin/time; do
  command -v "$tool" >/dev/null ||
    { echo "measure: $tool is missing (apt-get install strace valgrind time libbenchmark-dev)" >&2; exit 1; }
done

# The release build is linked statically (QUORVANE_STATIC). valgrind counts
# allocations only where it can replace the shared C library's malloc, so it
# watches the same code linked dynamically, the way the default build is.
configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
    -DQUORVANE_SOUND=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
}
echo "Building the sound-less release builds in build/measure ..."
configure_and_build build/measure/release -DQUORVANE_STATIC=ON -DQUORVANE_BENCHMARKS=ON
configure_and_build build/measure/shared -DQUORVANE_STATIC=OFF
release=$root/build/measure/release/quorvane
shared=$root/build/measure/shared/quorvane

pacing_runs=${PACING_RUNS:-3}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/flow/scripted_player.sh
. tests/flow/scripted_player.sh
printf '%b' "$scripted_answers" >"$scratch/answers"

# Each wait of the run in order (one call of the tone output: the title's
# pause and melody, then a cue each) with the sum of its tones and rests in
# ms, from the game's own tables: the sound route test's tone listing (of the
# default build) plays the run through a tone recorder.
echo "Listing the run's tones with the default build's sound_check ..."
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target sound_check >/dev/null
mkdir "$scratch/listing"
(cd "$scratch/listing" &&
  "$root/build/default/tests/sound_check" tones "$scratch/tones.txt" <"$scratch/answers" >/dev/null)
wait_names=() wait_sums=""
while read -r tones sum first; do
  case $tones in
    1) wait_names+=("$first") ;;
    *) wait_names+=("$tones tones and rests from $first") ;;
  esac
  wait_sums="$wait_sums $sum"
done < <(awk '!($1 in count) { first[$1] = $2 == 0 ? "pause/" $3 : $2 "/" $3; order[++waits] = $1 }
  { ++count[$1]; sum[$1] += $3 }
  END { for (w = 1; w <= waits; ++w) print count[order[w]], sum[order[w]], first[order[w]] }' \
  "$scratch/tones.txt")
# The title: its pause and its melody, the first two waits.
read -r first_wait second_wait _ <<<"$wait_sums"
title_ms=$((first_wait + second_wait))

# run NAME COMMAND...: one full run in a fresh working directory of its own.
run() {
  local name=$1
  shift
  mkdir "$scratch/$name"
  (cd "$scratch/$name" && "$@" <"$scratch/answers" >"$scratch/$name.out" 2>&1)
}

# time_run N [PROGRAM...]: one run as the player sees it (of the release
# build, unless a program is named). A reader stamps the arrival of each text
# on the program's standard output, on the monotonic clock (a virtual
# machine's wall clock may be slewed meanwhile); it listens before the program starts,
# nothing else of ours runs meanwhile, and (where allowed) it runs at a higher
# priority, so that a busy machine delays its stamps less.
time_run() {
  local n=$1
  shift
  [ $# -gt 0 ] || set -- "$release"
  mkfifo "$scratch/screen.$n"
  # shellcheck disable=SC2016 # the variables are perl's
  nice -n -10 perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e '
    open(my $screen, "<", $ARGV[0]) or die "$ARGV[0]: $!";
    while (sysread($screen, my $text, 1 << 16)) {
      printf "%.6f %d\n", clock_gettime(CLOCK_MONOTONIC), index($text, "Enter your avatar\x27s name") >= 0;
    }' "$scratch/screen.$n" >"$scratch/arrivals.$n" &
  mkdir "$scratch/pacing.$n"
  (cd "$scratch/pacing.$n" && "$@" <"$scratch/answers" >"$scratch/screen.$n")
  wait
}

# cpu_ms NAME: the user+sys CPU time of one full run in ms, from the kernel's
# accounting of that child alone (bash prints it to the millisecond).
cpu_ms() {
  mkdir "$scratch/$1"
  cd "$scratch/$1"
  local TIMEFORMAT='%3U %3S' times
  times=$({ time "$release" <"$scratch/answers" >/dev/null 2>&1; } 2>&1)
  awk '{ printf "%d\n", ($1 + $2) * 1000 + 0.5 }' <<<"$times" >"$scratch/$1.ms"
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "Timing $pacing_runs runs one after the other, as the screen sees them (load: $load) ..."
for ((i = 1; i <= pacing_runs; ++i)); do time_run "$i"; done

echo "Tracing (strace), allocations (valgrind), memory and CPU time: seven runs at once ..."
run trace strace -f -o "$scratch/trace.txt" \
  -e trace=read,write,nanosleep,clock_nanosleep,fsync,exit_group "$release" &
run valgrind valgrind --tool=memcheck --leak-check=full --log-file="$scratch/valgrind.txt" "$shared" &
run rss /usr/bin/time -v -o "$scratch/rss.txt" "$release" &
run rss-shared /usr/bin/time -v -o "$scratch/rss-shared.txt" "$shared" &
for i in 1 2 3; do (cpu_ms "cpu$i") & done
wait

echo "Running the screen benchmarks ..."
build/measure/release/bench/quorvane_bench --benchmark_format=csv >"$scratch/bench.csv" 2>/dev/null

# The Windows build's title under Wine, where mingw-w64 and Wine are
# installed: Wine's Beep returns at once, so this times the pacing clock's
# own keeping of the melody, not a sound device.
wine=/usr/lib/wine/wine64
windows_runs=0
if command -v x86_64-w64-mingw32-g++ >/dev/null && [ -x "$wine" ]; then
  echo "Timing the Windows build's title under Wine ($pacing_runs runs) ..."
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$jobs" --target quorvane >/dev/null
  export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  "$wine" wineboot --init >/dev/null 2>&1
  for ((i = 1; i <= pacing_runs; ++i)); do
    time_run "windows.$i" "$wine" "$root/build/windows/quorvane.exe"
  done
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  windows_runs=$pacing_runs
fi

# Pacing of one run, from its arrivals: the time from the first text to the
# name prompt, the largest difference of a cue from its sum (the title's two
# waits count as the title), then every gap of more than 20 ms between two
# texts, which is a wait. The cue figure is 999 when the waits do not match.
pacing_of() {
  awk -v sums="$wait_sums" '
    NR == 1 { first = $1 }
    $2 == 1 && title == "" { title = ($1 - first) * 1000 }
    NR > 1 && ($1 - last) * 1000 > 20 { gap[++gaps] = ($1 - last) * 1000 }
    { last = $1 }
    END {
      expected = split(sums, sum, " ")
      worst = gaps == expected ? 0 : 999
      for (i = 3; i <= gaps && i <= expected; ++i) {
        off = gap[i] - sum[i]
        if (off < 0) off = -off
        if (off > worst) worst = off
      }
      printf "%.2f %.2f", title, worst
      for (i = 1; i <= gaps; ++i) printf " %.2f", gap[i]
      print ""
    }' "$1"
}
for ((i = 1; i <= pacing_runs; ++i)); do pacing_of "$scratch/arrivals.$i"; done >"$scratch/pacing.txt"
# The least disturbed run shows the program's own pacing; the others are
# listed below it, since a busy machine wakes a sleeping program late.
read -r -a best < <(sort -g -k2,2 "$scratch/pacing.txt" | head -1)
title_measured=${best[0]}
worst_cue=${best[1]}
gaps=("${best[@]:2}")
read -r -a sums <<<"$wait_sums"

# From the trace, in order: every write to standard output, and every
# blocking point (a read of standard input, a sleep, a wait for the disk, the
# exit) with whether new output came before it.
read -r writes blocking with_output < <(
  awk '$2 ~ /^write\(1,/ { ++writes; pending = 1 }
    $2 ~ /^(read\(0,|nanosleep\(|clock_nanosleep\(|fsync\(|exit_group\()/ {
      ++blocking; if (pending) ++with_output; pending = 0
    }
    END { print writes, blocking, with_output }' "$scratch/trace.txt")

allocs=$(sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' "$scratch/valgrind.txt" | tr -d ,)
in_use=$(sed -n 's/.*in use at exit: \([0-9,]*\) bytes.*/\1/p' "$scratch/valgrind.txt" | tr -d ,)
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$scratch/rss.txt")
rss_shared_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$scratch/rss-shared.txt")
cpu_runs=$(sort -n "$scratch"/cpu?.ms | tr '\n' ' ')
cpu_median=$(sort -n "$scratch"/cpu?.ms | sed -n 2p)
read -r slowest_screen slowest_us < <(
  awk -F, '$1 ~ /^"(screen|sheet)\// {
      gsub(/"/, "", $1); us = $3 / ($5 == "ns" ? 1000 : 1)
      if (us > worst) { worst = us; name = $1 }
    }
    END { printf "%s %.2f\n", name, worst }' "$scratch/bench.csv")
read_ns=$(awk -F, '$1 == "\"input/read_number\"" { printf "%.1f", $3 }' "$scratch/bench.csv")

echo
echo "Waits of the least disturbed run (arrival of the texts around each):"
printf '  %-40s %10s %12s %9s\n' "wait" "tones ms" "measured ms" "off ms"
for ((i = 0; i < ${#gaps[@]}; ++i)); do
  printf '  %-40s %10s %12s %9s\n' "${wait_names[i]:-(unexpected)}" "${sums[i]:-}" "${gaps[i]}" \
    "$(awk -v a="${gaps[i]}" -v b="${sums[i]:-0}" 'BEGIN { printf "%+.2f", a - b }')"
done

missed=0
# figure LABEL MEASURED TARGET MET: one line of the table; MET is 1 or 0.
figure() {
  local verdict=ok
  if [ "$4" != 1 ]; then
    verdict=MISSED
    missed=1
  fi
  printf '%-48s %-16s %-34s %s\n' "$1" "$2" "$3" "$verdict"
}
holds() { awk "BEGIN { print ($1) ? 1 : 0 }"; }

echo
printf '%-48s %-16s %-34s\n' "figure" "measured" "target"
figure "title: first text to the name prompt" "$title_measured ms" "$title_ms ms +/- 2" \
  "$(holds "$title_measured - $title_ms <= 2 && $title_ms - $title_measured <= 2")"
if ((windows_runs > 0)); then
  windows_title=$(for ((i = 1; i <= windows_runs; ++i)); do
    pacing_of "$scratch/arrivals.windows.$i"
  done | sort -g -k2,2 | head -1 | cut -d' ' -f1)
  figure "title under Wine (Windows build)" "$windows_title ms" "$title_ms ms +/- 5" \
    "$(holds "$windows_title - $title_ms <= 5 && $title_ms - $windows_title <= 5")"
fi
figure "cues: largest difference from their sums" "$worst_cue ms" "<= 1 ms" \
  "$(holds "$worst_cue <= 1")"
figure "write(2) calls on standard output" "$writes" "= $with_output waits with new output" \
  "$(holds "$writes == $with_output")"
figure "heap allocations (valgrind)" "$allocs" "<= 4" "$(holds "$allocs <= 4")"
figure "heap in use at exit (valgrind)" "$in_use bytes" "0: no leaks" "$(holds "$in_use == 0")"
figure "peak resident memory (/usr/bin/time -v)" "$rss_kb KiB" "<= 1536 KiB (1.5 MiB)" \
  "$(holds "$rss_kb <= 1536")"
figure "CPU time, user + sys (median of 3 runs)" "$cpu_median ms" "<= 10 ms" \
  "$(holds "$cpu_median <= 10")"
figure "slowest screen drawn into memory" "$slowest_us us" "< 50 us ($slowest_screen)" \
  "$(holds "$slowest_us < 50")"

echo
echo "Detail:"
echo "  pacing of each run (title ms, largest cue difference ms; load $load):"
while read -r title worst _; do echo "    $title  $worst"; done <"$scratch/pacing.txt"
echo "  blocking points in all (reads of standard input, sleeps, disk syncs, the exit): $blocking"
echo "  CPU time of the three runs: ${cpu_runs}ms"
echo "  peak resident memory of the dynamically linked build: $rss_shared_kb KiB"
echo "  reading one number: $read_ns ns"

# Sound as players hear it: every route of the route test, SOUND_RUNS runs
# each, summed up over the runs (worst figure, or total, or range).
if command -v pactl >/dev/null && command -v pipewire >/dev/null && command -v parec >/dev/null; then
  sound_runs=${SOUND_RUNS:-1}
  echo
  echo "Building the default build with sound, then $sound_runs run(s) per sound route ..."
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" >/dev/null
  routes="pipewire-alsa pipewire-pulse pulseaudio pulseaudio-cold alsa-file no-device"
  for route in $routes; do
    tests/sound/sound_routes.sh build/default "$route" "$sound_runs" \
      >"$scratch/sound-$route.txt" 2>&1 || missed=1
  done
  echo
  echo "Sound, over $sound_runs run(s) per route (nominal: the run's tones and pauses, every"
  echo "tone whole, on pitch and on length, a steady distance from its text; aplay: the ideal"
  echo "sound through the same server in the same job):"
  printf '  %-16s %9s %7s %7s %6s %6s %9s %15s %9s %7s %9s %8s\n' route found pitch% "len ms" \
    broken xruns "aplay br" "A/V mean ms" "A/V spr" "wall+" "RSS KiB" "CPU ms"
  for route in $routes; do
    awk -v route="$route" '
      $1 == "tones_expected" { expected = $2 }
      $1 == "tones_found" { found = found == "" || $2 < found ? $2 : found }
      $1 == "worst_pitch_error_pct" && $2 > pitch { pitch = $2 }
      $1 == "worst_length_error_ms" && $2 > length_ms { length_ms = $2 }
      $1 == "tones_broken" { broken += $2 }
      $1 == "underruns" { xruns += $2 }
      $1 == "aplay_reference" { n_words = split($0, words, /[ ,]+/)
        for (i = 1; i < n_words; ++i) if (words[i] == "tones_broken") aplay += words[i + 1]
        has_aplay = 1 }
      $1 == "cue_lag_median_ms" && $2 != "n/a" { low = low == "" || $2 < low ? $2 : low
        high = $2 > high ? $2 : high }
      $1 == "cue_lag_spread_ms" && $2 != "n/a" && $2 > spread { spread = $2 }
      $1 == "nominal_ms" { nominal = $2 }
      $1 == "wall_ms" && $2 - nominal > over { over = $2 - nominal }
      $1 == "peak_rss_kb" && $2 > rss { rss = $2 }
      $1 == "cpu_ms" { cpu[++cpus] = $2 }
      END {
        n = cpus
        for (i = 2; i <= n; ++i)  # in order, for the median
          for (j = i; j > 1 && cpu[j - 1] > cpu[j]; --j) { t = cpu[j]; cpu[j] = cpu[j - 1]; cpu[j - 1] = t }
        printf "  %-16s %9s %7s %7s %6d %6d %9s %15s %9s %7s %9s %8s\n", route,
          expected == "" ? "-" : found "/" expected, pitch == "" ? "-" : pitch,
          length_ms == "" ? "-" : length_ms, broken, xruns, has_aplay ? aplay : "-",
          low == "" ? "-" : low " to " high, low == "" ? "-" : spread, "+" over,
          rss == "" ? "-" : rss, n ? cpu[int((n + 1) / 2)] : "-"
      }' "$scratch/sound-$route.txt"
  done
  echo "  (found: fewest over the runs; pitch, length, A/V spread, wall over nominal, RSS: worst;"
  echo "  broken tones and underruns: total; CPU: median. pulseaudio-cold may lose its first"
  echo "  seconds to the sink's slow start. Failed runs:"
  grep -h -B30 "FAILED" "$scratch"/sound-*.txt | grep -E "^sound route|FAILED" | sed 's/^/    /' || true
  echo "  )"
else
  echo
  echo "Sound routes: skipped (install the packages that tests/sound/sound_routes.sh lists)"
fi
exit "$missed"
