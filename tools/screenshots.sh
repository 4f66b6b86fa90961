#!/bin/sh
# Pictures of the real game for the README: plays one game with the built
# quorvane in a tmux terminal, captures the pane with its colours at the
# title, the class menu and the allocation screen (three points spent), turns
# each capture into HTML with aha and renders it to PNG with headless
# Chromium; the written sheet is rendered the same way.
#
#   tools/screenshots.sh            writes doc/pictures/*.png
#
# Needs tmux, aha, chromium and a monospace font (Debian: apt-get install
# tmux aha chromium fonts-dejavu-core). QUORVANE=/path/to/quorvane uses that
# program instead of building build/default/quorvane. A run takes about half
# a minute: the title music and the cues keep their time.
set -eu
cd "$(dirname "$0")/.."

for tool in tmux aha chromium; do
  command -v "$tool" >/dev/null ||
    { echo "screenshots: needs $tool (apt-get install tmux aha chromium fonts-dejavu-core)" >&2; exit 1; }
done

if [ -z "${QUORVANE:-}" ]; then
  make build >/dev/null
  QUORVANE=$PWD/build/default/quorvane
fi
pictures=$PWD/doc/pictures
mkdir -p "$pictures"

work=$(mktemp -d)
socket=quorvane-screenshots-$$
clean_up() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work"
}
trap clean_up EXIT

# The terminal: wide enough for the longest description, tall enough for the
# allocation screen.
columns=120
rows=64
font_px=15
line_px=18
margin_px=16

pane() { tmux -L "$socket" "$@"; }
capture() { pane capture-pane -p -e -t shots; }  # with its colours
screen_text() { pane capture-pane -p -t shots; }
type_line() { pane send-keys -t shots -l "$1" && pane send-keys -t shots Enter; }

# Waits until the pane shows `text`, at most a minute. tmux drops the blanks
# at the ends of lines, so `text` must not end with one.
wait_for() {
  tries=0
  until screen_text | grep -qF -- "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
      echo "screenshots: \"$1\" did not appear; the pane shows:" >&2
      screen_text | awk 'NF' | tail -n 20 >&2
      exit 1
    fi
    sleep 0.1
  done
  sleep 0.3  # let the frame finish before it is captured
}

# Renders the ANSI text of file $1 (without its trailing blank lines) to
# doc/pictures/$2.png, sized to the text.
render() {
  text=$work/$2.ansi
  awk '{ line[NR] = $0; plain = $0; gsub(/\033\[[0-9;:]*m/, "", plain)
         if (plain ~ /[^ ]/) last = NR }
       END { for (i = 1; i <= last; i++) print line[i] }' "$1" >"$text"
  size=$(awk '{ gsub(/\033\[[0-9;:]*m/, ""); sub(/ +$/, "")
                if (length($0) > width) width = length($0) }
              END { print width, NR }' "$text")
  width_chars=${size% *}
  height_lines=${size#* }
  # DejaVu Sans Mono advances 0.602 em per character.
  width_px=$(awk -v c="$width_chars" -v f="$font_px" -v m="$margin_px" \
    'BEGIN { w = c * f * 0.602 + 2 * m; print int(w) + (w > int(w)) }')
  height_px=$((height_lines * line_px + 2 * margin_px))

  cat >"$work/style.css" <<EOF
body { margin: ${margin_px}px; background: #000; }
pre { margin: 0; font: ${font_px}px/${line_px}px "DejaVu Sans Mono", monospace; }
EOF
  aha --black --title "quorvane: $2" --css style.css <"$text" >"$work/$2.html"
  profile=$(mktemp -d "$work/chromium.XXXXXX")
  chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" --hide-scrollbars --force-device-scale-factor=1 \
    --window-size="$width_px,$height_px" --screenshot="$pictures/$2.png" \
    "file://$work/$2.html" >/dev/null 2>&1
  [ -s "$pictures/$2.png" ] || { echo "screenshots: chromium made no $2.png" >&2; exit 1; }
  echo "screenshots: doc/pictures/$2.png (${width_px}x${height_px})"
}

# A terminal of its own: no status line, and the pane stays when the game
# ends, so that its last screen can still be read.
mkdir "$work/game"
printf 'set -g status off\nset -g remain-on-exit on\n' >"$work/tmux.conf"
pane -f "$work/tmux.conf" new-session -d -s shots -x "$columns" -y "$rows" \
  "cd '$work/game' && exec '$QUORVANE'"

wait_for "Created by"
capture >"$work/pane"
render "$work/pane" title

# The answers of the README's sample session: Ayla, Warrior, Human, Female,
# Normal Jugs, Normal Eyes, 7 feet, Halberd, three points on Attack, SAVE.
# shellcheck disable=SC2046
set -- $(cat tools/sample-answers)
name=$1
wait_for "Enter your avatar's name:"
type_line "$name"
shift
wait_for "Class Select #:"
capture >"$work/pane"
render "$work/pane" class-menu

# All but the last (SAVE), which comes after the allocation picture.
while [ $# -gt 1 ]; do
  type_line "$1"
  shift
done
wait_for "Points left: 9"
capture >"$work/pane"
render "$work/pane" allocation

type_line "$1"
wait_for "Character information saved to"
render "$work/game/chara_name/${name}_stats.txt" sheet
