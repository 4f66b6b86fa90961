# shellcheck shell=bash
# The sound servers of the route test (sound_routes.sh), run privately as a
# player's desktop runs them, and ALSA's default device for each route.
# Sourced by the test, which provides
#   work      a scratch directory, removed at the end
#   packages  where Debian packages are unpacked (kept from run to run)
#   daemons   an array: every process started here is added to it, for the
#             test to end in reverse order
#   note      a function that reports a problem
# and finds in `server` the process of the last server started.
#
# The `pulseaudio` and `pipewire-alsa` packages are not installed (they
# conflict, and each changes ALSA's default device for the whole machine):
# they are unpacked into $packages and run from there. Needs, as root:
# pipewire pipewire-bin wireplumber pipewire-pulse pulseaudio-utils
# libasound2-plugins dbus-daemon, and the libraries of PulseAudio's daemon
# (libtdb1 libwrap0).

# The unpacked packages' libraries, as this machine names its own.
multiarch=$(gcc -print-multiarch)

# unpack NAME: the Debian package NAME, at the version that matches the
# installed libraries, unpacked under $packages/root.
unpack() {
  local name=$1 version
  case $name in
    pulseaudio) version=$(dpkg-query -W -f '${Version}' libpulse0) ;;
    pipewire-alsa) version=$(dpkg-query -W -f '${Version}' libpipewire-0.3-0) ;;
  esac
  [ -f "$packages/$name-$version.unpacked" ] && return
  mkdir -p "$packages/root"
  (cd "$packages" && apt-get download -q "$name=$version" >/dev/null 2>&1 &&
    dpkg -x "${name}_${version//:/%3a}"_*.deb root) || { note "cannot unpack $name $version"; exit 1; }
  touch "$packages/$name-$version.unpacked"
}

export XDG_RUNTIME_DIR=$work/run
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
# No client may autospawn a server or read a user's configuration.
export PULSE_CLIENTCONFIG=$work/client.conf HOME=$work
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"

until_ready() {  # until_ready WHAT COMMAND...: tries for ten seconds
  local what=$1
  shift
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return; sleep 0.1; done
  note "$what did not come up"
  exit 1
}

# start_pulseaudio [SOCKET]: the daemon, listening on SOCKET (by default
# where PULSE_SERVER points).
start_pulseaudio() {
  local socket=${1:-${PULSE_SERVER#unix:}}
  unpack pulseaudio
  local root=$packages/root modules
  modules=$(echo "$root"/usr/lib/pulse-*/modules)
  LD_LIBRARY_PATH=$root/usr/lib/$multiarch/pulseaudio:$modules \
    "$root/usr/bin/pulseaudio" -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 \
    --disallow-exit --disable-shm=no --dl-search-path="$modules" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$socket" \
    -L "module-null-sink sink_name=cap rate=48000 channels=1 format=s16le" \
    >>"$work/pulseaudio.log" 2>&1 &
  daemons+=($!)
  server=$!
  PULSE_SERVER=unix:$socket until_ready PulseAudio pactl info
  PULSE_SERVER=unix:$socket pactl set-default-sink cap
}

# start_pipewire_daemon: PipeWire and its session manager, without a sink
# (this machine has no sound card) and without its PulseAudio server.
start_pipewire_daemon() {
  dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
    >"$work/dbus.log" 2>&1 &
  daemons+=($!)
  until_ready "the session bus" test -S "$XDG_RUNTIME_DIR/bus"
  pipewire >"$work/pipewire.log" 2>&1 &
  daemons+=($!)
  server=$!
  until_ready PipeWire test -S "$XDG_RUNTIME_DIR/pipewire-0"
  wireplumber >"$work/wireplumber.log" 2>&1 &
  daemons+=($!)
}

start_pipewire() {
  start_pipewire_daemon
  pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
  daemons+=($!)
  until_ready pipewire-pulse pactl info
  # Answering is not yet loading modules: a first load may fail as "Not
  # supported" while the session manager is still starting.
  until_ready "the null sink's module" pactl load-module module-null-sink sink_name=cap \
    rate=48000 channels=1
  pactl set-default-sink cap
  until_ready "the null sink" sh -c '[ "$(pactl get-default-sink)" = cap ]'
}

# A silent stream for the whole test keeps the null sink at a small latency,
# as a sound card's clock would.
keep_sink_busy() {
  pacat --playback --raw --format=s16le --rate=48000 --channels=1 --latency-msec=80 \
    /dev/zero 2>>"$work/pacat.log" &
  daemons+=($!)
  until_ready "a small sink latency" sh -c \
    'pactl list sinks | awk "/Latency:/ { exit !(\$2 < 60000) }"'
}

# set_up_route ROUTE: starts the route's servers and points ALSA's default
# device (ALSA_CONFIG_PATH) at it; alsa-file's device writes $work/capture.raw.
# Sets program_env to what the program under test runs with besides.
set_up_route() {
  local config=$work/asound.conf
  program_env=()
  case $1 in
    pipewire-alsa)
      unpack pipewire-alsa
      start_pipewire
      # PipeWire as a machine without its PulseAudio server has it, for the
      # program: pipewire-pulse runs for the recorder alone.
      program_env=(PULSE_SERVER=unix:$work/no-pulse-server)
      printf 'pcm_type.pipewire { lib "%s" }\npcm.!default { type pipewire }\n' \
        "$packages/root/usr/lib/$multiarch/alsa-lib/libasound_module_pcm_pipewire.so" >"$config"
      ;;
    pipewire-pulse)
      start_pipewire
      printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$config"
      ;;
    pulseaudio | pulseaudio-cold)
      start_pulseaudio
      [ "$1" = pulseaudio-cold ] || keep_sink_busy
      printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$config"
      ;;
    pulseaudio-beside-pipewire)
      # A desktop whose PipeWire serves screen capture alone: it answers
      # its clients, but owns no sink; PulseAudio plays the sound.
      start_pipewire_daemon
      start_pulseaudio
      keep_sink_busy
      printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$config"
      ;;
    alsa-file)
      printf 'pcm.!default {\n  type file\n  slave.pcm { type null }\n  file "%s"\n  format "raw"\n}\n' \
        "$work/capture.raw" >"$config"
      ;;
    no-device)
      printf 'pcm.!default { type hw card "NoSuchCard" }\n' >"$config"
      ;;
    *)
      note "unknown route"
      exit 2
      ;;
  esac
  export ALSA_CONFIG_PATH=$config
}
