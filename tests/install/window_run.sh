#!/usr/bin/env bash
# Under an X server (xvfb-run): starts a desktop entry's Exec line as a user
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
shown() { window=$(xdotool search --onlyvisible --name '^Tellora$' 2>/dev/null | head -1); [ -n "$window" ]; }
journal_has() { grep -qF -- "$1" "$journal" 2>/dev/null; }

for step in window "$@"; do
  case $step in
    window) until_true shown || { kill $pid; exit 3; }
            xdotool mousemove --window "$window" 20 20; sleep 0.3 ;;
    key\ *) xdotool $step; sleep 0.3 ;;
    icon\ *) xprop -id "$window" -notype 32c _NET_WM_ICON >"${step#icon }" 2>&1 ;;
    journal\ *) until_true journal_has "${step#journal }" || { kill $pid; exit 3; } ;;
  esac
done
wait $pid
