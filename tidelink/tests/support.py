"""A service on an in-memory database with a clock the test moves by hand."""
import glob
import json
import os
import re
import tempfile
import unittest

from service.app import Service
from service.outbox import Outbox
from service.settings import Settings
from service.store import Store

BASE = f"/v1/{Settings().project}"
# Password hashes at a tiny scrypt cost keep the tests quick; the service's own default is the real one.
TEST_COST = 4


class Clock:
    def __init__(self, now: float = 1_700_000_000.0):
        self.now = now

    def __call__(self) -> float:
        return self.now


class ServiceCase(unittest.TestCase):
    settings = {}

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.clock = Clock()
        self.service = Service(Settings(**{"password_cost": TEST_COST, **self.settings}), Store(":memory:"),
                               Outbox(os.path.join(self.folder.name, "outbox")), self.clock)

    def tearDown(self):
        self.service.store.close()
        self.folder.cleanup()

    def call(self, method, path, body=None, token=None, raw=None, origin=None, client="127.0.0.1"):
        headers = {"Content-Type": "application/json"}
        if token:
            headers["Authorization"] = f"Bearer {token}"
        if origin:
            headers["Origin"] = origin
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else b"")
        reply = self.service.handle(method, BASE + path if path.startswith("/") else path, headers, data, client)
        payload = reply.encoded()
        value = json.loads(payload) if payload and reply.content_type == "application/json" else None
        return reply.status, value, reply.headers

    def mail_code(self, email):
        """The code of the newest message to `email` in the outbox."""
        files = sorted(glob.glob(os.path.join(self.folder.name, "outbox", "*.txt")))
        for name in reversed(files):
            with open(name, encoding="utf-8") as mail:
                text = mail.read()
            if text.startswith(f"To: {email}\n"):
                return re.search(r"^X-Tidelink-Code: (\S+)$", text, re.M).group(1)
        raise AssertionError(f"no mail to {email}")

    def account(self, email="ada@example.com", password="correct horse", name="House Ada"):
        """A confirmed account; returns its token record."""
        status, _, _ = self.call("POST", "/actions/register", {"email": email, "password": password, "displayName": name})
        self.assertEqual(status, 201)
        status, _, _ = self.call("POST", "/actions/verifyEmail", {"token": self.mail_code(email)})
        self.assertEqual(status, 200)
        status, tokens, _ = self.call("POST", "/auth/login", {"email": email, "password": password})
        self.assertEqual(status, 200)
        return tokens
