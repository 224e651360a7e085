#!/usr/bin/env python3
"""Small HTTP peer for the HTTP client tests: listens on 127.0.0.1 on a free port, prints the
port on its first line and its process id on the second, and stops on GET /quit, on SIGTERM or
after its lifetime.
Usage: http_peer.py [LIFETIME [CERT KEY]] (with CERT and KEY it speaks HTTPS)."""
import http.server
import json
import os
import ssl
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == "/quit":
            self.reply(200, b"bye")
            threading.Thread(target=self.server.shutdown, daemon=True).start()
        elif self.path == "/hello":
            self.reply(200, b"hello")
        elif self.path == "/redirect":
            self.reply(302, b"", [("Location", "/hello")])
        elif self.path.startswith("/slow"):
            # Headers at once, then silence: only a read time-out ends the wait.
            self.send_response(200)
            self.send_header("Content-Length", "10")
            self.end_headers()
            self.wfile.write(b"x")
            self.wfile.flush()
            time.sleep(8)
        else:
            self.reply(404, b"not here")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        answer = {
            "path": self.path,
            "body": body.decode("latin-1"),
            "contentType": self.headers.get("Content-Type", ""),
            "custom": self.headers.get("X-Quiz", ""),
        }
        self.reply(200, json.dumps(answer).encode(), [("Content-Type", "application/json")])


def main():
    lifetime = float(sys.argv[1]) if len(sys.argv) > 1 else 60.0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    print(os.getpid(), flush=True)
    timer = threading.Timer(lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()
    server.server_close()


if __name__ == "__main__":
    main()
