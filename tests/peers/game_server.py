#!/usr/bin/env python3
"""Stand-in game server for the client's integration tests.

Speaks the framed big-endian protocol: an 11-byte header (u16 whole-frame length, i32 sequence,
i32 message number, u8 compression flag) and a body of typed fields. Written from the wire
layouts alone, independently of the client's message classes.

Listens on 127.0.0.1 on a free port and prints "PORT <n>" first. The driving test writes cue
lines to stdin and reads event lines from stdout:

  out: PORT n | CONN k | RECV <number> <seq> <hex body> | CLOSED | SENT <number> | OK stall
  in:  push role|items|guanka|error <code> <text>|enter <scene>|state <id> <value>|tili
       burst <n>          n game-state pushes (2015) in one write
       heartbeat [n]      send the server's heartbeat request 3002 (n times, 2 ms apart)
       noheart            stop answering the client's heartbeat 3004
       heart              answer 3004 again
       unknown            send a frame of number 1030 with a few body bytes
       split              send a role push in three writes of 5, 100 and the rest
       big                send a 40000-byte error push (2001) slowly, in pieces
       malformed short|long|garbage   (garbage: random bytes behind a length of 7)
       stall              stop reading from the connection (requests pile up unread)
       resume             read again
       drop               close the current connection
       closeonaccept      close every later connection right after accepting it
       quit

It stops by itself when stdin closes or after --lifetime seconds.
"""

import argparse
import os
import queue
import select
import socket
import sys
import threading
import time

from wire import HEADER, Reader, ShortBody, i32, opt, records, s


def out(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


# ---- records ----

def role_info(role_id="1001", name="tester", title="学霸", role_type=2, gold=500, diamond=30,
              tili=80, class_info="1,10,7;4,20,5"):
    # 29 fields: 3 str, 7 i32, str, 13 i32, str, 4 i32
    ints7 = [role_type, gold, diamond, tili, 3, 0, 1]
    ints13 = [120, 90, 800, 40, 30, 0, 1500, 1200, 80, 60, 0, 321, 77]
    return (s(role_id) + s(name) + s(title) + b"".join(i32(v) for v in ints7) + s("")
            + b"".join(i32(v) for v in ints13) + s(class_info) + b"".join(i32(0) for _ in range(4)))


def item_info(template_id, count, slot):
    return s(template_id) + i32(count) + i32(slot) + i32(0)


def guanka(big, small, score, money, star):
    return i32(big) + i32(small) + i32(score) + i32(money) + i32(star)


class Server:
    def __init__(self, lifetime):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.conn = None
        self.buf = b""
        self.conn_count = 0
        self.seq = 0
        self.answer_heart = True
        self.close_on_accept = False
        self.stalled = False
        self.cues = queue.Queue()
        self.deadline = time.monotonic() + lifetime
        self.accounts = {"tester": "secret", "newbie": "secret"}

    # ---- sending ----
    def frame(self, number, body, length=None):
        self.seq += 1
        total = len(body) + HEADER.size if length is None else length
        return HEADER.pack(total, self.seq, number, 0) + body

    def send_raw(self, data):
        if self.conn is None:
            return
        try:
            self.conn.sendall(data)
        except OSError:
            self.close_conn()

    def send(self, number, body):
        self.send_raw(self.frame(number, body))
        out("SENT %d" % number)

    def close_conn(self):
        if self.conn is not None:
            try:
                self.conn.close()
            except OSError:
                pass
            self.conn = None
            self.buf = b""
            out("CLOSED")

    # ---- pushes ----
    def push_role(self):
        self.send(2003, opt(role_info()))

    def push_items(self):
        items = [item_info("35", 2, 3), item_info("37", 1, 4), item_info("35", 5, 7)]
        self.send(2004, i32(18) + i32(30) + records(items))

    def push_guanka(self):
        rows = [guanka(1, n, 90 + n, 10, 3 if n == 10 else 1) for n in range(1, 11)]
        self.send(2006, records(rows))

    # ---- requests ----
    def handle(self, number, seq, body):
        out("RECV %d %d %s" % (number, seq, body.hex()))
        r = Reader(body)
        try:
            if number == 1001:
                device, account, password, server_id, platform = (r.s() for _ in range(5))
                if self.accounts.get(account) != password:
                    self.send(1002, s("") + i32(-1))
                    return
                has_role = account == "tester"
                self.send(1002, s("") + i32(1 if has_role else 0))
                if has_role:
                    self.push_role()
                    self.push_items()
                    self.push_guanka()
            elif number == 1005:
                name, role_type, _ = r.s(), r.i32(), r.i32()
                self.send(1006, s("") + i32(0 if name else -1))
            elif number == 1059:
                self.send(2002, i32(r.i32()))
            elif number == 1062:
                self.send(1063, i32(80) + i32(300))
            elif number == 1016:
                template_id = r.s()
                self.send(1017, i32(0 if template_id in ("35", "36", "37") else -1) + s(template_id))
            elif number == 1018:
                big, small = r.i32(), r.i32()
                answers = []
                for _ in range(r.count()):
                    r.marker()
                    answers.append((r.s(), r.i32(), r.i32(), r.i32()))
                right = sum(1 for a in answers if a[1] == 1)
                wrong = len(answers) - right
                stars = 3 if right == len(answers) and answers else (1 if right else 0)
                self.send(1019, b"".join(i32(v) for v in (right, wrong, right * 10, 0, right * 5, 0, stars, 0, 0)))
                self.send(2007, opt(guanka(big, small, right * 10, right * 5, stars)))
            elif number == 1020:
                n = r.count()
                for _ in range(n):
                    r.marker()
                    r.s(); r.i32(); r.i32(); r.i32()
                boxes = [r.s() for _ in range(r.count())]
                box_items = [s("") + s(b) + i32(1) for b in boxes]
                self.send(1021, b"".join(i32(v) for v in (n, 0, n * 10, 0, n, 0, 0, 0)) + s("") + i32(0) + i32(0)
                          + records(box_items))
            elif number == 1022:
                self.send(1023, i32(0) + i32(0))
            elif number == 3004:
                if self.answer_heart:
                    self.send(3005, s(""))
            elif number in (3003, 3006):
                pass  # recorded by the RECV line
        except ShortBody:
            out("BADBODY %d" % number)

    def receive(self):
        try:
            data = self.conn.recv(65536)
        except OSError:
            data = b""
        if not data:
            self.close_conn()
            return
        self.buf += data
        while len(self.buf) >= HEADER.size:
            length, seq, number, _ = HEADER.unpack_from(self.buf)
            if length < HEADER.size:
                out("BADFRAME")
                self.close_conn()
                return
            if len(self.buf) < length:
                break
            body = self.buf[HEADER.size:length]
            self.buf = self.buf[length:]
            self.handle(number, seq, body)
            if self.conn is None:
                return

    # ---- cues ----
    def cue(self, line):
        words = line.split()
        if not words:
            return
        cmd, args = words[0], words[1:]
        if cmd == "quit":
            raise SystemExit(0)
        if cmd == "closeonaccept":
            self.close_on_accept = True
        elif cmd == "stall":
            self.stalled = True
            out("OK stall")
        elif cmd == "resume":
            self.stalled = False
        elif cmd == "noheart":
            self.answer_heart = False
        elif cmd == "heart":
            self.answer_heart = True
        elif self.conn is None:
            out("NOCONN %s" % cmd)
        elif cmd == "push":
            what = args[0]
            if what == "role":
                self.push_role()
            elif what == "items":
                self.push_items()
            elif what == "guanka":
                self.push_guanka()
            elif what == "error":
                self.send(2001, i32(int(args[1])) + s(" ".join(args[2:])))
            elif what == "enter":
                self.send(2002, i32(int(args[1])))
            elif what == "state":
                self.send(2015, i32(int(args[1])) + i32(int(args[2])))
            elif what == "tili":
                self.send(1063, i32(70) + i32(120))
        elif cmd == "burst":
            data = b"".join(self.frame(2015, i32(100 + k) + i32(k)) for k in range(int(args[0])))
            self.send_raw(data)
            out("SENT burst")
        elif cmd == "heartbeat":
            for _ in range(int(args[0]) if args else 1):
                self.send(3002, s(""))
                time.sleep(0.002)
        elif cmd == "unknown":
            self.send(1030, b"\x01\x02\x03")
        elif cmd == "split":
            data = self.frame(2003, opt(role_info()))
            for piece in (data[:5], data[5:105], data[105:]):
                self.send_raw(piece)
                time.sleep(0.05)
            out("SENT split")
        elif cmd == "big":
            text = "x" * (40000 - HEADER.size - 4 - 2)
            data = self.frame(2001, i32(0) + s(text))
            for k in range(0, len(data), 4096):
                self.send_raw(data[k:k + 4096])
                time.sleep(0.002)
            out("SENT big")
        elif cmd == "malformed":
            kind = args[0] if args else "short"
            if kind == "short":
                self.send_raw(HEADER.pack(5, 1, 2001, 0) + b"\x00" * 8)
            elif kind == "long":
                # a header promising more than the body it brings, then silence
                self.send_raw(HEADER.pack(200, 1, 2003, 0) + b"\x01\x00")
            else:
                # a length field of 7 cannot describe a frame
                self.send_raw(b"\x00\x07" + os.urandom(62))
            out("SENT malformed")
        elif cmd == "drop":
            self.close_conn()
        else:
            out("UNKNOWNCUE %s" % cmd)

    def read_cues(self):
        for line in sys.stdin:
            self.cues.put(line.strip())
        self.cues.put(None)

    def run(self):
        out("PORT %d" % self.listener.getsockname()[1])
        threading.Thread(target=self.read_cues, daemon=True).start()
        while time.monotonic() < self.deadline:
            watch = [self.listener] + ([self.conn] if self.conn is not None and not self.stalled else [])
            readable, _, _ = select.select(watch, [], [], 0.01)
            if self.listener in readable:
                conn, _ = self.listener.accept()
                self.conn_count += 1
                out("CONN %d" % self.conn_count)
                if self.close_on_accept:
                    conn.close()
                    out("CLOSED")
                else:
                    self.close_conn()
                    self.conn = conn
                    self.seq = 0
            if self.conn is not None and self.conn in readable and not self.stalled:
                self.receive()
            # Cues come after the accept: a test cues once its client is connected, and by then
            # that connection waits in the listener's queue. Cued first, a cue meant for the new
            # connection went to the one it replaces.
            while True:
                try:
                    line = self.cues.get_nowait()
                except queue.Empty:
                    break
                if line is None:
                    return
                self.cue(line)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()
    try:
        Server(args.lifetime).run()
    except SystemExit:
        pass


if __name__ == "__main__":
    main()
