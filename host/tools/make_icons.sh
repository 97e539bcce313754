#!/usr/bin/env bash
# Regenerates the bundle icons in host/src/config/icons/ from the window icon
# drawn in code (host/src/config/window_icon.cpp). Needs ImageMagick and a
# built host (make host). Run it after changing the artwork.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/host}
out=host/src/config/icons
mkdir -p "$out"
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
"$build/tools/korvinel-icon-dump" >"$raw"
png() { convert -size 256x256 -depth 8 "rgba:$raw" -resize "$1x$1" -strip "PNG32:$2"; }
png 32 "$out/32x32.png"
png 128 "$out/128x128.png"
png 256 "$out/128x128@2x.png"
convert -size 256x256 -depth 8 "rgba:$raw" -strip -define icon:auto-resize=256,128,64,48,32,16 "$out/icon.ico"
# icon.icns: the 'icns' container with PNG entries (ic07 128 px, ic08 256 px).
python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]
entries = b""
for kind, name in ((b"ic07", "128x128.png"), (b"ic08", "128x128@2x.png")):
    data = open(f"{out}/{name}", "rb").read()
    entries += kind + struct.pack(">I", len(data) + 8) + data
open(f"{out}/icon.icns", "wb").write(b"icns" + struct.pack(">I", len(entries) + 8) + entries)
PY
echo "icons written to $out"
