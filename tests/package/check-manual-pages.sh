#!/usr/bin/env bash
# Formats each manual page as man does, with every warning of groff on: any warning fails.
set -uo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -t -ww -z -K utf8 "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page:"; echo "$warnings"; status=1
  fi
done
exit $status
