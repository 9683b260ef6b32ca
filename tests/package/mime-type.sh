#!/usr/bin/env bash
# The codeplug type the package declares: a codeplug is known by its first row whatever its name,
# another program's .dat is not taken for one, and the desktop entry opens the type. GLib's gio
# looks each file up in a MIME database made of the package's file beside the system's. Exits 77
# (skipped) where update-mime-database or gio is missing.
# usage: mime-type.sh BUILD-FOLDER VERSION FIXTURE.json
set -euo pipefail
for tool in update-mime-database gio; do
  command -v $tool > /dev/null || { echo "$tool is not installed"; exit 77; }
done
build=$1 version=$2 fixture=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
codeplug=application/x-k640-codeplug

source "$(dirname "$0")/build-package.sh"
deb=$(build_package "$build" "$version" "$scratch/out")
dpkg-deb -x "$deb" "$scratch/root"
usr=$scratch/root/usr
grep -qx "MimeType=.*$codeplug;.*" "$usr/share/applications/org.k640.k640.desktop" \
  || fail "the desktop entry does not name $codeplug"

mime=$scratch/share/mime
mkdir -p "$mime/packages"
cp "$usr/share/mime/packages/org.k640.k640.xml" "$mime/packages/"
XDG_DATA_DIRS="$scratch/share:/usr/share" update-mime-database "$mime"

# Codeplugs of both models, saved by the installed k640-cli, and lookalikes.
cli() { env HOME="$scratch/home" QT_QPA_PLATFORM=offscreen "$usr/bin/k640-cli" "$@"; }
cli load "$fixture" -o "$scratch/uhf.dat"
sed -e 's/K-640(UHF)/K-640(VHF)/' -e 's/"6641"/"5641"/' -e 's/450 - 470MHz/150 - 174MHz/' "$fixture" > "$scratch/vhf.json"
cli load "$scratch/vhf.json" -o "$scratch/vhf.dat"
cp "$scratch/uhf.dat" "$scratch/fleet-backup.bin"
printf 'level=3\nscore=1200\n' > "$scratch/game.dat"
head -c 992 /dev/zero > "$scratch/zeros.dat"
{ printf 'P6641'; head -c 987 /dev/zero; } > "$scratch/almost.dat"

type_of() {
  env XDG_DATA_HOME="$scratch/no-user-data" XDG_DATA_DIRS="$scratch/share:/usr/share" \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
while read -r file expected; do
  found=$(type_of "$scratch/$file")
  if [ "$expected" = codeplug ]; then
    [ "$found" = $codeplug ] || fail "$file is $found, not $codeplug"
  else
    [ -n "$found" ] && [ "$found" != $codeplug ] || fail "$file is taken for \"$found\""
  fi
  echo "$file: $found"
done <<'CASES'
uhf.dat codeplug
vhf.dat codeplug
fleet-backup.bin codeplug
game.dat other
zeros.dat other
almost.dat other
CASES
echo "MIME type: all checks passed"
