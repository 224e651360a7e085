#!/usr/bin/env python3
"""Stand-in download server for the question-bank package tests.

The test describes each archive on a cue line and this server builds it with zipfile, names
and all (hostile ones included), then serves it:
  GET /<name>?mode=<mode>    the archive <name>; an unknown name gets a 404 HTML page
Modes:
  length    (default) the whole archive with a Content-Length
  nolength  the whole archive without a length, the end marked by closing the connection
  cut       a Content-Length for the whole archive, half of it, then the connection closes
  stall     a Content-Length for the whole archive, half of it, then silence for --stall seconds
  slow      the whole archive with a Content-Length, in 16 KiB pieces a few milliseconds apart
  error     the whole archive as the body of a 500 answer
  redirect  a 302 answer whose Location is the archive itself (mode length)

Listens on 127.0.0.1 on a free port and prints "PORT <n>" first; prints "GET <path>" for every
request and "SENT <path> <bytes>" once a reply has been written. Cue lines on stdin:
  zip <name> <JSON list of [entry name, content]>   build an archive; answers "MADE <name> <bytes>"
      content: a text (UTF-8), {"random": n} (n incompressible bytes), {"zeros": n}, or
      {"table": [[text, ...], ...]} (a table file: big-endian record count, then every text as a
      big-endian 16-bit length and its UTF-8 bytes)
  quit
It stops by itself when stdin closes or after --lifetime seconds. With --cert and --key it serves
HTTPS with that certificate.
"""

import argparse
import io
import json
import random
import struct
import sys
import threading
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

ARCHIVES = {}
LOCK = threading.Lock()
STALL_SECONDS = [30.0]


def out(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def text(value):
    raw = value.encode("utf-8")
    return struct.pack(">H", len(raw)) + raw


def content_bytes(content):
    if isinstance(content, str):
        return content.encode("utf-8")
    if "random" in content:
        return random.Random(content["random"]).randbytes(content["random"])
    if "zeros" in content:
        return bytes(content["zeros"])
    if "table" in content:
        rows = content["table"]
        return struct.pack(">H", len(rows)) + b"".join(text(t) for row in rows for t in row)
    raise ValueError("unknown content %r" % (content,))


def build(entries):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        for name, content in entries:
            # ZipInfo keeps the name exactly as given: "../x", "/x" and long names stay so.
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, b"" if name.endswith("/") else content_bytes(content))
    return data.getvalue()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        out("GET %s" % self.path)
        try:
            self.answer()
        except (BrokenPipeError, ConnectionResetError):
            out("GONE %s" % self.path)  # the client stopped the transfer

    def answer(self):
        url = urlsplit(self.path)
        mode = parse_qs(url.query).get("mode", ["length"])[0]
        with LOCK:
            body = ARCHIVES.get(url.path.lstrip("/"))
        if body is None:
            page = b"<html><body><h1>404 Not Found</h1></body></html>"
            self.send_response(404)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)
            out("SENT %s %d" % (self.path, len(page)))
            return
        if mode == "redirect":
            page = b"<html><body>moved</body></html>"
            self.send_response(302)
            self.send_header("Location", url.path)
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)
            out("SENT %s %d" % (self.path, len(page)))
            return
        self.send_response(500 if mode == "error" else 200)
        self.send_header("Content-Type", "application/zip")
        if mode == "nolength":
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        sent = body
        if mode in ("cut", "stall"):
            sent = body[: len(body) // 2]
            self.wfile.write(sent)
            self.wfile.flush()
            if mode == "stall":
                time.sleep(STALL_SECONDS[0])
            self.close_connection = True
        elif mode == "slow":
            for start in range(0, len(body), 16384):
                self.wfile.write(body[start:start + 16384])
                self.wfile.flush()
                time.sleep(0.003)
        else:
            self.wfile.write(body)
        out("SENT %s %d" % (self.path, len(sent)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lifetime", type=float, default=120.0)
    parser.add_argument("--stall", type=float, default=30.0)
    parser.add_argument("--cert", help="serve HTTPS with this certificate (PEM) and --key")
    parser.add_argument("--key")
    args = parser.parse_args()
    STALL_SECONDS[0] = args.stall
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        import ssl
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    out("PORT %d" % server.server_address[1])
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def cues():
        for line in sys.stdin:
            words = line.split(None, 2)
            if not words:
                continue
            if words[0] == "quit":
                break
            if words[0] == "zip" and len(words) == 3:
                body = build(json.loads(words[2]))
                with LOCK:
                    ARCHIVES[words[1]] = body
                out("MADE %s %d" % (words[1], len(body)))
        done.set()

    done = threading.Event()
    threading.Thread(target=cues, daemon=True).start()
    done.wait(args.lifetime)
    server.shutdown()


if __name__ == "__main__":
    main()
