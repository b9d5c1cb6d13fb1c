#!/usr/bin/env python3
"""Runs the stand-in Tidelink service on loopback.

    python3 tidelink/serve.py [--port 8717] [--data DIR] [--access-ttl SECONDS] ...

The first line printed names the address it listens on. Mail goes to DIR/outbox.
"""
import argparse
import os
import signal
import sys
import tempfile

from service.app import Service
from service.outbox import Outbox
from service.server import serve
from service.settings import DEFAULT_PORT, DEFAULT_PROJECT, Settings
from service.store import Store, private_folder


def options(argv):
    parser = argparse.ArgumentParser(description="The stand-in Tidelink game service.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=DEFAULT_PORT, help="0 picks a free port")
    parser.add_argument("--data", help="folder for the database and the outbox (default: a new temporary folder)")
    parser.add_argument("--project", default=DEFAULT_PROJECT)
    parser.add_argument("--access-ttl", type=float, default=900, help="seconds an access token lasts")
    parser.add_argument("--refresh-ttl", type=float, default=30 * 86400)
    parser.add_argument("--code-ttl", type=float, default=1800, help="seconds an emailed code lasts")
    parser.add_argument("--password-min", type=int, default=8)
    parser.add_argument("--no-registration", action="store_true")
    parser.add_argument("--max-body", type=int, default=2 * 1024 * 1024, help="bytes")
    parser.add_argument("--rate", type=int, default=600, help="requests per minute and client")
    parser.add_argument("--auth-rate", type=int, default=30,
                        help="sign-in and code attempts per minute at one account from one address")
    parser.add_argument("--account-rate", type=int, default=60,
                        help="sign-in and code attempts per minute at one account from anywhere")
    parser.add_argument("--password-cost", type=int, default=17, choices=range(1, 21), metavar="{1..20}",
                        help="log2 of scrypt's N for new password hashes (default 17; lower only for tests)")
    parser.add_argument("--connections", type=int, default=64, help="connections served at once; more get 503")
    parser.add_argument("--allow-origin", action="append", default=[], help="another page origin allowed to call")
    parser.add_argument("--test-control", action="store_true", help="allow POST /_control/... (tests only)")
    parser.add_argument("--log", action="store_true", help="log every request")
    return parser.parse_args(argv)


def main(argv=None) -> int:
    args = options(argv)
    data = args.data or tempfile.mkdtemp(prefix="tidelink-")
    private_folder(data)  # the accounts, sessions and mailed codes are for the service's owner only
    settings = Settings(project=args.project, access_ttl=args.access_ttl, refresh_ttl=args.refresh_ttl,
                        code_ttl=args.code_ttl, password_min=args.password_min,
                        allow_registration=not args.no_registration, max_body=args.max_body, rate=args.rate,
                        auth_rate=args.auth_rate, account_rate=args.account_rate,
                        password_cost=args.password_cost, connections=args.connections, extra_origins=tuple(args.allow_origin),
                        test_control=args.test_control)
    service = Service(settings, Store(os.path.join(data, "tidelink.sqlite3")), Outbox(os.path.join(data, "outbox")))
    service.log_requests = args.log
    server = serve(service, args.host, args.port)
    host, port = server.server_address[:2]
    print(f"Tidelink stand-in listening on http://{host}:{port} (project {args.project}, data {data})", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
