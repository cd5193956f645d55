#!/usr/bin/env bash
# Checks the Debian package that install_test.sh deb made in SCRATCH.
#
#   deb_check.sh lintian SCRATCH     lintian --pedantic: no error, no warning,
#                                    and no other tag than those overridden
#   deb_check.sh hardening SCRATCH   every program: hardened as Debian builds
#                                    (hardening-check), stripped, no .comment
set -euo pipefail
check=$1 scratch=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
deb=$(ls "$scratch"/deb/*.deb) || fail "no package in $scratch/deb (install_deb makes it)"
case $check in
  lintian)
    command -v lintian >/dev/null || fail "lintian is missing (Debian package lintian)"
    # Every tag shown, overridden ones too, so that the log tells the whole story.
    out=$(lintian --pedantic --display-info --show-overrides --fail-on none "$deb" 2>&1 |
          grep -v '^running with root privileges' || true)
    echo "$out"
    tags=$(grep -E '^[EWIPX]: ' <<<"$out" || true)
    [ -z "$tags" ] || fail "lintian --pedantic reports:"$'\n'"$tags"
    echo "lintian --pedantic: no tag"
    ;;
  hardening)
    command -v hardening-check >/dev/null || fail "hardening-check is missing (Debian package devscripts)"
    root=$scratch/root
    for p in "$root"/usr/libexec/tellora/*; do
      # Debian 12 builds without control-flow protection (dpkg-buildflags),
      # and so do we.
      hardening-check --quiet --nocfprotection "$p" || fail "$(basename "$p") is not hardened: $(hardening-check "$p")"
      file -b "$p" | grep -q ', stripped' || fail "$(basename "$p") is not stripped: $(file -b "$p")"
      ! readelf -S -W "$p" | grep -q ' \.comment ' || fail "$(basename "$p") has a .comment section"
      echo "$(basename "$p"): hardened, stripped, no .comment"
    done
    ;;
  *) fail "check $check" ;;
esac
