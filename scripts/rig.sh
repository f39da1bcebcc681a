# Shared by scripts/test and scripts/run: a private display when none is given, the project's
# Wine prefix, and ending exactly what was started here. Source it; call rig_stop on exit.
rig_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$rig_root/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
rig_xvfb_pid=""
rig_wineserver_pid=""   # set only when this shell started the prefix's server
rig_slot_servers=()     # the other slots' servers and their prefixes, all started here
rig_slot_prefixes=()
rig_slot_displays=()    # and their displays' Xvfb

# rig_new_display: starts an Xvfb on a free display; its name in rig_display, its PID in
# rig_display_pid.
rig_new_display() {
  local n i
  for n in $(seq 90 200); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      rig_display_pid=$!
      rig_display=":$n"
      for i in $(seq 1 100); do
        DISPLAY=$rig_display xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$rig_display_pid" 2>/dev/null || break
        sleep 0.1
      done
      kill "$rig_display_pid" 2>/dev/null || true
      wait "$rig_display_pid" 2>/dev/null
      rig_display_pid=""
    fi
  done
  echo "rig: could not start Xvfb" >&2
  return 1
}

rig_start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  rig_new_display || return 1
  rig_xvfb_pid=$rig_display_pid
  export DISPLAY=$rig_display
}

rig_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "rig: creating the Wine prefix $WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    # Wine draws window frames itself: the screen has no window manager.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    wineserver -w
  fi
  # Caption buttons are drawn with Marlett; give the prefix Wine's own copy when it lacks one.
  if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  # A persistent server, and the prefix's services started now with their streams detached,
  # so nothing of Wine's own holds a test's output open. The server runs in the foreground
  # of a background job, so its PID is known; when the prefix has a server already (another
  # shell's), the new one exits at once and that server is left to whoever started it.
  if [ -z "$rig_wineserver_pid" ]; then
    wineserver -f -p </dev/null >/dev/null 2>&1 &
    local pid=$! i
    for i in $(seq 1 10); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      rig_wineserver_pid=$pid
    else
      wait "$pid" 2>/dev/null
    fi
  fi
  wine wineboot </dev/null >/dev/null 2>&1
  # CTest runs the Wine tests in this one prefix and display until rig_start_slots adds more;
  # slots another shell runs now are left alone, slots left behind by a run that never
  # stopped (their displays gone) are forgotten.
  if [ ${#rig_slot_servers[@]} -eq 0 ]; then
    local env stale=""
    for env in "$rig_root/build/wine-slots"/*.env; do
      [ -f "$env" ] || continue
      DISPLAY=$(sed -n 's/^DISPLAY=//p' "$env") xdpyinfo >/dev/null 2>&1 || stale=1
    done
    if [ -n "$stale" ] || [ ! -f "$rig_root/build/wine-slots/resources.json" ]; then
      rm -f "$rig_root/build/wine-slots"/*.env
      rig_slot_resources 1
    fi
  fi
}

# rig_slot_resources N: the resource file that tells CTest how many Wine slots there are
# (build/wine-slots/resources.json, named by the win32 test presets); slot 0 is the caller's
# own display and prefix, the others are described in build/wine-slots/<n>.env.
rig_slot_resources() {
  local count=$1 dir="$rig_root/build/wine-slots" k
  mkdir -p "$dir"
  {
    printf '{ "version": { "major": 1, "minor": 0 },\n  "local": [ { "wine": [\n'
    for k in $(seq 0 $((count - 1))); do
      printf '    { "id": "%d", "slots": 1 }%s\n' "$k" "$([ "$k" -lt $((count - 1)) ] && echo ,)"
    done
    printf '  ] } ] }\n'
  } >"$dir/resources.json.part" && mv "$dir/resources.json.part" "$dir/resources.json"
}

# rig_start_slots N: N places for Wine tests to run side by side, each with a display, a prefix
# and a server of its own (so windows, focus, clipboard and registry are its own). Slot 0 is the
# display and prefix above (call rig_start_display and rig_prefix first); each other slot gets
# an Xvfb and a copy of that prefix beside it, made once and kept (a stale copy brings itself up
# to date when it boots). Writes what CTest needs to hand them out: build/wine-slots/<n>.env for
# scripts/wine-run, and build/wine-slots/resources.json, the resource file the win32 test presets name.
rig_start_slots() {
  local count=$1 dir="$rig_root/build/wine-slots" k=1 n=0 prefix pid i
  local boots=()
  mkdir -p "$dir"
  rm -f "$dir"/*.env
  while [ "$k" -lt "$count" ]; do
    # A prefix whose server runs already is another run's (or one left behind): the next one.
    n=$((n + 1))
    if [ "$n" -ge $((count + 8)) ]; then
      echo "rig: no free Wine prefix beside $WINEPREFIX for slot $k" >&2
      return 1
    fi
    prefix="$WINEPREFIX-$n"
    if [ ! -f "$prefix/system.reg" ]; then
      rm -rf "$prefix" "$prefix.part"
      cp -a "$WINEPREFIX" "$prefix.part" && mv "$prefix.part" "$prefix" || return 1
    fi
    WINEPREFIX=$prefix wineserver -f -p </dev/null >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 10); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null
      continue
    fi
    rig_slot_servers+=("$pid")
    rig_slot_prefixes+=("$prefix")
    rig_new_display || return 1
    rig_slot_displays+=("$rig_display_pid")
    printf 'DISPLAY=%s\nWINEPREFIX=%s\n' "$rig_display" "$prefix" >"$dir/$k.env"
    # Its services started now with their streams detached (see rig_prefix), all slots at once.
    (DISPLAY=$rig_display WINEPREFIX=$prefix exec wine wineboot </dev/null >/dev/null 2>&1) &
    boots+=($!)
    k=$((k + 1))
  done
  for pid in "${boots[@]}"; do wait "$pid" 2>/dev/null; done
  rig_slot_resources "$count"
}

# How many slots suit this machine: $ZT_WINE_SLOTS, else one per two processors, from two to
# eight (each case is one Wine process, its server and its display).
rig_slot_count() {
  local n=${ZT_WINE_SLOTS:-}
  if [ -z "$n" ]; then
    n=$(( $(nproc) / 2 ))
    [ "$n" -lt 2 ] && n=2
    [ "$n" -gt 8 ] && n=8
  fi
  [ "$n" -lt 1 ] && n=1
  echo "$n"
}

rig_stop() {
  # The other slots' servers (each ends its prefix's processes, all started here, then itself),
  # then their displays.
  local i pid
  for i in "${!rig_slot_servers[@]}"; do
    pid=${rig_slot_servers[$i]}
    if kill -0 "$pid" 2>/dev/null; then
      WINEPREFIX=${rig_slot_prefixes[$i]} wineserver -k >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  for pid in "${rig_slot_displays[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ ${#rig_slot_servers[@]} -gt 0 ]; then
    # Back to the one slot of whoever calls CTest next.
    rm -f "$rig_root/build/wine-slots"/*.env
    rig_slot_resources 1
  fi
  rig_slot_servers=()
  rig_slot_prefixes=()
  rig_slot_displays=()
  if [ -n "$rig_wineserver_pid" ]; then
    # Ours: it ends the prefix's processes (all started here) and then itself.
    if kill -0 "$rig_wineserver_pid" 2>/dev/null; then
      wineserver -k >/dev/null 2>&1 || kill "$rig_wineserver_pid" 2>/dev/null || true
      wait "$rig_wineserver_pid" 2>/dev/null || true
    fi
    rig_wineserver_pid=""
  fi
  if [ -n "$rig_xvfb_pid" ]; then
    kill "$rig_xvfb_pid" 2>/dev/null || true
    wait "$rig_xvfb_pid" 2>/dev/null || true
    rig_xvfb_pid=""
  fi
}
