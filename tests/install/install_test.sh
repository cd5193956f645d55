#!/usr/bin/env bash
# Installs the suite as its users do and runs what was installed.
#
#   install_test.sh prefix|deb BUILD SOURCE SCRATCH CMAKE CPACK
#
# prefix: cmake --install into SCRATCH/root/usr; deb: cpack -G DEB and
# dpkg-deb -x of the package into SCRATCH/root. Then, with nothing of the
# build tree on hand (no TELLORA_DATA, no TELLORA_BIN):
# - every program listed in TELLORA_BUILT_PROGRAMS is installed, the
#   commands (tellora, lessonedit, tellora-classroom) are on the PATH and
#   the others are not; the installed school's server sets a password and
#   serves its pages;
# - one headless screen of each installed program draws exactly what the
#   same program of the build tree draws;
# - the first run seeds the user's data directory from share/tellora, the
#   main menu hands over to landex beside itself, the font exchange swaps
#   the user's fonts and the lesson editor writes its lesson there, while
#   share/tellora stays as installed;
# - the menu entries, the AppStream entry and the manual pages pass their
#   validators; the package depends on the runtime libraries only;
# - under Xvfb, the Exec line of tellora.desktop opens the window, and the
#   keys typed into it drive the main menu.
set -euo pipefail
mode=$1 build=$2 source=$3 scratch=$4 cmake=$5 cpack=$6

fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$scratch" && mkdir -p "$scratch"
root=$scratch/root

# cmake --install and cpack write the build's install_manifest.txt, by which
# a user uninstalls: the user's own install keeps its manifest.
manifest=$build/install_manifest.txt
if [ -f "$manifest" ]; then cp -p "$manifest" "$scratch/manifest.kept"; fi
keep_manifest() { if [ -f "$scratch/manifest.kept" ]; then cp -p "$scratch/manifest.kept" "$manifest"; else rm -f "$manifest"; fi; }
trap keep_manifest EXIT

case $mode in
  prefix)
    "$cmake" --install "$build" --prefix "$root/usr" >"$scratch/install.log" || fail "cmake --install"
    # A prefix whose share/tellora is the user's own copy is refused.
    if env -u XDG_DATA_HOME HOME="$scratch/own" "$cmake" --install "$build" --prefix "$scratch/own/.local" \
      >"$scratch/own.log" 2>&1; then fail "an install into the user's data directory went ahead"; fi
    [ ! -e "$scratch/own/.local/share/tellora" ] || fail "a refused install left files in the user's data directory"
    ;;
  deb)
    command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing (package dpkg)"
    # The package's maintainer is the packager's (TELLORA_MAINTAINER); a build
    # configured without one makes this scratch package, which is never
    # published, in the name of the test, at an address that cannot exist.
    maintainer=${TELLORA_PACKAGE_MAINTAINER:-"Tellora package test <package-test@tellora.invalid>"}
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" \
      -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$maintainer" >"$scratch/cpack.log" 2>&1 ||
      { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; }
    deb=$(ls "$scratch"/deb/*.deb)
    dpkg-deb -x "$deb" "$root"
    depends=$(dpkg-deb -f "$deb" Depends)
    names=" $(sed 's/ *([^)]*)//g; s/,/ /g' <<<"$depends") "
    for lib in libsdl2-2.0-0 libpng16-16 libvterm0 libstdc++6 libc6; do
      [[ $names == *" $lib "* ]] || fail "Depends lacks $lib: $depends"
    done
    [[ $depends != *-dev* && $depends != *libasan* && $depends != *libgtest* ]] || fail "Depends names build-time packages: $depends"
    ;;
  *) fail "mode $mode" ;;
esac

usr=$root/usr
libexec=$usr/libexec/tellora
share=$usr/share/tellora

# The programs and the commands.
built=${TELLORA_BUILT_PROGRAMS:-}
for p in tellora landex tellora-display; do
  [[ " $built " == *" $p "* ]] || fail "$p is not built"
done
for p in $built; do
  [ -x "$libexec/$p" ] || fail "$p is not installed in libexec/tellora"
done
for c in tellora lessonedit tellora-classroom; do
  [[ " $built " == *" $c "* ]] || continue
  [ -L "$usr/bin/$c" ] && [ "$(readlink -f "$usr/bin/$c")" = "$(readlink -f "$libexec/$c")" ] ||
    fail "bin/$c does not lead to libexec/tellora/$c"
done
others=$(ls "$usr/bin" | grep -vx -e tellora -e lessonedit -e tellora-classroom || true)
[ -z "$others" ] || fail "bin holds more than the commands: $others"
shipped=$(cd "$source/data" && find . -maxdepth 1 -type f ! -name README.md ! -name '.*' | sort)
installed=$(cd "$share" && find . -mindepth 1 | sort)
[ "$installed" = "$shipped" ] || fail "share/tellora is not the files of data/ (the list TELLORA_SHIPPED_DATA in CMakeLists.txt):
$(diff <(echo "$shipped") <(echo "$installed") | grep '^[<>]' | sed 's/^</  not installed:/; s/^>/  not in data\/:/')"

# A run as a user: HOME and XDG_DATA_HOME of our own, nothing else set.
user=$scratch/home
mkdir -p "$user"
marker=seeded-from-share.dat
echo installed >"$share/$marker"
run() { # run KEYS JOURNAL PROGRAM ARGS...: a headless run of an installed program
  local keys=$1 journal=$2; shift 2
  env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$user" XDG_DATA_HOME="$user/data" TELLORA_DISPLAY=headless \
    TELLORA_CLOCK=virtual TELLORA_TIME=2026-12-22T10:00:00 TELLORA_KEYS="$keys" TELLORA_JOURNAL="$journal" "$@" \
    </dev/null >"$journal.out" 2>&1
}
reference() { # reference KEYS PROGRAM ARGS...: the same in the build tree, on a copy of the data
  local keys=$1; shift
  rm -rf "$scratch/refdata" && cp -r "$source/data" "$scratch/refdata"
  env -i PATH=/usr/bin:/bin HOME="$scratch" TELLORA_DATA="$scratch/refdata" TELLORA_DISPLAY=headless \
    TELLORA_CLOCK=virtual TELLORA_TIME=2026-12-22T10:00:00 TELLORA_KEYS="$keys" "$build/bin/$1" "${@:2}" \
    </dev/null >/dev/null 2>&1
}

# One screen of each program (its first, as the program is started).
declare -A args=([tellora]="nointro" [examrun]="landex.qes landex.ovl")
for p in tellora landex history examrun lessonedit; do
  [[ " $built " == *" $p "* ]] || continue
  echo "shot $scratch/$p.png" >"$scratch/$p.keys"
  echo "shot $scratch/$p.ref.png" >"$scratch/$p.ref.keys"
  read -r -a a <<<"${args[$p]:-}"
  if [[ $p == tellora || $p == lessonedit ]]; then command=$p; else command=$libexec/$p; fi
  run "$scratch/$p.keys" "$scratch/$p.journal" "$command" "${a[@]}" || fail "$p exits with $?: $(cat "$scratch/$p.journal.out")"
  reference "$scratch/$p.ref.keys" "$p" "${a[@]}" || fail "$p of the build tree exits with $?"
  [ -s "$scratch/$p.png" ] || fail "installed $p took no shot"
  cmp -s "$scratch/$p.png" "$scratch/$p.ref.png" || fail "installed $p draws another first screen than the build tree's"
  grep -q " exit 0$" "$scratch/$p.journal" || fail "$p did not end with exit 0"
done

# The school's server, as installed: a password set from standard input,
# then the server on a free loopback port answering its status call.
if [[ " $built " == *" tellora-classroom "* ]]; then
  db=$scratch/classroom/classroom.db
  printf 'a teacher password\na teacher password\n' |
    env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$user" tellora-classroom set-password --db "$db" >/dev/null ||
    fail "tellora-classroom set-password exits with $?"
  # The output file is there before the server starts: the look for its
  # port must not race the server's shell making it (set -e ends a failed
  # read).
  : >"$scratch/classroom.out"
  env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$user" tellora-classroom --db "$db" --port 0 >>"$scratch/classroom.out" 2>&1 &
  server=$!
  port=""
  for _ in $(seq 300); do # up to 30 s on a loaded machine
    port=$(sed -n 's|.*serving http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$scratch/classroom.out")
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { kill $server; fail "tellora-classroom did not start: $(cat "$scratch/classroom.out")"; }
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'GET /api/v1/status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
  status=$(cat <&3)
  exec 3<&-
  kill $server && wait $server || true
  grep -q '"server":"tellora-classroom"' <<<"$status" || fail "tellora-classroom did not answer: $status"
  [ "$(stat -c %a "$db")" = 600 ] || fail "the classroom's database is readable by others: $(stat -c %a "$db")"
fi

# The first run seeded the user's copy from share/tellora.
[ -f "$user/data/tellora/$marker" ] || fail "the user's data directory was not seeded from share/tellora"
cmp -s "$user/data/tellora/usedfont.dat" "$share/usedfont.dat" || fail "the user's usedfont.dat is not the shipped one"

# The main menu hands over to landex beside it.
printf 'key Down\nkey Enter\nwait 500\nshot %s\n' "$scratch/handover.png" >"$scratch/handover.keys"
run "$scratch/handover.keys" "$scratch/handover.journal" tellora nointro || fail "the hand-over run exits with $?"
grep -q " exec landex.ovl" "$scratch/handover.journal" || fail "the main menu did not start landex"
! grep -q "exec-failed" "$scratch/handover.journal" || fail "a hand-over failed: $(grep exec-failed "$scratch/handover.journal")"

# The font exchange works on the user's files and leaves the installed ones.
printf 'key Down\nkey Down\nkey Enter\nwait 500\nshot %s\n' "$scratch/fonts.png" >"$scratch/fonts.keys"
run "$scratch/fonts.keys" "$scratch/fonts.journal" tellora nointro || fail "the font exchange run exits with $?"
grep -q -E " (rename|exchange) usedfont.dat" "$scratch/fonts.journal" || fail "the font exchange did not run"
cmp -s "$user/data/tellora/usedfont.dat" "$source/data/scndfont.dat" &&
  cmp -s "$user/data/tellora/scndfont.dat" "$source/data/usedfont.dat" || fail "the user's fonts were not exchanged"
for f in usedfont.dat scndfont.dat; do
  cmp -s "$share/$f" "$source/data/$f" || fail "share/tellora/$f changed"
done
# A second run keeps the user's exchanged fonts.
echo "shot $scratch/again.png" >"$scratch/again.keys"
run "$scratch/again.keys" "$scratch/again.journal" tellora nointro || fail "the second run exits with $?"
cmp -s "$user/data/tellora/usedfont.dat" "$source/data/scndfont.dat" || fail "a new run undid the font exchange"

# The lesson editor writes a lesson (a page added to a new lesson: its name,
# a title, no text, the marker where it starts) into the user's directory.
if [[ " $built " == *" lessonedit "* ]]; then
  printf '%s\n' 'key Enter' 'wait 100' 'key Enter' 'wait 100' 'text TEST1' 'key Enter' 'wait 100' 'text hf' \
    'key Enter' 'wait 100' 'key Esc' 'wait 100' 'key Esc' 'wait 500' >"$scratch/lesson.keys"
  run "$scratch/lesson.keys" "$scratch/lesson.journal" lessonedit || fail "the lesson editor's run exits with $?"
  for f in TEST1.hdr TEST1.bdy; do
    [ -s "$user/data/tellora/$f" ] || fail "the lesson editor did not write $f into the user's data directory"
    [ ! -e "$share/$f" ] || fail "the lesson editor wrote $f into share/tellora"
  done
  run "$scratch/again.keys" "$scratch/after-lesson.journal" tellora nointro || fail "the run after the lesson exits with $?"
  [ -s "$user/data/tellora/TEST1.hdr" ] || fail "a new run lost the written lesson"
fi

# Menu entries, software-centre entry, manual pages.
for d in "$usr"/share/applications/*.desktop; do
  desktop-file-validate "$d" || fail "desktop-file-validate $(basename "$d")"
done
[ -f "$usr/share/applications/tellora.desktop" ] || fail "tellora.desktop is not installed"
appstreamcli validate "$usr"/share/metainfo/*.metainfo.xml >"$scratch/appstream.log" ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate"; }
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x$size/apps/tellora.png" ] || fail "no $size px icon"
done
[ -f "$usr/share/icons/hicolor/scalable/apps/tellora.svg" ] || fail "no SVG icon"
# Every setting of the README is in the manual.
for setting in $(grep -o '^| `TELLORA_[A-Z_]*' "$source/README.md" | cut -c4-; grep -o '`TELLORA_[A-Z_]*`, ' "$source/README.md" | tr -d '`, '); do
  gzip -dc "$usr/share/man/man1/tellora.1.gz" | grep -q "$setting" || fail "tellora.1 does not describe $setting"
done
for page in tellora lessonedit tellora-classroom; do
  [[ " $built " == *" $page "* ]] || continue
  man=$usr/share/man/man1/$page.1.gz
  [ -f "$man" ] || fail "no manual page $page.1"
  if command -v groff >/dev/null; then
    warnings=$(gzip -dc "$man" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
  fi
done

# The windows: each desktop entry's Exec line under Xvfb opens the window,
# and the keys typed into it drive the program. tellora: past the intro's
# key prompt, the font exchange (which starts tellora again), then Esc to
# leave; the lesson editor: Esc on its start menu.
# A virtual X server on a display number it takes itself (-displayfd), so
# that X servers other tests start at the same moment never take the same
# one (xvfb-run -a looks for a free number and then starts, a race).
with_xvfb() { # with_xvfb COMMAND...: COMMAND with DISPLAY set; 4 when no server came up
  local number=$scratch/xvfb.display status
  : >"$number"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 300); do [ -s "$number" ] && break; sleep 0.1; done
  if [ ! -s "$number" ]; then kill $xvfb 2>/dev/null || true; return 4; fi
  status=0
  DISPLAY=":$(tr -d '[:space:]' <"$number")" XAUTHORITY="" "$@" || status=$?
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  return $status
}
window() { # window ENTRY STEP...: window_run.sh under its own Xvfb
  local entry=$usr/share/applications/$1 journal=$scratch/window-$1.journal; shift
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  with_xvfb "$source/tests/install/window_run.sh" "$usr" "$user" "$journal" \
    "$exec_line" "$@" || fail "$(basename "$entry") under Xvfb: status $? ($(cat "$journal.out" 2>/dev/null))"
  [ "$(tail -1 "$journal" | cut -d' ' -f2-)" = "exit 0" ] || fail "$(basename "$entry"): the run did not end with exit 0"
}
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  window tellora.desktop "icon $scratch/icon.txt" "key Return" "key Down Down Return" "journal exec tellora.exe f nointro" \
    window "key Escape"
  grep -q -E " (rename|exchange) usedfont.dat" "$scratch/window-tellora.desktop.journal" || fail "the window's keys did not reach the main menu"
  # The window carries the suite's 64-pixel icon: width, height and 64 x 64
  # ARGB pixels, the opaque tile in the middle and the clear corners of the
  # icon's rounded tile.
  read -r -a icon <<<"$(sed -n 's/^_NET_WM_ICON = //p' "$scratch/icon.txt" | tr -d ',')"
  [ "${#icon[@]}" -eq $((2 + 64 * 64)) ] && [ "${icon[0]}" = 64 ] && [ "${icon[1]}" = 64 ] ||
    fail "the window has no 64 x 64 icon: $(head -c 200 "$scratch/icon.txt")"
  (( (icon[2 + 32 * 64 + 32] >> 24) == 255 && (icon[2] >> 24) == 0 )) ||
    fail "the window's icon is not the suite's: centre ${icon[2 + 32 * 64 + 32]}, corner ${icon[2]}"
  if [[ " $built " == *" lessonedit "* ]]; then
    window tellora-lessonedit.desktop "key Escape"
  fi
fi
echo "installed suite ($mode): programs $built pass"
