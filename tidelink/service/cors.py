"""Which pages may call the service from a browser: the desktop shell and pages served on loopback."""
import re
from typing import Iterable

SHELL_ORIGINS = ("quaymark://app", "quaymark://localhost")
LOOPBACK = re.compile(r"^https?://(127\.0\.0\.1|localhost|\[::1\])(:\d{1,5})?$")

ALLOW_METHODS = "GET, POST, PATCH, DELETE, OPTIONS"
ALLOW_HEADERS = "Content-Type, Authorization"


def origin_allowed(origin: str, extra: Iterable[str] = ()) -> bool:
    return origin in SHELL_ORIGINS or origin in tuple(extra) or bool(LOOPBACK.match(origin))


def headers_for(origin: str) -> dict:
    return {"Access-Control-Allow-Origin": origin, "Vary": "Origin",
            "Access-Control-Expose-Headers": "Retry-After"}


def preflight_headers(origin: str) -> dict:
    return {**headers_for(origin), "Access-Control-Allow-Methods": ALLOW_METHODS,
            "Access-Control-Allow-Headers": ALLOW_HEADERS, "Access-Control-Max-Age": "600"}
