"""The service over real HTTP on loopback: limits, CORS, malformed input, many clients at once."""
import http.client
import json
import os
import socket
import tempfile
import threading
import dataclasses
import unittest

from service.app import Service
from service.outbox import Outbox
from service.server import serve
from service.settings import Settings
from service.store import Store
from tests.support import BASE, TEST_COST


class TransportCase(unittest.TestCase):
    settings = Settings()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.service = Service(dataclasses.replace(self.settings, password_cost=TEST_COST), Store(os.path.join(self.folder.name, "db.sqlite3")),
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


class HostileRequests(TransportCase):
    def raw(self, data: bytes) -> bytes:
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as connection:
            connection.sendall(data)
            connection.shutdown(socket.SHUT_WR)
            answer = b""
            while chunk := connection.recv(65536):
                answer += chunk
        return answer

    def test_headers_paths_and_methods_get_a_4xx(self):
        cases = [
            ("GET", "/auth/me", {"Authorization": "Bearer " + "x" * 20000}),
            ("GET", "/auth/me", {"Authorization": "Bearer \xe9t\xe9"}),
            ("GET", "/auth/me", {"Authorization": "Basic YTpi"}),
            ("POST", "/auth/login", {"Content-Length": "twelve"}),
            ("POST", "/auth/login", {"Content-Length": "-5"}),
            ("POST", "/auth/login", {"Content-Length": "99999999999999999999"}),
            ("POST", "/auth/login", {"Transfer-Encoding": "chunked"}),
            ("BREW", "/auth/config", {}),
            ("GET", "/db/collections/saves/documents/../../auth/config", {}),
            ("GET", "/db/collections/../documents/00", {}),
            ("GET", "/%00%ff", {}),
            ("GET", "/" + "a" * 5000, {}),
        ]
        for method, path, headers in cases:
            with self.subTest(method=method, path=path[:40], headers=str(headers)[:40]):
                lines = [f"{method} {BASE}{path} HTTP/1.1", "Host: 127.0.0.1"]
                lines += [f"{name}: {value}" for name, value in headers.items()]
                if "Content-Length" not in headers and "Transfer-Encoding" not in headers:
                    lines.append("Content-Length: 0")
                answer = self.raw(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))
                status = int(answer.split(b" ", 2)[1])
                self.assertTrue(400 <= status < 500, answer[:200])
                self.assertIn(b'"error"', answer)
        for garbage in [b"\x00\x01\x02\r\n\r\n", b"GET\r\n\r\n", b"GET / HTTP/1.1\r\n" + b"X: y\r\n" * 200 + b"\r\n"]:
            self.assertRegex(self.raw(garbage), rb"^HTTP/1\.[01] 4\d\d ")
        self.assertEqual(self.request("GET", "/auth/config")[0], 200, "still serving")


class BoundedPool(TransportCase):
    settings = Settings(connections=2)

    def test_past_the_pool_a_client_is_told_to_come_back(self):
        idle = [socket.create_connection(("127.0.0.1", self.port)) for _ in range(2)]
        try:
            status, answer, headers = self.request("GET", "/auth/config")
            self.assertEqual((status, headers.get("Retry-After")), (503, "5"))
            self.assertIn("busy", answer["error"])
        finally:
            for connection in idle:
                connection.close()
        for _ in range(100):  # the pool's threads notice the closed connections
            status = self.request("GET", "/auth/config")[0]
            if status == 200:
                break
        self.assertEqual(status, 200)


class GeneralRateLimit(TransportCase):
    settings = Settings(rate=3)

    def test_any_request_beyond_the_rate(self):
        statuses = [self.request("GET", "/auth/config")[0] for _ in range(4)]
        self.assertEqual(statuses, [200, 200, 200, 429])
        self.assertEqual(self.request("GET", "/auth/config")[1], {"error": "Too many requests."})


if __name__ == "__main__":
    unittest.main()
