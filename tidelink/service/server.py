"""The HTTP transport: reads each request off the socket (refusing oversized bodies unread) and
writes the service's reply. Connections are served by a fixed pool of threads; one that finds the
pool full is answered 503 with Retry-After and closed, so a crowd never grows the thread count."""
import json
import queue
import socket
import sys
import threading
from http.server import BaseHTTPRequestHandler, HTTPServer

from .app import Service

BUSY = json.dumps({"error": "The game server is busy. Try again in a moment."}).encode("utf-8")
BUSY_REPLY = (b"HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nRetry-After: 5\r\n"
              b"Cache-Control: no-store\r\nConnection: close\r\nContent-Length: %d\r\n\r\n%s" % (len(BUSY), BUSY))


def make_handler(service: Service):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "Tidelink-standin"
        sys_version = ""
        timeout = 30  # a client that stops sending is dropped
        disable_nagle_algorithm = True  # headers and body go out in two writes; no 40 ms wait for an ACK
        default_request_version = "HTTP/1.0"  # a garbled request line still gets a status line

        def send_error(self, code, message=None, explain=None) -> None:
            # Requests too garbled to reach the service: the same JSON error as every other answer.
            self.close_connection = True
            self._send(service.refusal({}, code, message or "The request is not understood."))

        def __getattr__(self, name: str):
            # Any other method reaches the service, which answers 405 or 404 (never 501).
            if name.startswith("do_"):
                return self._serve
            raise AttributeError(name)

        def _serve(self) -> None:
            try:
                headers = {name: value for name, value in self.headers.items()}
                if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
                    self._send(service.refusal(headers, 411, "Send the request with its length."))
                    return
                try:
                    length = int(self.headers.get("Content-Length", "0") or "0")
                except ValueError:
                    length = -1
                if length < 0:
                    self.close_connection = True
                    self._send(service.refusal(headers, 400, "The request length is not a number."))
                    return
                if length > service.settings.max_body:
                    self.close_connection = True  # the body is never read
                    self._send(service.refusal(headers, 413, "The request is too large."))
                    return
                body = self.rfile.read(length) if length else b""
                self._send(service.handle(self.command, self.path, headers, body, self.client_address[0]))
            except (ConnectionError, TimeoutError):
                self.close_connection = True

        def _send(self, reply) -> None:
            payload = reply.encoded()
            self.send_response(reply.status)
            if payload or reply.status not in (204, 304):
                self.send_header("Content-Type", reply.content_type)
            self.send_header("Content-Length", str(len(payload)))
            for name, value in reply.headers.items():
                self.send_header(name, value)
            if self.close_connection:
                self.send_header("Connection", "close")
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(payload)

        do_GET = do_POST = do_PATCH = do_DELETE = do_PUT = do_OPTIONS = do_HEAD = _serve

        def log_message(self, format: str, *args) -> None:
            if service.log_requests:
                sys.stderr.write("tidelink: %s %s\n" % (self.address_string(), format % args))

    return Handler


class Server(HTTPServer):
    allow_reuse_address = True
    request_queue_size = 128

    def __init__(self, address, handler, connections: int):
        super().__init__(address, handler)
        self._free = threading.BoundedSemaphore(connections)
        self._work: "queue.SimpleQueue" = queue.SimpleQueue()
        # Refusals are written by a thread of their own, so a slow client never stalls accepting;
        # past a backlog of them a connection is simply closed.
        self._refusals: "queue.Queue" = queue.Queue(maxsize=64)
        self._threads = [threading.Thread(target=self._worker, name=f"tidelink-{n}", daemon=True)
                         for n in range(connections)]
        self._threads.append(threading.Thread(target=self._refuser, name="tidelink-busy", daemon=True))
        for thread in self._threads:
            thread.start()

    def process_request(self, request, client_address) -> None:
        if self._free.acquire(blocking=False):
            self._work.put((request, client_address))
            return
        try:
            self._refusals.put_nowait(request)
        except queue.Full:
            self.shutdown_request(request)

    def _worker(self) -> None:
        while (work := self._work.get()) is not None:
            request, client_address = work
            try:
                self.finish_request(request, client_address)
            except Exception:
                self.handle_error(request, client_address)
            finally:
                self.shutdown_request(request)
                self._free.release()

    def _refuser(self) -> None:
        while (connection := self._refusals.get()) is not None:
            self._refuse(connection)

    def server_close(self) -> None:
        """Stops the pool once the connections it serves end."""
        super().server_close()
        for _ in self._threads[:-1]:
            self._work.put(None)
        self._refusals.put(None)

    @staticmethod
    def _refuse(connection: socket.socket) -> None:
        try:
            connection.settimeout(0.5)
            try:
                connection.recv(65536)  # the request, so that closing does not reset the answer away
            except OSError:
                pass
            connection.sendall(BUSY_REPLY)
            connection.shutdown(socket.SHUT_WR)
        except OSError:
            pass
        finally:
            connection.close()


def serve(service: Service, host: str, port: int) -> Server:
    return Server((host, port), make_handler(service), service.settings.connections)
