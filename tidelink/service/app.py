"""The service's requests: one method per request, behind one `handle` that never raises.

`handle` takes the parts of an HTTP request and gives back a `Reply`; the HTTP transport
(server.py) only reads the socket, so tests can drive the whole service without one.
"""
import json
import re
import secrets
import sys
import time
import traceback
from dataclasses import dataclass, field
from typing import Any, Callable, Dict, List, Optional, Tuple

from . import cors, passwords, payloads, totp
from .limits import RateLimiter
from .outbox import Outbox
from .settings import Settings
from .store import Store

EMAIL = re.compile(r"^[^@\s]{1,64}@[^@\s]+\.[^@\s]+$")
SIGN_IN_FAILED = "Wrong email or password."
SESSION_ENDED = "Your session has ended. Sign in again."
BAD_CODE = "That code is not valid or has expired."
MALFORMED_CODE = "A code is the six digits your authenticator app shows, or one of your recovery codes."
# An authenticator code, or a recovery code (twelve hex digits), once spaces and dashes are gone.
SECOND_FACTOR = re.compile(r"[0-9]{6}|[0-9a-f]{12}")
SURROGATE_ESCAPE = re.compile(rb"\\u[dD][89a-fA-F]")


@dataclass
class Reply:
    status: int
    body: Any = None  # a JSON value, or bytes sent as they are
    headers: Dict[str, str] = field(default_factory=dict)
    content_type: str = "application/json"

    def encoded(self) -> bytes:
        if isinstance(self.body, bytes):
            return self.body
        if self.body is None:
            return b""
        return json.dumps(self.body, separators=(",", ":")).encode("utf-8")


class Refusal(Exception):
    """A request the service answers with an error status and text."""

    def __init__(self, status: int, message: str, headers: Optional[Dict[str, str]] = None):
        super().__init__(message)
        self.status = status
        self.message = message
        self.headers = headers or {}


@dataclass
class Call:
    """One request as a handler sees it."""
    method: str
    path: str
    headers: Dict[str, str]  # lower-case names
    body: Optional[Dict[str, Any]]
    client: str
    params: Tuple[str, ...] = ()
    account_id: str = ""
    session_id: str = ""


def _reject_constant(name: str):
    raise ValueError(f"{name} is not JSON")


def _finite(text: str) -> float:
    value = float(text)
    if value in (float("inf"), float("-inf")):
        raise ValueError("a number too large")
    return value


def parse_body(raw: bytes) -> Optional[Dict[str, Any]]:
    """The body as a JSON object; None when there is none. Anything else is refused with 400."""
    if not raw or not raw.strip():
        return None
    try:
        value = json.loads(raw.decode("utf-8"), parse_constant=_reject_constant, parse_float=_finite)
        if SURROGATE_ESCAPE.search(raw):  # "\ud800" parses, but a lone half cannot be stored or hashed
            json.dumps(value, ensure_ascii=False).encode("utf-8")
    except (ValueError, UnicodeError, RecursionError):
        raise Refusal(400, "The request body is not valid JSON.")
    if not isinstance(value, dict):
        raise Refusal(400, "The request body must be a JSON object.")
    return value


def text_field(body: Optional[Dict[str, Any]], name: str, limit: int = 1000) -> str:
    value = (body or {}).get(name)
    if not isinstance(value, str) or not value:
        raise Refusal(400, f"The field {name} is required.")
    if len(value) > limit:
        raise Refusal(400, f"The field {name} is too long.")
    return value


def second_factor_code(body: Optional[Dict[str, Any]]) -> str:
    """The code as typed, without spaces and dashes; anything that cannot be a code is refused before
    it uses up an attempt."""
    code = re.sub(r"[ \t-]", "", text_field(body, "code", 40)).lower()
    if not SECOND_FACTOR.fullmatch(code):
        raise Refusal(400, MALFORMED_CODE)
    return code


def _subject(body: Optional[Dict[str, Any]], name: str) -> str:
    value = (body or {}).get(name)
    return value.strip().lower()[:256] if isinstance(value, str) else ""


ACCOUNT = "the signed-in account"


class Service:
    def __init__(self, settings: Settings, store: Store, outbox: Outbox, clock: Callable[[], float] = time.time):
        self.settings = settings
        self.store = store
        self.outbox = outbox
        self.clock = clock
        self.limiter = RateLimiter(clock)
        self.log_requests = False
        self._last_sweep = 0.0
        project = re.escape(settings.project)
        # (method, path pattern, handler, needs a session, what its attempts are counted by)
        # Sign-in and code attempts are counted by the account they aim at (the body field named, or
        # the signed-in account), per address and from anywhere; every local caller shares
        # 127.0.0.1, so an address-wide budget would let one process lock everybody out.
        self.routes: List[Tuple[str, "re.Pattern[str]", Callable[[Call], Reply], bool, Optional[str]]] = []
        for method, pattern, handler, auth, attempts_at in [
            ("GET", r"/auth/config", self.config, False, None),
            ("POST", r"/auth/login", self.login, False, "email"),
            ("POST", r"/auth/mfa/verify", self.mfa_verify, False, "challengeToken"),
            ("POST", r"/auth/refresh", self.refresh, False, "refreshToken"),
            ("GET", r"/auth/me", self.me, True, None),
            ("POST", r"/auth/logout", self.logout, False, None),
            ("POST", r"/auth/forgot-password", self.forgot_password, False, "email"),
            ("POST", r"/auth/reset-password", self.reset_password, False, "token"),
            ("POST", r"/auth/change-password", self.change_password, True, ACCOUNT),
            ("POST", r"/auth/mfa/setup", self.mfa_setup, True, None),
            ("POST", r"/auth/mfa/enable", self.mfa_enable, True, ACCOUNT),
            ("POST", r"/auth/mfa/disable", self.mfa_disable, True, ACCOUNT),
            ("POST", r"/auth/sessions/end-others", self.end_other_sessions, True, None),
            ("POST", r"/actions/register", self.register, False, "email"),
            ("POST", r"/actions/verifyEmail", self.verify_email, False, "token"),
            ("GET", r"/actions/loadGame", self.load_game, True, None),
            ("POST", r"/actions/saveGame", self.save_game, True, None),
            ("GET", r"/actions/leaderboard", self.leaderboard, False, None),
            ("POST", r"/actions/submitScore", self.submit_score, True, None),
            ("GET", r"/db/collections/([a-z]+)/documents/([0-9a-f]{1,64})", self.read_document, True, None),
            ("PATCH", r"/db/collections/([a-z]+)/documents/([0-9a-f]{1,64})", self.update_document, True, None),
            ("DELETE", r"/db/collections/([a-z]+)/documents/([0-9a-f]{1,64})", self.delete_document, True, None),
        ]:
            self.routes.append((method, re.compile(f"^/v1/{project}{pattern}$"), handler, auth, attempts_at))
        self.control_routes = {"/_control/expire-access-tokens": self.control_expire_access_tokens}

    # The one entry point

    def handle(self, method: str, target: str, headers: Dict[str, str], raw_body: bytes, client: str) -> Reply:
        headers = {name.lower(): value for name, value in headers.items()}
        origin = headers.get("origin", "")
        try:
            reply = self._handle(method.upper(), target.split("?", 1)[0].split("#", 1)[0], headers, raw_body, client, origin)
        except Refusal as refusal:
            reply = Reply(refusal.status, {"error": refusal.message}, refusal.headers)
        except Exception:  # a fault is a 500 answer, never a dead service
            traceback.print_exc(file=sys.stderr)
            reply = Reply(500, {"error": "The game server had a problem. Try again later."})
        if origin and cors.origin_allowed(origin, self.settings.extra_origins):
            reply.headers = {**cors.headers_for(origin), **reply.headers}
        reply.headers.setdefault("Cache-Control", "no-store")
        return reply

    def refusal(self, headers: Dict[str, str], status: int, message: str) -> Reply:
        """An error answer made before the request reached `handle` (by the transport)."""
        reply = Reply(status, {"error": message}, {"Cache-Control": "no-store"})
        origin = {k.lower(): v for k, v in headers.items()}.get("origin", "")
        if origin and cors.origin_allowed(origin, self.settings.extra_origins):
            reply.headers.update(cors.headers_for(origin))
        return reply

    def _handle(self, method: str, path: str, headers: Dict[str, str], raw_body: bytes, client: str, origin: str) -> Reply:
        if origin and not cors.origin_allowed(origin, self.settings.extra_origins):
            raise Refusal(403, "This page may not use the game server.")
        if method == "OPTIONS":
            return Reply(204, None, cors.preflight_headers(origin) if origin else {"Allow": cors.ALLOW_METHODS})
        self._sweep()
        route = self._route(method, path)
        if route is None:
            self._count(client)
            if path in self.control_routes and self.settings.test_control and method == "POST":
                return self.control_routes[path]()
            if path.startswith("/game-auth/"):
                return self.player_page(path)
            if any(pattern.match(path) for _, pattern, _, _, _ in self.routes):
                raise Refusal(405, "This request does not take that method.")
            raise Refusal(404, "There is no such request.")
        handler, auth, attempts_at, params = route
        call = Call(method, path, headers, None, client, params)
        try:
            call.body = parse_body(raw_body)
        except Refusal:
            self._count(client)
            raise
        self._authorise(call)
        if auth and not call.session_id:
            self._count(client)
            raise Refusal(401, "Sign in to continue." if not self._bearer(call) else "Your access has expired.")
        if attempts_at is None:
            self._count(f"account:{call.account_id}" if call.session_id else client)
        else:
            at = call.account_id if attempts_at == ACCOUNT else _subject(call.body, attempts_at)
            budgets = [(("attempts", client, at), self.settings.auth_rate), (("attempts at", at), self.settings.account_rate)]
            if not self.limiter.allow_all(budgets):
                raise Refusal(429, "Too many attempts.", {"Retry-After": "60"})
        return handler(call)

    def _route(self, method: str, path: str):
        for route_method, pattern, handler, auth, attempts_at in self.routes:
            match = pattern.match(path) if route_method == method else None
            if match:
                return handler, auth, attempts_at, match.groups()
        return None

    def _count(self, key: str) -> None:
        """Counts a request against the general budget of its account, or of its address when it has none."""
        if not self.limiter.allow("all", key, self.settings.rate):
            raise Refusal(429, "Too many requests.", {"Retry-After": "60"})

    @staticmethod
    def _bearer(call: Call) -> str:
        scheme, _, token = call.headers.get("authorization", "").partition(" ")
        return token.strip() if scheme.lower() == "bearer" else ""

    def _authorise(self, call: Call) -> None:
        """Notes the session of the request's access token, when it has a valid one."""
        token = self._bearer(call)
        row = self.store.session_of_access_token(token, self.clock()) if token and len(token) <= 200 else None
        if row is not None:
            call.account_id = row["account_id"]
            call.session_id = row["session_id"]

    def _sweep(self) -> None:
        now = self.clock()
        if now - self._last_sweep > 300:
            self._last_sweep = now
            self.store.forget_expired(now)

    # Accounts and sessions

    def config(self, call: Call) -> Reply:
        return Reply(200, {"passwordMinLength": self.settings.password_min,
                           "allowRegistration": self.settings.allow_registration})

    def _password(self, body: Optional[Dict[str, Any]], name: str = "password") -> str:
        value = (body or {}).get(name)
        if not isinstance(value, str) or not self.settings.password_min <= len(value) <= 128:
            raise Refusal(400, f"A password has {self.settings.password_min} to 128 characters.")
        return value

    def _email(self, body: Optional[Dict[str, Any]]) -> str:
        email = text_field(body, "email", 254).strip().lower()
        if not EMAIL.match(email):
            raise Refusal(400, "That is not an email address.")
        return email

    def _tokens(self, session_id: str) -> Reply:
        now = self.clock()
        access, refresh = secrets.token_urlsafe(32), secrets.token_urlsafe(32)
        self.store.add_tokens(session_id, access, now + self.settings.access_ttl, refresh, now + self.settings.refresh_ttl)
        return Reply(200, {"accessToken": access, "refreshToken": refresh, "expiresIn": self.settings.access_ttl,
                           "tokenType": "Bearer"})

    def _user(self, account_id: str) -> Dict[str, str]:
        account = self.store.account(account_id)
        if account is None:
            raise Refusal(401, SESSION_ENDED)
        return {"id": account["id"], "email": account["email"], "displayName": account["display_name"]}

    def login(self, call: Call) -> Reply:
        email = text_field(call.body, "email", 254).strip().lower()
        password = text_field(call.body, "password", 128)
        account = self.store.account_by_email(email)
        if not self._password_matches(password, account) or account is None:
            raise Refusal(401, SIGN_IN_FAILED)
        if not account["confirmed"]:
            raise Refusal(403, "Confirm your email first: paste the one-time code we sent you.")
        if passwords.outdated(account["password_hash"], self.settings.password_cost):
            self.store.set_password(account["id"], self._hash(password))
        if account["totp_enabled"]:
            challenge = secrets.token_urlsafe(32)
            self.store.add_challenge(account["id"], challenge, self.clock() + self.settings.challenge_ttl)
            return Reply(200, {"mfaRequired": True, "challengeToken": challenge})
        return self._tokens(self.store.new_session(account["id"], self.clock()))

    def _hash(self, password: str) -> str:
        return passwords.hash_password(password, self.settings.password_cost)

    def _password_matches(self, password: str, account) -> bool:
        """Checks against the account's hash; without an account, as long a check that fails."""
        stored = account["password_hash"] if account is not None else None
        return passwords.check_password(password, stored, self.settings.password_cost)

    def mfa_verify(self, call: Call) -> Reply:
        challenge = text_field(call.body, "challengeToken", 200)
        code = second_factor_code(call.body)
        account_id = self.store.challenge_attempt(challenge, self.clock(), self.settings.challenge_attempts)
        if account_id is None:
            raise Refusal(401, "This sign-in has expired. Sign in again.")
        account = self.store.account(account_id)
        if account is None or not self._second_factor(account, code):
            raise Refusal(401, "That code is not right. Try again.")
        self.store.drop_challenge(challenge)
        return self._tokens(self.store.new_session(account_id, self.clock()))

    def _second_factor(self, account, code: str) -> bool:
        """An authenticator code of now (each time step once) or an unused recovery code."""
        if len(code) == totp.DIGITS:
            step = totp.matching_step(account["totp_secret"] or "", code, self.clock(), account["totp_last_step"])
            return step is not None and self.store.use_totp_step(account["id"], step)
        return self.store.use_recovery_code(account["id"], code)

    def refresh(self, call: Call) -> Reply:
        token = text_field(call.body, "refreshToken", 200)
        session_id = self.store.use_refresh_token(token, self.clock(), self.settings.refresh_grace)
        if session_id is None:
            raise Refusal(401, SESSION_ENDED)
        return self._tokens(session_id)

    def me(self, call: Call) -> Reply:
        return Reply(200, {"user": self._user(call.account_id)})

    def logout(self, call: Call) -> Reply:
        """Ends the session of the access token or of the refresh token sent along; the refresh token
        still names the session after the access token has expired."""
        refresh = (call.body or {}).get("refreshToken")
        sessions = {call.session_id} - {""}
        if isinstance(refresh, str) and 0 < len(refresh) <= 200:
            sessions.add(self.store.session_of_refresh_token(refresh, self.clock()) or "")
        sessions.discard("")
        if not sessions:
            raise Refusal(401, SESSION_ENDED)
        for session_id in sorted(sessions):
            self.store.revoke_session(session_id)
        return Reply(200, {"message": "Signed out."})

    def register(self, call: Call) -> Reply:
        if not self.settings.allow_registration:
            raise Refusal(403, "New accounts cannot be made at the moment.")
        email = self._email(call.body)
        password = self._password(call.body)
        name = (call.body or {}).get("displayName")
        if not isinstance(name, str) or not name.strip() or len(name.strip()) > 40:
            raise Refusal(400, "A house name has 1 to 40 characters.")
        taken = "An account with this email already exists. Sign in, or recover your password."
        existing = self.store.account_by_email(email)
        if existing is not None and existing["confirmed"]:
            raise Refusal(409, taken)
        password_hash = self._hash(password)
        if existing is None:
            account_id = self.store.create_account(email, name.strip(), password_hash, self.clock())
            if account_id is None:
                raise Refusal(409, taken)
        else:
            account_id = existing["id"]
        # Whoever registered an unconfirmed address before gets nothing: the password and name this
        # code carries are the ones confirming it sets, and it voids every earlier code.
        self._send_code(account_id, email, "confirm", "Confirm your email",
                        "Paste this one-time code into the game to confirm your email. It works once.",
                        password_hash, name.strip())
        return Reply(201, {"message": f"We sent a one-time code to {email}."})

    def _send_code(self, account_id: str, email: str, kind: str, subject: str, text: str,
                   password_hash: Optional[str] = None, display_name: Optional[str] = None) -> None:
        code = secrets.token_urlsafe(24)
        self.store.add_code(account_id, kind, code, self.clock() + self.settings.code_ttl, password_hash, display_name)
        minutes = round(self.settings.code_ttl / 60)
        self.outbox.send(email, subject, f"{text}\n\n    {code}\n\nThe code expires in {minutes} minutes.", code)

    def verify_email(self, call: Call) -> Reply:
        code = text_field(call.body, "token", 200).strip()
        taken = self.store.take_code("confirm", code, self.clock())
        if taken is None:
            raise Refusal(400, BAD_CODE)
        self.store.confirm(taken["account_id"], taken["password_hash"], taken["display_name"])
        return Reply(200, {"message": "Email confirmed."})

    def forgot_password(self, call: Call) -> Reply:
        email = self._email(call.body)
        account = self.store.account_by_email(email)
        if account is not None:
            self._send_code(account["id"], email, "reset", "Your recovery code",
                            "Paste this recovery code into the game and choose a new password.")
        # The same answer either way, so nobody learns which emails have accounts.
        return Reply(200, {"message": "If that email has an account, a recovery code is on its way."})

    def reset_password(self, call: Call) -> Reply:
        code = text_field(call.body, "token", 200).strip()
        password = self._password(call.body)
        taken = self.store.take_code("reset", code, self.clock())
        if taken is None:
            raise Refusal(400, BAD_CODE)
        account_id = taken["account_id"]
        self.store.set_password(account_id, self._hash(password))
        self.store.confirm(account_id)  # the code came by mail, so the address works
        self.store.revoke_sessions(account_id)
        return Reply(200, {"message": "Password changed. Sign in with your new password."})

    # The player's security page: password, authenticator, other sessions

    def change_password(self, call: Call) -> Reply:
        account = self.store.account(call.account_id)
        current = text_field(call.body, "currentPassword", 128)
        if account is None or not self._password_matches(current, account):
            raise Refusal(403, "The current password is not right.")
        password = self._password(call.body, "newPassword")
        self.store.set_password(call.account_id, self._hash(password))
        ended = self.store.revoke_sessions(call.account_id, keep=call.session_id)
        return Reply(200, {"message": f"Password changed. {ended} other session(s) ended."})

    def mfa_setup(self, call: Call) -> Reply:
        account = self.store.account(call.account_id)
        if account is None or account["totp_enabled"]:
            raise Refusal(409, "An authenticator is already set up.")
        secret = totp.new_secret()
        self.store.set_totp(call.account_id, secret, False)
        return Reply(200, {"secret": secret, "otpauthUri": totp.provisioning_uri(secret, account["email"])})

    def _current_password(self, call: Call):
        """The signed-in account, once the request has shown its current password: a stolen access
        token alone does not change how the account is protected."""
        account = self.store.account(call.account_id)
        password = text_field(call.body, "password", 128)
        if account is None or not self._password_matches(password, account):
            raise Refusal(403, "The password is not right.")
        return account

    def mfa_enable(self, call: Call) -> Reply:
        code = second_factor_code(call.body)
        account = self._current_password(call)
        if account["totp_enabled"] or not account["totp_secret"]:
            raise Refusal(409, "Start the authenticator set-up first.")
        step = totp.matching_step(account["totp_secret"], code, self.clock(), -1)
        if step is None:
            raise Refusal(400, "That code is not right. Try again.")
        self.store.set_totp(call.account_id, account["totp_secret"], True)
        self.store.use_totp_step(call.account_id, step)
        codes = ["-".join([secrets.token_hex(3), secrets.token_hex(3)]) for _ in range(10)]
        self.store.replace_recovery_codes(call.account_id, [c.replace("-", "") for c in codes])
        return Reply(200, {"recoveryCodes": codes})

    def mfa_disable(self, call: Call) -> Reply:
        self._current_password(call)
        self.store.set_totp(call.account_id, None, False)
        return Reply(200, {"message": "The authenticator is removed."})

    def end_other_sessions(self, call: Call) -> Reply:
        ended = self.store.revoke_sessions(call.account_id, keep=call.session_id)
        return Reply(200, {"message": f"{ended} other session(s) ended."})

    # Cloud saves and the shared ledger

    def load_game(self, call: Call) -> Reply:
        return Reply(200, self.store.documents_of("saves", call.account_id))

    def _create(self, call: Call, collection: str, limit: int) -> Reply:
        error = payloads.COLLECTIONS[collection](call.body)
        if error:
            raise Refusal(400, error)
        document_id = self.store.create_document(collection, call.account_id, call.body, self.clock(), limit)
        if document_id is None:
            raise Refusal(403, "This account holds too many of these already.")
        return Reply(201, {"stored": {"documentId": document_id, "ownerId": call.account_id, "version": 1}})

    def save_game(self, call: Call) -> Reply:
        return self._create(call, "saves", self.settings.saves_per_account)

    def submit_score(self, call: Call) -> Reply:
        return self._create(call, "scores", self.settings.scores_per_account)

    def leaderboard(self, call: Call) -> Reply:
        return Reply(200, self.store.leaderboard(self.settings.leaderboard_size))

    def _collection(self, call: Call) -> Tuple[str, str]:
        collection, document_id = call.params
        if collection not in payloads.COLLECTIONS:
            raise Refusal(404, "There is no such collection.")
        return collection, document_id

    def read_document(self, call: Call) -> Reply:
        collection, document_id = self._collection(call)
        document = self.store.document(collection, document_id)
        if document is None or document["ownerId"] != call.account_id:
            raise Refusal(404, "The document is gone.")
        return Reply(200, document)

    def update_document(self, call: Call) -> Reply:
        collection, document_id = self._collection(call)
        body = call.body or {}
        version = body.get("version")
        if not isinstance(version, int) or isinstance(version, bool):
            raise Refusal(400, "A write needs the version it replaces.")
        error = payloads.COLLECTIONS[collection](body.get("data"))
        if error:
            raise Refusal(400, error)
        outcome = self.store.update_document(collection, document_id, call.account_id, version, body["data"], self.clock())
        if outcome == "missing":
            raise Refusal(404, "The document is gone.")
        if outcome == "foreign":
            raise Refusal(403, "This document belongs to another account.")
        if outcome == "outdated":
            raise Refusal(409, "The document changed since it was read.")
        return Reply(200, {"_id": document_id, "version": version + 1, "ownerId": call.account_id})

    def delete_document(self, call: Call) -> Reply:
        collection, document_id = self._collection(call)
        outcome = self.store.delete_document(collection, document_id, call.account_id)
        if outcome == "missing":
            raise Refusal(404, "The document is gone.")
        if outcome == "foreign":
            raise Refusal(403, "This document belongs to another account.")
        return Reply(200, {"message": "Deleted."})

    # The player web page and the tests' controls

    def player_page(self, path: str) -> Reply:
        from .page import page_for
        return page_for(path, self.settings.project)

    def control_expire_access_tokens(self) -> Reply:
        self.store.expire_access_tokens(self.clock())
        return Reply(200, {"message": "Every access token has expired."})
