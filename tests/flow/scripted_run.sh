#!/bin/sh
# Pipes a full set of answers into the built program, as a player's script
# would, and checks the exit status, the console and the sheet. It takes the
# real title music and cues: about twenty seconds.
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf 'Ayla Vex\n1\n1\n2\n3\n2\n7\n5\n3\n3\n3\n16\n' | "$program" >console.txt
status=$?
fail() { echo "scripted run: $*" >&2; exit 1; }

[ "$status" -eq 0 ] || fail "exit status $status"
sheet="chara_name/Ayla Vex_stats.txt"
[ -f "$sheet" ] || fail "no sheet"
[ "$(wc -l <"$sheet")" -eq 119 ] || fail "the sheet is not 120 lines without a final line feed"
grep -qx 'Stat Points Left: 9' "$sheet" || fail "points left"
grep -qx 'Attack: 26' "$sheet" || fail "attack"
tail -c 64 console.txt | grep -q 'Character information saved to chara_name/Ayla Vex_stats.txt' ||
  fail "no saved message at the end"

# A closed input before the avatar is finished: status 1, nothing saved.
rm -rf chara_name
status=0
printf 'Ayla\n1\n' | "$program" >console.txt || status=$?
[ "$status" -eq 1 ] || fail "early end gave status $status"
[ ! -e chara_name ] || fail "a sheet was written for an unfinished avatar"
echo "scripted run: ok"
