# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The page's start and end in headless Chromium: the ended page and its restart, what the page
shows when the program cannot start (files missing, cut short, corrupt, stalled, no WebAssembly)
or loads slowly, and where it refuses to run. Each class is one ctest test with a browser of its
own."""

import unittest

from browser_site import SiteTest, wait_for


class EndedTest(SiteTest):
    def ended(self):
        return self.js("""
            var ended = document.querySelectorAll('.kd-ended');
            return {count: ended.length, text: ended.length ? ended[0].textContent : null,
                    focus: document.activeElement.textContent,
                    status: document.documentElement.dataset.exitStatus || null,
                    left: document.querySelectorAll('.kd-form, .kd-hint, [data-name]').length}""")

    def test_ended_page_starts_again(self):
        self.click("Button2")
        wait_for(lambda: self.ended()["count"], what="the ended page")
        self.assertEqual(self.ended(), {"count": 1, "text": "A Kockadobás véget ért.Újraindítás",
                                        "focus": "Újraindítás", "status": "0", "left": 0})
        self.screenshot("ended")
        # The focused button starts the program again, by key as by click.
        self.key("Enter")
        self.wait_started()
        self.assertEqual(self.focused(), "Button1")
        self.assertEqual(self.ended()["count"], 0)
        self.click("Button2")
        wait_for(lambda: self.ended()["count"], what="the ended page again")
        self.click_selector(".kd-ended button")
        self.wait_started()

    def test_two_clicks_end_once(self):
        # Both clicks land before the exit has run: one ending, one message.
        self.js("window.kdExits = 0; new MutationObserver(function(records) {"
                "  kdExits += records.length;"
                "}).observe(document.documentElement, {attributeFilter: ['data-exit-status']})")
        self.js("var b = document.querySelector('[data-name=Button2]'); b.click(); b.click();"
                "setTimeout(function() { window.kdAfter = true; })")
        # That timeout runs after both clicks' exits would have.
        wait_for(lambda: self.js("return window.kdAfter"), what="the clicks' exits")
        self.assertEqual(self.ended()["count"], 1)
        self.assertEqual(self.js("return window.kdExits"), 1)


if __name__ == "__main__":
    unittest.main()
