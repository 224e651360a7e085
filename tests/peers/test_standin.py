"""The stand-in server's own rules and its handling of bad input, where the client's
integration test cannot reach: days and stamina over time, replays, raw bytes on the socket,
sessions taken over or taken up again."""

import json
import os
import re
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import wire  # noqa: E402
from standin import bagmail, duel, messages, rules, social  # noqa: E402
from standin.game import Game, Session  # noqa: E402
from standin.store import Store  # noqa: E402
from standin import tables as tables_module  # noqa: E402
from standin.tables import Tables  # noqa: E402

TABLES = Tables(os.path.join(HERE, "..", "..", "resources", "tables"))


class RuleTest(unittest.TestCase):
    def test_login_streak_counts_days_in_a_row_up_to_seven(self):
        cases = [  # last login, streak, today, new streak
            ("", 0, "2024-03-10", 1),
            ("2024-03-10", 1, "2024-03-10", 1),
            ("2024-03-09", 3, "2024-03-10", 4),
            ("2024-02-29", 2, "2024-03-01", 3),
            ("2024-03-08", 3, "2024-03-10", 1),
            ("2024-03-09", 7, "2024-03-10", 1),
            ("garbage", 5, "2024-03-10", 1),
        ]
        for last, streak, today, expected in cases:
            self.assertEqual(rules.next_streak(last, streak, today), expected, (last, streak, today))

    def test_stamina_comes_back_by_the_recovery_row_up_to_the_cap(self):
        cap, period = TABLES.max_stamina, TABLES.recover_minutes * 60
        t0 = 1_000_000.0
        tili, since = rules.spend_stamina(TABLES, cap, t0 - 5000, t0, 5)  # leaves the cap: countdown starts
        self.assertEqual((tili, since), (cap - 5, t0))
        self.assertEqual(rules.stamina_now(TABLES, tili, since, t0 + 1), (cap - 5, t0, period - 1))
        step = TABLES.recover_points
        self.assertEqual(rules.stamina_now(TABLES, tili, since, t0 + period)[0], cap - 5 + step)
        self.assertEqual(rules.stamina_now(TABLES, tili, since, t0 + 100 * period), (cap, t0 + 100 * period, 0))
        self.assertEqual(rules.spend_stamina(TABLES, 3, t0, t0, 10)[0], 0)  # never below 0

    def test_stars_follow_the_tollgate_row_thresholds_inclusively(self):
        row = {"questionCount": "5", "rightScore": "10", "oneStarPercent": "60", "twoStarPercent": "80",
               "threeStarPercent": "100"}
        for score, stars in ((0, 0), (29, 0), (30, 1), (39, 1), (40, 2), (49, 2), (50, 3), (70, 3)):
            self.assertEqual(rules.stars_for(score, row), stars, score)
        self.assertEqual(rules.stars_for(10, dict(row, rightScore="0")), 0)

    def test_subject_tallies_add_up_and_bad_entries_are_dropped(self):
        self.assertEqual(rules.merge_class_info("1,10,7;x;4,20,5", {1: [2, 1], 3: [1, 0]}), "1,12,8;3,1,0;4,20,5")
        self.assertEqual(rules.merge_class_info("", {}), "")


class StoreTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "s.sqlite3")
        self.store = Store(self.path)

    def tearDown(self):
        self.store.close()
        self.folder.cleanup()

    def test_passwords_are_kept_only_as_salted_hashes(self):
        self.store.add_account("player_01", "hunter22", "d")
        self.store.add_account("player_02", "hunter22", "d")
        self.assertTrue(self.store.password_matches("player_01", "hunter22"))
        self.assertFalse(self.store.password_matches("player_01", "hunter2"))
        self.assertFalse(self.store.password_matches("nobody", "hunter22"))
        self.store.close()
        with open(self.path, "rb") as f:
            self.assertNotIn(b"hunter22", f.read())
        db = sqlite3.connect(self.path)
        hashes = [row[0] for row in db.execute("SELECT hash FROM accounts")]
        db.close()
        self.assertNotEqual(hashes[0], hashes[1])
        self.store = Store(self.path)

    def test_a_replayed_tollgate_keeps_its_best_and_adds_its_gold(self):
        self.store.add_account("player_01", "pw12", "")
        role = self.store.create_role("player_01", "小明", 1, {}, [])
        self.assertEqual(self.store.record_tollgate(role, 1, 1, 40, 20, 2), dict(big=1, small=1, score=40, money=20, star=2))
        self.assertEqual(self.store.record_tollgate(role, 1, 1, 10, 5, 0), dict(big=1, small=1, score=40, money=25, star=2))
        self.store.record_tollgate(role, 1, 2, 50, 25, 3)
        self.assertEqual([(t["big"], t["small"]) for t in self.store.tollgates(role)], [(1, 1), (1, 2)])


class DuelRulesTest(unittest.TestCase):
    def test_a_right_answer_scores_by_the_whole_seconds_left_and_seconds_are_clamped(self):
        q = next(q for q in TABLES.questions.values() if q.options >= 2)
        wrong = 1 if q.right_answer != 1 else 2
        cases = [  # answer, seconds used as reported, points
            (q.right_answer, 4, 100),  # 4.9 s elapsed reports 4: 16 left
            (q.right_answer, 5, 100), (q.right_answer, 6, 80), (q.right_answer, 11, 60),
            (q.right_answer, 16, 40), (q.right_answer, 20, 40),
            (q.right_answer, -30, 100),  # a time from before the question: 0 used
            (q.right_answer, 999, 40),  # late beyond the clock: 20 used
            (wrong, 0, 0), (-1, 25, 0),
        ]
        for answer, seconds, points in cases:
            self.assertEqual(duel.duel_score(TABLES, q.id, answer, seconds), points, (answer, seconds))
        self.assertEqual(duel.duel_score(TABLES, "no such question", 1, 0), 0)
        self.assertEqual([duel.clamp_seconds(s) for s in (-1, 0, 7, 20, 21)], [0, 0, 7, 20, 20])

    def test_drawn_questions_are_ten_distinct_with_the_right_answer_among_four_options_at_most(self):
        import random
        drawn = duel.draw_questions(TABLES, random.Random(7))
        self.assertEqual(len({q for q, _, _ in drawn}), 10)
        for qid, _, order in drawn:
            self.assertLessEqual(len(order), 4)
            self.assertIn(TABLES.questions[qid].right_answer, order)
            self.assertEqual(len(set(order)), len(order))


class FakeRecord:
    def add(self, **entry):
        pass


class DuelRefereeTest(unittest.TestCase):
    """The referee driven in-process with a hand-moved clock; every reply is decoded back from
    the bytes a session would get."""

    def setUp(self):
        import random
        self.folder = tempfile.TemporaryDirectory()
        self.store = Store(os.path.join(self.folder.name, "duel-%d.sqlite3" % os.getpid()))
        self.now = 1_000_000.0
        self.game = Game(self.store, TABLES, FakeRecord(), lambda line: None, clock=lambda: self.now)
        self.game.referee.rng = random.Random(3)
        self.next_id = 1

    def tearDown(self):
        self.store.close()
        self.folder.cleanup()

    def player(self, name):
        session = Session(self.next_id, None)
        self.next_id += 1
        self.store.add_account("acc%d" % session.id, "pw1234", "d")
        session.account = "acc%d" % session.id
        session.role_id = self.store.create_role(session.account, name, 1, self.game.new_role_values(),
                                                 Game.__init__.__globals__["NEW_ROLE_ITEMS"])
        self.game.sessions[session.id] = session
        return session

    def got(self, session):
        """The messages sent to the session since the last look: [(number, fields)]."""
        frames = wire.FrameSplitter().feed(bytes(session.out))
        session.out.clear()
        return [(n, wire.decode(messages.layout_of(n), wire.Reader(b))) for _, n, b in frames]

    def numbers(self, session):
        return [n for n, _ in self.got(session)]

    def send(self, session, number, **values):
        body = wire.encode(messages.layout_of(number), values)
        self.game.receive(session, 1, number, body)

    def answer(self, session, question, answer_no, seconds, is_end=0):
        self.send(session, 10106, isEnd=is_end,
                  answer=dict(questionId=question["questionId"], answerNo=answer_no,
                              questionType=question["questionType"], seconds=seconds))

    def accepted_duel(self):
        a, b = self.player("甲"), self.player("乙")
        self.send(a, 10101, targetRoleId=b.role_id)
        (number, notice), = self.got(b)
        self.assertEqual((number, notice["challengerRoleId"], notice["challengerName"]), (10102, a.role_id, "甲"))
        self.send(b, 10103, roleId=b.role_id)
        self.send(b, 10104, reply=0, challengerRoleId=a.role_id)
        (na, for_a), = self.got(a)
        got_b = self.got(b)
        self.assertEqual([n for n, _ in got_b], [10105, 2002])
        self.assertEqual(got_b[1][1]["sceneId"], 36)
        for_b = got_b[0][1]
        self.assertEqual((na, for_a["result"], for_a["rivalName"], for_b["result"], for_b["rivalName"]),
                         (10105, 0, "乙", 0, "甲"))
        self.assertEqual(len(for_a["questions"]), 10)
        self.assertEqual(for_a["questions"], for_b["questions"])  # same ids, same order, same options
        return a, b, for_a["questions"]

    def right(self, question):
        return TABLES.questions[question["questionId"]].right_answer

    def test_a_duel_relays_answers_after_the_first_own_answer_and_gives_one_result_each(self):
        a, b, questions = self.accepted_duel()
        self.answer(a, questions[0], self.right(questions[0]), 4)
        self.assertEqual(self.got(b), [])  # b may still be in the cut-scene: held
        self.answer(a, questions[0], self.right(questions[0]), 1)  # a repeat is ignored
        self.answer(b, questions[0], -1, 20)
        relayed_to_b = self.got(b)
        self.assertEqual([(n, f["answer"]["answerNo"], f["answer"]["seconds"]) for n, f in relayed_to_b],
                         [(10107, self.right(questions[0]), 4)])
        (n, to_a), = self.got(a)
        self.assertEqual((n, to_a["answer"]["questionId"], to_a["answer"]["answerNo"]),
                         (10107, questions[0]["questionId"], -1))
        for q in questions[1:]:
            self.answer(a, q, self.right(q), 999)  # a time beyond the clock counts as 20 s
            self.answer(b, q, self.right(q), 0, is_end=1 if q is questions[-1] else 0)
        results_a = [f for n, f in self.got(a) if n == 10108]
        results_b = [f for n, f in self.got(b) if n == 10108]
        self.assertEqual([(r["result"], r["score"]) for r in results_a], [(-1, 100 + 9 * 40)])
        self.assertEqual([(r["result"], r["score"]) for r in results_b], [(1, 9 * 100)])
        self.assertEqual(self.store.role(b.role_id)["fight_score"], 900)
        self.answer(a, questions[-1], self.right(questions[-1]), 0, is_end=1)  # after the end: nothing
        self.assertEqual(self.got(a), [])

    def test_a_client_cannot_end_early_or_skip_questions(self):
        a, b, questions = self.accepted_duel()
        self.answer(a, questions[3], self.right(questions[3]), 0, is_end=1)  # out of order
        self.send(a, 10106, isEnd=1, answer=dict(questionId="", answerNo=0, questionType=0, seconds=0))
        self.answer(b, questions[0], 2, 3)
        self.assertNotIn(10107, self.numbers(a))  # b's answer is held: a has none taken yet
        self.assertNotIn(10108, self.numbers(b))

    def test_an_unanswered_challenge_is_refused_on_time_out_and_a_newer_one_refuses_the_older(self):
        a, b, c = self.player("甲"), self.player("乙"), self.player("丙")
        self.send(a, 10101, targetRoleId=b.role_id)
        self.now += duel.CHALLENGE_TIMEOUT - 0.5
        self.game.tick()
        self.assertEqual(self.got(a), [])
        self.now += 0.5
        self.game.tick()
        (n, f), = self.got(a)
        self.assertEqual((n, f["result"], f["rivalName"], f["questions"]), (10105, -1, "乙", []))
        self.send(b, 10104, reply=0, challengerRoleId=a.role_id)  # too late: no duel
        self.assertEqual(self.got(a), [])
        self.assertFalse(self.game.referee.in_duel(b))
        self.got(b)
        self.send(a, 10101, targetRoleId=b.role_id)
        self.send(c, 10101, targetRoleId=b.role_id)
        self.assertEqual([(n, f["result"]) for n, f in self.got(a)], [(10105, -1)])
        self.send(b, 10104, reply=-1, challengerRoleId=c.role_id)
        self.assertEqual([(n, f["result"]) for n, f in self.got(c)], [(10105, -1)])
        self.send(a, 10101, targetRoleId="999999")
        self.assertEqual(self.got(a)[0][1]["text"], "对方不在线")

    def test_random_match_pairs_two_waiting_players_and_drops_one_that_left(self):
        a, b, c = self.player("甲"), self.player("乙"), self.player("丙")
        self.send(a, 10101, targetRoleId="")
        self.game.closed(a)
        del self.game.sessions[a.id]
        self.send(b, 10101, targetRoleId="")
        self.assertEqual(self.got(b), [])  # a is gone: b waits
        self.send(c, 10101, targetRoleId="")
        (nb, fb), = self.got(b)
        (nc, fc), = self.got(c)
        self.assertEqual((nb, fb["result"], fb["rivalName"], nc, fc["result"], fc["rivalName"]),
                         (10105, 0, "丙", 10105, 0, "乙"))
        self.assertEqual(fb["questions"], fc["questions"])
        self.game.closed(c)  # drops out while b may still be in the cut-scene: the news waits
        self.assertEqual(self.got(b), [])
        self.answer(b, fb["questions"][0], -1, 20)
        self.assertEqual([(n, f["result"], f["answer"]) for n, f in self.got(b)], [(10107, -1, None)])
        self.answer(b, fb["questions"][1], self.right(fb["questions"][1]), 2, is_end=1)
        results = [(f["result"], f["score"]) for n, f in self.got(b) if n == 10108]
        self.assertEqual(results, [(1, 100)])

    def test_items_in_a_duel_are_limited_server_side_and_hits_and_cancels_are_relayed_once(self):
        a, b, _ = self.accepted_duel()
        self.got(a)
        def use(item):
            self.send(a, 1016, templateId=item, count=1, slot=0)
            return [f["result"] for n, f in self.got(a) if n == 1017]
        self.assertEqual([use(duel.FLOWER) for _ in range(4)], [[0], [0], [0], [-1]])
        self.assertEqual(use(duel.SNOWBALL), [0])
        self.assertEqual(self.numbers(b), [10109])
        self.now += duel.THROW_COOLDOWN - 1
        self.assertEqual(use(duel.CUTTLEFISH), [-1])  # the cooldown is shared
        self.assertEqual(self.numbers(b), [])
        self.send(b, 10110, itemId=duel.CUTTLEFISH)  # not hit by that one
        self.send(b, 10110, itemId=duel.SNOWBALL)
        self.send(b, 10110, itemId=duel.SNOWBALL)
        self.assertEqual([(n, f["itemId"]) for n, f in self.got(a)], [(10111, duel.SNOWBALL)])
        self.now += 1
        self.assertEqual(use(duel.CUTTLEFISH), [0])
        bag = {t: c for _, t, c in self.store.bag(a.role_id)}
        self.assertEqual((bag.get(duel.FLOWER), bag.get(duel.SNOWBALL), bag.get(duel.CUTTLEFISH)), (2, 2, 2))

    def test_the_bot_answers_each_question_after_its_delay_once_the_player_reached_it(self):
        a = self.player("甲")
        self.game.referee.bot = (1.0, 3.0)
        self.send(a, 10101, targetRoleId="")
        (n, f), = self.got(a)
        self.assertEqual((n, f["result"], f["rivalName"]), (10105, 0, duel.BOT_NAME))
        questions = f["questions"]
        for k, q in enumerate(questions):
            self.now += 2.9
            self.game.tick()
            self.assertNotIn(10107, self.numbers(a), k)
            self.answer(a, q, -1, 20, is_end=1 if k == 9 else 0)
            self.now += 0.2
            self.game.tick()
            if k < 9:
                got = self.got(a)
                self.assertEqual([(n, f["answer"]["questionId"], f["answer"]["seconds"]) for n, f in got if n == 10107],
                                 [(10107, q["questionId"], 3)], k)
            self.now += 1.0  # the pause before the next question
        results = [f for n, f in self.got(a) if n == 10108]
        self.assertEqual([(r["result"], r["score"]) for r in results], [(-1, 0)])


class Client:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.splitter = wire.FrameSplitter()
        self.seq = 0
        self.pending = []

    def send(self, number, **values):
        self.seq += 1
        self.sock.sendall(wire.frame(self.seq, number, wire.encode(messages.layout_of(number), values)))

    def raw(self, data):
        self.sock.sendall(data)

    def wait(self, number, seconds=5):
        """The fields of the next message of that number, or None when the link closed first."""
        deadline = time.monotonic() + seconds
        while True:
            for k, (n, body) in enumerate(self.pending):
                if n == number:
                    del self.pending[:k + 1]
                    return wire.decode(messages.layout_of(n), wire.Reader(body))
            self.sock.settimeout(max(0.01, deadline - time.monotonic()))
            try:
                data = self.sock.recv(65536)
            except socket.timeout:
                return None
            if not data:
                return None
            self.pending += [(n, b) for _, n, b in self.splitter.feed(data)]

    def close(self):
        self.sock.close()


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.proc = subprocess.Popen(
            [sys.executable, "-u", os.path.join(HERE, "standin_server.py"), "--data", self.folder.name, "--cues",
             "--heartbeat", "0", "--lifetime", "60"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        self.http, self.game = map(int, re.findall(r"=(\d+)", line))
        self.clients = []

    def tearDown(self):
        for c in self.clients:
            c.close()
        self.proc.stdin.close()
        self.proc.wait(10)
        self.proc.stdout.close()
        self.folder.cleanup()

    def client(self):
        c = Client(self.game)
        self.clients.append(c)
        return c

    def post(self, method, body, path="/GameServer/get_api?method="):
        url = "http://127.0.0.1:%d%s%s" % (self.http, path, method)
        with urllib.request.urlopen(urllib.request.Request(url, data=body.encode(), method="POST")) as r:
            return json.loads(r.read())["data"]

    def record(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/standin/record" % self.http) as r:
            return json.loads(r.read())

    def player(self, account="player_01", name="小明"):
        """A logged-in client with a role."""
        self.assertEqual(self.post("user.regist", "account=%s&pwd=pw1234&devId=d" % account), {"state": 0})
        c = self.client()
        c.send(1001, deviceId="d", account=account, password="pw1234", serverId="1", platform="android")
        self.assertEqual(c.wait(1002)["result"], 0)
        c.send(1005, roleName=name, roleType=1, param=0)
        self.assertEqual(c.wait(1006)["result"], 0)
        return c

    def test_bad_bodies_are_recorded_and_the_link_stays_until_a_bad_length(self):
        c = self.client()
        c.raw(wire.frame(1, 1001, wire.s("only one text")))  # a login cut short
        c.raw(wire.frame(2, 1030, b"\x01\x02"))  # a number it does not know
        c.send(3004, text="")
        self.assertIsNotNone(c.wait(3005))
        entries = [e for e in self.record() if e.get("dir") == "recv"]
        self.assertEqual([(e["number"], e.get("malformed", False), e.get("hex")) for e in entries[:2]],
                         [(1001, True, wire.s("only one text").hex()), (1030, False, "0102")])
        c.raw(b"\x00\x05" + b"\x00" * 20)  # a length that cannot hold a header
        self.assertIsNone(c.wait(3005, 2))  # closed
        self.assertEqual(self.record()[-1]["why"], "bad frame")
        later = self.client()  # the server itself goes on
        later.send(3004, text="")
        self.assertIsNotNone(later.wait(3005))

    def test_requests_before_login_are_refused_and_names_are_checked(self):
        c = self.client()
        c.send(1059, sceneId=1)
        self.assertEqual(c.wait(2001)["text"], "请先登录")
        self.player()
        self.post("user.regist", "account=player_03&pwd=pw1234&devId=d")
        c3 = self.client()
        c3.send(1001, deviceId="d", account="player_03", password="pw1234", serverId="1", platform="android")
        self.assertEqual(c3.wait(1002)["result"], 0)
        for name, role_type, text in (("小明", 1, "角色名已被使用"), ("", 1, "角色名不能为空"),
                                      ("x" * 25, 1, "角色名不合法"), ("小刚", 5, "请选择角色")):
            c3.send(1005, roleName=name, roleType=role_type, param=0)
            self.assertEqual(c3.wait(1006)["result"], -1, name)
            self.assertEqual(c3.wait(2001)["text"], text, name)

    def test_a_second_login_sends_the_first_client_back_and_3006_takes_up_only_known_roles(self):
        first = self.player()
        second = self.client()
        second.send(1001, deviceId="d2", account="player_01", password="pw1234", serverId="1", platform="android")
        self.assertEqual(second.wait(1002)["result"], 1)
        self.assertEqual(first.wait(2002)["sceneId"], 20)
        first.send(1062)
        self.assertEqual(first.wait(2001)["text"], "请先登录")
        second.send(1059, sceneId=1)
        role_id = second.wait(2003)["roleInfo"]["roleId"]
        second.close()
        self.clients.remove(second)

        back = self.client()
        back.send(3006, roleId=role_id)
        back.send(1062)
        self.assertIsNotNone(back.wait(1063))
        stranger = self.client()
        stranger.send(3006, roleId="99999")
        stranger.send(1062)
        self.assertEqual(stranger.wait(2001)["text"], "请先登录")

    def test_the_stamina_purchase_fills_up_at_the_next_price_and_the_full_bar_refuses(self):
        c = self.player()
        c.send(1073)
        self.assertEqual(c.wait(2001)["text"], "体力已满，无法购买!")
        answers = [dict(questionId="none", answerNo=-1)]
        c.send(1018, bigTollgate=1, smallTollgate=1, answers=answers)
        before = c.wait(2003)["roleInfo"]
        self.assertLess(before["tili"], TABLES.max_stamina)
        c.send(1073)
        after = c.wait(2003)["roleInfo"]
        self.assertEqual(after["tili"], TABLES.max_stamina)
        self.assertEqual(after["diamond"], before["diamond"] - TABLES.stamina_price(0))
        self.assertEqual(after["buyTiliCount"], 1)

    def test_a_credited_payment_adds_the_goods_diamonds_and_tells_the_client(self):
        c = self.player()
        c.send(1059, sceneId=1)
        role = c.wait(2003)["roleInfo"]
        good = self.post("shop.list", "type=1")["goods"][0]
        form = "token=t0k3n&user_id=%s&item_id=%s&server_id=1&type=2" % (role["roleId"], good["goodId"])
        self.assertEqual(self.post("", form, "/GameServer/pay"), {"state": 0})
        # The confirmation first, then the role with the diamonds.
        self.assertEqual(c.wait(2014)["goodId"], good["goodId"])
        self.assertEqual(c.wait(2003)["roleInfo"]["diamond"], role["diamond"] + good["diamond"])
        for bad in ("user_id=%s&item_id=nothing" % role["roleId"], "user_id=0&item_id=%s" % good["goodId"]):
            self.assertEqual(self.post("", bad, "/GameServer/pay"), {"state": -1}, bad)
        self.assertNotIn("t0k3n", json.dumps(self.record()))

    def test_a_sale_is_checked_against_the_bag_and_pays_the_table_price(self):
        c = self.player()
        c.send(1059, sceneId=1)
        gold = c.wait(2003)["roleInfo"]["gold"]
        bag = c.wait(2004)
        slot, count = next((i["slot"], i["count"]) for i in bag["items"] if i["templateId"] == "35")
        c.send(1007, operateType=1, templateId="35", count=1, slot=slot)
        change = c.wait(2005)["operates"][0]
        self.assertEqual((change["itemInfo"]["count"], change["operateType"]), (count - 1, 3))
        price = int(TABLES.items["35"]["sellPrice"])
        self.assertEqual(c.wait(2003)["roleInfo"]["gold"], gold + price)
        for values, text in ((dict(templateId="35", count=1, slot=slot + 1), "背包里没有这个物品"),
                             (dict(templateId="35", count=count, slot=slot), "物品数量不足"),
                             (dict(templateId="35", count=0, slot=slot), "出售数量不正确"),
                             (dict(templateId="60", count=1, slot=slot), "该物品不能出售"),
                             (dict(templateId="nothing", count=1, slot=slot), "该物品不能出售")):
            c.send(1007, operateType=1, **values)
            self.assertEqual(c.wait(2001)["text"], text, values)
        c.send(1007, operateType=2, templateId="35", count=1, slot=slot)
        self.assertEqual(c.wait(2001)["text"], "无法进行该操作")

    def test_an_expansion_opens_at_most_the_maximum_and_charges_the_slot_rows(self):
        c = self.player()
        with sqlite3.connect(os.path.join(self.folder.name, "standin.sqlite3")) as db:
            db.execute("UPDATE roles SET gold = 5000, bag_max = bag_slots + 4")
        c.send(1059, sceneId=1)
        c.wait(2003)
        opened = c.wait(2004)["slotCount"]
        gold, rows = 5000, bagmail_rows()
        for asked, added in ((3, 3), (3, 1)):  # the second one meets the maximum
            c.send(1022, addSlots=asked)
            bag = c.wait(2004)
            self.assertEqual(bag["slotCount"], opened + added)
            gold -= sum(int(rows[str(n)]["goldPrice"]) for n in range(opened + 1, opened + added + 1))
            self.assertEqual(c.wait(2003)["roleInfo"]["gold"], gold)
            self.assertEqual(c.wait(1023)["result"], 0)
            opened += added
        c.send(1022, addSlots=3)  # at the maximum
        self.assertEqual(c.wait(1023)["result"], 1)
        with sqlite3.connect(os.path.join(self.folder.name, "standin.sqlite3")) as db:
            db.execute("UPDATE roles SET gold = 0, bag_max = bag_slots + 9")
        for asked in (3, 99):  # too poor; a count the client cannot ask for
            c.send(1022, addSlots=asked)
            self.assertEqual(c.wait(1023)["result"], 1, asked)

    def test_mail_takes_are_idempotent_and_take_all_reports_each_mail(self):
        c = self.player()
        c.send(1059, sceneId=1)
        c.wait(1063)
        c.send(1008, page=1)
        mails = c.wait(1009)["mails"]
        gift = next(m for m in mails if m["attachKind"] == 2)
        text = next(m for m in mails if m["attachKind"] == 1)
        self.assertEqual(gift["takeState"], 1)
        item_id, count = gift["attachment"].split(":")
        c.send(1014, mailId=gift["mailId"])
        given = c.wait(2005)["operates"][0]["itemInfo"]
        self.assertEqual(given["templateId"], item_id)
        self.assertEqual(c.wait(1015), dict(result=0, mailId=gift["mailId"]))
        c.send(1014, mailId=gift["mailId"])  # again: answered, nothing given twice
        self.assertEqual(c.wait(1015)["result"], 0)
        c.send(1067, mailIds=[gift["mailId"], text["mailId"], "m999"])
        self.assertEqual(c.wait(1068), dict(takenIds=[gift["mailId"]], failedIds=[text["mailId"], "m999"]))
        c.send(1059, sceneId=1)
        bag = c.wait(2004)["items"]
        self.assertEqual(sum(i["count"] for i in bag if i["templateId"] == item_id), given["count"])
        c.send(1012, mailId=text["mailId"])
        self.assertEqual(c.wait(1013)["result"], 0)
        c.send(1012, mailId="m999")
        self.assertEqual(c.wait(1013)["result"], -1)
        c.send(1010, mailIds=[text["mailId"]])
        self.assertEqual(c.wait(1011)["result"], 0)
        c.send(1008, page=1)
        left = c.wait(1009)["mails"]
        self.assertEqual([(m["mailId"], m["takeState"]) for m in left], [(gift["mailId"], 2)])
        other = self.player("player_02", "小红")  # another role's mail is not this one's
        other.send(1014, mailId=gift["mailId"])
        self.assertEqual(other.wait(1015)["result"], -1)

    def test_gold_and_diamonds_in_mail_go_into_the_purse_once(self):
        c = self.player()
        with sqlite3.connect(os.path.join(self.folder.name, "standin.sqlite3")) as db:
            role_id = db.execute("SELECT role_id FROM roles").fetchone()[0]
            db.execute("UPDATE roles SET gold = 10, diamond = 2147483000")
        store = Store(os.path.join(self.folder.name, "standin.sqlite3"))
        gold_mail = store.add_mail(role_id, "礼物", "系统", "金币", "gold:500")
        diamond_mail = store.add_mail(role_id, "礼物", "系统", "钻石", "diamond:1000")
        store.close()
        c.send(1014, mailId=gold_mail)
        self.assertEqual(c.wait(2003)["roleInfo"]["gold"], 510)
        self.assertEqual(c.wait(1015), dict(result=0, mailId=gold_mail))
        c.send(1067, mailIds=[gold_mail, diamond_mail])  # the gold is not given twice
        role = c.wait(2003)["roleInfo"]
        self.assertEqual((role["gold"], role["diamond"]), (510, 2 ** 31 - 1))  # the purse tops out
        self.assertEqual(c.wait(1068), dict(takenIds=[gold_mail, diamond_mail], failedIds=[]))


def bagmail_rows():
    return {r["id"]: r for r in tables_module.read_tsv(os.path.join(TABLES.folder, "BeiBaokcTemplate.tsv"))}


class BagMailRuleTest(unittest.TestCase):
    def test_an_expansion_near_the_maximum_adds_the_gap_and_prices_the_rows_there(self):
        rows = {str(n): {"goldPrice": "100", "diamondPrice": "0"} for n in range(1, 51)}
        cases = [  # open, max, expected (slots, gold, diamond) or None
            (18, 40, (3, 300, 0)),
            (38, 40, (2, 200, 0)),  # slots 39 and 40 open and only they are paid for
            (39, 40, (1, 100, 0)),
            (40, 40, None),
            (45, 40, None),
        ]
        for open_slots, max_slots, expected in cases:
            got = bagmail.expansion(rows, open_slots, max_slots)
            if expected is None:
                self.assertIsNone(got, (open_slots, max_slots))
            else:
                self.assertEqual(got, expected, (open_slots, max_slots))
        self.assertEqual(bagmail.expansion({"1": {"goldPrice": "", "diamondPrice": "5"}}, 0, 9), (3, 0, 5))

    def test_attachments_are_read_in_range(self):
        for text, expected in (("36:2", ("36", 2)), ("36", ("36", 1)), (":3", None), ("", None),
                               ("36:0", None), ("36:100", None), ("36:x", None), ("36:-1", None),
                               ("gold:500", ("gold", 500)), ("diamond:20", ("diamond", 20)),
                               ("gold:1000001", None), ("diamond:0", None)):
            self.assertEqual(bagmail.parse_attachment(text), expected, text)

    def test_mail_pages_hold_the_newest_first_oldest_first_within_a_page(self):
        mails = list(range(1, 24))  # 23 mails, oldest first
        cases = [  # page asked: (page sent, pages, first and last mail of the page)
            (1, (1, 3, 14, 23)),
            (2, (2, 3, 4, 13)),
            (3, (3, 3, 1, 3)),
            (0, (1, 3, 14, 23)),
        ]
        for asked, (page, pages, first, last) in cases:
            got = bagmail.mail_page(mails, asked)
            self.assertEqual((got[0], got[1], got[2][0], got[2][-1]), (page, pages, first, last), asked)
        self.assertEqual(bagmail.mail_page(mails, 4), (4, 3, []))
        self.assertEqual(bagmail.mail_page([], 1), (1, 1, []))


def role_row(role_id, score=0, answers=0, name=None):
    return dict(role_id=role_id, name=name or "p" + role_id, role_type=1, fight_score=score,
                achievement_score=score, answer_score=score, answer_count=answers)


class SocialRuleTest(unittest.TestCase):
    def test_each_ranking_kind_is_best_first_and_the_own_place_follows_the_same_order(self):
        rows = [role_row("10003", 50, 9), role_row("10001", 50, 12), role_row("10010", 70, 1),
                role_row("10002", 50, 9), role_row("9", 10, 0)]
        cases = [  # kind, expected order
            (1, ["10010", "10001", "10002", "10003", "9"]),
            (2, ["10010", "10001", "10002", "10003", "9"]),
            (3, ["10010", "10002", "10003", "10001", "9"]),  # fewer answered first on equal scores
            (4, ["10010", "10001", "10002", "10003", "9"]),
            (7, []),
        ]
        for kind, order in cases:
            ranked = social.rank(rows, kind)
            self.assertEqual([r["role_id"] for r in ranked], order, kind)
            for n, role_id in enumerate(order, 1):
                self.assertEqual(social.place_of(ranked, role_id), n, (kind, role_id))
        self.assertEqual(social.place_of(social.rank(rows, 1), "424242"), -1)
        for asked, rows_given in ((100, 100), (20, 20), (0, 100), (-3, 100), (5000, 100)):
            self.assertEqual(social.row_count(asked), rows_given, asked)

    def test_applications_and_gifts_are_checked_on_the_server_side(self):
        me, other = role_row("10001"), role_row("10002")
        cases = [  # target, my friends, target's friends, already friends, problem
            (other, 0, 0, False, None),
            (other, 99, 99, False, None),
            (None, 0, 0, False, "该玩家不存在"),
            (me, 0, 0, False, "不能添加自己为好友"),
            (other, 3, 3, True, "对方已经是你的好友"),
            (other, 100, 0, False, "好友数量超出上限"),
            (other, 0, 100, False, "对方好友数量已满"),
        ]
        for target, mine, theirs, friends, problem in cases:
            self.assertEqual(social.application_problem(me, target, mine, theirs, friends), problem,
                             (target, mine, theirs, friends))
        self.assertEqual(social.agreement_problem(False, 0, 0), "该好友申请不存在")
        self.assertEqual(social.agreement_problem(True, 100, 0), "好友数量超出上限")
        self.assertEqual(social.agreement_problem(True, 0, 100), "对方好友数量已满")
        self.assertIsNone(social.agreement_problem(True, 99, 99))
        self.assertEqual(social.gift_problem(False, False), "对方不是你的好友")
        self.assertEqual(social.gift_problem(True, True), "今天已经赠送过体力了")
        for tili, cap, after in ((10, 100, 12), (99, 100, 100), (100, 100, 100), (130, 100, 130)):
            self.assertEqual(social.gifted_stamina(tili, cap), after, tili)

    def test_search_and_recommendations_never_list_the_player_and_recommend_no_friend(self):
        rows = [role_row("10001", name="小明"), role_row("10002", name="小红"), role_row("10003", name="10001号"),
                role_row("10004", name="大明")]
        cases = [  # text, found
            ("10002", ["10002"]),
            ("10001", ["10003"]),  # the player's own id finds only the name containing it
            ("明", ["10004"]),
            (" 小红 ", ["10002"]),
            ("", []),
            ("nobody", []),
        ]
        for text, found in cases:
            self.assertEqual([r["role_id"] for r in social.search(rows, text, "10001")], found, text)
        picked = social.recommend(rows, "10001", {"10002"}, {"10004"}, 10)
        self.assertEqual([r["role_id"] for r in picked], ["10004", "10003"])
        self.assertEqual(len(social.recommend(rows, "10001", set(), set(), 1)), 1)
        self.assertEqual(len(social.recommend(rows, "10001", set(), set(), -5)), 3)

    def test_chat_lines_are_checked_before_they_are_relayed(self):
        cases = [(0, "你好", None), (0, "  ", "不能发送空消息"), (3, "hi", "无法发送到该频道"),
                 (0, "x" * 301, "消息不合法"), (0, "a\x01b", "消息不合法"), (0, "{rw:1,2}", None)]
        for channel, content, problem in cases:
            self.assertEqual(social.chat_problem(channel, content), problem, (channel, content))


class Recorder:
    def add(self, **_entry):
        pass


class SocialGameTest(unittest.TestCase):
    """The friend, ranking and chat requests against the game's dispatch, without sockets."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.store = Store(os.path.join(self.folder.name, "social-%d.sqlite3" % os.getpid()))
        self.day = "2024-03-10"
        self.game = Game(self.store, TABLES, Recorder(), lambda _line: None, clock=lambda: 1_000_000.0,
                         today=lambda: self.day)
        self.next_conn = 0

    def tearDown(self):
        self.store.close()
        self.folder.cleanup()

    def role(self, name, **values):
        account = "acc_" + name
        return self.store.create_role(account, name, 1, dict(self.game.new_role_values(), **values), [])

    def connect(self, role_id):
        self.next_conn += 1
        session = Session(self.next_conn, None)
        session.account, session.role_id = self.store.role(role_id)["account"], role_id
        self.game.sessions[session.id] = session
        return session

    def ask(self, session, number, **fields):
        self.game.receive(session, 1, number, wire.encode(messages.layout_of(number), fields))

    def taken(self, session):
        """(number, fields) of everything sent to the session since the last call."""
        splitter = wire.FrameSplitter()
        frames = splitter.feed(bytes(session.out))
        session.out.clear()
        return [(n, wire.decode(messages.layout_of(n), wire.Reader(b))) for _, n, b in frames]

    def numbers(self, session):
        return [n for n, _ in self.taken(session)]

    def test_a_friendship_is_asked_agreed_and_held_both_ways_with_the_whole_list_first(self):
        a, b = self.role("小明"), self.role("小红")
        sa, sb = self.connect(a), self.connect(b)
        self.ask(sa, 1059, sceneId=1)  # A is in the hub: holds the (empty) whole list
        self.assertIn(2009, self.numbers(sa))
        self.ask(sa, 1055, text=b)
        self.assertEqual([[f["roleName"] for f in fields["friends"]] for n, fields in self.taken(sa) if n == 1056],
                         [["小红"]])
        self.ask(sa, 1044, roleName="小红")
        self.ask(sa, 1044, roleName="小红")  # asked twice: still one application
        self.assertEqual(self.taken(sa), [])
        self.ask(sb, 1050, text="")
        (number, fields), = self.taken(sb)
        self.assertEqual((number, [f["roleId"] for f in fields["friends"]]), (1051, [a]))

        self.ask(sb, 1046, roleId=a)
        # B never got a whole list: it gets one (holding A) instead of a change it could not apply.
        sent_b = self.taken(sb)
        self.assertEqual([n for n, _ in sent_b], [1053, 2009])
        self.assertEqual([(f["roleId"], f["online"]) for f in sent_b[1][1]["friends"]], [(a, 1)])
        (number, fields), = self.taken(sa)
        self.assertEqual((number, [(f["roleId"], f["changeKind"]) for f in fields["friends"]]),
                         (2010, [(b, social.CHANGE_ADD)]))
        self.assertEqual((self.store.friend_ids(a), self.store.friend_ids(b)), ([b], [a]))
        self.ask(sb, 1050, text="")
        self.assertEqual(self.taken(sb), [(1051, dict(friends=[]))])

        self.ask(sa, 1044, roleName="小红")
        self.assertEqual(self.taken(sa), [(2001, dict(code=0, text="对方已经是你的好友"))])
        self.ask(sb, 1045, roleId=a)
        self.assertEqual([n for n, _ in self.taken(sb)], [1052, 2010])
        (number, fields), = self.taken(sa)
        self.assertEqual((number, fields["friends"][0]["roleId"], fields["friends"][0]["changeKind"]),
                         (2010, b, social.CHANGE_DELETE))
        self.assertEqual((self.store.friend_ids(a), self.store.friend_ids(b)), ([], []))

    def test_agreeing_refusing_and_asking_are_refused_for_unknown_ids_and_at_the_cap(self):
        a, b = self.role("小明"), self.role("小红")
        sa, sb = self.connect(a), self.connect(b)
        self.ask(sb, 1046, roleId=a)  # nobody asked
        self.assertEqual(self.taken(sb), [(2001, dict(code=0, text="该好友申请不存在"))])
        self.ask(sb, 1047, roleId="99999")  # refusing an id not pending still lets the client drop its row
        self.assertEqual(self.taken(sb), [(1054, dict(roleId="99999"))])
        self.ask(sa, 1044, roleName="nobody")
        self.assertEqual(self.taken(sa), [(2001, dict(code=0, text="该玩家不存在"))])
        self.ask(sa, 1044, roleName="小明")
        self.assertEqual(self.taken(sa), [(2001, dict(code=0, text="不能添加自己为好友"))])

        self.ask(sa, 1044, roleName="小红")
        self.ask(sb, 1047, roleId=a)
        self.assertEqual(self.taken(sb), [(1054, dict(roleId=a))])
        self.assertEqual(self.store.applicants(b), [])

        for n in range(social.MAX_FRIENDS):
            self.store.befriend(b, self.role("f%03d" % n))
        self.ask(sa, 1044, roleName="小红")
        self.assertEqual(self.taken(sa), [(2001, dict(code=0, text="对方好友数量已满"))])
        self.store.add_application(a, b)  # asked before B filled up
        self.ask(sb, 1046, roleId=a)
        self.assertEqual(self.taken(sb), [(2001, dict(code=0, text="好友数量超出上限"))])
        self.assertFalse(self.store.are_friends(a, b))
        self.assertEqual(len(self.store.friend_ids(b)), social.MAX_FRIENDS)

    def test_stamina_goes_once_a_day_to_a_friend_whatever_the_client_sends(self):
        a, b, c = self.role("小明"), self.role("小红"), self.role("小刚")
        self.store.update_role(b, tili=10)
        self.store.befriend(a, b)
        sa, sb = self.connect(a), self.connect(b)
        self.ask(sa, 1048, roleId=b, param=5000)
        self.assertEqual(self.taken(sa), [(1049, dict(text="", param=0))])
        pushed = [fields for n, fields in self.taken(sb) if n == 2003]
        self.assertEqual(pushed[0]["roleInfo"]["tili"], 10 + social.GIFT_STAMINA)
        self.ask(sa, 1048, roleId=b, param=2)
        self.assertEqual([n for n, _ in self.taken(sa)], [1049, 2001])
        self.ask(sa, 1048, roleId=c, param=2)  # not a friend
        self.assertEqual(self.taken(sa)[1], (2001, dict(code=0, text="对方不是你的好友")))
        self.assertEqual(self.store.role(b)["tili"], 10 + social.GIFT_STAMINA)
        self.day = "2024-03-11"
        self.ask(sa, 1048, roleId=b, param=2)
        self.assertEqual(self.taken(sa), [(1049, dict(text="", param=0))])
        self.assertEqual(self.store.role(b)["tili"], 10 + 2 * social.GIFT_STAMINA)

    def test_rankings_answer_each_kind_with_the_own_place_and_the_friends_kind_pushes_the_list(self):
        a = self.role("小明", fight_score=30, achievement_score=5, answer_score=40, answer_count=10)
        b = self.role("小红", fight_score=30, achievement_score=9, answer_score=40, answer_count=8)
        c = self.role("小刚", fight_score=90, achievement_score=1, answer_score=0)
        self.store.befriend(a, b)
        sa = self.connect(a)
        cases = [  # kind, rows asked, names in order, own place
            (1, 100, ["小刚", "小明", "小红"], 2),
            (1, 1, ["小刚"], 2),
            (2, 100, ["小红", "小明", "小刚"], 2),
            (3, 100, ["小红", "小明", "小刚"], 2),
            (4, 100, ["小明", "小红"], 1),
            (9, 100, [], -1),
        ]
        for kind, asked, names, place in cases:
            self.ask(sa, 1057, rankKind=kind, param=0, param2=0, param3=0, param4=0, rowCount=asked)
            sent = self.taken(sa)
            reply = sent[0][1]
            self.assertEqual((sent[0][0], reply["rankKind"]), (1058, kind))
            self.assertEqual([r["roleName"] for r in reply["roles"]], names, kind)
            self.assertEqual([r["buttonNo"] for r in reply["roles"]], list(range(1, len(names) + 1)))
            self.assertEqual(reply["myRank"], place, kind)
            self.assertEqual([n for n, _ in sent[1:]], [2009] if kind == 4 else [], kind)
        self.assertEqual(c, self.store.role_by_name("小刚")["role_id"])

        self.ask(sa, 1069, kind=1, param=0, param2=0)  # the friends' free-mode ranking holds the friends
        (number, fields), = self.taken(sa)
        self.assertEqual((number, sorted(r["roleName"] for r in fields["roles"])), (1070, ["小明", "小红"]))

    def test_the_world_free_ranking_counts_only_this_weeks_scores_whatever_was_higher_before(self):
        week = rules.week_of(self.day)
        self.role("老王", highest_week=900, week="2024-W01")
        self.role("老李", highest_week=800, week="2024-W02")
        now = self.role("小明", highest_week=50, week=week)
        self.role("小红", highest_week=40, week=week)
        sa = self.connect(now)
        for asked, names in [(2, ["小明", "小红"]), (1, ["小明"]), (0, ["小明", "小红"])]:
            self.ask(sa, 1069, kind=0, param=0, param2=asked)
            (number, fields), = self.taken(sa)
            self.assertEqual((number, [r["roleName"] for r in fields["roles"]]), (1070, names), asked)

    def test_recommendations_and_searches_answer_with_an_empty_list_when_there_is_nothing(self):
        a = self.role("小明")
        sa = self.connect(a)
        for number, fields, reply in ((1065, dict(param=10), 1066), (1055, dict(text="nobody"), 1056),
                                      (1055, dict(text=""), 1056), (1050, dict(text=""), 1051)):
            self.ask(sa, number, **fields)
            self.assertEqual(self.taken(sa), [(reply, dict(friends=[]))], number)
        b = self.role("小红")
        self.store.befriend(a, b)
        d = self.role("小刚")
        self.ask(sa, 1065, param=10)
        self.assertEqual([f["roleId"] for f in self.taken(sa)[0][1]["friends"]], [d])

    def test_chat_reaches_every_player_in_the_game_once_with_the_sender_the_server_knows(self):
        a, b = self.role("小明"), self.role("小红")
        sa, sb = self.connect(a), self.connect(b)
        stranger = Session(99, None)  # connected, not logged in
        self.game.sessions[99] = stranger
        self.ask(sa, 20101, channel=0, content="{rw:1,2} 你好", target=b)
        line = dict(channel=0, content="{rw:1,2} 你好", senderId=a, senderName="小明", senderType=1)
        self.assertEqual(self.taken(sa), [(20102, line)])
        self.assertEqual(self.taken(sb), [(20102, line)])
        self.assertEqual(self.taken(stranger), [])
        for channel, content in ((-1, "addgold 100"), (0, ""), (5, "hi")):
            self.ask(sa, 20101, channel=channel, content=content, target="")
            self.assertEqual([n for n, _ in self.taken(sa)], [2001], (channel, content))
            self.assertEqual(self.taken(sb), [])
        self.ask(stranger, 20101, channel=0, content="hi", target="")
        self.assertEqual(self.taken(sb), [])

    def test_friends_holding_a_list_learn_when_a_friend_leaves_and_comes_back(self):
        a, b = self.role("小明"), self.role("小红")
        self.store.befriend(a, b)
        sa, sb = self.connect(a), self.connect(b)
        self.ask(sa, 1059, sceneId=1)
        self.assertEqual([(f["roleId"], f["online"]) for n, fields in self.taken(sa) if n == 2009
                          for f in fields["friends"]], [(b, 1)])
        del self.game.sessions[sb.id]
        self.game.session_closed(sb)
        (number, fields), = self.taken(sa)
        self.assertEqual((number, [(f["roleId"], f["online"], f["changeKind"]) for f in fields["friends"]]),
                         (2010, [(b, 0, social.CHANGE_UPDATE)]))
        self.game.resumable.add(b)
        back = Session(51, None)
        self.game.sessions[51] = back
        self.ask(back, 3006, roleId=b)
        (number, fields), = self.taken(sa)
        self.assertEqual((number, fields["friends"][0]["online"]), (2010, 1))

    def test_looking_at_a_role_answers_with_that_role_or_none(self):
        a, b = self.role("小明"), self.role("小红")
        sa = self.connect(a)
        self.ask(sa, 1060, roleId=b)
        (number, fields), = self.taken(sa)
        self.assertEqual((number, fields["roleInfo"]["roleName"]), (1061, "小红"))
        self.ask(sa, 1060, roleId="nobody")
        self.assertEqual(self.taken(sa), [(1061, dict(roleInfo=None))])


if __name__ == "__main__":
    unittest.main()


class RewardsGameTest(unittest.TestCase):
    """Achievements, titles and the seven-day reward against the game's dispatch."""

    setUp, tearDown = SocialGameTest.setUp, SocialGameTest.tearDown
    role, connect, ask = SocialGameTest.role, SocialGameTest.connect, SocialGameTest.ask
    taken, numbers = SocialGameTest.taken, SocialGameTest.numbers

    def test_the_target_rule_and_the_pages_measures(self):
        from standin import rewards
        cases = [({"goals": "10|50|100", "goalKind": "9"}, 100), ({"goals": "10|50|100", "goalKind": "10"}, 100),
                 ({"goals": "10|50|100", "goalKind": "1"}, 10), ({"goals": "", "goalKind": "1"}, None),
                 ({"goals": "0", "goalKind": "1"}, None), ({"goals": "x", "goalKind": "1"}, None)]
        for row, expected in cases:
            self.assertEqual(rewards.target(row), expected, row)
        defs = rewards.Definitions(TABLES.folder)
        by_id = {aid: (state, progress) for state, aid, progress in rewards.states(defs, 1, 120, 0)}
        self.assertEqual(by_id["1"], (1, 1))    # one tollgate passed: the first achievement
        self.assertEqual(by_id["4"], (0, 120))  # 120 right answers, the goal is the last, 200
        self.assertEqual(by_id["6"][0], 0)

    def test_titles_are_held_worn_and_a_title_not_held_changes_nothing(self):
        a = self.role("小明")
        sa = self.connect(a)
        self.ask(sa, 1040)
        (number, fields), = self.taken(sa)
        self.assertEqual((number, [t["titleId"] for t in fields["titles"]]), (1041, ["1"]))

        self.ask(sa, 1042, titleId="3")  # not held
        self.assertEqual(self.taken(sa), [(1043, dict(text="未拥有该称号"))])
        self.assertEqual(self.store.role(a)["title"], "")

        self.ask(sa, 1042, titleId="1")
        sent = self.taken(sa)
        self.assertEqual([n for n, _ in sent], [2003, 1043])
        self.assertEqual(sent[0][1]["roleInfo"]["chengHao"], "1")
        self.ask(sa, 1042, titleId="1")  # worn already: answered, nothing pushed
        self.assertEqual(self.numbers(sa), [1043])

        # Passing a tollgate reaches the first achievement, which rewards title 1 (held); 120
        # right answers are short of the answering goal, so title 2 is not earned.
        self.store.record_tollgate(a, 1, 1, 100, 10, 3)
        self.store.update_role(a, answer_right=120)
        self.ask(sa, 1038)
        (number, fields), = self.taken(sa)
        states = {r["achievementId"]: (r["state"], r["progress"]) for r in fields["achievements"]}
        self.assertEqual((number, states["1"], states["4"]), (1039, (1, 1), (0, 120)))
        self.store.update_role(a, answer_right=200)
        self.ask(sa, 1040)
        (number, fields), = self.taken(sa)
        # 200 right answers reach both answering achievements: titles 2 and 3 are earned.
        self.assertEqual([t["titleId"] for t in fields["titles"]], ["1", "2", "3"])

    def test_reached_achievements_are_paid_once_and_announced_each_with_the_title_it_earns(self):
        a = self.role("小明", gold=0, diamond=0)
        sa = self.connect(a)
        junk = [dict(questionId="none", answerNo=-1)]
        # A tollgate passed before: the next finished game reaches the first achievement, whose
        # title (the first one) every role holds, so only the achievement and its 200 gold come.
        self.store.record_tollgate(a, 1, 1, 100, 10, 3)
        self.ask(sa, 1018, bigTollgate=1, smallTollgate=1, answers=junk)
        sent = self.taken(sa)
        self.assertEqual([n for n, _ in sent][-2:], [2003, 2013])
        roles = [f["roleInfo"] for n, f in sent if n == 2003]
        self.assertEqual(roles[-1]["gold"], roles[-2]["gold"] + 200)
        self.assertEqual(sent[-1][1]["presents"], [dict(presentKind=0, name="1", param=0)])
        self.ask(sa, 1018, bigTollgate=1, smallTollgate=1, answers=junk)  # reached already
        self.assertNotIn(2013, self.numbers(sa))

        # 200 right answers reach both answering achievements, each followed by its new title;
        # a bag without room gets their items by mail instead.
        self.store.update_role(a, answer_right=200, bag_slots=0)
        gold = self.store.role(a)["gold"]
        self.ask(sa, 1020, answers=junk, boxIds=[])
        sent = self.taken(sa)
        self.assertEqual(sent[-1], (2013, dict(presents=[
            dict(presentKind=0, name="4", param=0), dict(presentKind=1, name="2", param=0),
            dict(presentKind=0, name="5", param=0), dict(presentKind=1, name="3", param=0)])))
        self.assertNotIn(2005, [n for n, _ in sent])
        self.assertEqual(self.store.role(a)["gold"], gold + 300)
        mailed = [m["item"] for m in self.store.mails(a)]
        self.assertEqual(mailed[-2:], ["36:2", "67:3"])
        self.assertEqual(self.store.titles(a), ["1", "2", "3"])

    def test_the_seven_day_reward_is_granted_once_a_day(self):
        a = self.role("小明", login_streak=3, gold=0)
        sa = self.connect(a)
        self.ask(sa, 1071)
        numbers = self.numbers(sa)
        self.assertEqual(numbers[0], 2003)
        self.assertEqual(numbers[-1], 1072)
        gold = self.store.role(a)["gold"]
        self.assertGreater(gold, 0)
        self.ask(sa, 1071)  # taken already today
        self.assertEqual(self.taken(sa), [(1072, dict(result=1))])
        self.assertEqual(self.store.role(a)["gold"], gold)
        self.day = "2024-03-11"
        self.ask(sa, 1071)
        self.assertEqual(self.numbers(sa)[-1], 1072)
        self.assertGreater(self.store.role(a)["gold"], gold)
