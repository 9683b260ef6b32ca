#!/usr/bin/env bash
# "k640 --help" and "k640 --version" answer on a machine without a display, and exit 0.
# usage: command-line.sh K640 VERSION
set -euo pipefail
program=$1 version=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

for option in --help -h; do
    help=$(run "$option") || fail "k640 $option exits with $?"
    grep -q '^usage: k640 \[FILE.dat\]' <<< "$help" || fail "k640 $option prints no usage: $help"
done
[ "$(run --version)" = "k640 $version" ] || fail "k640 --version prints \"$(run --version)\""
echo "k640 answers --help and --version without a display"
