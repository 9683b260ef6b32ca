#!/usr/bin/env bash
# Debian's own check of the package: not one error or warning may be left. Exits 77 (skipped)
# where lintian is not installed (scripts/setup installs it).
# usage: lintian.sh BUILD-FOLDER VERSION
set -euo pipefail
command -v lintian > /dev/null || { echo "lintian is not installed"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/build-package.sh"
deb=$(build_package "$1" "$2" "$scratch/out")
# Info tags only inform; every error and warning fails.
lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "lintian: no error, no warning"
