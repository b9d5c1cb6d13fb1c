#!/usr/bin/env python3
"""Puts a crowd on the stand-in Tidelink service, on loopback only, and stops by itself:
    python3 tools/bench/tidelink-load.py [--players 50] [--seconds 60] [--password-cost 12]

It starts its own service (a new temporary data folder, a free port) and makes the players' accounts
straight in its store before it starts, so setting up costs one password hash. Then each player, from
an address of its own (127.0.1.N, as friends on other machines would be), arrives within the first
`--arrive` seconds and signs in over HTTP at the full password cost, reads its cloud saves, and until the
time is up writes its cloud save every 3 to 6 seconds, reads the ledger every 10 seconds, renews its
tokens every 20 seconds and posts one ledger entry; it signs out at the end.

Sign-ins hash at 2^12 by default, not at the service's 2^17: one hash at 2^17 takes a core for a
fraction of a second (seconds on a busy machine) and 128 MiB, and the service hashes in a slot per two
cores, so fifty players arriving in twenty seconds would measure the hashing, not the service. That
cost is measured apart instead (a few hashes at 2^17 before the run) and printed with what a crowd
signing in at once would wait; `--password-cost 17` runs the whole load at it.

Printed: requests per second, p50/p99 latency of every request but the sign-ins (each a deliberate
scrypt hash of 128 MiB) and of the sign-ins apart, each kind of request, the errors (any answer but
2xx and the intended 429), and the service's own complaints ("database is locked", tracebacks).
Goal: no errors, p99 <= 50 ms. The exit status is 1 when there were errors.
"""
import argparse
import http.client
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tidelink"))

from service import passwords  # noqa: E402
from service.settings import DEFAULT_PROJECT  # noqa: E402
from service.store import Store  # noqa: E402

PASSWORD = "a crowd of merchants"


def options():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--players", type=int, default=50)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--arrive", type=float, default=20, help="seconds over which the players arrive")
    parser.add_argument("--password-cost", type=int, default=12, help="log2 of scrypt's N for the sign-ins")
    parser.add_argument("--seed", type=int, default=1)
    return parser.parse_args()


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else float("nan")


class Player(threading.Thread):
    def __init__(self, number, port, start_at, end_at, record, seed):
        super().__init__(daemon=True)
        self.number, self.port, self.start_at, self.end_at, self.record = number, port, start_at, end_at, record
        self.source = f"127.0.1.{number + 1}"
        self.random = random.Random(seed * 1000 + number)
        self.connection = None
        self.access = self.refresh_token = ""

    def call(self, kind, method, path, body=None, token=True):
        headers = {"Content-Type": "application/json"}
        if token and self.access:
            headers["Authorization"] = f"Bearer {self.access}"
        payload = json.dumps(body).encode() if body is not None else None
        for attempt in (1, 2):  # a kept-alive connection the service closed is opened again once
            if self.connection is None:
                self.connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120,
                                                             source_address=(self.source, 0))
            began = time.perf_counter()
            try:
                self.connection.request(method, f"/v1/{DEFAULT_PROJECT}{path}", body=payload, headers=headers)
                answer = self.connection.getresponse()
                data = answer.read()
            except (ConnectionError, http.client.HTTPException, OSError) as error:
                self.connection.close()
                self.connection = None
                if attempt == 2:
                    self.record(kind, 0, time.perf_counter() - began, type(error).__name__)
                    return 0, None
                continue
            self.record(kind, answer.status, time.perf_counter() - began, "")
            if answer.getheader("Connection", "").lower() == "close":
                self.connection.close()
                self.connection = None
            return answer.status, (json.loads(data) if data else None)

    def save(self, day):
        state = {"version": 2, "day": day, "ledger": [self.random.randrange(10**6) for _ in range(2000)]}
        return {"state": state, "day": day, "wealth": 2500 + day, "mode": "normal", "status": "playing",
                "savedAt": time.time() * 1000}

    def run(self):
        time.sleep(max(0.0, self.start_at - time.monotonic()))
        status, tokens = self.call("sign-in", "POST", "/auth/login",
                                   {"email": f"player{self.number}@example.com", "password": PASSWORD}, token=False)
        if status != 200:
            return
        self.access, self.refresh_token = tokens["accessToken"], tokens["refreshToken"]
        self.call("load saves", "GET", "/actions/loadGame")
        status, created = self.call("cloud save", "POST", "/actions/saveGame", self.save(1))
        document = created["stored"]["documentId"] if status == 201 else ""
        version, day = 1, 1
        now = time.monotonic()
        next_save = now + self.random.uniform(3, 6)
        next_ledger = now + self.random.uniform(0, 10)
        next_refresh = now + self.random.uniform(10, 20)
        score_at = now + self.random.uniform(10, 40)
        while True:
            now = time.monotonic()
            due = min(next_save, next_ledger, next_refresh, score_at)
            if due >= self.end_at:
                break
            time.sleep(max(0.0, due - now))
            if due == next_save:
                day += 1
                status, _ = self.call("cloud save", "PATCH", f"/db/collections/saves/documents/{document}",
                                      {"version": version, "data": self.save(day)})
                version += status == 200
                next_save += self.random.uniform(3, 6)
            elif due == next_ledger:
                self.call("ledger read", "GET", "/actions/leaderboard")
                next_ledger += 10
            elif due == next_refresh:
                status, tokens = self.call("refresh", "POST", "/auth/refresh", {"refreshToken": self.refresh_token},
                                           token=False)
                if status == 200:
                    self.access, self.refresh_token = tokens["accessToken"], tokens["refreshToken"]
                next_refresh += 20
            else:
                self.call("ledger entry", "POST", "/actions/submitScore",
                          {"house": f"House {self.number}", "wealth": 2500 + day, "favour": 50, "rank": 1, "day": day,
                           "status": "playing"})
                score_at = float("inf")
        self.call("sign-out", "POST", "/auth/logout", {"refreshToken": self.refresh_token})


def make_players(data, count, cost):
    store = Store(os.path.join(data, "tidelink.sqlite3"))
    password_hash = passwords.hash_password(PASSWORD, cost)  # one for all; each sign-in still hashes
    for n in range(count):
        account_id = store.create_account(f"player{n}@example.com", f"House {n}", password_hash, time.time())
        store.confirm(account_id)
    store.close()


def hashing_at_the_recommended_cost(players):
    """Seconds per password hash at the service's own cost, and what `players` signing in at once wait."""
    times = []
    for _ in range(3):
        began = time.perf_counter()
        passwords.hash_password(PASSWORD)
        times.append(time.perf_counter() - began)
    each = min(times)
    slots = passwords.hash_slots()
    print(f"hashing at 2^{passwords.DEFAULT_COST}: {each * 1000:.0f} ms a hash (best of 3), {slots} at a time;"
          f" {players} players signing in at once: the last waits about {players * each / slots:.1f} s", flush=True)


def main():
    args = options()
    data = tempfile.mkdtemp(prefix="tidelink-load-")
    service = None
    try:
        hashing_at_the_recommended_cost(args.players)
        began = time.monotonic()
        make_players(data, args.players, args.password_cost)
        log = open(os.path.join(data, "service.err"), "w+")
        service = subprocess.Popen([sys.executable, os.path.join(ROOT, "tidelink", "serve.py"), "--port", "0",
                                    "--data", data, "--password-cost", str(args.password_cost)],
                                   stdout=subprocess.PIPE, stderr=log, text=True)
        port = int(service.stdout.readline().split("http://127.0.0.1:")[1].split()[0])
        print(f"{args.players} players made in {time.monotonic() - began:.1f} s; service on port {port}, "
              f"password cost 2^{args.password_cost}", flush=True)

        lock = threading.Lock()
        results = []

        def record(kind, status, seconds, failure):
            with lock:
                results.append((kind, status, seconds, failure))

        start = time.monotonic()
        end = start + args.seconds
        players = [Player(n, port, start + args.arrive * n / args.players, end, record, args.seed)
                   for n in range(args.players)]
        for player in players:
            player.start()
        for player in players:
            player.join(timeout=max(1.0, end + 180 - time.monotonic()))
        elapsed = time.monotonic() - start

        service.terminate()
        service.wait(timeout=30)
        log.seek(0)
        complaints = log.read()
        report(results, elapsed, complaints)
        errors = sum(1 for _, status, _, _ in results if not 200 <= status < 300 and status != 429)
        return 1 if errors or "database is locked" in complaints else 0
    finally:
        if service is not None and service.poll() is None:
            service.kill()
        shutil.rmtree(data, ignore_errors=True)


def report(results, elapsed, complaints):
    def line(name, rows):
        times = [seconds * 1000 for _, _, seconds, _ in rows]
        return (f"  {name:<14} {len(rows):>6} {percentile(times, 0.5):>9.1f} {percentile(times, 0.99):>9.1f}"
                f" {max(times) if times else float('nan'):>9.1f}")

    print(f"{len(results)} requests in {elapsed:.1f} s: {len(results) / elapsed:.1f} requests/s")
    print(f"  {'request':<14} {'count':>6} {'p50 ms':>9} {'p99 ms':>9} {'max ms':>9}")
    for kind in sorted({kind for kind, _, _, _ in results}):
        print(line(kind, [r for r in results if r[0] == kind]))
    print(line("all but sign-in", [r for r in results if r[0] != "sign-in"]))
    statuses = {}
    for _, status, _, failure in results:
        key = failure or str(status)
        statuses[key] = statuses.get(key, 0) + 1
    errors = {key: n for key, n in statuses.items() if not (key.isdigit() and (200 <= int(key) < 300 or key == "429"))}
    print("answers: " + ", ".join(f"{key} x{n}" for key, n in sorted(statuses.items())))
    print(f"errors (not 2xx, not 429): {sum(errors.values())} {errors if errors else ''}".rstrip())
    print(f"429 answers: {statuses.get('429', 0)}")
    print(f"service log: {complaints.count('database is locked')} 'database is locked',"
          f" {complaints.count('Traceback')} tracebacks")


if __name__ == "__main__":
    sys.exit(main())
