# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""What a page shows, for the browser benchmark's check of its anchors: a region of the screen
as Chromium presents it (a PNG from the DevTools protocol, decoded here), and where each element
of the form is placed and how it is drawn."""

import base64
import struct
import zlib

# For the caption and each named control: where it is within the form, what it says, its font
# and colours; and which control has the focus.
PLACED = """
var names = arguments[0], form = document.querySelector('.kd-form');
if (!form) return null;
var origin = form.getBoundingClientRect();
var elements = [form.querySelector('.kd-caption')].concat(
    names.map(function(name) { return form.querySelector('[data-name="' + name + '"]'); }));
var focused = document.activeElement;
return {
  form: [origin.width, origin.height],
  focus: focused && focused.dataset ? focused.dataset.name || focused.tagName : null,
  elements: elements.map(function(element, i) {
    if (!element) return {name: i ? names[i - 1] : 'caption', missing: true};
    var r = element.getBoundingClientRect(), style = getComputedStyle(element);
    return {name: element.dataset.name || 'caption', tag: element.tagName,
            place: [r.left - origin.left, r.top - origin.top, r.width, r.height],
            text: element.tagName == 'INPUT' ? element.value : element.textContent,
            font: [style.fontFamily, style.fontSize, style.fontWeight].join(' '),
            colours: [style.color, style.backgroundColor].join(' ')};
  })
};"""


def placed(visit, names):
    return visit.js(PLACED, names)


def form_box(visit):
    return visit.js("var r = document.querySelector('.kd-form').getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height]")


def screenshot(visit, box):
    """The PNG of the box (CSS px, scale 1) as the browser draws it now."""
    left, top, width, height = box
    data = visit.cdp("Page.captureScreenshot", format="png", fromSurface=True,
                     clip={"x": left, "y": top, "width": width, "height": height, "scale": 1})
    return base64.b64decode(data["data"])


def pixels(png):
    """(width, height, rows): the picture's rows of RGBA bytes; 8-bit RGB or RGBA, not
    interlaced, as Chromium writes them."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    position, chunks, header = 8, [], None
    while position < len(png):
        length, kind = struct.unpack(">I4s", png[position:position + 8])
        body = png[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"unexpected PNG {header}"
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(b"".join(chunks))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                a, b, c = abs(guess - left), abs(guess - up), abs(guess - corner)
                nearest = left if a <= b and a <= c else up if b <= c else corner
                line[x] = (line[x] + nearest) & 255
        rows.append(bytes(line) if channels == 4 else b"".join(
            bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        previous = line
    return width, height, rows


def difference(first, second):
    """The pixels in which two pictures differ: (count, [left, top, right, bottom] or None); a
    picture of another size differs everywhere."""
    if first == second:
        return 0, None
    w1, h1, rows1 = pixels(first)
    w2, h2, rows2 = pixels(second)
    if (w1, h1) != (w2, h2):
        return max(w1 * h1, w2 * h2), [0, 0, max(w1, w2), max(h1, h2)]
    count, box = 0, None
    for y, (a, b) in enumerate(zip(rows1, rows2)):
        if a == b:
            continue
        for x in range(w1):
            if a[4 * x:4 * x + 4] != b[4 * x:4 * x + 4]:
                count += 1
                box = [x, y, x + 1, y + 1] if box is None else [
                    min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1)]
    return count, box
