#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Serves the built site on 127.0.0.1 with the types a browser needs (application/wasm for the
module, the manifest's own type), and nothing cached by the browser beyond what the service
worker keeps. usage: serve.py SITE_DIR [PORT]"""

import functools
import http.server
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = TYPES
    # Keep-alive, and no Nagle delay between a response's header and body writes (which costs
    # tens of milliseconds per file against the client's delayed acknowledgement).
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    # What a host of the site should send with every file (README.md, "Hosting"): no page of
    # another site may frame it.
    HEADERS = {
        "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff",
        "Content-Security-Policy": "frame-ancestors 'none'",
        "X-Frame-Options": "DENY",
    }

    def end_headers(self):
        for name, value in self.HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(site, port, ready=None, handler=Handler):
    handler = functools.partial(handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    if ready is not None:
        ready(server)
    return server


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    server = serve(site, port)
    print(f"Kockadobás: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
