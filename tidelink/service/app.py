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


def parse_body(raw: bytes) -> Optional[Dict[str, Any]]:
    """The body as a JSON object; None when there is none. Anything else is refused with 400."""
    if not raw or not raw.strip():
        return None
    try:
        value = json.loads(raw.decode("utf-8"), parse_constant=_reject_constant)
    except (ValueError, UnicodeDecodeError, RecursionError):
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
        # (method, path pattern, handler, needs a session, counts against the sign-in limit)
        self.routes: List[Tuple[str, "re.Pattern[str]", Callable[[Call], Reply], bool, bool]] = []
        for method, pattern, handler, auth, sensitive in [
            ("GET", r"/auth/config", self.config, False, False),
            ("POST", r"/auth/login", self.login, False, True),
            ("POST", r"/auth/mfa/verify", self.mfa_verify, False, True),
            ("POST", r"/auth/refresh", self.refresh, False, False),
            ("GET", r"/auth/me", self.me, True, False),
            ("POST", r"/auth/logout", self.logout, True, False),
            ("POST", r"/auth/forgot-password", self.forgot_password, False, True),
            ("POST", r"/auth/reset-password", self.reset_password, False, True),
            ("POST", r"/auth/change-password", self.change_password, True, True),
            ("POST", r"/auth/mfa/setup", self.mfa_setup, True, False),
            ("POST", r"/auth/mfa/enable", self.mfa_enable, True, True),
            ("POST", r"/auth/mfa/disable", self.mfa_disable, True, True),
            ("POST", r"/auth/sessions/end-others", self.end_other_sessions, True, False),
            ("POST", r"/actions/register", self.register, False, True),
            ("POST", r"/actions/verifyEmail", self.verify_email, False, True),
            ("GET", r"/actions/loadGame", self.load_game, True, False),
            ("POST", r"/actions/saveGame", self.save_game, True, False),
            ("GET", r"/actions/leaderboard", self.leaderboard, False, False),
            ("POST", r"/actions/submitScore", self.submit_score, True, False),
            ("GET", r"/db/collections/([a-z]+)/documents/([0-9a-f]{1,64})", self.read_document, True, False),
            ("PATCH", r"/db/collections/([a-z]+)/documents/([0-9a-f]{1,64})", self.update_document, True, False),
            ("DELETE", r"/db/collections/([a-z]+)/documents/([0-9a-f]{1,64})", self.delete_document, True, False),
        ]:
            self.routes.append((method, re.compile(f"^/v1/{project}{pattern}$"), handler, auth, sensitive))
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
        if not self.limiter.allow("all", client, self.settings.rate):
            raise Refusal(429, "Too many requests.", {"Retry-After": "60"})
        self._sweep()
        if path in self.control_routes and self.settings.test_control and method == "POST":
            return self.control_routes[path]()
        if path.startswith("/game-auth/"):
            return self.player_page(path)
        route_found = False
        for route_method, pattern, handler, auth, sensitive in self.routes:
            match = pattern.match(path)
            if not match:
                continue
            route_found = True
            if route_method != method:
                continue
            if sensitive and not self.limiter.allow("auth", client, self.settings.auth_rate):
                raise Refusal(429, "Too many attempts.", {"Retry-After": "60"})
            call = Call(method, path, headers, parse_body(raw_body), client, match.groups())
            if auth:
                self._authorise(call)
            return handler(call)
        if route_found:
            raise Refusal(405, "This request does not take that method.")
        raise Refusal(404, "There is no such request.")

    def _authorise(self, call: Call) -> None:
        header = call.headers.get("authorization", "")
        scheme, _, token = header.partition(" ")
        if scheme.lower() != "bearer" or not token.strip():
            raise Refusal(401, "Sign in to continue.")
        row = self.store.session_of_access_token(token.strip(), self.clock())
        if row is None:
            raise Refusal(401, "Your access has expired.")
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
        if not passwords.check_password(password, account["password_hash"] if account else passwords.DUMMY_HASH) \
                or account is None:
            raise Refusal(401, SIGN_IN_FAILED)
        if not account["confirmed"]:
            raise Refusal(403, "Confirm your email first: paste the one-time code we sent you.")
        if account["totp_enabled"]:
            challenge = secrets.token_urlsafe(32)
            self.store.add_challenge(account["id"], challenge, self.clock() + self.settings.challenge_ttl)
            return Reply(200, {"mfaRequired": True, "challengeToken": challenge})
        return self._tokens(self.store.new_session(account["id"], self.clock()))

    def mfa_verify(self, call: Call) -> Reply:
        challenge = text_field(call.body, "challengeToken", 200)
        code = re.sub(r"[\s-]", "", text_field(call.body, "code", 100)).lower()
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
        if code.isdigit() and len(code) == totp.DIGITS:
            step = totp.matching_step(account["totp_secret"] or "", code, self.clock(), account["totp_last_step"])
            return step is not None and self.store.use_totp_step(account["id"], step)
        return self.store.use_recovery_code(account["id"], code)

    def refresh(self, call: Call) -> Reply:
        token = text_field(call.body, "refreshToken", 200)
        session_id = self.store.use_refresh_token(token, self.clock())
        if session_id is None:
            raise Refusal(401, SESSION_ENDED)
        return self._tokens(session_id)

    def me(self, call: Call) -> Reply:
        return Reply(200, {"user": self._user(call.account_id)})

    def logout(self, call: Call) -> Reply:
        self.store.revoke_session(call.session_id)
        return Reply(200, {"message": "Signed out."})

    def register(self, call: Call) -> Reply:
        if not self.settings.allow_registration:
            raise Refusal(403, "New accounts cannot be made at the moment.")
        email = self._email(call.body)
        password = self._password(call.body)
        name = (call.body or {}).get("displayName")
        if not isinstance(name, str) or not name.strip() or len(name.strip()) > 40:
            raise Refusal(400, "A house name has 1 to 40 characters.")
        existing = self.store.account_by_email(email)
        if existing is not None and existing["confirmed"]:
            raise Refusal(409, "An account with this email already exists. Sign in, or recover your password.")
        if existing is None:
            account_id = self.store.create_account(email, name.strip(), passwords.hash_password(password), self.clock())
            if account_id is None:
                raise Refusal(409, "An account with this email already exists. Sign in, or recover your password.")
        else:
            account_id = existing["id"]  # not confirmed yet: a fresh code, the first password stays
        self._send_code(account_id, email, "confirm", "Confirm your email",
                        "Paste this one-time code into the game to confirm your email. It works once.")
        return Reply(201, {"message": f"We sent a one-time code to {email}."})

    def _send_code(self, account_id: str, email: str, kind: str, subject: str, text: str) -> None:
        code = secrets.token_urlsafe(24)
        self.store.add_code(account_id, kind, code, self.clock() + self.settings.code_ttl)
        minutes = round(self.settings.code_ttl / 60)
        self.outbox.send(email, subject, f"{text}\n\n    {code}\n\nThe code expires in {minutes} minutes.", code)

    def verify_email(self, call: Call) -> Reply:
        code = text_field(call.body, "token", 200).strip()
        account_id = self.store.take_code("confirm", code, self.clock())
        if account_id is None:
            raise Refusal(400, BAD_CODE)
        self.store.confirm(account_id)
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
        account_id = self.store.take_code("reset", code, self.clock())
        if account_id is None:
            raise Refusal(400, BAD_CODE)
        self.store.set_password(account_id, passwords.hash_password(password))
        self.store.confirm(account_id)  # the code came by mail, so the address works
        self.store.revoke_sessions(account_id)
        return Reply(200, {"message": "Password changed. Sign in with your new password."})

    # The player's security page: password, authenticator, other sessions

    def change_password(self, call: Call) -> Reply:
        account = self.store.account(call.account_id)
        current = text_field(call.body, "currentPassword", 128)
        if account is None or not passwords.check_password(current, account["password_hash"]):
            raise Refusal(403, "The current password is not right.")
        password = self._password(call.body, "newPassword")
        self.store.set_password(call.account_id, passwords.hash_password(password))
        ended = self.store.revoke_sessions(call.account_id, keep=call.session_id)
        return Reply(200, {"message": f"Password changed. {ended} other session(s) ended."})

    def mfa_setup(self, call: Call) -> Reply:
        account = self.store.account(call.account_id)
        if account is None or account["totp_enabled"]:
            raise Refusal(409, "An authenticator is already set up.")
        secret = totp.new_secret()
        self.store.set_totp(call.account_id, secret, False)
        return Reply(200, {"secret": secret, "otpauthUri": totp.provisioning_uri(secret, account["email"])})

    def mfa_enable(self, call: Call) -> Reply:
        account = self.store.account(call.account_id)
        code = re.sub(r"\s", "", text_field(call.body, "code", 20))
        if account is None or account["totp_enabled"] or not account["totp_secret"]:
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
        account = self.store.account(call.account_id)
        password = text_field(call.body, "password", 128)
        if account is None or not passwords.check_password(password, account["password_hash"]):
            raise Refusal(403, "The password is not right.")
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
