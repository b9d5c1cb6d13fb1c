"""Attacks on accounts: taking one over, enrolling an authenticator with a stolen token, locking a
neighbour out, lost refresh answers, hostile bodies, and the strength of what is stored."""
import os
import sqlite3
import tempfile
import unittest

from service import passwords, totp
from service.outbox import Outbox
from service.store import Store, digest, private_folder
from tests.support import TEST_COST, ServiceCase

VICTIM = {"email": "ada@example.com", "password": "victim's secret", "displayName": "House Ada"}
ATTACKER = {**VICTIM, "password": "attacker's pick", "displayName": "House Mallory"}
FIRST_THOUGHT = {**VICTIM, "password": "first thought", "displayName": "House Ada"}
SECOND_THOUGHT = {**VICTIM, "password": "second thought", "displayName": "House Adaline"}


class Takeover(ServiceCase):
    def sign_in(self, password, email="ada@example.com"):
        return self.call("POST", "/auth/login", {"email": email, "password": password})

    def test_registering_first_wins_nothing(self):
        # Each case: the registrations in order, then the one whose mailed code is confirmed.
        cases = [
            ("attacker first, victim confirms", [ATTACKER, VICTIM], VICTIM, ATTACKER),
            ("victim first, attacker after, victim confirms again", [VICTIM, ATTACKER, VICTIM], VICTIM, ATTACKER),
            ("a player registers twice", [FIRST_THOUGHT, SECOND_THOUGHT], SECOND_THOUGHT, FIRST_THOUGHT),
        ]
        for name, registrations, confirmer, loser in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                codes = []
                for body in registrations:
                    self.assertEqual(self.call("POST", "/actions/register", body)[0], 201)
                    codes.append(self.mail_code(body["email"]))
                for earlier in codes[:-1]:
                    self.assertEqual(self.call("POST", "/actions/verifyEmail", {"token": earlier})[0], 400,
                                     "a new registration voids the earlier codes")
                self.assertEqual(self.call("POST", "/actions/verifyEmail", {"token": codes[-1]})[0], 200)
                self.assertEqual(self.sign_in(loser["password"])[0], 401)
                status, tokens, _ = self.sign_in(confirmer["password"])
                self.assertEqual(status, 200)
                me = self.call("GET", "/auth/me", token=tokens["accessToken"])[1]["user"]
                self.assertEqual(me["displayName"], confirmer["displayName"])


class StolenAccessToken(ServiceCase):
    def test_the_authenticator_asks_for_the_password(self):
        tokens = self.account(password="correct horse")
        token = tokens["accessToken"]
        secret = self.call("POST", "/auth/mfa/setup", {}, token=token)[1]["secret"]
        code = totp.code_at(secret, totp.step_of(self.clock.now))
        for body, status in [({"code": code}, 400), ({"code": code, "password": 12345678}, 400),
                             ({"code": code, "password": "a good guess"}, 403)]:
            with self.subTest(body=body):
                answer = self.call("POST", "/auth/mfa/enable", body, token=token)
                self.assertEqual(answer[0], status)
                self.assertNotIn("recoveryCodes", answer[1])
        # Nothing was enrolled: the password alone still signs in.
        self.assertIn("accessToken", self.call("POST", "/auth/login", {"email": "ada@example.com",
                                                                       "password": "correct horse"})[1])
        status, answer, _ = self.call("POST", "/auth/mfa/enable", {"code": code, "password": "correct horse"}, token=token)
        self.assertEqual((status, len(answer["recoveryCodes"])), (200, 10))
        for body in [{}, {"password": "a good guess"}]:
            self.assertIn(self.call("POST", "/auth/mfa/disable", body, token=token)[0], (400, 403))
        self.assertTrue(self.service.store.account_by_email("ada@example.com")["totp_enabled"])


class LostAnswers(ServiceCase):
    def refresh(self, token):
        return self.call("POST", "/auth/refresh", {"refreshToken": token})

    def test_a_refresh_token_presented_again_soon_still_serves(self):
        first = self.account()
        second = self.refresh(first["refreshToken"])[1]  # this answer was lost
        self.clock.now += self.service.settings.refresh_grace - 1
        status, again, _ = self.refresh(first["refreshToken"])
        self.assertEqual(status, 200)
        for pair in (second, again):
            self.assertEqual(self.call("GET", "/auth/me", token=pair["accessToken"])[0], 200)
        self.assertEqual(self.refresh(again["refreshToken"])[0], 200, "the new pair rotates as usual")

    def test_a_late_repeat_still_ends_the_session(self):
        first = self.account()
        second = self.refresh(first["refreshToken"])[1]
        self.clock.now += self.service.settings.refresh_grace + 1
        self.assertEqual(self.refresh(first["refreshToken"])[0], 401)
        self.assertEqual(self.call("GET", "/auth/me", token=second["accessToken"])[0], 401)
        self.assertEqual(self.refresh(second["refreshToken"])[0], 401)

    def test_signing_out_with_either_token(self):
        other = None
        for name, access, refresh in [("access token only", True, False), ("refresh token only, access expired", False, True),
                                      ("both", True, True)]:
            with self.subTest(name):
                tokens = other or self.account()
                other = self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})[1]
                body = {"refreshToken": tokens["refreshToken"]} if refresh else {}
                if not access:
                    self.service.store.expire_access_tokens(self.clock.now)
                    other = self.refresh(other["refreshToken"])[1]
                status, _, _ = self.call("POST", "/auth/logout", body, token=tokens["accessToken"] if access else None)
                self.assertEqual(status, 200)
                self.assertEqual(self.refresh(tokens["refreshToken"])[0], 401, "the session has ended")
                self.assertEqual(self.call("GET", "/auth/me", token=other["accessToken"])[0], 200, "others go on")
        self.assertEqual(self.call("POST", "/auth/logout", {"refreshToken": "made-up"})[0], 401)


class Neighbours(ServiceCase):
    settings = {"auth_rate": 3, "account_rate": 5}

    def wrong(self, email, client="127.0.0.1"):
        return self.call("POST", "/auth/login", {"email": email, "password": "wrong password"}, client=client)[0]

    def test_a_flood_at_other_accounts_locks_nobody_else_out(self):
        self.account()
        for n in range(30):  # a local process guessing at many accounts from the shared address
            self.wrong(f"someone{n}@example.com")
        self.assertEqual([self.wrong("bo@example.com") for _ in range(4)], [401, 401, 401, 429])
        status, tokens, _ = self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})
        self.assertEqual(status, 200, "the player still signs in")

    def test_attempts_at_one_account_are_counted_from_every_address(self):
        self.account()
        self.clock.now += 61  # making the account was two attempts at it
        statuses = [self.wrong("ada@example.com", client=f"192.0.2.{n}") for n in range(6)]
        self.assertEqual(statuses, [401] * 5 + [429])
        self.assertEqual(self.wrong("bo@example.com", client="192.0.2.200"), 401, "other accounts are unaffected")


class HostileBodies(ServiceCase):
    def test_malformed_codes_use_up_no_attempt(self):
        account = self.account()
        secret = self.call("POST", "/auth/mfa/setup", {}, token=account["accessToken"])[1]["secret"]
        code = totp.code_at(secret, totp.step_of(self.clock.now))
        self.call("POST", "/auth/mfa/enable", {"code": code, "password": "correct horse"}, token=account["accessToken"])
        self.clock.now += 61  # a fresh minute of attempts and a fresh code
        challenge = self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})[1]
        for bad in ["١٢٣٤٥٦", "１２３４５６", "12345", "1234567", "abcdefgh", "²³⁴⁵⁶⁷", "123 45\u00a06", 123456, None]:
            with self.subTest(code=bad):
                status, answer, _ = self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge["challengeToken"],
                                                                           "code": bad})
                self.assertEqual(status, 400)
                self.assertIn("error", answer)
        good = totp.code_at(secret, totp.step_of(self.clock.now))
        status, _, _ = self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge["challengeToken"], "code": good})
        self.assertEqual(status, 200, "the challenge's five attempts are all still there")

    def test_each_is_refused_with_a_reason(self):
        token = self.account()["accessToken"]
        save = self.call("POST", "/actions/saveGame", {"state": {}, "day": 1, "wealth": 1, "mode": "normal",
                                                      "status": "playing", "savedAt": 1}, token=token)[1]
        document = f"/db/collections/saves/documents/{save['stored']['documentId']}"
        long = "x" * 5000
        cases = [
            ("/auth/login", {"email": ["ada@example.com"], "password": "correct horse"}),
            ("/auth/login", {"email": "ada@example.com", "password": long}),
            ("/auth/login", {"email": long + "@example.com", "password": "correct horse"}),
            ("/auth/login", {"email": "ada@example.com", "password": {"$ne": ""}}),
            ("/auth/login", b'{"email": "ada@example.com", "password": "\\ud800 lone half"}'),
            ("/actions/register", b'{"email": "\\udfff@example.com", "password": "long enough", "displayName": "X"}'),
            ("/actions/register", {"email": "bo@example.com", "password": "long enough", "displayName": 7}),
            ("/actions/register", {"email": "bo@example.com", "password": "long enough", "displayName": long}),
            ("/actions/verifyEmail", {"token": long}),
            ("/actions/verifyEmail", {"token": ["a"]}),
            ("/auth/refresh", {"refreshToken": {"a": 1}}),
            ("/auth/reset-password", {"token": True, "password": "long enough"}),
            ("/auth/forgot-password", {"email": None}),
            ("/auth/mfa/verify", {"challengeToken": long, "code": "123456"}),
            ("/actions/saveGame", b'{"state": {"deep": 1e400}, "day": 1, "wealth": 1, "mode": "normal",'
                                  b' "status": "playing", "savedAt": 1}'),
            ("PATCH " + document, {"version": "1", "data": {}}),
            ("PATCH " + document, {"version": True, "data": {}}),
            ("/actions/submitScore", {"house": "H", "wealth": -1, "favour": 1, "rank": 0, "day": 1, "status": "won"}),
        ]
        for target, body in cases:
            with self.subTest(target=target, body=str(body)[:60]):
                method, _, path = target.rpartition(" ")
                raw = body if isinstance(body, bytes) else None
                status, answer, _ = self.call(method or "POST", path, None if raw else body, token=token, raw=raw)
                self.assertTrue(400 <= status < 500, status)
                self.assertIsInstance(answer["error"], str)
        self.assertEqual(self.call("GET", "/auth/me", token=token)[0], 200, "the service still answers")


class StoredSecrets(ServiceCase):
    def test_the_default_cost_is_the_recommended_one(self):
        self.assertEqual(passwords.DEFAULT_COST, 17)
        self.assertEqual(type(self.service.settings)().password_cost, 17)

    def test_weaker_hashes_are_renewed_at_the_next_sign_in(self):
        self.account()
        weak = self.service.store.account_by_email("ada@example.com")["password_hash"]
        self.assertTrue(weak.startswith(f"scrypt${2**TEST_COST}$8$1$"))
        self.service.settings.password_cost = TEST_COST + 1
        self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "wrong password"})
        self.assertEqual(self.service.store.account_by_email("ada@example.com")["password_hash"], weak,
                         "a wrong password changes nothing")
        self.assertEqual(self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})[0], 200)
        renewed = self.service.store.account_by_email("ada@example.com")["password_hash"]
        self.assertTrue(renewed.startswith(f"scrypt${2**(TEST_COST + 1)}$8$1$"))
        self.assertEqual(self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})[0], 200)

    def test_recovery_codes_are_salted_per_account(self):
        store = self.service.store
        ids = [store.create_account(f"{n}@example.com", "H", "x", 0) for n in "ab"]
        for account_id in ids:
            store.replace_recovery_codes(account_id, ["0123456789ab"])
        kept = [store._tx(lambda db: db.execute("SELECT digest FROM recovery_codes WHERE account_id = ?",
                                                (account_id,)).fetchone()[0]) for account_id in ids]
        self.assertNotEqual(kept[0], kept[1])
        self.assertNotIn(digest("0123456789ab"), kept)
        self.assertFalse(store.use_recovery_code(ids[0], "ba9876543210"))
        self.assertTrue(store.use_recovery_code(ids[0], "0123456789ab"))
        self.assertFalse(store.use_recovery_code(ids[0], "0123456789ab"), "each works once")


OLD_SCHEMA = """
CREATE TABLE accounts (id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL,
  password_hash TEXT NOT NULL, confirmed INTEGER NOT NULL DEFAULT 0, totp_secret TEXT,
  totp_enabled INTEGER NOT NULL DEFAULT 0, totp_last_step INTEGER NOT NULL DEFAULT -1, created_at REAL NOT NULL);
CREATE TABLE codes (digest TEXT PRIMARY KEY, account_id TEXT NOT NULL, kind TEXT NOT NULL, expires_at REAL NOT NULL);
CREATE TABLE recovery_codes (digest TEXT PRIMARY KEY, account_id TEXT NOT NULL);
CREATE TABLE refresh_tokens (digest TEXT PRIMARY KEY, session_id TEXT NOT NULL, expires_at REAL NOT NULL,
  used INTEGER NOT NULL DEFAULT 0);
"""


class Files(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.umask = os.umask(0)  # the loosest a player's shell could have

    def tearDown(self):
        os.umask(self.umask)
        self.folder.cleanup()

    def mode(self, path):
        return oct(os.stat(path).st_mode & 0o777)

    def test_data_is_private_whatever_the_umask(self):
        data = os.path.join(self.folder.name, "data")
        private_folder(data)
        store = Store(os.path.join(data, "tidelink.sqlite3"))
        store.create_account("a@example.com", "H", "x", 0)
        mail = Outbox(os.path.join(data, "outbox")).send("a@example.com", "Code", "text", "abc")
        checked = [data, os.path.join(data, "outbox"), os.path.join(data, "tidelink.sqlite3"),
                   os.path.join(data, "tidelink.sqlite3-wal"), os.path.join(data, "tidelink.sqlite3-shm"), mail]
        self.assertEqual([self.mode(path) for path in checked], [oct(0o700)] * 2 + [oct(0o600)] * 4)
        store.close()

    def test_an_older_database_opens_and_keeps_its_recovery_codes(self):
        path = os.path.join(self.folder.name, "old.sqlite3")
        old = sqlite3.connect(path)
        old.executescript(OLD_SCHEMA)
        old.execute("INSERT INTO accounts (id, email, display_name, password_hash, created_at)"
                    " VALUES ('a', 'a@example.com', 'H', 'x', 0)")
        old.execute("INSERT INTO recovery_codes VALUES (?, 'a')", (digest("0123456789ab"),))
        old.commit()
        old.close()
        os.chmod(path, 0o644)
        store = Store(path)
        self.assertEqual(self.mode(path), oct(0o600))
        self.assertTrue(store.use_recovery_code("a", "0123456789ab"))
        store.add_code("a", "confirm", "code", 10, "hash", "House A")
        self.assertEqual(store.take_code("confirm", "code", 0)["display_name"], "House A")
        store.close()


if __name__ == "__main__":
    unittest.main()
