"""Salted scrypt password hashes, checked in constant time.

The cost is today's recommended one (N=2^17, r=8, p=1: 128 MiB and a fraction of a second per hash);
tests and benchmarks may lower it. A hash made at a lower cost is rehashed at the next sign-in.
Hashing runs in a few slots at a time, so a crowd signing in cannot take all the memory.
"""
import base64
import hashlib
import hmac
import os
import secrets
import threading
from typing import Optional, Tuple

DEFAULT_COST, R, P, KEY_LENGTH = 17, 8, 1, 32  # cost is log2 of N


def hash_slots() -> int:
    """Each hash holds 128 * N * r bytes; half the cores hash at once, the rest keep answering."""
    return max(1, (os.cpu_count() or 2) // 2)


_slots = threading.BoundedSemaphore(hash_slots())


def _scrypt(password: str, salt: bytes, n: int, r: int, p: int) -> bytes:
    with _slots:
        return hashlib.scrypt(password.encode("utf-8"), salt=salt, n=n, r=r, p=p, dklen=KEY_LENGTH,
                              maxmem=128 * n * r * 2)


def _b64(raw: bytes) -> str:
    return base64.b64encode(raw).decode("ascii")


def hash_password(password: str, cost: int = DEFAULT_COST) -> str:
    salt = secrets.token_bytes(16)
    n = 2**cost
    return f"scrypt${n}${R}${P}${_b64(salt)}${_b64(_scrypt(password, salt, n, R, P))}"


def _parts(stored: str) -> Optional[Tuple[int, int, int, bytes, bytes]]:
    try:
        kind, n, r, p, salt, digest = stored.split("$")
        if kind != "scrypt":
            return None
        return int(n), int(r), int(p), base64.b64decode(salt), base64.b64decode(digest)
    except (ValueError, TypeError):
        return None


def check_password(password: str, stored: Optional[str], cost: int = DEFAULT_COST) -> bool:
    """Whether the password matches; with no stored hash (an unknown email) one hash at `cost` is
    still made, so both answers take as long."""
    parts = _parts(stored) if stored else None
    if parts is None:
        try:
            _scrypt(password, secrets.token_bytes(16), 2**cost, R, P)
        except (ValueError, UnicodeError):
            pass
        return False
    n, r, p, salt, digest = parts
    try:
        return hmac.compare_digest(_scrypt(password, salt, n, r, p), digest)
    except (ValueError, UnicodeError):
        return False


def outdated(stored: str, cost: int = DEFAULT_COST) -> bool:
    """Whether a hash is weaker than `cost` asks, so the next sign-in should renew it."""
    parts = _parts(stored)
    return parts is None or parts[0] < 2**cost or parts[1:3] != (R, P)
