"""The player's security page: sign in, change the password, set up an authenticator, end other sessions."""
import os
import re

from .app import Reply

HERE = os.path.dirname(__file__)
HEADERS = {"Content-Security-Policy": "default-src 'self'; style-src 'self' 'unsafe-inline'; frame-ancestors 'none'",
           "X-Content-Type-Options": "nosniff", "Referrer-Policy": "no-referrer"}


def _file(name: str) -> bytes:
    with open(os.path.join(HERE, name), "rb") as source:
        return source.read()


def page_for(path: str, project: str) -> Reply:
    base = f"/game-auth/{project}"
    if re.fullmatch(re.escape(base) + "/?", path):
        html = _file("page.html").replace(b"{{PROJECT}}", project.encode("ascii"))
        return Reply(200, html, dict(HEADERS), "text/html; charset=utf-8")
    if path == base + "/page.js":
        return Reply(200, _file("page.js"), dict(HEADERS), "text/javascript; charset=utf-8")
    return Reply(404, b"Not found", dict(HEADERS), "text/plain; charset=utf-8")
