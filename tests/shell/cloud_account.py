"""The stand-in service's side of the window's close test.

    cloud_account.py API DATA signup   -> the login answer of a new, confirmed account
    cloud_account.py API DATA newest TOKEN -> the speed of the newest cloud save's game, or null
"""
import glob
import json
import os
import sys
import urllib.request

EMAIL = "closing@example.org"
PASSWORD = "a long enough password"


def call(api, method, path, body=None, token=None):
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = f"Bearer {token}"
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(api + path, data=data, headers=headers, method=method)
    with urllib.request.urlopen(request, timeout=10) as answer:
        text = answer.read().decode()
        return json.loads(text) if text else None


def mailed_code(data):
    for name in sorted(glob.glob(os.path.join(data, "outbox", "*.txt")), reverse=True):
        with open(name, encoding="utf-8") as mail:
            for line in mail:
                if line.startswith("X-Tidelink-Code: "):
                    return line.split(": ", 1)[1].strip()
    raise SystemExit("no mailed code")


def main(api, data, what, token=None):
    if what == "signup":
        call(api, "POST", "/actions/register", {"email": EMAIL, "password": PASSWORD, "displayName": "House Closing"})
        call(api, "POST", "/actions/verifyEmail", {"token": mailed_code(data)})
        print(json.dumps(call(api, "POST", "/auth/login", {"email": EMAIL, "password": PASSWORD})))
    else:
        saves = call(api, "GET", "/actions/loadGame", token=token) or []
        newest = max(saves, key=lambda s: s.get("data", {}).get("savedAt", 0), default=None)
        print(json.dumps(newest and newest["data"]["state"].get("speed")))


if __name__ == "__main__":
    main(*sys.argv[1:])
