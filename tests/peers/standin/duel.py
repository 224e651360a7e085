"""The stand-in's duel referee: challenges, random matching, the running duels and their results.

The referee never trusts what a client reports about itself: it re-scores every answer from the
duel score table with the reported seconds clamped to 0-20, takes each player's answers only in
the order of the duel's questions (one per question), ends a player's duel when all ten are
answered (or, once the rival has gone, when the player says so), and checks the item limits
itself (three red flowers a duel; one snowball or cuttlefish every 20 s, the two sharing the
wait).

Orders the duel screens rely on:
  - a challenge accepted: the challenger gets 10105 (0, the accepter, the questions); the accepter
    gets the same 10105 (0, the challenger, the same questions) and then the scene push 2002 with
    the versus intro 36, so its cache holds the duel before the intro reads it;
  - a random match: both get 10105 with result 0 and nothing else;
  - a rival's answer reaches a player only after that player has sent its own first answer: until
    then the player may still be in a cut-scene, where a 10107 would be lost;
  - the end: 10108 to each player still there, then the bag change 2005 (rewards) and the role 2003.

A bot (cue "bot") can take the other side of a random match when no player waits.
"""

import random

QUESTIONS_PER_DUEL = 10
ANSWER_SECONDS = 20
MAX_OPTIONS = 4
CHALLENGE_TIMEOUT = 12.0  # the prompt refuses by itself after 10 s; this covers a prompt closed unanswered
THROW_COOLDOWN = 20.0
EFFECT_SECONDS = 15.0
FLOWER_USES = 3
FLOWER, SNOWBALL, CUTTLEFISH = "35", "67", "68"
# Ten questions of 20 s each, the 1 s pause between them, the cut-scenes and some slack.
DUEL_DEADLINE = QUESTIONS_PER_DUEL * (ANSWER_SECONDS + 2) + 40.0
BOT_ROLE_ID = "bot"
BOT_NAME = "小机灵"
BOT_ROLE_TYPE = 2
WIN_REWARD_ROW, OTHER_REWARD_ROW = "1", "2"


def clamp_seconds(seconds):
    return min(max(seconds, 0), ANSWER_SECONDS)


def duel_score(tables, question_id, answer_no, seconds_used):
    """Points of one duel answer: 0 unless right; else the first score row (table order) whose
    minimum seconds left is not above the seconds left."""
    question = tables.questions.get(question_id)
    if question is None or answer_no != question.right_answer:
        return 0
    left = ANSWER_SECONDS - clamp_seconds(seconds_used)
    for minimum, score in tables.duel_scores:
        if minimum <= left:
            return score
    return 0


def draw_questions(tables, rng, count=QUESTIONS_PER_DUEL):
    """The duel's questions: (id, type, option order), the right answer always among the options."""
    ids = sorted(q.id for q in tables.questions.values() if q.options >= 2)
    chosen = rng.sample(ids, min(count, len(ids)))
    drawn = []
    for qid in chosen:
        q = tables.questions[qid]
        numbers = list(range(1, q.options + 1))
        wrong = [n for n in numbers if n != q.right_answer]
        rng.shuffle(wrong)
        order = ([q.right_answer] if 1 <= q.right_answer <= q.options else []) + wrong
        order = order[:MAX_OPTIONS]
        rng.shuffle(order)
        drawn.append((qid, q.subject, order))
    return drawn


def verdict(my_score, rival_score):
    return 1 if my_score > rival_score else -1 if my_score < rival_score else 0


class Side:
    def __init__(self, session, role_id, name, role_type):
        self.session = session  # None for the bot
        self.role_id = role_id
        self.name = name
        self.role_type = role_type
        self.answers = []  # (question id, answer number, seconds, points), in question order
        self.started = session is None  # the bot needs no screen to open
        self.held = []  # rival answers waiting for this side's first answer
        self.finished = False
        self.online = True
        self.flowers = 0
        self.last_throw = None
        self.effects = {}  # item id on this side -> time it was thrown

    @property
    def score(self):
        return sum(a[3] for a in self.answers)


class Duel:
    def __init__(self, a, b, questions, now):
        self.sides = [a, b]
        self.questions = questions
        self.started_at = now
        self.over = False
        self.bot_due = None  # when the bot answers its next question

    def rival_of(self, side):
        return self.sides[1] if side is self.sides[0] else self.sides[0]


class Referee:
    def __init__(self, game, rng=None):
        self.game = game
        self.rng = rng or random.Random()
        self.pending = {}  # challenged session id -> (challenger session, challenged session, sent at)
        self.waiting = []  # sessions waiting for a random match
        self.duels = {}  # session id -> (Duel, Side)
        self.bot = None  # (right rate, answer delay) while the bot plays

    # ---- helpers ----

    def now(self):
        return self.game.clock()

    def send(self, side, number, **values):
        if side.session is not None and side.online:
            self.game.send(side.session, number, **values)

    def side_of(self, session):
        found = self.duels.get(session.id)
        return found if found and not found[0].over else (None, None)

    def in_duel(self, session):
        return self.side_of(session)[0] is not None

    def online_session(self, role_id):
        return next((s for s in self.game.sessions.values() if s.role_id == role_id and s.account is not None),
                    None)

    def side_for(self, session):
        role = self.game.store.role(session.role_id)
        return Side(session, role["role_id"], role["name"], role["role_type"])

    # ---- challenges and matching ----

    def challenge(self, session, target_id):
        if self.in_duel(session):
            self.game.error(session, "正在对战中")
            return
        if target_id == "":
            self.match(session)
            return
        target = self.online_session(target_id)
        if target_id == session.role_id:
            self.game.error(session, "不能挑战自己")
        elif target is None:
            self.game.error(session, "对方不在线")
        elif self.in_duel(target):
            self.game.error(session, "对方正在对战中")
        else:
            older = self.pending.pop(target.id, None)
            if older is not None:
                # The newer prompt closes the older one unanswered: that challenger is refused now.
                self.refused(older[0], target)
            me = self.game.store.role(session.role_id)
            self.pending[target.id] = (session, target, self.now())
            self.game.send(target, 10102, challengerRoleId=me["role_id"], challengerName=me["name"],
                           challengerRoleType=me["role_type"], param=0)

    def refused(self, challenger, target):
        if challenger.id in self.game.sessions:
            role = self.game.store.role(target.role_id)
            self.game.send(challenger, 10105, result=-1, rivalRoleId=target.role_id or "",
                           rivalRoleType=role["role_type"] if role else 0, rivalName=role["name"] if role else "",
                           questions=[])

    def answer(self, session, reply, challenger_id):
        entry = self.pending.get(session.id)
        if entry is None or entry[0].role_id != challenger_id:
            return  # late, unknown or already settled: the challenger heard already
        del self.pending[session.id]
        challenger = entry[0]
        if reply != 0:
            self.refused(challenger, session)
            return
        if challenger.id not in self.game.sessions or challenger.account is None or self.in_duel(challenger):
            self.game.error(session, "对方已离开")
            return
        self.forget_waiting(challenger)
        self.forget_waiting(session)
        self.start(self.side_for(challenger), self.side_for(session), accepter=session)

    def match(self, session):
        if session in self.waiting:
            return
        partner = next((s for s in self.waiting if s is not session and s.id in self.game.sessions), None)
        if partner is not None:
            self.waiting.remove(partner)
            self.start(self.side_for(partner), self.side_for(session))
        elif self.bot is not None:
            self.start(self.side_for(session), Side(None, BOT_ROLE_ID, BOT_NAME, BOT_ROLE_TYPE))
        else:
            self.waiting.append(session)

    def forget_waiting(self, session):
        if session in self.waiting:
            self.waiting.remove(session)

    def start(self, a, b, accepter=None):
        questions = draw_questions(self.game.tables, self.rng)
        duel = Duel(a, b, questions, self.now())
        listed = [dict(questionId=q, questionType=t, answerOrder=o) for q, t, o in questions]
        for side in duel.sides:
            if side.session is not None:
                self.duels[side.session.id] = (duel, side)
            rival = duel.rival_of(side)
            self.send(side, 10105, result=0, rivalRoleId=rival.role_id, rivalRoleType=rival.role_type,
                      rivalName=rival.name, questions=listed)
        if accepter is not None:
            self.game.send(accepter, 2002, sceneId=36)
        if self.bot is not None and any(s.session is None for s in duel.sides):
            duel.bot_due = self.now() + self.bot[1]

    # ---- the running duel ----

    def push(self, session, is_end, answer):
        duel, side = self.side_of(session)
        if duel is None or side.finished or answer is None:
            return
        rival = duel.rival_of(side)
        if answer["questionId"] == "":
            if is_end == 1 and not rival.online:
                side.finished = True  # the settlement marker after the rival dropped out
                self.settle_if_done(duel)
            return
        self.take_answer(duel, side, answer["questionId"], answer["answerNo"], answer["seconds"])
        if is_end == 1 and not rival.online:
            side.finished = True
        self.settle_if_done(duel)

    def take_answer(self, duel, side, question_id, answer_no, seconds):
        index = len(side.answers)
        if index >= len(duel.questions) or duel.questions[index][0] != question_id:
            return  # a repeated, skipped or foreign question
        _, qtype, order = duel.questions[index]
        if answer_no not in order:
            answer_no = -1
        seconds = clamp_seconds(seconds)
        points = duel_score(self.game.tables, question_id, answer_no, seconds)
        side.answers.append((question_id, answer_no, seconds, points))
        if len(side.answers) == len(duel.questions):
            side.finished = True
        rival = duel.rival_of(side)
        relayed = dict(result=0, answer=dict(questionId=question_id, answerNo=answer_no, questionType=qtype,
                                             seconds=seconds))
        self.relay(rival, relayed)
        if not side.started:
            side.started = True
            for held in side.held:
                self.send(side, 10107, **held)
            side.held = []
        if rival.session is None and self.bot is not None and duel.bot_due is None and not rival.finished:
            duel.bot_due = self.now() + 1.0 + self.bot[1]

    def relay(self, side, values):
        """A 10107 to the side, or held until its duel screen shows itself with its first answer."""
        if side.started:
            self.send(side, 10107, **values)
        else:
            side.held.append(values)

    def settle_if_done(self, duel, force=False):
        if duel.over:
            return
        present = [s for s in duel.sides if s.online]
        if not present:
            self.close(duel)
            return
        if not force and not all(s.finished for s in present):
            return
        self.close(duel)
        for side in present:
            rival = duel.rival_of(side)
            result = 1 if not rival.online else verdict(side.score, rival.score)
            self.reward(side, result)

    def close(self, duel):
        duel.over = True
        for side in duel.sides:
            if side.session is not None:
                self.duels.pop(side.session.id, None)

    def reward(self, side, result):
        if side.session is None:
            return
        row = self.game.tables.duel_rewards.get(WIN_REWARD_ROW if result == 1 else OTHER_REWARD_ROW)
        gold, texts = row if row else (0, [])
        gains = []
        for text in texts:
            item, _, count = text.partition(":")
            if item in self.game.tables.items and count.isdigit() and int(count) > 0:
                gains.append((item, int(count)))
        self.send(side, 10108, result=result, score=side.score, param=0,
                  rewards=["%s:%d" % g for g in gains], gold=gold)
        role = self.game.store.role(side.role_id)
        if role is None:
            return
        operates = self.game.add_items(role, gains)[0] if gains else []
        self.game.store.update_role(side.role_id, gold=role["gold"] + gold,
                                    fight_score=role["fight_score"] + side.score)
        if operates:
            self.send(side, 2005, operates=operates)
        self.game.push_role(side.session, side.role_id)

    # ---- items ----

    def refuses_item(self, session, template_id, count):
        """True when the running duel forbids this use; False outside a duel or for other items."""
        duel, side = self.side_of(session)
        if duel is None or template_id not in (FLOWER, SNOWBALL, CUTTLEFISH):
            return False
        if count != 1:
            return True
        if template_id == FLOWER:
            return side.flowers >= FLOWER_USES
        return side.last_throw is not None and self.now() - side.last_throw < THROW_COOLDOWN

    def item_used(self, session, template_id):
        duel, side = self.side_of(session)
        if duel is None:
            return
        if template_id == FLOWER:
            side.flowers += 1
        elif template_id in (SNOWBALL, CUTTLEFISH):
            side.last_throw = self.now()
            rival = duel.rival_of(side)
            rival.effects = {template_id: self.now()}  # the cooldown outlasts an effect: one at a time
            self.send(rival, 10109, itemId=template_id)

    def cancel_item(self, session, item_id):
        duel, side = self.side_of(session)
        if duel is None or side.effects.pop(item_id, None) is None:
            return  # not hit by it, or cancelled already
        self.send(duel.rival_of(side), 10111, itemId=item_id)

    # ---- leaving ----

    def leave(self, session):
        """The session is gone or went elsewhere: out of the queue, its challenges and its duel."""
        self.forget_waiting(session)
        for target_id, (challenger, target, _) in list(self.pending.items()):
            if challenger is session:
                del self.pending[target_id]
            elif target is session:
                del self.pending[target_id]
                self.refused(challenger, target)
        duel, side = self.side_of(session)
        if duel is None:
            return
        side.online = False
        rival = duel.rival_of(side)
        self.relay(rival, dict(result=-1, answer=None))
        if rival.session is None:
            self.close(duel)
        else:
            self.settle_if_done(duel)

    # ---- time ----

    def tick(self):
        now = self.now()
        for target_id, (challenger, target, sent) in list(self.pending.items()):
            if now - sent >= CHALLENGE_TIMEOUT:
                del self.pending[target_id]
                self.refused(challenger, target)
        for duel in {id(d): d for d, _ in self.duels.values()}.values():
            if duel.over:
                continue
            if now - duel.started_at >= DUEL_DEADLINE:
                self.settle_if_done(duel, force=True)
                continue
            self.bot_step(duel, now)

    def bot_step(self, duel, now):
        bot = next((s for s in duel.sides if s.session is None), None)
        if bot is None or self.bot is None or duel.bot_due is None or now < duel.bot_due or bot.finished:
            return
        human = duel.rival_of(bot)
        index = len(bot.answers)
        if index > len(human.answers) and human.online:
            duel.bot_due = None  # waits for the player to catch up; the player's answer re-arms it
            return
        qid, _, order = duel.questions[index]
        question = self.game.tables.questions.get(qid)
        right = question.right_answer if question else -1
        rate, delay = self.bot
        if self.rng.random() < rate:
            answer_no = right
        else:
            wrong = [n for n in order if n != right]
            answer_no = self.rng.choice(wrong) if wrong else -1
        duel.bot_due = None
        self.take_answer(duel, bot, qid, answer_no, int(delay))
        if index + 1 < len(duel.questions) and len(human.answers) > index:
            duel.bot_due = now + 1.0 + delay
        self.settle_if_done(duel)
