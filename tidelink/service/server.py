"""The HTTP transport: reads each request off the socket (refusing oversized bodies unread) and
writes the service's reply. One thread per connection."""
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from .app import Service


def make_handler(service: Service):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "Tidelink-standin"
        sys_version = ""
        timeout = 30  # a client that stops sending is dropped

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


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 64


def serve(service: Service, host: str, port: int) -> Server:
    return Server((host, port), make_handler(service))
