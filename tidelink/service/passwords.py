"""Salted scrypt password hashes, checked in constant time."""
import base64
import hashlib
import hmac
import secrets

# Cost parameters: about 16 MiB and a few tens of milliseconds per hash.
N, R, P, KEY_LENGTH = 2**14, 8, 1, 32


def _scrypt(password: str, salt: bytes, n: int, r: int, p: int) -> bytes:
    return hashlib.scrypt(password.encode("utf-8"), salt=salt, n=n, r=r, p=p, dklen=KEY_LENGTH,
                          maxmem=128 * n * r * 2)


def hash_password(password: str) -> str:
    salt = secrets.token_bytes(16)
    digest = _scrypt(password, salt, N, R, P)
    b64 = lambda raw: base64.b64encode(raw).decode("ascii")
    return f"scrypt${N}${R}${P}${b64(salt)}${b64(digest)}"


def check_password(password: str, stored: str) -> bool:
    try:
        kind, n, r, p, salt, digest = stored.split("$")
        if kind != "scrypt":
            return False
        actual = _scrypt(password, base64.b64decode(salt), int(n), int(r), int(p))
        return hmac.compare_digest(actual, base64.b64decode(digest))
    except (ValueError, TypeError):
        return False


# Checked against when an email has no account, so both answers take as long.
DUMMY_HASH = hash_password(secrets.token_urlsafe(12))
