#!/usr/bin/env bash
# Under an X server (Xvfb): starts a desktop entry's Exec line as a user
# would, waits for the window "Tellora", then takes the steps in turn and
# waits for the program to end.
#
#   window_run.sh USR HOME JOURNAL EXEC STEP...
#
# Steps: "window" (wait until the window is shown), "key KEYS..." (typed
# into the window through the X server), "journal TEXT" (wait until the
# run's journal holds TEXT), "icon FILE" (the window's _NET_WM_ICON property,
# as xprop prints it, into FILE). Exit status: the program's, or 3 when a step
# waited in vain.
set -u
usr=$1 home=$2 journal=$3 exec_line=$4
shift 4
env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$home" XDG_DATA_HOME="$home/data" DISPLAY="$DISPLAY" \
  XAUTHORITY="${XAUTHORITY:-}" SDL_AUDIODRIVER=dummy TELLORA_CLOCK=virtual TELLORA_JOURNAL="$journal" \
  $exec_line </dev/null >"$journal.out" 2>&1 &
pid=$!

window=
until_true() { # up to 10 s
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  return 1
}
# The window as the X server has it now: SDL may replace the first window
# it shows by another of the same name (when the renderer needs another
# visual), so a window found once is looked for again before each use, and
# the window counts as shown once it has its icon.
shown() {
  window=$(xdotool search --onlyvisible --name '^Tellora$' 2>/dev/null | tail -1)
  [ -n "$window" ] && xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON = 64, 64,'
}
icon() { shown && xprop -id "$window" -notype 32c _NET_WM_ICON >"$1" 2>&1 && grep -q '^_NET_WM_ICON = 64, 64,' "$1"; }
pointed() { shown && xdotool mousemove --window "$window" 20 20 2>/dev/null; }
journal_has() { grep -qF -- "$1" "$journal" 2>/dev/null; }

for step in window "$@"; do
  case $step in
    window) until_true pointed || { kill $pid; exit 3; }
            sleep 0.3 ;;
    key\ *) xdotool $step; sleep 0.3 ;;
    icon\ *) until_true icon "${step#icon }" ;;
    journal\ *) until_true journal_has "${step#journal }" || { kill $pid; exit 3; } ;;
  esac
done
wait $pid
