# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Text composed with an input method in headless Chromium (the DevTools protocol's composition
and commit): while it is composed a box shows no more than it will keep, and the committed text
meets the rules that a pasted one meets."""

import unittest

from browser_site import SiteTest, wait_for
from e2e_test import bad_inputs


class CompositionTest(SiteTest):
    def compose(self, name, text):
        self.click(name)
        self.cdp("Input.imeSetComposition", text=text, selectionStart=len(text),
                 selectionEnd=len(text))

    def commit(self, text):
        self.cdp("Input.insertText", text=text)

    def test_composing_shows_no_more_than_kept(self):
        # (box's text before, composed text, shown while composing, kept after the commit). A
        # composition past the limit ends where the box is full: the commit that follows it is
        # an insertion of its own, refused.
        for before, composed, shown, kept in (("", "123", "12", "12"), ("1", "23", "12", "12"),
                                              ("12", "3", "12", "12"), ("", "7", "7", "7")):
            with self.subTest(before=before, composed=composed):
                self.set_box("Edit1", before)
                self.compose("Edit1", composed)
                wait_for(lambda: self.text("Edit1") == shown, 3, f"{shown!r} while composing")
                self.commit(composed)
                wait_for(lambda: f"{kept}-szer dobsz" in self.text("Label4"), 3,
                         f"the sentence with {kept!r}")
                self.assertEqual(self.text("Edit1"), kept)

    def test_commit_meets_the_paste_rules(self):
        for name, payload, then in bad_inputs():
            if not self.crosses(payload) or len(payload) > 100:
                continue
            with self.subTest(payload=name):
                # A short preedit, then the input method's whole text (as when a reading
                # becomes the word it stands for).
                self.set_box("Edit2", "")
                self.compose("Edit2", "x")
                wait_for(lambda: self.text("Edit2") == "x", 3, "the preedit")
                self.commit(payload)
                wait_for(lambda: self.text("Label4") == then["sentence"], 3,
                         f"the sentence with {then['Edit2']!r}")
                self.assertEqual(self.text("Edit2"), then["Edit2"])


if __name__ == "__main__":
    unittest.main()
