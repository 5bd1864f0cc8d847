#!/bin/sh
# The small volume that the report tests fill up: a tmpfs of 256 KiB at
# FOLDER, shown to the test prefix as drive DRIVE (for example "r:").
#   full_volume.sh up|down FOLDER DRIVE
set -eu
link="${WINEPREFIX:-$HOME/.wine}/dosdevices/$3"
case "$1" in
up)
  if [ -e "$link" ] || [ -L "$link" ]; then
    [ "$(readlink "$link")" = "$2" ] || { echo "drive $3 is taken: $link" >&2; exit 1; }
  else
    ln -s "$2" "$link"
  fi
  mkdir -p "$2"
  mountpoint -q "$2" || mount -t tmpfs -o size=256k,mode=0777 korvane-full-volume "$2"
  ;;
down)
  rm -f "$link"
  if mountpoint -q "$2"; then umount "$2"; fi
  rmdir "$2" 2>/dev/null || true
  ;;
esac
