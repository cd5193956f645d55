#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer (ASan + UBSan).
#
#   tests/fuzz/fuzz.sh BUILD SECONDS [TARGET...]   each target for SECONDS
#   FUZZ_RUNS=N tests/fuzz/fuzz.sh BUILD 0 ...      each target for N inputs
#
# Each target starts from its corpus: the shipped data files (whole, cut
# short, and with the selector byte a target reads first) and the seeds in
# tests/fuzz/corpus. A finding stops the run with the input saved in
# BUILD/fuzz-findings.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1; seconds=$2; shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(tune glyph_font outline mapdataa map_dat anthems intro speech script display_channel bank history_body history_header body_decode lesson_files)
data=data
build=$(cd "$build" && pwd)
work=$build/fuzz-corpus
mkdir -p "$build/fuzz-findings"

# seed DIR NAME PREFIX FILE [BYTES]: PREFIX (printf format) then FILE, or
# its first BYTES.
seed() {
  local dir=$1 name=$2 prefix=$3 file=$4 bytes=${5:-}
  { printf "$prefix"; if [ -n "$bytes" ]; then head -c "$bytes" "$file"; else cat "$file"; fi; } > "$dir/$name"
}

corpus() {
  local t=$1 dir=$work/$1
  mkdir -p "$dir"
  case $t in
    tune) cp tests/fuzz/corpus/tune/* "$dir"/ ;;
    glyph_font)
      seed "$dir" big '\x00' $data/usedfont.dat
      seed "$dir" small '\x01' $data/lets.bin
      seed "$dir" digits '\x02' $data/smallfon.dat
      seed "$dir" big-patch '\x00\x10\x00' $data/usedfont.dat 200
      seed "$dir" small-patch '\x01\x00\x01' $data/lets.bin 200
      seed "$dir" digits-cut '\x02' $data/smallfon.dat 400 ;;
    outline)
      seed "$dir" block1 '\x00' $data/mapdataa 416
      seed "$dir" scaled '\x2b' $data/mapdataa 600 ;;
    mapdataa)
      seed "$dir" overview '\x15' $data/mapdataa
      seed "$dir" country '\x04' $data/mapdataa
      seed "$dir" cut '\x00' $data/mapdataa 1000 ;;
    map_dat)
      seed "$dir" whole '' $data/map.dat
      seed "$dir" cut '' $data/map.dat 3001 ;;
    anthems)
      seed "$dir" first '\x01' $data/anthems.dat
      seed "$dir" last '\x15' $data/anthems.dat
      seed "$dir" silent '\x0b' $data/anthems.dat 400 ;;
    intro)
      seed "$dir" whole '' $data/intro.dat
      seed "$dir" cut '' $data/intro.dat 60 ;;
    speech)
      seed "$dir" speaker '\xa0\x08' $data/speech.dat 3000
      seed "$dir" port-delta '\x00\x80' $data/speech.dat 1000
      seed "$dir" port '\xe8\x09' $data/speech.dat 200 ;;
    script) cp tests/fuzz/corpus/script/* "$dir"/ ;;
    display_channel) cp tests/fuzz/corpus/display_channel/* "$dir"/ ;;
    bank)
      cp tests/fuzz/bank_corpus/* "$dir"/
      seed "$dir" landex '' $data/landex.qes
      seed "$dir" history '' $data/history.qes ;;
    history_body)
      cp tests/fuzz/history_corpus/body_* "$dir"/
      seed "$dir" sadrel '' $data/sadrel ;;
    body_decode)
      cp tests/fuzz/history_corpus/body_* "$dir"/
      seed "$dir" kint '' $data/kint ;;
    history_header) cp tests/fuzz/history_corpus/header_* tests/fuzz/history_corpus/catalogue_* "$dir"/ ;;
    lesson_files)
      cp tests/fuzz/history_corpus/* "$dir"/
      seed "$dir" vos "" $data/vos ;;
  esac
}

max_len() {
  case $1 in
    glyph_font) echo 36400 ;;
    map_dat) echo 17000 ;;
    speech) echo 20000 ;;
    mapdataa | anthems) echo 4096 ;;
    bank | history_body | body_decode) echo 8000 ;;
    *) echo 2048 ;;
  esac
}

for t in "${targets[@]}"; do
  corpus "$t"
  limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  echo "== ${t}_fuzz"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/bin/${t}_fuzz" "${limit[@]}" -max_len="$(max_len "$t")" -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-findings/${t}-" "$work/$t" 2>&1 | grep -E "DONE|SUMMARY|stat::number_of_executed_units|ERROR|runtime error|Test unit written|deadly|timeout|out-of-memory" | tail -n 8
done
