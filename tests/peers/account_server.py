#!/usr/bin/env python3
"""Stand-in account and configuration server for the client's integration tests.

POST /GameServer/get_api?method=<name> with a form body; JSON replies with the payload under
"data". Methods: user.regist, user.server.list, shop.list, user.version, user.config.
POST /GameServer/pay answers an empty JSON object.

Listens on 127.0.0.1 on a free port and prints "PORT <n>" first; prints "REQ <method> <body>"
for every request it answered. Cue lines on stdin:
  fail <method>     answer that method with HTTP 500 from now on
  nostate           registration replies without "state"
  quit
It stops by itself when stdin closes or after --lifetime seconds.
"""

import argparse
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

# The stand-in's registration check, so both servers hold accounts to the game's rules.
from standin.http_api import regist_state

STATE = {"fail": set(), "nostate": False, "accounts": {"tester"}}


class Accounts:
    """The taken accounts, as regist_state asks for them."""

    @staticmethod
    def has_account(account):
        return account in STATE["accounts"]
LOCK = threading.Lock()


def out(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def regist(form):
    account = form.get("account", [""])[0]
    pwd = form.get("pwd", [""])[0]
    if STATE["nostate"]:
        return {}
    state = regist_state(Accounts, account, pwd)
    if state is not None:
        return {"state": state}
    STATE["accounts"].add(account)
    return {"state": 0}


def server_list(_form):
    return [
        {"name": "一区", "sid": "1", "ip": "127.0.0.1", "port": 9001, "state": 1},
        {"name": "二区", "sid": "2", "ip": "127.0.0.2", "port": 9002, "state": 2},
        {"name": "坏区", "sid": "3", "ip": "not-an-ip", "port": 70000, "state": 0},
    ]


def shop_list(form):
    return {
        "osType": "android" if form.get("type", [""])[0] == "1" else "",
        "callBackUrl": "http://pay.example.invalid/cb",
        "goods": [
            {"goodId": "g1", "price": 6.0, "goodName": "一小袋钻石", "des": "60钻", "diamond": 60},
            {"goodId": "g2", "goodName": "没有价格", "des": ""},
        ],
    }


def version(form):
    game = form.get("currentGameVersion", [""])[0]
    question = form.get("currentQuestionVersion", [""])[0]
    return {
        "gameUrl": "" if game == "1.0" else "http://dl.example.invalid/game.apk",
        "questionUrl": "" if question == "5" else "http://dl.example.invalid/questions.zip",
    }


def config(_form):
    return {"registHttpUrl": "http://web.example.invalid/regist",
            "roleInfoHttpUrl": "http://web.example.invalid/role"}


METHODS = {"user.regist": regist, "user.server.list": server_list, "shop.list": shop_list,
           "user.version": version, "user.config": config}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, code, payload):
        data = json.dumps(payload, ensure_ascii=False).encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace")
        url = urlsplit(self.path)
        form = parse_qs(body, keep_blank_values=True)
        if url.path == "/GameServer/pay":
            out("REQ pay %s" % body)
            self.reply(200, {})
            return
        method = parse_qs(url.query).get("method", [""])[0]
        with LOCK:
            out("REQ %s %s" % (method, body))
            if url.path != "/GameServer/get_api" or method not in METHODS:
                self.reply(404, {"error": "unknown"})
                return
            if method in STATE["fail"]:
                self.reply(500, {"error": "failing on cue"})
                return
            self.reply(200, {"data": METHODS[method](form)})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    out("PORT %d" % server.server_address[1])
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def cues():
        for line in sys.stdin:
            words = line.split()
            if not words:
                continue
            with LOCK:
                if words[0] == "quit":
                    break
                if words[0] == "fail" and len(words) > 1:
                    STATE["fail"].add(words[1])
                elif words[0] == "nostate":
                    STATE["nostate"] = True
            out("CUE %s" % line.strip())
        done.set()

    done = threading.Event()
    threading.Thread(target=cues, daemon=True).start()
    done.wait(args.lifetime)
    server.shutdown()


if __name__ == "__main__":
    main()
