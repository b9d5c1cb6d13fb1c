import unittest

from service import totp
from tests.support import ServiceCase


class Registration(ServiceCase):
    def test_register_confirm_and_sign_in(self):
        status, answer, _ = self.call("POST", "/actions/register",
                                      {"email": " Ada@Example.com ", "password": "correct horse", "displayName": " House Ada "})
        self.assertEqual((status, answer["message"]), (201, "We sent a one-time code to ada@example.com."))
        # Not confirmed yet: no session.
        status, answer, _ = self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})
        self.assertEqual(status, 403)
        code = self.mail_code("ada@example.com")
        self.assertGreaterEqual(len(code), 24)
        self.assertEqual(self.call("POST", "/actions/verifyEmail", {"token": code})[0], 200)
        self.assertEqual(self.call("POST", "/actions/verifyEmail", {"token": code})[0], 400, "a code works once")
        status, tokens, _ = self.call("POST", "/auth/login", {"email": "ADA@example.com", "password": "correct horse"})
        self.assertEqual(status, 200)
        self.assertEqual(set(tokens) >= {"accessToken", "refreshToken", "expiresIn"}, True)
        status, me, _ = self.call("GET", "/auth/me", token=tokens["accessToken"])
        self.assertEqual(me["user"]["email"], "ada@example.com")
        self.assertEqual(me["user"]["displayName"], "House Ada")

    def test_refused_registrations(self):
        self.account()
        cases = [
            ({"email": "ada@example.com", "password": "another one", "displayName": "X"}, 409),
            ({"email": "not an email", "password": "long enough", "displayName": "X"}, 400),
            ({"email": "bo@example.com", "password": "short", "displayName": "X"}, 400),
            ({"email": "bo@example.com", "password": "x" * 129, "displayName": "X"}, 400),
            ({"email": "bo@example.com", "password": "long enough", "displayName": "   "}, 400),
            ({"email": "bo@example.com", "password": "long enough", "displayName": "x" * 41}, 400),
            ({"email": "bo@example.com", "password": 12345678, "displayName": "X"}, 400),
        ]
        for body, expected in cases:
            with self.subTest(body=body):
                status, answer, _ = self.call("POST", "/actions/register", body)
                self.assertEqual(status, expected)
                self.assertIsInstance(answer["error"], str)

    def test_codes_expire(self):
        self.call("POST", "/actions/register", {"email": "bo@example.com", "password": "long enough", "displayName": "Bo"})
        code = self.mail_code("bo@example.com")
        self.clock.now += self.service.settings.code_ttl + 1
        self.assertEqual(self.call("POST", "/actions/verifyEmail", {"token": code})[0], 400)

    def test_password_is_stored_only_as_a_salted_scrypt_hash(self):
        self.account(email="a@example.com", password="same password")
        self.account(email="b@example.com", password="same password")
        first = self.service.store.account_by_email("a@example.com")["password_hash"]
        second = self.service.store.account_by_email("b@example.com")["password_hash"]
        self.assertTrue(first.startswith("scrypt$"))
        self.assertNotIn("same password", first)
        self.assertNotEqual(first, second)

    def test_wrong_password_and_unknown_email_answer_alike(self):
        self.account()
        wrong = self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "wrong"})
        unknown = self.call("POST", "/auth/login", {"email": "nobody@example.com", "password": "wrong"})
        self.assertEqual(wrong[:2], unknown[:2])
        self.assertEqual(wrong[0], 401)

    def test_forgot_and_reset_password_ends_sessions(self):
        tokens = self.account()
        status, answer, _ = self.call("POST", "/auth/forgot-password", {"email": "nobody@example.com"})
        self.assertEqual(status, 200)
        same = self.call("POST", "/auth/forgot-password", {"email": "ada@example.com"})[1]
        self.assertEqual(answer, same, "nobody learns which emails have accounts")
        code = self.mail_code("ada@example.com")
        self.assertEqual(self.call("POST", "/auth/reset-password", {"token": code, "password": "short"})[0], 400)
        status, answer, _ = self.call("POST", "/auth/reset-password", {"token": code, "password": "a new password"})
        self.assertEqual(status, 200, answer)
        self.assertEqual(self.call("GET", "/auth/me", token=tokens["accessToken"])[0], 401)
        self.assertEqual(self.call("POST", "/auth/refresh", {"refreshToken": tokens["refreshToken"]})[0], 401)
        self.assertEqual(self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "a new password"})[0], 200)

    def test_config_follows_the_settings(self):
        self.assertEqual(self.call("GET", "/auth/config")[1], {"passwordMinLength": 8, "allowRegistration": True})


class ClosedRegistration(ServiceCase):
    settings = {"allow_registration": False, "password_min": 10}

    def test_closed(self):
        self.assertEqual(self.call("GET", "/auth/config")[1], {"passwordMinLength": 10, "allowRegistration": False})
        status, _, _ = self.call("POST", "/actions/register", {"email": "a@example.com", "password": "long enough!", "displayName": "A"})
        self.assertEqual(status, 403)


class Tokens(ServiceCase):
    def test_access_tokens_expire_and_refresh_tokens_rotate(self):
        tokens = self.account()
        self.assertEqual(tokens["expiresIn"], 900)
        self.clock.now += 901
        self.assertEqual(self.call("GET", "/auth/me", token=tokens["accessToken"])[0], 401)
        status, renewed, _ = self.call("POST", "/auth/refresh", {"refreshToken": tokens["refreshToken"]})
        self.assertEqual(status, 200)
        self.assertNotEqual(renewed["refreshToken"], tokens["refreshToken"])
        self.assertEqual(self.call("GET", "/auth/me", token=renewed["accessToken"])[0], 200)
        # Replaying the old refresh token, later than a lost answer would be, ends the whole session.
        self.clock.now += self.service.settings.refresh_grace + 1
        self.assertEqual(self.call("POST", "/auth/refresh", {"refreshToken": tokens["refreshToken"]})[0], 401)
        self.assertEqual(self.call("GET", "/auth/me", token=renewed["accessToken"])[0], 401)
        self.assertEqual(self.call("POST", "/auth/refresh", {"refreshToken": renewed["refreshToken"]})[0], 401)

    def test_logout_revokes_the_session_only(self):
        first = self.account()
        second = self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})[1]
        self.assertEqual(self.call("POST", "/auth/logout", token=first["accessToken"])[0], 200)
        self.assertEqual(self.call("GET", "/auth/me", token=first["accessToken"])[0], 401)
        self.assertEqual(self.call("POST", "/auth/refresh", {"refreshToken": first["refreshToken"]})[0], 401)
        self.assertEqual(self.call("GET", "/auth/me", token=second["accessToken"])[0], 200)

    def test_requests_without_a_usable_token(self):
        for headers_token in (None, "made-up"):
            status, answer, _ = self.call("GET", "/auth/me", token=headers_token)
            self.assertEqual(status, 401)
            self.assertIn("error", answer)
        status, _, _ = self.call("POST", "/auth/refresh", {"refreshToken": "made-up"})
        self.assertEqual(status, 401)
        self.assertEqual(self.call("POST", "/auth/refresh", {})[0], 400)


class Authenticator(ServiceCase):
    def enable(self, tokens):
        setup = self.call("POST", "/auth/mfa/setup", {}, token=tokens["accessToken"])[1]
        code = totp.code_at(setup["secret"], totp.step_of(self.clock.now))
        status, answer, _ = self.call("POST", "/auth/mfa/enable", {"code": code, "password": "correct horse"},
                                      token=tokens["accessToken"])
        self.assertEqual(status, 200, answer)
        self.clock.now += totp.STEP_SECONDS  # the next sign-in uses a fresh code
        return setup["secret"], answer["recoveryCodes"]

    def challenge(self):
        status, answer, _ = self.call("POST", "/auth/login", {"email": "ada@example.com", "password": "correct horse"})
        self.assertEqual(status, 200)
        self.assertTrue(answer["mfaRequired"])
        self.assertNotIn("accessToken", answer)
        return answer["challengeToken"]

    def test_rfc_6238_reference_values(self):
        secret = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"  # "12345678901234567890"
        for seconds, code in [(59, "287082"), (1111111109, "081804"), (1234567890, "005924"), (2000000000, "279037")]:
            self.assertEqual(totp.code_at(secret, totp.step_of(seconds)), code)

    def test_sign_in_with_code_once_and_with_recovery_codes(self):
        secret, recovery = self.enable(self.account())
        self.assertEqual(len(recovery), 10)
        challenge = self.challenge()
        self.assertEqual(self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge, "code": "000000"})[0], 401)
        code = totp.code_at(secret, totp.step_of(self.clock.now))
        status, tokens, _ = self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge, "code": f" {code} "})
        self.assertEqual(status, 200)
        self.assertIn("accessToken", tokens)
        self.assertEqual(self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge, "code": code})[0], 401,
                         "a challenge is answered once")
        self.assertEqual(self.call("POST", "/auth/mfa/verify", {"challengeToken": self.challenge(), "code": code})[0], 401,
                         "an authenticator code is used once")
        challenge = self.challenge()
        self.assertEqual(self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge, "code": recovery[0].upper()})[0], 200)
        self.assertEqual(self.call("POST", "/auth/mfa/verify", {"challengeToken": self.challenge(), "code": recovery[0]})[0], 401)

    def test_challenges_expire_and_allow_few_attempts(self):
        secret, _ = self.enable(self.account())
        challenge = self.challenge()
        for _ in range(5):
            self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge, "code": "000000"})
        good = totp.code_at(secret, totp.step_of(self.clock.now))
        self.assertEqual(self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge, "code": good})[0], 401)
        challenge = self.challenge()
        self.clock.now += 301
        good = totp.code_at(secret, totp.step_of(self.clock.now))
        self.assertEqual(self.call("POST", "/auth/mfa/verify", {"challengeToken": challenge, "code": good})[0], 401)


if __name__ == "__main__":
    unittest.main()
