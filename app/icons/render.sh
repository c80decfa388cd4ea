#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Renders the larger application icons and the Windows icon from the drawing (developer step; the
# results are committed, so building needs no SVG renderer). Needs rsvg-convert (Debian:
# librsvg2-bin) and, for the .ico, ImageMagick's convert.
set -e
cd "$(dirname "$0")"
# 64 and 128: the hicolor theme; 192 and 512: the web app manifest.
for size in 64 128 192 512; do
    rsvg-convert -w "$size" -h "$size" kockadobas.svg -o "kockadobas-$size.png"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 32 48 256; do
    rsvg-convert -w "$size" -h "$size" kockadobas.svg -o "$tmp/$size.png"
done
convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$tmp/256.png" kockadobas.ico
