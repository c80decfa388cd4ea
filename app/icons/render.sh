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
# The web app's icons that the system masks or rounds (Android's maskable icon, the Apple touch
# icon): the die within the middle, on the page's light face, with no transparency.
convert -size 512x512 xc:'#f0f0f0' \( kockadobas-512.png -resize 256x256 \) -gravity center \
    -composite -strip -depth 8 kockadobas-maskable-512.png
convert -size 180x180 xc:'#f0f0f0' \( kockadobas-512.png -resize 144x144 \) -gravity center \
    -composite -strip -depth 8 kockadobas-apple-touch.png
