"""The service's database: accounts, sessions and their tokens, one-time codes and stored documents.

One SQLite connection guarded by a lock; every public method is one transaction. Tokens and codes
are kept only as SHA-256 digests, so a copy of the database does not hand out sessions.
"""
import hashlib
import hmac
import json
import os
import secrets
import sqlite3
import threading
from typing import Any, Dict, List, Optional

SCHEMA = """
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL,
  password_hash TEXT NOT NULL,
  confirmed INTEGER NOT NULL DEFAULT 0,
  totp_secret TEXT,
  totp_enabled INTEGER NOT NULL DEFAULT 0,
  totp_last_step INTEGER NOT NULL DEFAULT -1,
  created_at REAL NOT NULL,
  recovery_salt TEXT
);
CREATE TABLE IF NOT EXISTS codes (
  digest TEXT PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  expires_at REAL NOT NULL,
  password_hash TEXT,
  display_name TEXT
);
CREATE TABLE IF NOT EXISTS recovery_codes (
  digest TEXT PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS challenges (
  digest TEXT PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_at REAL NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sessions (
  id TEXT PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  created_at REAL NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS refresh_tokens (
  digest TEXT PRIMARY KEY,
  session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  expires_at REAL NOT NULL,
  used INTEGER NOT NULL DEFAULT 0,
  used_at REAL
);
CREATE TABLE IF NOT EXISTS access_tokens (
  digest TEXT PRIMARY KEY,
  session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  expires_at REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS documents (
  id TEXT PRIMARY KEY,
  collection TEXT NOT NULL,
  owner_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  version INTEGER NOT NULL,
  data TEXT NOT NULL,
  created_at REAL NOT NULL,
  updated_at REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS documents_by_owner ON documents(collection, owner_id);
"""

# Columns added since the first databases were made; an older file gains them when opened.
ADDED_COLUMNS = [
    ("accounts", "recovery_salt", "TEXT"),  # recovery codes made before it are plain digests
    ("codes", "password_hash", "TEXT"),     # what confirming a registration's code sets
    ("codes", "display_name", "TEXT"),
    ("refresh_tokens", "used_at", "REAL"),  # when it was rotated; a repeat soon after is a lost answer
]


def digest(token: str) -> str:
    return hashlib.sha256(token.encode("utf-8")).hexdigest()


def salted_digest(salt: str, code: str) -> str:
    return hmac.new(salt.encode("ascii"), code.encode("utf-8"), "sha256").hexdigest()


def new_id() -> str:
    return secrets.token_hex(12)


def private_folder(path: str) -> None:
    """Makes the folder if it is missing and leaves it open to its owner only, whatever the umask."""
    os.makedirs(path, mode=0o700, exist_ok=True)
    os.chmod(path, 0o700)


def private_file(path: str) -> None:
    """Makes the file if it is missing and leaves it readable by its owner only, whatever the umask."""
    os.close(os.open(path, os.O_RDWR | os.O_CREAT, 0o600))
    os.chmod(path, 0o600)


class Store:
    def __init__(self, path: str):
        if path != ":memory:":
            private_file(path)  # SQLite gives its -wal and -shm files the database's mode
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None, timeout=10)
        self._db.row_factory = sqlite3.Row
        self._lock = threading.Lock()
        with self._lock:
            self._db.execute("PRAGMA foreign_keys = ON")
            self._db.execute("PRAGMA busy_timeout = 10000")  # another process reading the file waits, not fails
            if path != ":memory:":
                self._db.execute("PRAGMA journal_mode = WAL")
                # Commits reach the log without waiting for the disk; the file stays whole after any crash,
                # and only a power cut can take back the last moments (a sync per cloud save would cost
                # tens of milliseconds to every other request waiting behind it).
                self._db.execute("PRAGMA synchronous = NORMAL")
                for companion in (path + "-wal", path + "-shm"):
                    if os.path.exists(companion):
                        os.chmod(companion, 0o600)
            self._db.executescript(SCHEMA)
            for table, column, kind in ADDED_COLUMNS:
                if column not in [row["name"] for row in self._db.execute(f"PRAGMA table_info({table})")]:
                    self._db.execute(f"ALTER TABLE {table} ADD COLUMN {column} {kind}")

    def close(self) -> None:
        with self._lock:
            self._db.close()

    def _tx(self, work):
        with self._lock:
            self._db.execute("BEGIN IMMEDIATE")
            try:
                result = work(self._db)
            except BaseException:
                self._db.execute("ROLLBACK")
                raise
            self._db.execute("COMMIT")
            return result

    # Accounts

    def account_by_email(self, email: str) -> Optional[sqlite3.Row]:
        return self._tx(lambda db: db.execute("SELECT * FROM accounts WHERE email = ?", (email,)).fetchone())

    def account(self, account_id: str) -> Optional[sqlite3.Row]:
        return self._tx(lambda db: db.execute("SELECT * FROM accounts WHERE id = ?", (account_id,)).fetchone())

    def create_account(self, email: str, display_name: str, password_hash: str, now: float) -> Optional[str]:
        """The new account's id, or None when the email is taken."""
        account_id = new_id()

        def work(db):
            try:
                db.execute("INSERT INTO accounts (id, email, display_name, password_hash, created_at)"
                           " VALUES (?, ?, ?, ?, ?)", (account_id, email, display_name, password_hash, now))
            except sqlite3.IntegrityError:
                return None
            return account_id
        return self._tx(work)

    def set_password(self, account_id: str, password_hash: str) -> None:
        self._tx(lambda db: db.execute("UPDATE accounts SET password_hash = ? WHERE id = ?", (password_hash, account_id)))

    def confirm(self, account_id: str, password_hash: Optional[str] = None, display_name: Optional[str] = None) -> None:
        """Confirms the address; a registration's code also sets the password and name it was sent with."""
        self._tx(lambda db: db.execute(
            "UPDATE accounts SET confirmed = 1, password_hash = COALESCE(?, password_hash),"
            " display_name = COALESCE(?, display_name) WHERE id = ?", (password_hash, display_name, account_id)))

    def set_totp(self, account_id: str, secret: Optional[str], enabled: bool) -> None:
        def work(db):
            db.execute("UPDATE accounts SET totp_secret = ?, totp_enabled = ?, totp_last_step = -1 WHERE id = ?",
                       (secret, 1 if enabled else 0, account_id))
            if not enabled:
                db.execute("DELETE FROM recovery_codes WHERE account_id = ?", (account_id,))
        self._tx(work)

    def use_totp_step(self, account_id: str, step: int) -> bool:
        """Records a used time step; False when that step (or a later one) was used already."""
        def work(db):
            cursor = db.execute("UPDATE accounts SET totp_last_step = ? WHERE id = ? AND totp_last_step < ?",
                                (step, account_id, step))
            return cursor.rowcount == 1
        return self._tx(work)

    def replace_recovery_codes(self, account_id: str, codes: List[str]) -> None:
        """Keeps the codes as digests salted per account, so equal codes of two accounts differ."""
        salt = secrets.token_hex(16)

        def work(db):
            db.execute("DELETE FROM recovery_codes WHERE account_id = ?", (account_id,))
            db.execute("UPDATE accounts SET recovery_salt = ? WHERE id = ?", (salt, account_id))
            db.executemany("INSERT INTO recovery_codes (digest, account_id) VALUES (?, ?)",
                           [(salted_digest(salt, code), account_id) for code in codes])
        self._tx(work)

    def use_recovery_code(self, account_id: str, code: str) -> bool:
        def work(db):
            row = db.execute("SELECT recovery_salt FROM accounts WHERE id = ?", (account_id,)).fetchone()
            if row is None:
                return False
            salt = row["recovery_salt"]
            key = salted_digest(salt, code) if salt else digest(code)
            cursor = db.execute("DELETE FROM recovery_codes WHERE digest = ? AND account_id = ?", (key, account_id))
            return cursor.rowcount == 1
        return self._tx(work)

    def recovery_codes_left(self, account_id: str) -> int:
        return self._tx(lambda db: db.execute("SELECT COUNT(*) FROM recovery_codes WHERE account_id = ?",
                                              (account_id,)).fetchone()[0])

    # One-time codes sent by mail (email confirmation, password reset)

    def add_code(self, account_id: str, kind: str, code: str, expires_at: float,
                 password_hash: Optional[str] = None, display_name: Optional[str] = None) -> None:
        """A new code of a kind voids the account's earlier ones; a registration's code carries its
        password and name, set only when that code is confirmed."""
        def work(db):
            db.execute("DELETE FROM codes WHERE account_id = ? AND kind = ?", (account_id, kind))
            db.execute("INSERT INTO codes (digest, account_id, kind, expires_at, password_hash, display_name)"
                       " VALUES (?, ?, ?, ?, ?, ?)", (digest(code), account_id, kind, expires_at, password_hash,
                                                     display_name))
        self._tx(work)

    def take_code(self, kind: str, code: str, now: float) -> Optional[sqlite3.Row]:
        """A valid code's account_id, password_hash and display_name; the code is used up either way."""
        def work(db):
            row = db.execute("SELECT account_id, expires_at, password_hash, display_name FROM codes"
                             " WHERE digest = ? AND kind = ?", (digest(code), kind)).fetchone()
            if row is None:
                return None
            db.execute("DELETE FROM codes WHERE digest = ?", (digest(code),))
            return row if row["expires_at"] > now else None
        return self._tx(work)

    # Sign-in challenges for accounts with an authenticator

    def add_challenge(self, account_id: str, token: str, expires_at: float) -> None:
        self._tx(lambda db: db.execute("INSERT INTO challenges (digest, account_id, expires_at) VALUES (?, ?, ?)",
                                       (digest(token), account_id, expires_at)))

    def challenge_attempt(self, token: str, now: float, max_attempts: int) -> Optional[str]:
        """Counts one attempt at a challenge; its account while it is open and not tried too often."""
        def work(db):
            row = db.execute("SELECT * FROM challenges WHERE digest = ?", (digest(token),)).fetchone()
            if row is None:
                return None
            if row["expires_at"] <= now or row["attempts"] >= max_attempts:
                db.execute("DELETE FROM challenges WHERE digest = ?", (digest(token),))
                return None
            db.execute("UPDATE challenges SET attempts = attempts + 1 WHERE digest = ?", (digest(token),))
            return row["account_id"]
        return self._tx(work)

    def drop_challenge(self, token: str) -> None:
        self._tx(lambda db: db.execute("DELETE FROM challenges WHERE digest = ?", (digest(token),)))

    # Sessions: one per sign-in, each with rotating refresh tokens and short-lived access tokens

    def new_session(self, account_id: str, now: float) -> str:
        session_id = new_id()
        self._tx(lambda db: db.execute("INSERT INTO sessions (id, account_id, created_at) VALUES (?, ?, ?)",
                                       (session_id, account_id, now)))
        return session_id

    def add_tokens(self, session_id: str, access: str, access_expires: float, refresh: str, refresh_expires: float) -> None:
        def work(db):
            db.execute("INSERT INTO access_tokens (digest, session_id, expires_at) VALUES (?, ?, ?)",
                       (digest(access), session_id, access_expires))
            db.execute("INSERT INTO refresh_tokens (digest, session_id, expires_at) VALUES (?, ?, ?)",
                       (digest(refresh), session_id, refresh_expires))
        self._tx(work)

    def use_refresh_token(self, token: str, now: float, grace: float) -> Optional[str]:
        """The session of a valid refresh token, which is used up. Presented again within `grace`
        seconds of that (the answer was lost, two tabs refreshed at once) it still serves; later, the
        token was stolen or replayed and its whole session ends."""
        def work(db):
            row = db.execute("SELECT r.*, s.revoked FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id"
                             " WHERE r.digest = ?", (digest(token),)).fetchone()
            if row is None or row["revoked"]:
                return None
            if row["used"]:
                if row["used_at"] is not None and now - row["used_at"] <= grace and row["expires_at"] > now:
                    return row["session_id"]
                db.execute("UPDATE sessions SET revoked = 1 WHERE id = ?", (row["session_id"],))
                return None
            db.execute("UPDATE refresh_tokens SET used = 1, used_at = ? WHERE digest = ?", (now, digest(token)))
            if row["expires_at"] <= now:
                return None
            return row["session_id"]
        return self._tx(work)

    def session_of_refresh_token(self, token: str, now: float) -> Optional[str]:
        """The open session a refresh token was given for, used or not (for signing out)."""
        row = self._tx(lambda db: db.execute(
            "SELECT r.session_id FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id"
            " WHERE r.digest = ? AND r.expires_at > ? AND s.revoked = 0", (digest(token), now)).fetchone())
        return row["session_id"] if row else None

    def session_of_access_token(self, token: str, now: float) -> Optional[sqlite3.Row]:
        return self._tx(lambda db: db.execute(
            "SELECT s.id AS session_id, s.account_id FROM access_tokens a JOIN sessions s ON s.id = a.session_id"
            " WHERE a.digest = ? AND a.expires_at > ? AND s.revoked = 0", (digest(token), now)).fetchone())

    def revoke_session(self, session_id: str) -> None:
        self._tx(lambda db: db.execute("UPDATE sessions SET revoked = 1 WHERE id = ?", (session_id,)))

    def revoke_sessions(self, account_id: str, keep: Optional[str] = None) -> int:
        return self._tx(lambda db: db.execute("UPDATE sessions SET revoked = 1 WHERE account_id = ? AND id IS NOT ?"
                                              " AND revoked = 0", (account_id, keep)).rowcount)

    def expire_access_tokens(self, now: float) -> None:
        self._tx(lambda db: db.execute("UPDATE access_tokens SET expires_at = ? WHERE expires_at > ?", (now, now)))

    def forget_expired(self, now: float) -> None:
        def work(db):
            db.execute("DELETE FROM access_tokens WHERE expires_at <= ?", (now,))
            db.execute("DELETE FROM codes WHERE expires_at <= ?", (now,))
            db.execute("DELETE FROM challenges WHERE expires_at <= ?", (now,))
        self._tx(work)

    # Stored documents (cloud saves and ledger entries)

    @staticmethod
    def _document(row: sqlite3.Row) -> Dict[str, Any]:
        return {"id": row["id"], "version": row["version"], "ownerId": row["owner_id"],
                "data": json.loads(row["data"]), "createdAt": row["created_at"], "updatedAt": row["updated_at"]}

    def create_document(self, collection: str, owner_id: str, data: Any, now: float, limit: int) -> Optional[str]:
        """The new document's id, or None when the owner already holds `limit` documents there."""
        document_id = new_id()

        def work(db):
            held = db.execute("SELECT COUNT(*) FROM documents WHERE collection = ? AND owner_id = ?",
                              (collection, owner_id)).fetchone()[0]
            if held >= limit:
                return None
            db.execute("INSERT INTO documents (id, collection, owner_id, version, data, created_at, updated_at)"
                       " VALUES (?, ?, ?, 1, ?, ?, ?)", (document_id, collection, owner_id, json.dumps(data), now, now))
            return document_id
        return self._tx(work)

    def document(self, collection: str, document_id: str) -> Optional[Dict[str, Any]]:
        row = self._tx(lambda db: db.execute("SELECT * FROM documents WHERE collection = ? AND id = ?",
                                             (collection, document_id)).fetchone())
        return self._document(row) if row else None

    def update_document(self, collection: str, document_id: str, owner_id: str, version: int, data: Any, now: float) -> str:
        """'ok', 'missing', 'foreign' or 'outdated'; a write applies only to the version it names."""
        def work(db):
            row = db.execute("SELECT owner_id, version FROM documents WHERE collection = ? AND id = ?",
                             (collection, document_id)).fetchone()
            if row is None:
                return "missing"
            if row["owner_id"] != owner_id:
                return "foreign"
            if row["version"] != version:
                return "outdated"
            db.execute("UPDATE documents SET version = version + 1, data = ?, updated_at = ? WHERE id = ?",
                       (json.dumps(data), now, document_id))
            return "ok"
        return self._tx(work)

    def delete_document(self, collection: str, document_id: str, owner_id: str) -> str:
        def work(db):
            row = db.execute("SELECT owner_id FROM documents WHERE collection = ? AND id = ?",
                             (collection, document_id)).fetchone()
            if row is None:
                return "missing"
            if row["owner_id"] != owner_id:
                return "foreign"
            db.execute("DELETE FROM documents WHERE id = ?", (document_id,))
            return "ok"
        return self._tx(work)

    def documents_of(self, collection: str, owner_id: str) -> List[Dict[str, Any]]:
        rows = self._tx(lambda db: db.execute("SELECT * FROM documents WHERE collection = ? AND owner_id = ?"
                                              " ORDER BY created_at, id", (collection, owner_id)).fetchall())
        return [self._document(row) for row in rows]

    def leaderboard(self, limit: int) -> List[Dict[str, Any]]:
        rows = self._tx(lambda db: db.execute(
            "SELECT * FROM documents WHERE collection = 'scores'"
            " ORDER BY json_extract(data, '$.wealth') DESC, updated_at, id LIMIT ?", (limit,)).fetchall())
        return [self._document(row) for row in rows]
