#!/bin/sh
# Renders the larger application icons from the drawing (developer step; the PNGs are committed,
# so building needs no SVG renderer). Needs rsvg-convert (Debian: librsvg2-bin).
set -e
cd "$(dirname "$0")"
for size in 64 128; do
    rsvg-convert -w "$size" -h "$size" kockadobas.svg -o "kockadobas-$size.png"
done
