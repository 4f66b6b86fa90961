#!/bin/sh
# The README's sample session: one game played in a terminal of 80 columns
# and 24 rows, the answers of tools/sample-answers typed one at a time at the
# game's prompts, kept as the terminal received it (the game's output and the
# echo of what was typed), then made readable: colours left out, blanks at
# line ends dropped, each clearing of the screen marked by a line of its own.
#
#   tools/sample-session.sh [PROGRAM]          puts the session into README.md
#   tools/sample-session.sh --check [PROGRAM]  exits 1 when README.md's copy
#                                              is not what the program shows
#
# PROGRAM defaults to build/default/quorvane. The terminal is util-linux's
# script(1). With libfaketime installed (Debian: faketime) the game's clock
# runs a hundred times faster, which changes none of its output; without it
# the session takes about half a minute. No sound is played.
set -eu
cd "$(dirname "$0")/.."
root=$PWD

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
program=$(realpath "${1:-build/default/quorvane}")
[ -x "$program" ] || { echo "sample-session: no program $program (make run builds it)" >&2; exit 1; }

fail() {
  echo "sample-session: $*" >&2
  exit 1
}

work=$(mktemp -d)
player=
clean_up() {
  [ -z "$player" ] || kill "$player" 2>/dev/null || true
  rm -rf "$work"
}
trap clean_up EXIT
mkdir "$work/game"

faster=
if command -v faketime >/dev/null; then faster="faketime -f '+0 x100'"; fi

# The game in a terminal of its own; what is typed goes in through a FIFO.
mkfifo "$work/keys"
typescript=$work/typescript
(cd "$work/game" &&
  ALSA_CONFIG_PATH=/dev/null exec script -q -e -f -c \
    "stty cols 80 rows 24 && exec $faster '$program'" "$typescript" <"$work/keys" >/dev/null) &
player=$!
exec 3>"$work/keys"

size() { if [ -f "$typescript" ]; then wc -c <"$typescript"; else echo 0; fi; }

# The game waits for an answer when its output ends with a prompt (": ",
# perhaps with a colour reset after it) and has not grown for a moment.
prompt_end=$(printf ': \033[0m')
waiting_at_prompt() {
  before=$(size)
  sleep 0.1
  [ "$(size)" -eq "$before" ] || return 1
  tail=$(tail -c ${#prompt_end} "$typescript")
  case $tail in
    *": " | "$prompt_end") return 0 ;;
  esac
  return 1
}

# Waits up to a minute for the command after it to hold.
within_a_minute() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || return 1
    sleep 0.1
  done
}
grown_past() { [ "$(size)" -gt "$1" ]; }

while IFS= read -r answer; do
  within_a_minute waiting_at_prompt || fail "the game did not ask for \"$answer\""
  at=$(size)
  printf '%s\n' "$answer" >&3
  # its echo, so that the same prompt is not taken for the next one
  within_a_minute grown_past $((at + ${#answer})) || fail "\"$answer\" was not echoed"
done <"$root/tools/sample-answers"
exec 3>&-
wait "$player" || fail "the game ended with status $?"
player=

# script(1) adds a line before and after the session.
session=$work/session
{
  echo '```text'
  sed -e '1d' -e '$d' "$typescript" |
    perl -0777 -pe 's/\r\n/\n/g; s/\n?\033\[H\033\[2J\033\[3J/\n[the screen is cleared]\n/g;
                   s/\A\n//; s/\033\[[0-9;]*m//g; s/ +$//mg; s/\n+\z/\n/'
  echo '```'
} >"$session"

# The session goes between these two lines of the README.
begin='<!-- sample session: made by tools/sample-session.sh -->'
end='<!-- end of the sample session -->'
grep -qxF "$begin" README.md && grep -qxF "$end" README.md || fail "README.md lacks the markers"
awk -v begin="$begin" -v end="$end" -v session="$session" '
  $0 == end { skipping = 0 }
  !skipping { print }
  $0 == begin { while ((getline line < session) > 0) print line; skipping = 1 }
' README.md >"$work/README.md"

if $check; then
  diff -u README.md "$work/README.md" >&2 ||
    fail "README.md's sample session is not what the game shows; run tools/sample-session.sh"
  echo "sample-session: README.md's sample session is current"
else
  cat "$work/README.md" >README.md
  echo "sample-session: README.md's sample session written"
fi
