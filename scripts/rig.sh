# Shared by scripts/test and scripts/run: a private display when none is given, the project's
# Wine prefix, and ending exactly what was started here. Source it; call rig_stop on exit.
rig_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$rig_root/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
rig_xvfb_pid=""
rig_wineserver_pid=""   # set only when this shell started the prefix's server

rig_start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      rig_xvfb_pid=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$rig_xvfb_pid" 2>/dev/null || break
        sleep 0.1
      done
      kill "$rig_xvfb_pid" 2>/dev/null || true
      rig_xvfb_pid=""
    fi
  done
  echo "rig: could not start Xvfb" >&2
  return 1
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
}

rig_stop() {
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
