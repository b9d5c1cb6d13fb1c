import unittest

from tests.support import ServiceCase


def save(day=40, saved_at=1000):
    return {"state": {"version": 2, "day": day}, "day": day, "wealth": 2500, "mode": "normal", "status": "playing",
            "savedAt": saved_at}


def score(house="House Ada", wealth=3000):
    return {"house": house, "wealth": wealth, "favour": 50, "rank": 1, "day": 40, "status": "playing"}


class CloudSaves(ServiceCase):
    def test_create_list_update_with_versions(self):
        token = self.account()["accessToken"]
        self.assertEqual(self.call("GET", "/actions/loadGame", token=token)[1], [])
        status, created, _ = self.call("POST", "/actions/saveGame", save(), token=token)
        self.assertEqual(status, 201)
        me = self.call("GET", "/auth/me", token=token)[1]["user"]["id"]
        self.assertEqual(created["stored"]["ownerId"], me)
        doc_id = created["stored"]["documentId"]
        path = f"/db/collections/saves/documents/{doc_id}"
        status, written, _ = self.call("PATCH", path, {"version": 1, "data": save(day=41)}, token=token)
        self.assertEqual((status, written), (200, {"_id": doc_id, "version": 2, "ownerId": me}))
        status, answer, _ = self.call("PATCH", path, {"version": 1, "data": save(day=42)}, token=token)
        self.assertEqual(status, 409, "an outdated version is refused")
        listed = self.call("GET", "/actions/loadGame", token=token)[1]
        self.assertEqual([(d["id"], d["version"], d["ownerId"], d["data"]["day"]) for d in listed], [(doc_id, 2, me, 41)])
        self.assertEqual(self.call("DELETE", path, token=token)[0], 200)
        self.assertEqual(self.call("PATCH", path, {"version": 2, "data": save()}, token=token)[0], 404, "a deleted save is gone")

    def test_other_accounts_cannot_touch_a_save(self):
        ada = self.account()["accessToken"]
        bo = self.account(email="bo@example.com", name="House Bo")["accessToken"]
        doc_id = self.call("POST", "/actions/saveGame", save(), token=ada)[1]["stored"]["documentId"]
        path = f"/db/collections/saves/documents/{doc_id}"
        self.assertEqual(self.call("PATCH", path, {"version": 1, "data": save()}, token=bo)[0], 403)
        self.assertEqual(self.call("DELETE", path, token=bo)[0], 403)
        self.assertEqual(self.call("GET", "/actions/loadGame", token=bo)[1], [])

    def test_malformed_saves_and_writes_are_refused(self):
        token = self.account()["accessToken"]
        doc_id = self.call("POST", "/actions/saveGame", save(), token=token)[1]["stored"]["documentId"]
        cases = [
            ("POST", "/actions/saveGame", {**save(), "state": "text"}),
            ("POST", "/actions/saveGame", {**save(), "mode": "easy"}),
            ("POST", "/actions/saveGame", {k: v for k, v in save().items() if k != "savedAt"}),
            ("PATCH", f"/db/collections/saves/documents/{doc_id}", {"data": save()}),
            ("PATCH", f"/db/collections/saves/documents/{doc_id}", {"version": "1", "data": save()}),
            ("PATCH", f"/db/collections/saves/documents/{doc_id}", {"version": 1, "data": score()}),
        ]
        for method, path, body in cases:
            with self.subTest(path=path, body=body):
                self.assertEqual(self.call(method, path, body, token=token)[0], 400)
        self.assertEqual(self.call("PATCH", f"/db/collections/users/documents/{doc_id}", {"version": 1, "data": save()},
                                   token=token)[0], 404)
        self.assertEqual(self.call("POST", "/actions/saveGame", save())[0], 401)


class SharedLedger(ServiceCase):
    def test_anyone_reads_the_ledger_richest_first(self):
        ada = self.account()["accessToken"]
        bo = self.account(email="bo@example.com", name="House Bo")["accessToken"]
        self.assertEqual(self.call("POST", "/actions/submitScore", score("House Ada", 3000), token=ada)[0], 201)
        created = self.call("POST", "/actions/submitScore", score("House Bo", 1000), token=bo)[1]
        path = f"/db/collections/scores/documents/{created['stored']['documentId']}"
        self.assertEqual(self.call("PATCH", path, {"version": 1, "data": score("House Bo", 9000)}, token=bo)[0], 200)
        status, ledger, _ = self.call("GET", "/actions/leaderboard")
        self.assertEqual(status, 200)
        self.assertEqual([(e["data"]["house"], e["data"]["wealth"], e["version"]) for e in ledger],
                         [("House Bo", 9000, 2), ("House Ada", 3000, 1)])
        self.assertEqual(self.call("GET", "/actions/leaderboard", token="stale")[0], 200, "a stale token does not matter")

    def test_ledger_entries_are_checked(self):
        token = self.account()["accessToken"]
        for bad in [score(house=""), score(house="x" * 41), score(wealth=-1), {**score(), "favour": 101},
                    {**score(), "favour": 5.5}, {**score(), "rank": 3}, {**score(), "rank": True}, {**score(), "status": "x"}]:
            with self.subTest(entry=bad):
                self.assertEqual(self.call("POST", "/actions/submitScore", bad, token=token)[0], 400)


if __name__ == "__main__":
    unittest.main()
