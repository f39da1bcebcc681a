# Shared by scripts/test and scripts/run: a private display when none is given, the project's
# Wine prefix, and ending exactly what was started here. Source it; call rig_stop on exit.
rig_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$rig_root/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
rig_xvfb_pid=""
rig_wineserver_started=""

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
  # so nothing of Wine's own holds a test's output open.
  wineserver -p
  rig_wineserver_started=1
  wine wineboot </dev/null >/dev/null 2>&1
}

rig_stop() {
  if [ -n "$rig_wineserver_started" ]; then
    wineserver -k >/dev/null 2>&1 || true
    rig_wineserver_started=""
  fi
  if [ -n "$rig_xvfb_pid" ]; then
    kill "$rig_xvfb_pid" 2>/dev/null || true
    wait "$rig_xvfb_pid" 2>/dev/null || true
    rig_xvfb_pid=""
  fi
}
