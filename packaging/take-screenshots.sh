#!/usr/bin/env bash
# Takes the software-centre screenshots with the suite itself: each program
# runs headless in virtual time on a scratch copy of the data, driven by an
# input script, and its shot is brought to 4:3 by make-icons. Programs that
# are not built are left out.
#
#   take-screenshots.sh BIN_DIR DATA_DIR OUT_DIR
set -euo pipefail
bin=$1 data=$2 out=$3

# name | program and arguments | input lines before the shot (";" between) | caption
shots=(
  "1-main-menu|tellora nointro||The main menu among the flags of the Arab countries"
  "2-geography|landex||The geography module with its map banner"
  "3-countries|landex|key Enter;wait 2000|Choosing a country on the map of the region"
  "4-history|history|wait 2000|The history module"
  "5-quiz|examrun landex.qes landex.ovl|wait 1000|A quiz on the geography of the Arab countries"
  "6-lessonedit|lessonedit||The lesson editor, for teachers"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for entry in "${shots[@]}"; do
  IFS='|' read -r name command keys caption <<<"$entry"
  read -r -a argv <<<"$command"
  [ -x "$bin/${argv[0]}" ] || continue
  rm -rf "$scratch/data" && cp -r "$data" "$scratch/data"
  tr ';' '\n' <<<"$keys" | sed '/^$/d' >"$scratch/keys"
  echo "shot $scratch/shot.png" >>"$scratch/keys"
  TELLORA_DATA="$scratch/data" TELLORA_DISPLAY=headless TELLORA_CLOCK=virtual TELLORA_TIME=2026-12-22T10:00:00 \
    TELLORA_KEYS="$scratch/keys" "$bin/${argv[0]}" "${argv[@]:1}" </dev/null >/dev/null
  "$bin/make-icons" screenshot "$scratch/shot.png" "$out/$name.png"
  echo "$caption" >"$out/$name.txt"
done
