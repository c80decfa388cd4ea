#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Renders the picture of the installer's welcome and finish pages, finish-page.bmp, from the
# program's icon (developer step; the result is committed, so building the installer needs no SVG
# renderer): the die on its own red, 164 x 314 pixels, a 24-bit Windows bitmap as NSIS wants it.
# Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick's convert.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 120 -h 120 ../../app/icons/kockadobas.svg -o "$tmp/die.png"
convert -size 164x314 xc:'#b01c1c' "$tmp/die.png" -geometry +22+70 -composite -alpha off \
    -type TrueColor BMP3:finish-page.bmp
