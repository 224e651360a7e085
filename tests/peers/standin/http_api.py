"""The HTTP side of the stand-in: the account and configuration API and the payment call-back.

  POST /GameServer/get_api?method=user.regist       form account, pwd, devId -> {"state"}
  POST /GameServer/get_api?method=user.server.list  one entry: this process's own game socket
  POST /GameServer/get_api?method=shop.list         the diamond goods and the call-back address
  POST /GameServer/get_api?method=user.version      nothing to download unless a switch says so
  POST /GameServer/get_api?method=user.config       the two web pages, served here
  POST /GameServer/pay                              form token, user_id, item_id, server_id:
                                                    credits a good's diamonds to a role
  GET  /standin/record                              this run's record as a JSON array
  GET  /standin/regist, /standin/role               the two small web pages
Replies carry their payload under "data". Form values arrive percent-encoded.
"""

import json
import time
import re
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qs, urlsplit

from .record import redact

MAX_BODY = 64 * 1024
ACCOUNT = re.compile(r"[0-9A-Za-z_]{6,12}")

GOODS = (
    {"goodId": "d60", "price": 6.0, "goodName": "一小袋钻石", "des": "60颗钻石", "diamond": 60},
    {"goodId": "d300", "price": 30.0, "goodName": "一箱钻石", "des": "300颗钻石", "diamond": 300},
    {"goodId": "d680", "price": 68.0, "goodName": "一宝库钻石", "des": "680颗钻石", "diamond": 680},
)

def find_good(good_id):
    return next((g for g in GOODS if g["goodId"] == good_id), None)


PAGE = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%s</title></head><body><p>%s</p></body></html>"


def regist_state(store, account, password):
    """0 created; -1 taken; -2 the account is not 6 to 12 letters, digits or "_"; -3 the
    password is not 4 to 12 characters."""
    if not ACCOUNT.fullmatch(account):
        return -2
    if not 4 <= len(password) <= 12:
        return -3
    if store.has_account(account):
        return -1
    return None


class Api:
    """The answers, apart from the transport."""

    def __init__(self, server):
        self.server = server  # the running stand-in: store, game, ports, switches

    def base(self):
        return "http://127.0.0.1:%d" % self.server.http_port

    def method(self, name, form):
        store = self.server.store
        if name == "user.regist":
            account, password = form.get("account", ""), form.get("pwd", "")
            state = regist_state(store, account, password)
            if state is None:
                store.add_account(account, password, form.get("devId", ""))
                state = 0
            return {"state": state}
        if name == "user.server.list":
            return [{"name": "本机服务器", "sid": "1", "ip": "127.0.0.1", "port": self.server.game_port, "state": 0}]
        if name == "shop.list":
            return {"osType": "android", "callBackUrl": self.base() + "/GameServer/pay", "goods": list(GOODS)}
        if name == "user.version":
            return {"gameUrl": self.server.game_url, "questionUrl": self.server.question_url}
        if name == "user.config":
            return {"registHttpUrl": self.base() + "/standin/regist", "roleInfoHttpUrl": self.base() + "/standin/role"}
        return None

    def pay(self, form):
        """A payment platform's call-back: the good's diamonds go to the role, and its client, when
        connected, hears the role and the payment pushes."""
        good = find_good(form.get("item_id"))
        order = form.get("order_id") or "http-%s-%s-%.6f" % (form.get("user_id", ""), form.get("item_id"),
                                                               time.time())
        if not self.server.game.shop.confirm_payment(form.get("user_id", ""), good, order):
            return {"state": -1}
        self.server.wake()
        return {"state": 0}


def make_handler(server):
    api = Api(server)

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def reply(self, code, payload, kind="application/json; charset=utf-8"):
            data = payload if isinstance(payload, bytes) else json.dumps(payload, ensure_ascii=False).encode("utf-8")
            self.send_response(code)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_GET(self):
            url = urlsplit(self.path)
            with server.lock:
                server.touch()
                if url.path == "/standin/record":
                    self.reply(200, server.record.entries)
                elif url.path in ("/standin/regist", "/standin/role"):
                    title = "注册" if url.path.endswith("regist") else "玩家信息"
                    self.reply(200, (PAGE % (title, title)).encode("utf-8"), "text/html; charset=utf-8")
                else:
                    self.reply(404, {"error": "unknown path"})

        def do_POST(self):
            try:
                length = int(self.headers.get("Content-Length") or 0)
            except ValueError:
                length = -1
            if not 0 <= length <= MAX_BODY:
                self.reply(413 if length > MAX_BODY else 400, {"error": "bad body length"})
                return
            body = self.rfile.read(length).decode("utf-8", "replace")
            url = urlsplit(self.path)
            form = {k: v[0] for k, v in parse_qs(body, keep_blank_values=True).items()}
            method = parse_qs(url.query).get("method", [""])[0]
            with server.lock:
                server.touch()
                server.record.add(via="http", dir="recv", path=url.path, method=method, fields=redact(form))
                server.say("HTTP %s" % (method or url.path))
                if url.path == "/GameServer/pay":
                    self.reply(200, {"data": api.pay(form)})
                    return
                data = api.method(method, form) if url.path == "/GameServer/get_api" else None
                if data is None:
                    self.reply(404, {"error": "unknown method"})
                else:
                    self.reply(200, {"data": data})

    return Handler
