#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch root (no root
# needed) and runs the programs installed there: k640-cli --version, load and dump of a codeplug,
# a printout in Chinese from the shipped language file, and k640 itself on the offscreen platform
# with a fresh home folder, where it must make ~/.config/k640/SysInfo.Ini.
# usage: installed-package.sh BUILD-FOLDER VERSION FIXTURE.json
set -euo pipefail
build=$1 version=$2 fixture=$3
scratch=$(mktemp -d)
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

source "$(dirname "$0")/build-package.sh"
deb=$(build_package "$build" "$version" "$scratch/out")
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6core6 libqt6widgets6 libqt6serialport6 libqt6printsupport6 qt6-qpa-plugins fonts-arphic-uming; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed"
done

dpkg-deb -x "$deb" "$scratch/root"
usr=$scratch/root/usr
for file in bin/k640 bin/k640-cli bin/k640-virtual-radio \
            share/k640/English.Ini share/k640/Chinese.Ini share/k640/SysInfo.Ini \
            share/k640/help/English.html share/k640/help/Chinese.html \
            share/applications/org.k640.k640.desktop share/metainfo/org.k640.k640.metainfo.xml \
            share/icons/hicolor/48x48/apps/k640.png share/icons/hicolor/scalable/apps/k640.svg \
            share/mime/packages/org.k640.k640.xml share/doc/k640/copyright share/doc/k640/changelog.gz \
            share/man/man1/k640.1.gz share/man/man1/k640-cli.1.gz share/man/man1/k640-virtual-radio.1.gz \
            share/bash-completion/completions/k640-cli; do
  [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
# Help pages name their pictures, style sheet and each other relative to themselves: each must be
# in the package.
for page in "$usr"/share/k640/help/*.html; do
  for file in $(grep -oE '(src|href)="[^"#:]+"' "$page" | cut -d'"' -f2); do
    [ -f "$(dirname "$page")/$file" ] || fail "$page refers to $file, which is not in the package"
  done
done

# The installed programs stand on their own: no search path into the build, every library found.
for binary in k640 k640-cli k640-virtual-radio; do
  if readelf -d "$usr/bin/$binary" | grep -E 'R(UN)?PATH'; then fail "$binary carries a library search path"; fi
  libraries=$(ldd "$usr/bin/$binary")
  if grep -E 'not found|'"$build" <<< "$libraries"; then fail "$binary needs a library it cannot find"; fi
done

# run_home NAME COMMAND...: becomes the command, with a home folder of its own; call it in a
# subshell, so that a program started in the background is its own process to end.
run_home() {
  local home=$scratch/$1; shift
  mkdir -p "$home"
  exec env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$@"
}

[ "$(run_home cli "$usr/bin/k640-cli" --version)" = "k640-cli $version" ] || fail "k640-cli --version"
(run_home cli "$usr/bin/k640-cli" load "$fixture" -o "$scratch/fleet.dat")
(run_home cli "$usr/bin/k640-cli" dump "$scratch/fleet.dat") > "$scratch/fleet.json"
for value in '"467.56250"' '"D023N"' '"CALL BASE ON CH 1"' '"Squelch": 3'; do
  grep -qF "$value" "$scratch/fleet.json" || { cat "$scratch/fleet.json"; fail "dump lacks $value"; }
done
# The Chinese printout takes its texts from share/k640/Chinese.Ini.
(run_home cli "$usr/bin/k640-cli" print "$scratch/fleet.dat" --pdf "$scratch/fleet.pdf" --language Chinese)
heading=$(grep -m1 '^fBFunSet.Caption=' "$usr/share/k640/Chinese.Ini" | cut -d= -f2- || true)
pdftotext "$scratch/fleet.pdf" - | grep -qF "${heading:?Chinese.Ini has no title of the function settings}" \
  || fail "the printout does not show \"$heading\" from the installed Chinese.Ini"

settings=$scratch/home/.config/k640/SysInfo.Ini
run_home home "$usr/bin/k640" & program=$!
for _ in $(seq 100); do
  [ -f "$settings" ] && break
  kill -0 $program 2>/dev/null || break
  sleep 0.1
done
[ -f "$settings" ] || fail "k640 made no $settings"
cmp -s "$settings" "$usr/share/k640/SysInfo.Ini" || fail "$settings is not the shipped SysInfo.Ini"
sleep 2
if ! kill -0 $program 2>/dev/null; then
  status=0; wait $program || status=$?
  program=""
  fail "k640 ended by itself with status $status"
fi
kill -TERM $program
status=0; wait $program || status=$?
program=""
[ $status -eq 143 ] || fail "k640 ended with status $status on SIGTERM"
echo "installed package: all checks passed"
