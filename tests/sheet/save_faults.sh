#!/bin/sh
# The save attacked from outside. Whole scripted creations run under strace,
# and every system call on the way to chara_name/Ayla_stats.txt (creating the
# directory, opening it, creating the temporary sheet, its writes, its sync
# and close, the rename, the directory's sync, and the console writes among
# them) is made to fail with each errno it can plausibly return, and is hit
# by each signal that can end a run, in turn; on a first save and over an
# earlier sheet. After each run:
#   - the sheet is the complete new one or the earlier one byte for byte (no
#     sheet, on a first save), never a partial or empty one: the earlier one
#     after a failure that prints its error line, the new one after a save
#     and after a failure that the program rides out, either after a signal;
#   - "saved" is on the console only when the new sheet is in place;
#   - no temporary file is left (SIGKILL aside);
#   - the exit status is the manual page's: 0, 74 when the console could not
#     be written (with its one line on standard error), 128 + the signal.
# Besides: runs started with a standard descriptor closed, whose files must
# stay out of the sheet, and a console on a full disk.
#
# The calls are found in the trace of an undisturbed run, so the test follows
# the program when its calls change; a call on the save path that the table
# below does not know fails the test. The runs have no sound device and a
# clock 100 times fast (libfaketime), so that one takes well under a second;
# runs in real time, alongside, show that the fast clock changes nothing.
set -eu
program=$1
for tool in strace faketime; do
  command -v $tool >/dev/null || {
    echo "save faults: skipped, $tool is not installed"
    exit 77
  }
done
case $program in /*) ;; *) program=$(pwd)/$program ;; esac
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../flow/scripted_player.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

sheet=chara_name/Ayla_stats.txt
saved="Character information saved to $sheet"
# No sound device: silence, same pacing.
export ALSA_CONFIG_PATH=/dev/null PULSE_SERVER=unix:/nonexistent/pulse
# A sanitizer build: libfaketime comes before its runtime, and the leak check
# cannot trace a process that strace traces.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0"

# One whole creation in directory $1, its console to $1.console (or to $2
# when it is not "-") and its standard error to $1.errors, under strace with
# options $3... (the trace in $1.trace).
creation() {
  directory=$1 console=$2
  shift 2
  [ "$console" != - ] || console=$work/$directory.console
  for attempt in 1 2 3; do
    rm -f "$directory.trace"
    (cd "$directory" && printf "$scripted_answers" |
      faketime -f '+0 x100' strace -o "$work/$directory.trace" "$@" "$program" \
        >"$console" 2>"$work/$directory.errors") || true
    # The faketime wrapper starts nothing when a semaphore left behind by some
    # other process has its process id (libfaketime's README): try again.
    [ -s "$directory.trace" ] && return
  done
  echo "save faults: faketime started nothing: $(cat "$directory.errors")" >&2
  exit 1
}

# The save-path calls of trace $1, one line each: the call's name, how many
# calls of that name the program has made by then (strace's when=), and what
# it does. Descriptors are followed from the call that opens them to their
# close. A call that nothing here describes is "unknown". The save ends with
# the console line that reports it; with $2 = all, the calls up to the end.
save_calls() {
  awk -v all="${2:-}" '
    /^mkdir\("chara_name"/ { saving = 1 }
    !match($0, /^[a-z0-9_]+\(/) { next }
    {
      name = substr($0, 1, RLENGTH - 1)
      count[name]++
      if (!saving) next
      fd = $0; sub(/^[a-z0-9_]+\(/, "", fd); sub(/[^0-9].*/, "", fd)
      result = $0; sub(/.* = /, "", result); sub(/ .*/, "", result)
      role = (fd in roles) ? roles[fd] : ""
      what = "unknown"
      if (name == "mkdir") what = "directory"
      else if (name == "openat" && $0 ~ /O_CREAT/) what = "sheet-open"
      else if (name == "openat" && $0 ~ /O_PATH/) what = "entry"
      else if (name == "openat" && $0 ~ /O_DIRECTORY/) what = "directory-open"
      else if (name == "newfstatat" && role == "entry") what = "entry-stat"
      else if (name == "readlinkat" && role == "entry") what = "entry-link"
      else if (name == "getrandom") what = "random"
      else if (name == "write" && fd == "1") what = "console"
      else if (name == "write" && role == "sheet") what = "sheet-write"
      else if (name == "fsync" && role != "") what = "sync-" role
      else if (name == "close" && role != "") what = "close-" role
      else if (name ~ /^rename/) what = "rename"
      else if (name ~ /^(rt_sigprocmask|umask|fchmod)$/) what = "-"
      if (name == "close") delete roles[fd]
      if (result ~ /^[0-9]+$/ && what == "entry") roles[result] = "entry"
      if (result ~ /^[0-9]+$/ && what == "directory-open") roles[result] = "directory"
      if (result ~ /^[0-9]+$/ && what == "sheet-open") roles[result] = "sheet"
      calls[++total] = name " " count[name] " " what
      if (name == "write" && fd == "1") last_console = total
    }
    END {
      if (all != "") last_console = total
      for (i = 1; i <= last_console; ++i) print calls[i]
    }
  ' "$1"
}

# What each save-path call may fail with: the errnos it fails with, those it
# rides out (it retries, or takes another way), and what the failure says:
# create, open and write are the sheet's error lines, with the earlier sheet
# kept; late is the write error line with the new sheet already in place (the
# directory's sync comes after the rename); console is a failed console write.
# "-" calls cannot fail here; they only get the signals.
errno_table() {
  cat <<'EOF'
# call           | fails with                                                         | rides out   | says
directory        | EACCES EPERM EROFS ENOSPC EDQUOT EIO ELOOP ENOTDIR ENAMETOOLONG ENOMEM |             | create
entry            | EACCES ENOENT ENOTDIR ELOOP EMFILE ENFILE ENOMEM                     |             | open
entry-stat       | EIO ENOMEM EOVERFLOW                                               |             | open
directory-open   | EACCES EMFILE ENFILE ENOMEM EIO                                    |             | open
close-entry      |                                                                    | EIO EINTR   | -
random           |                                                                    | EAGAIN ENOSYS EINTR | -
sheet-open       | EACCES EPERM EROFS ENOSPC EDQUOT EIO EMFILE ENFILE ENOMEM ENAMETOOLONG | EEXIST | open
console          | ENOSPC EIO EPIPE EPIPE+SIGPIPE EFBIG EDQUOT EAGAIN                 | EINTR       | console
sheet-write      | ENOSPC EDQUOT EIO EFBIG                                            | EINTR       | write
sync-sheet       | EIO ENOSPC EDQUOT EROFS EINVAL                                     |             | write
close-sheet      | EIO ENOSPC EDQUOT EINTR                                            |             | write
rename           | EACCES EPERM EROFS ENOSPC EDQUOT EIO EBUSY EXDEV EISDIR EMLINK ENOTDIR ENOTEMPTY ELOOP | | write
sync-directory   | EIO ENOSPC EDQUOT EROFS                                            | EINVAL      | late
close-directory  |                                                                    | EIO EINTR   | -
EOF
}

# The line on standard error for a console that failed with $1.
write_error_line() {
  case $1 in
    ENOSPC) reason="No space left on device" ;;
    EIO) reason="Input/output error" ;;
    EPIPE*) reason="Broken pipe" ;;
    EFBIG) reason="File too large" ;;
    EDQUOT) reason="Disk quota exceeded" ;;
    EAGAIN) reason="Resource temporarily unavailable" ;;
  esac
  echo "quorvane: write error: $reason"
}

# Failures, and the injected runs among them: $case names the run being
# judged ("" outside the injected runs).
failures=0 failed_cases=0 case= last_failed_case=
fail() {
  echo "save faults: $*" >&2
  failures=$((failures + 1))
  [ -z "$case" ] || [ "$case" = "$last_failed_case" ] || failed_cases=$((failed_cases + 1))
  last_failed_case=$case
}

# The new sheet, from an undisturbed run; the earlier one differs in a line.
mkdir reference
creation reference -
[ -f reference/$sheet ] || {
  echo "save faults: the undisturbed run wrote no sheet" >&2
  exit 1
}
cp reference/$sheet new-sheet
sed 's/^Attack: .*/Attack: 1/' new-sheet >earlier-sheet

# Whether directory $1 holds nothing but the sheet $2 ("none": no sheet).
holds_only() {
  [ "$2" = none ] && [ -z "$(ls -A "$1/chara_name" 2>/dev/null)" ] && return
  [ "$(ls -A "$1/chara_name" 2>/dev/null)" = Ayla_stats.txt ] && cmp -s "$1/$sheet" "$2"
}

# Meanwhile, in real time: the same run, which the fast clock must not change,
# and runs started with one standard descriptor closed. These take no fast
# clock, as libfaketime opens a file of its own before the program starts,
# which would take the closed descriptor's place. A closed input is an input
# that has ended.
for closed in none 0 1 2; do
  mkdir real-$closed
  (
    cd real-$closed
    status=0
    case $closed in
      none) printf "$scripted_answers" | "$program" >../real-$closed.console 2>&1 || status=$? ;;
      0) "$program" <&- >../real-$closed.console 2>&1 || status=$? ;;
      1) printf "$scripted_answers" | "$program" >&- 2>../real-$closed.console || status=$? ;;
      2) printf "$scripted_answers" | "$program" >../real-$closed.console 2>&- || status=$? ;;
    esac
    echo $status >../real-$closed.status
  ) &
done
judge_real_time_runs() {
  wait
  for closed in none 0 1 2; do
    case $closed in
      0) expected_status=1 expected_sheet=none expected_console= ;;
      1) expected_status=0 expected_sheet=new-sheet expected_console=/dev/null ;;
      *) expected_status=0 expected_sheet=new-sheet expected_console=reference.console ;;
    esac
    label="descriptor $closed closed"
    [ $closed != none ] || label="in real time"
    [ "$(cat real-$closed.status)" -eq $expected_status ] ||
      fail "$label: exit status $(cat real-$closed.status)"
    holds_only real-$closed $expected_sheet || fail "$label: the sheet is not $expected_sheet"
    [ -z "$expected_console" ] || cmp -s real-$closed.console $expected_console ||
      fail "$label: another console"
  done
  grep -qx 'Input ended before the avatar was finished; nothing was saved.' real-0.console ||
    fail "descriptor 0 closed: the input did not end"
}

# A console on a full disk: the sheet saved, one line on standard error.
mkdir full
creation full /dev/full
[ "$(tail -n 1 full.trace)" = "+++ exited with 74 +++" ] || fail "a full console: $(tail -n 1 full.trace)"
holds_only full new-sheet || fail "a full console: the sheet is not the new one"
[ "$(cat full.errors)" = "$(write_error_line ENOSPC)" ] ||
  fail "a full console said: $(cat full.errors)"

# Judges one injected run in directory "run": $1 the scenario's earlier sheet
# ("none" on a first save), $2 the call (name and count), $3 what it does,
# $4 the injection (a signal name, or an errno and what its failure says).
cases=0
judge() {
  kept=$1 call=$2 what=$3 injected=$4 says=${5:-}
  label="$call ($what) $injected"
  cases=$((cases + 1)) case=$cases
  # The injection hit the call it was aimed at.
  save_calls run.trace all | grep -qx "$call $what" &&
    { [ -z "$says" ] || grep -q '(INJECTED)$' run.trace; } || {
    fail "$label: the injection missed its call"
    return
  }
  # The sheets there may be: the earlier one after a failure, the new one
  # after a save, either after a signal (the sheet may have taken its place
  # before it came) or when only the directory's sync failed. SIGPIPE alone
  # changes nothing: a pipe's end shows as EPIPE.
  case $injected:$says in
    SIGPIPE:*) allowed=new-sheet ;;
    SIG*:*) allowed="$kept new-sheet" ;;
    *:create | *:open | *:write) allowed=$kept ;;
    *:late) allowed="$kept new-sheet" ;;
    *) allowed=new-sheet ;;
  esac
  found=damaged
  if [ ! -e run/$sheet ]; then
    found=none
  elif cmp -s run/$sheet new-sheet; then
    found=new-sheet
  elif cmp -s run/$sheet earlier-sheet; then
    found=earlier-sheet
  fi
  case " $allowed " in
    *" $found "*) ;;
    *) fail "$label: the sheet is $found, not $allowed" ;;
  esac
  if grep -qF "$saved" run.console && [ $found != new-sheet ]; then
    fail "$label: said saved without the new sheet"
  fi
  ending=$(tail -n 1 run.trace)
  if [ "$injected" = SIGKILL ]; then
    [ "$ending" = "+++ killed by SIGKILL +++" ] || fail "$label: $ending"
    return
  fi
  left=$(ls -A run/chara_name 2>/dev/null | grep -vx Ayla_stats.txt | tr '\n' ' ')
  [ -z "$left" ] || fail "$label: left $left"
  expected_ending="+++ exited with 0 +++"
  message=
  case $injected:$says in
    SIGPIPE:*) message=$saved ;;
    SIG*:*)
      case $injected in
        SIGHUP) number=1 ;;
        SIGINT) number=2 ;;
        SIGQUIT) number=3 ;;
        SIGTERM) number=15 ;;
      esac
      expected_ending="+++ exited with $((128 + number)) +++"
      [ "$(tail -c 4 run.console)" = "$(printf '\033[0m')" ] || fail "$label: the colours were not reset"
      ;;
    *:create) message="Error: Could not create directory chara_name." ;;
    *:open) message="Error: Could not open file $sheet for writing." ;;
    *:write | *:late) message="Error: Could not write file $sheet." ;;
    *:saved) message=$saved ;;
    *:console)
      expected_ending="+++ exited with 74 +++"
      [ "$(cat run.errors)" = "$(write_error_line "$injected")" ] ||
        fail "$label: standard error says: $(cat run.errors)"
      ;;
  esac
  [ -z "$message" ] || grep -qxF "$message" run.console || fail "$label: no line '$message'"
  [ "$says" = console ] || [ ! -s run.errors ] || fail "$label: standard error says: $(cat run.errors)"
  [ "$ending" = "$expected_ending" ] || fail "$label: $ending, not $expected_ending"
}

# Every save-path call of an undisturbed run in the scenario, then each
# injection at each of them: on a first save ($1 = none) and over an earlier
# sheet ($1 = earlier-sheet).
inject_everywhere() {
  earlier=$1
  prepare() {
    rm -rf run && mkdir run
    [ "$earlier" = none ] || { mkdir run/chara_name && cp "$earlier" run/$sheet; }
  }
  prepare
  creation run -
  save_calls run.trace >calls
  grep -q ' unknown$' calls && fail "save-path calls this test does not know: $(grep ' unknown$' calls)"
  grep -q '^mkdir ' calls || fail "no save in the undisturbed run"
  while read -r name count what; do
    for signal in SIGINT SIGTERM SIGHUP SIGQUIT SIGPIPE SIGKILL; do
      prepare
      creation run - -e inject=$name:signal=$signal:when=$count
      judge "$earlier" "$name $count" "$what" $signal
    done
    [ "$what" != - ] || continue
    row=$(errno_table | grep "^$what ") || {
      fail "no errnos for $what"
      continue
    }
    for outcome in fails rides; do
      column=2 && [ $outcome = fails ] || column=3
      says=$(echo "$row" | cut -d'|' -f4 | tr -d ' ')
      for errno in $(echo "$row" | cut -d'|' -f$column); do
        injection=error=${errno%+*}
        [ "$errno" = "${errno%+*}" ] || injection="$injection:signal=${errno#*+}"
        prepare
        creation run - -e inject=$name:$injection:when=$count
        [ $outcome = fails ] || says=saved
        judge "$earlier" "$name $count" "$what" "$errno" "$says"
      done
    done
  done <calls
}

started=$(date +%s)
inject_everywhere none
inject_everywhere earlier-sheet
case=
echo "save faults: $cases injected runs in $(($(date +%s) - started)) s, $failed_cases failed"
judge_real_time_runs
[ $failures -eq 0 ]
