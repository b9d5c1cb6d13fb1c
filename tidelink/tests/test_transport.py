"""The service over real HTTP on loopback: limits, CORS, malformed input, many clients at once."""
import http.client
import json
import os
import tempfile
import threading
import dataclasses
import unittest

from service.app import Service
from service.outbox import Outbox
from service.server import serve
from service.settings import Settings
from service.store import Store
from tests.support import BASE


class TransportCase(unittest.TestCase):
    settings = Settings()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.service = Service(dataclasses.replace(self.settings), Store(os.path.join(self.folder.name, "db.sqlite3")),
                               Outbox(os.path.join(self.folder.name, "outbox")))
        self.server = serve(self.service, "127.0.0.1", 0)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.service.store.close()
        self.folder.cleanup()

    def request(self, method, path, body=b"", headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request(method, BASE + path if path.startswith("/") else path, body=body, headers=headers or {})
            answer = connection.getresponse()
            data = answer.read()
            return answer.status, (json.loads(data) if data else None), dict(answer.getheaders())
        finally:
            connection.close()


class Transport(TransportCase):
    settings = Settings(max_body=4096, rate=1000, auth_rate=5)

    def test_malformed_and_oversized_bodies(self):
        for raw in [b"{", b"[1,2]", b"\"text\"", b"\xff\xfe", b"{\"email\": NaN}", b"[" * 3000]:
            with self.subTest(raw=raw[:10]):
                status, answer, _ = self.request("POST", "/auth/refresh", raw, {"Content-Type": "application/json"})
                self.assertEqual(status, 400)
                self.assertIn("error", answer)
        status, answer, _ = self.request("POST", "/actions/register", b"{" + b" " * 5000 + b"}")
        self.assertEqual(status, 413)
        self.assertEqual(self.request("GET", "/auth/config")[0], 200, "still serving")

    def test_cors_for_the_game_origins_only(self):
        for origin in ["quaymark://app", "http://127.0.0.1:5170", "http://localhost:4173"]:
            with self.subTest(origin=origin):
                status, _, headers = self.request("OPTIONS", "/auth/login", headers={
                    "Origin": origin, "Access-Control-Request-Method": "POST",
                    "Access-Control-Request-Headers": "content-type, authorization"})
                self.assertEqual(status, 204)
                self.assertEqual(headers["Access-Control-Allow-Origin"], origin)
                self.assertIn("Authorization", headers["Access-Control-Allow-Headers"])
                self.assertIn("PATCH", headers["Access-Control-Allow-Methods"])
                status, _, headers = self.request("GET", "/auth/config", headers={"Origin": origin})
                self.assertEqual((status, headers["Access-Control-Allow-Origin"]), (200, origin))
        status, _, headers = self.request("GET", "/auth/config", headers={"Origin": "https://elsewhere.example"})
        self.assertEqual(status, 403)
        self.assertNotIn("Access-Control-Allow-Origin", headers)

    def test_too_many_sign_in_attempts(self):
        body = json.dumps({"email": "a@example.com", "password": "wrong password"}).encode()
        statuses = [self.request("POST", "/auth/login", body)[0] for _ in range(7)]
        self.assertEqual(statuses[:5], [401] * 5)
        self.assertEqual(statuses[5:], [429, 429])
        self.assertEqual(self.request("GET", "/auth/config")[0], 200, "other requests still pass")

    def test_unknown_requests_and_projects(self):
        self.assertEqual(self.request("GET", "/nothing/here")[0], 404)
        self.assertEqual(self.request("GET", "/v1/000000000000000000000000/auth/config")[0], 404)
        self.assertEqual(self.request("DELETE", "/auth/config")[0], 405)

    def test_many_clients_at_once(self):
        results = []

        def register(n):
            body = json.dumps({"email": f"p{n}@example.com", "password": "long enough", "displayName": f"House {n}"})
            results.append(self.request("POST", "/actions/register", body.encode())[0])

        self.service.settings.auth_rate = 100
        threads = [threading.Thread(target=register, args=(n,)) for n in range(12)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(sorted(results), [201] * 12)

    def test_player_page(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", f"/game-auth/{self.settings.project}")
        answer = connection.getresponse()
        page = answer.read().decode()
        connection.close()
        self.assertEqual(answer.status, 200)
        self.assertIn("Tidelink player security", page)
        self.assertIn(self.settings.project, page)


class GeneralRateLimit(TransportCase):
    settings = Settings(rate=3)

    def test_any_request_beyond_the_rate(self):
        statuses = [self.request("GET", "/auth/config")[0] for _ in range(4)]
        self.assertEqual(statuses, [200, 200, 200, 429])
        self.assertEqual(self.request("GET", "/auth/config")[1], {"error": "Too many requests."})


if __name__ == "__main__":
    unittest.main()
