#!/usr/bin/env python3
"""The stand-in server: the account and configuration API over HTTP and the game socket in one
process, with lasting state in SQLite, so the whole game can be played on this machine.

  standin_server.py --data DIR [--http-port N] [--game-port N] [--idle SECONDS] ...

Both listen on 127.0.0.1; port 0 takes a free one. The first line on stdout is
"PORTS http=<n> game=<n>"; then one line per message: "RECV <number>", "SENT <number>",
"HTTP <method>". The server list names the game socket of this same process.

Under DIR: standin.sqlite3 (accounts, roles, bags, tollgate progress, stamina, login streak)
and record.jsonl (everything received and sent; standin/record.py has the format). Both are
kept across runs: a second run with the same DIR knows the accounts and roles of the first.

Switches:
  --idle SECONDS       stop after this long without a request or frame (0: never; default 1800)
  --lifetime SECONDS   stop after this long whatever happens (0: never)
  --heartbeat SECONDS  send the server's heartbeat request 3002 to every logged-in client this
                       often (0: never; default 30); the client's own 3004 is always answered
  --question-url URL   announce a question-bank package in the version reply (default: none)
  --game-url URL       announce a new application in the version reply (default: none)
  --tables DIR         the pack's table sources (default: resources/tables of this checkout)
  --cues               read cue lines on stdin and stop when it closes (for tests):
                         quit       stop
                         drop       close every game connection
                         heartbeat  send 3002 to every logged-in client now
                         stamina ROLE N  set the role's stamina (below the cap)
                         pay ROLE GOOD [ORDER]  the payment platform confirms a package paid for:
                                    its diamonds once per order, then 2014 and 2003
                         bot [RATE [DELAY]]  a bot takes the other side of a random match when
                                    no player waits: it answers each question DELAY seconds
                                    (default 3) after the player reached it, right with the
                                    chance RATE (default 0.7); "bot off" ends it

A new role starts with 1000 gold, 50 diamonds, full stamina (the cap of the stamina table), a
bag of 18 open slots (90 at most) holding red flowers "35" x5, revive scrolls "36" x2,
hourglasses "37" x5, snowballs "67" x3 and cuttlefish "68" x3, and no tollgate played (so only
the first big tollgate is open). Scores, stars and stamina costs come from the tollgate table,
the stamina cap and recovery from the stamina tables, purchase prices from the price table,
right answers from the question banks; standin/rules.py holds the rest of the rules.
"""

import argparse
import os
import selectors
import signal
import socket
import sys
import threading
import time
from http.server import ThreadingHTTPServer

import wire
from standin.game import Game, Session
from standin.http_api import find_good, make_handler
from standin.record import Record
from standin.store import Store, StoreError
from standin.tables import TableError, Tables

MAX_CONNECTIONS = 16
DEFAULT_TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "tables")


def say(line):
    try:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()
    except (OSError, ValueError):
        pass  # nobody reads any more; the record still has it


class StandIn:
    def __init__(self, args):
        os.makedirs(args.data, exist_ok=True)
        self.args = args
        self.lock = threading.RLock()
        self.store = Store(os.path.join(args.data, "standin.sqlite3"))
        self.tables = Tables(args.tables)
        self.record = Record(os.path.join(args.data, "record.jsonl"), self.store.run)
        self.say = say
        self.game = Game(self.store, self.tables, self.record, say)
        self.question_url = args.question_url
        self.game_url = args.game_url
        self.last_activity = time.monotonic()
        self.stop_reason = None
        self.next_session = 1

        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", args.game_port))
        self.listener.listen(8)
        self.listener.setblocking(False)
        self.game_port = self.listener.getsockname()[1]
        self.http = ThreadingHTTPServer(("127.0.0.1", args.http_port), make_handler(self))
        self.http.daemon_threads = True
        self.http_port = self.http.server_address[1]
        self.waker, self.wake_in = socket.socketpair()
        self.waker.setblocking(False)
        self.wake_in.setblocking(False)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.listener, selectors.EVENT_READ, "accept")
        self.selector.register(self.wake_in, selectors.EVENT_READ, "wake")

    # ---- called from the HTTP threads too ----

    def touch(self):
        self.last_activity = time.monotonic()

    def wake(self):
        try:
            self.waker.send(b"x")
        except OSError:
            pass

    def stop(self, reason):
        with self.lock:
            if self.stop_reason is None:
                self.stop_reason = reason
        self.wake()

    # ---- the game socket ----

    def accept(self):
        try:
            sock, _ = self.listener.accept()
        except OSError:
            return
        self.touch()
        if len(self.game.sessions) >= MAX_CONNECTIONS:
            sock.close()
            return
        sock.setblocking(False)
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        session = Session(self.next_session, sock)
        self.next_session += 1
        self.game.sessions[session.id] = session
        self.selector.register(sock, selectors.EVENT_READ, session)
        self.record.add(event="connect", conn=session.id)
        say("CONN %d" % session.id)

    def close(self, session, why):
        if self.game.sessions.pop(session.id, None) is None:
            return
        try:
            self.selector.unregister(session.sock)
        except (KeyError, ValueError):
            pass
        session.sock.close()
        self.record.add(event="close", conn=session.id, why=why)
        self.game.closed(session)
        say("CLOSED %d" % session.id)

    def read(self, session):
        try:
            data = session.sock.recv(65536)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        if not data:
            self.close(session, "closed by the client")
            return
        self.touch()
        try:
            frames = session.splitter.feed(data)
        except wire.BadFrame as e:
            self.record.add(via="game", dir="recv", conn=session.id, malformed=True, why=str(e))
            self.close(session, "bad frame")
            return
        for seq, number, body in frames:
            self.game.receive(session, seq, number, body)

    def flush(self):
        for session in list(self.game.sessions.values()):
            while session.out:
                try:
                    sent = session.sock.send(session.out)
                except BlockingIOError:
                    break
                except OSError:
                    self.close(session, "send failed")
                    break
                del session.out[:sent]
            if session.id in self.game.sessions:
                events = selectors.EVENT_READ | (selectors.EVENT_WRITE if session.out else 0)
                self.selector.modify(session.sock, events, session)

    def cue(self, line):
        with self.lock:
            word = line.strip()
            if word == "quit":
                self.stop("quit")
            elif word == "drop":
                for session in list(self.game.sessions.values()):
                    self.close(session, "dropped on cue")
            elif word == "heartbeat":
                self.game.heartbeat_all()
            elif word.split()[:1] == ["stamina"]:
                self.stamina_cue(word.split()[1:])
            elif word.split()[:1] == ["pay"]:
                self.pay_cue(word.split()[1:])
            elif word.split()[:1] == ["bot"]:
                self.bot_cue(word.split()[1:])
            elif word.split()[:1] in (["give"], ["purse"], ["mail"]):
                say(self.game.bagmail.cue(word.split()))
            elif word:
                say("UNKNOWNCUE %s" % word)
        self.wake()

    def stamina_cue(self, words):
        """stamina ROLE_ID N: the role's stamina is set (a test's short-of-stamina player)."""
        role = self.game.store.role(words[0]) if len(words) == 2 and words[1].isdigit() else None
        if role is None:
            say("UNKNOWNCUE stamina %s" % " ".join(words))
            return
        self.game.store.update_role(role["role_id"], tili=min(int(words[1]), self.game.tables.max_stamina),
                                    tili_since=self.game.clock())
        for session in self.game.sessions_of(role["role_id"]):
            self.game.push_role(session, role["role_id"])
        say("STAMINA %s" % words[1])

    def pay_cue(self, words):
        """pay ROLE_ID GOOD_ID [ORDER_ID]: the payment platform confirms that role's payment."""
        if len(words) not in (2, 3):
            say("UNKNOWNCUE pay %s" % " ".join(words))
            return
        order = words[2] if len(words) == 3 else "cue-%s-%s-%.6f" % (words[0], words[1], time.time())
        done = self.game.shop.confirm_payment(words[0], find_good(words[1]), order)
        say("PAID %s" % ("yes" if done else "no"))

    def bot_cue(self, words):
        if words == ["off"]:
            self.game.referee.bot = None
            say("BOT off")
            return
        try:
            rate = float(words[0]) if words else 0.7
            delay = float(words[1]) if len(words) > 1 else 3.0
        except ValueError:
            say("UNKNOWNCUE bot %s" % " ".join(words))
            return
        self.game.referee.bot = (min(max(rate, 0.0), 1.0), min(max(delay, 0.0), 19.0))
        say("BOT on")

    def read_cues(self):
        for line in sys.stdin:
            self.cue(line)
        self.stop("stdin closed")

    # ---- running ----

    def run(self):
        self.record.add(event="start", http=self.http_port, game=self.game_port)
        threading.Thread(target=self.http.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()
        if self.args.cues:
            threading.Thread(target=self.read_cues, daemon=True).start()
        say("PORTS http=%d game=%d" % (self.http_port, self.game_port))
        started = time.monotonic()
        next_heartbeat = started + self.args.heartbeat
        while True:
            events = self.selector.select(timeout=0.05)
            with self.lock:
                for key, mask in events:
                    if key.data == "accept":
                        self.accept()
                    elif key.data == "wake":
                        try:
                            self.wake_in.recv(4096)
                        except BlockingIOError:
                            pass
                    elif mask & selectors.EVENT_READ and key.data.id in self.game.sessions:
                        self.read(key.data)
                self.game.tick()
                now = time.monotonic()
                if self.args.heartbeat > 0 and now >= next_heartbeat:
                    self.game.heartbeat_all()
                    next_heartbeat = now + self.args.heartbeat
                if self.args.idle > 0 and now - self.last_activity > self.args.idle:
                    self.stop_reason = self.stop_reason or "idle"
                if self.args.lifetime > 0 and now - started > self.args.lifetime:
                    self.stop_reason = self.stop_reason or "lifetime"
                self.flush()
                if self.stop_reason is not None:
                    break
        self.shutdown()

    def shutdown(self):
        with self.lock:
            for session in list(self.game.sessions.values()):
                self.close(session, "server stopping")
            self.record.add(event="stop", reason=self.stop_reason)
            self.listener.close()
        self.http.shutdown()
        self.http.server_close()
        with self.lock:
            self.record.close()
            self.store.close()
        say("STOPPED %s" % self.stop_reason)


def main():
    parser = argparse.ArgumentParser(description="Stand-in account and game server.")
    parser.add_argument("--data", required=True, help="folder of the lasting state and the record")
    parser.add_argument("--http-port", type=int, default=0)
    parser.add_argument("--game-port", type=int, default=0)
    parser.add_argument("--idle", type=float, default=1800.0)
    parser.add_argument("--lifetime", type=float, default=0.0)
    parser.add_argument("--heartbeat", type=float, default=30.0)
    parser.add_argument("--question-url", default="")
    parser.add_argument("--game-url", default="")
    parser.add_argument("--tables", default=DEFAULT_TABLES)
    parser.add_argument("--cues", action="store_true")
    args = parser.parse_args()
    try:
        server = StandIn(args)
    except (StoreError, TableError, OSError) as e:
        sys.stderr.write("standin: %s\n" % e)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: server.stop("terminated"))
    signal.signal(signal.SIGINT, lambda *_: server.stop("interrupted"))
    server.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
