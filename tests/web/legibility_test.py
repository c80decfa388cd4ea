# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Every text of the page is legible in each engine's own colours and letters, light and dark:
at least 4.5:1 against what it is drawn on (3:1 for large text), and inside its control (a box,
a button, a label within the panel, the error box's message), on the form as it starts, with the
widest texts the boxes keep, after a roll and with the error box open."""

import re
import unittest

from browser_site import EDITS, SiteTest, wait_for

# Each visible text: its colour, the colours beneath it from the element outwards (to the first
# opaque one), its size and weight, and how it fits: the text's own box and the box it must stay
# in, in CSS pixels, and whether the element cuts it off.
TEXTS = """
var texts = [];
function colours(element) {
  var layers = [];
  for (var e = element; e; e = e.parentElement) {
    var colour = getComputedStyle(e).backgroundColor, parts = colour.match(/[\\d.]+/g);
    layers.push(colour);
    var alpha = !parts ? 0 : parts.length > 3 ? parseFloat(parts[3]) : 1;
    if (alpha >= 1) break;
  }
  return layers;
}
function inner(element) {
  var r = element.getBoundingClientRect(), s = getComputedStyle(element);
  var left = r.left + parseFloat(s.borderLeftWidth), top = r.top + parseFloat(s.borderTopWidth);
  return [left, top, r.right - parseFloat(s.borderRightWidth),
          r.bottom - parseFloat(s.borderBottomWidth)];
}
function textBox(element) {
  if (element.tagName == 'INPUT') {
    // The value laid out in the box's font, on a line of its own.
    var probe = document.createElement('span'), s = getComputedStyle(element);
    probe.textContent = element.value;
    probe.style.cssText = 'position:absolute;white-space:pre;visibility:hidden;font:' + s.font;
    document.body.appendChild(probe);
    var width = probe.getBoundingClientRect().width;
    probe.remove();
    var box = inner(element);
    var left = box[0] + parseFloat(s.paddingLeft);
    return [left, box[1], left + width, box[3]];
  }
  var range = document.createRange();
  range.selectNodeContents(element);
  var r = range.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
}
var client = document.querySelector('.kd-client');
var selectors = '.kd-caption, .kd-control, .kd-hint:not([hidden]), .kd-error p, '
              + '.kd-error button, .kd-ended';
document.querySelectorAll(selectors).forEach(function(element) {
  var text = element.tagName == 'INPUT' ? element.value : element.textContent;
  if (!text.trim() || element.hidden || element.closest('[hidden]')) return;
  var s = getComputedStyle(element);
  var within;
  if (element.matches('.kd-label')) {
    // A label sizes itself to its text; it stays inside the panel's client area.
    var c = client.getBoundingClientRect();
    within = [c.left, c.top, c.right, c.bottom];
  } else {
    // Across, inside the border; down, inside the control (a line's box is the font's height,
    // which may pass a thin border where no letter reaches).
    var r = element.getBoundingClientRect(), box = inner(element);
    within = [box[0], r.top, box[2], r.bottom];
  }
  texts.push({name: element.dataset.name || element.className || element.tagName,
              text: text, colour: s.color, beneath: colours(element),
              size: parseFloat(s.fontSize), weight: parseInt(s.fontWeight),
              box: textBox(element), within: within,
              clipped: element.scrollWidth > element.clientWidth + 1 &&
                       getComputedStyle(element).overflow == 'hidden'});
});
return texts;
"""


def rgba(colour):
    """A computed colour as red, green, blue (0-255) and alpha (0-1)."""
    if colour == "transparent":
        return 0, 0, 0, 0
    numbers = [float(n) for n in re.findall(r"[\d.]+", colour)]
    if colour.startswith("color(srgb"):
        numbers = [n * 255 for n in numbers[:3]] + numbers[3:]
    return (*numbers[:3], numbers[3] if len(numbers) > 3 else 1.0)


def over(top, bottom):
    red, green, blue, alpha = top
    return tuple(alpha * a + (1 - alpha) * b for a, b in zip((red, green, blue), bottom[:3])) + (1,)


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (channel(v) for v in colour[:3])
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(text):
    # What lies beneath: the layers blended from the first opaque one (white below all) upwards.
    beneath = (255, 255, 255, 1)
    for layer in reversed(text["beneath"]):
        beneath = over(rgba(layer), beneath)
    colour = over(rgba(text["colour"]), beneath)
    light, dark = sorted((luminance(colour), luminance(beneath)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def large(text):
    # 18 pt, or 14 pt bold.
    return text["size"] >= 24 or (text["size"] >= 18.66 and text["weight"] >= 700)


class LegibilityTest(SiteTest):
    def check(self, state):
        texts = self.js(TEXTS)
        self.assertTrue(texts, state)
        for text in texts:
            with self.subTest(state=state, scheme="dark" if self.browser.dark else "light",
                              name=text["name"], text=text["text"][:40]):
                needed = 3 if large(text) else 4.5
                self.assertGreaterEqual(round(contrast(text), 2), needed,
                                        f"{text['colour']} on {text['beneath']}")
                left, top, right, bottom = text["box"]
                box_left, box_top, box_right, box_bottom = text["within"]
                # Half a pixel for the engines' rounding of fractional positions.
                self.assertGreaterEqual(left, box_left - 0.5, text)
                self.assertLessEqual(right, box_right + 0.5, text)
                self.assertGreaterEqual(top, box_top - 0.5, text)
                self.assertLessEqual(bottom, box_bottom + 0.5, text)
                self.assertFalse(text["clipped"], text)
        return texts

    def test_every_text_in_both_schemes(self):
        for dark in (False, True):
            self.set_dark(dark)
            self.load()
            self.check("as started")
            # The widest texts the boxes keep, a roll's result, the hint.
            for widest in ("88", "$F", "-9"):
                self.set_boxes(*[widest] * len(EDITS))
                self.check(f"boxes holding {widest}")
            self.set_boxes("99", "6", "99", "99")
            self.roll()
            wait_for(lambda: self.text("Label5") not in ("", "még nincs"), what="the result")
            self.move(*self.centre("Edit1"))
            wait_for(lambda: self.js("return !!document.querySelector('.kd-hint:not([hidden])')"),
                     5, "the hint")
            names = [text["name"] for text in self.check("rolled, the hint shown")]
            self.assertIn("kd-hint", names)
            self.set_box("Edit2", "a")
            self.click("Button1")
            wait_for(lambda: self.js("return !!document.querySelector('dialog[open]')"),
                     what="the error box")
            self.check("the error box")
            self.screenshot("legibility-" + ("dark" if dark else "light"))
            self.key("Enter")
            wait_for(lambda: self.js("return !document.querySelector('dialog')"), what="closed")
        self.set_dark(False)


if __name__ == "__main__":
    unittest.main()
