#!/usr/bin/env bash
# The program as a screen reader sees it: k640 on a private virtual display with a session bus
# and the accessibility bus, a codeplug whose channel 1 holds a channel, and screen-reader-names.py
# reading the names over AT-SPI. Exits 77 (skipped) when the machine lacks what this needs.
# usage: screen-reader-names.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: screen-reader-names.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null \
  || { echo "skipped: python3-gi is not installed"; exit 77; }

work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

printf 'Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,Beat Shift,Busy Lockout\n1,462.5625,462.5625,None,None,High,Wide,No,No,No\n' \
  > "$work/plan.csv"
"$build/k640-cli" import "$work/plan.csv" -o "$work/plan.dat" --model "K-640(UHF)" >/dev/null || exit 1

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }

# A portable copy of the program in English, so no settings of the user's or of the build count.
cp "$build/k640" "$build/English.Ini" "$build/Chinese.Ini" "$work/"
printf '[SysInfo]\nDefaultLanguage=0\nLanguage=English|Chinese\n' >"$work/SysInfo.Ini"
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  dbus-run-session -- /usr/bin/python3 "$here/screen-reader-names.py" "$work/k640" "$work/plan.dat" \
  "Channel 1, RX Frequency, 462.56250"
