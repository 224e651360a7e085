"""The game socket's side of the stand-in: one Session per connection, and the answer to every
request the road into the game, the hub and the single-player quiz send.

Orders that the screens rely on:
  - entering the hub (1059 with scene 1): role 2003, bag 2004, tollgates 2006, friends 2009,
    then the scene push 2002 and the stamina reply 1063. The caches are full before the scene
    switch, and the switch holds dispatch, so 1063 reaches the hub's display;
  - a finished game: its reply (1019 or 1021), then the tollgate change 2007 and the whole
    progress 2006 (challenge) or the bag change 2005 (boxes won, free play), then the role 2003;
  - an item used: the bag change 2005 before the reply 1017, so the question screen's refresh
    on the reply already counts the item gone;
  - the login reward: the role 2003 (new gold, reward taken) before the reply 1072;
  - a title change: the role 2003 (the new title) before the reply 1043;
  - achievements reached by a finished game or a new friend: after the game's pushes (or the
    friend changes), their rewards' 2005 and 2003, then the award push 2013 (rewards.py);
  - a session gets the whole friend list 2009 before its first friend change 2010, so the
    client never applies a change to a list it does not hold;
  - the friends' ranking (1057 kind 4): its reply 1058, then the whole friend list 2009, on
    which the ranking window computes the friends' places;
  - every request that a busy overlay waits on (search, recommendations, rankings, the cached
    free-mode ranking) is answered, with an empty list where there is nothing.
The bag's and the mailbox's requests are answered in bagmail.py.
Requests of screens not built yet are recorded and get no answer.
"""

import time

import wire

from . import messages, rewards, rules, social
from .bagmail import BagMail
from .shop import Shop
from .duel import Referee
from .record import redact
from .tables import as_int

SCENE_HUB = 1
SCENE_ARENA = 2
SCENE_LOGIN = 20
MAX_NAME_BYTES = 24
# The most one bag slot holds of an item; more goes into further slots.
MAX_STACK = 99


class Session:
    def __init__(self, sid, sock):
        self.id = sid
        self.sock = sock
        self.splitter = wire.FrameSplitter()
        self.out = bytearray()
        self.seq = 0
        self.account = None
        self.role_id = None
        self.friends_sent = False  # the whole friend list went out on this link


class Game:
    def __init__(self, store, tables, record, say, clock=time.time, today=None):
        self.store = store
        self.tables = tables
        self.record = record
        self.say = say  # one line on stdout
        self.clock = clock
        self.today = today or (lambda: time.strftime("%Y-%m-%d", time.localtime(self.clock())))
        self.sessions = {}
        self.resumable = set()  # roles logged in during this run: the ones 3006 may take up
        self.referee = Referee(self)
        self.shop = Shop(self)
        self.handlers = {
            1001: self.on_login, 1005: self.on_create_role, 1059: self.on_change_scene,
            1016: self.on_use_item, 1018: self.on_challenge_finished, 1020: self.on_free_finished,
            1062: self.on_stamina_query, 1073: self.on_buy_stamina, 1071: self.on_login_reward,
            1069: self.on_free_ranking, 3004: self.on_heartbeat, 3006: self.on_reconnect,
            1044: self.on_add_friend, 1045: self.on_delete_friend, 1046: self.on_agree_friend,
            1047: self.on_refuse_friend, 1048: self.on_give_stamina, 1050: self.on_applicants,
            1055: self.on_search_friend, 1065: self.on_recommend_friends, 1057: self.on_ranking,
            1060: self.on_look_at_role, 20101: self.on_chat,
            10101: self.on_duel_challenge, 10104: self.on_duel_reply, 10106: self.on_duel_answer,
            10110: self.on_duel_cancel_item,
            1064: self.shop.on_shop_buy,
        }
        self.rewards = rewards.Rewards(self)
        self.handlers.update(self.rewards.handlers())
        self.bagmail = BagMail(self)
        self.handlers.update(self.bagmail.handlers())

    # ---- sending ----

    def send(self, session, number, **values):
        body = wire.encode(messages.layout_of(number), values)
        session.seq += 1
        session.out += wire.frame(session.seq, number, body)
        self.record.add(via="game", dir="sent", conn=session.id, number=number, name=messages.name_of(number),
                        fields=values)
        self.say("SENT %d" % number)

    def error(self, session, text, code=0):
        self.send(session, 2001, code=code, text=text)

    def heartbeat_all(self):
        for session in self.sessions.values():
            if session.role_id is not None:
                self.send(session, 3002, text="")

    # ---- receiving ----

    def receive(self, session, seq, number, body):
        layout = messages.layout_of(number)
        fields = None
        malformed = False
        if layout is not None:
            try:
                fields = wire.decode(layout, wire.Reader(body))
            except wire.ShortBody:
                malformed = True
        entry = dict(via="game", dir="recv", conn=session.id, seq=seq, number=number,
                     name=messages.name_of(number), fields=redact(fields))
        if layout is None or malformed:
            entry["hex"] = body.hex()
        if malformed:
            entry["malformed"] = True
        if number == 1001 and fields is not None:
            fields["passwordOk"] = self.store.password_matches(fields["account"], fields["password"])
            entry["passwordOk"] = fields["passwordOk"]
        self.record.add(**entry)
        self.say("RECV %d" % number)
        handler = self.handlers.get(number)
        if handler is not None and fields is not None:
            handler(session, fields)

    # ---- helpers ----

    def logged_in_role(self, session):
        """The session's role, or None after telling the player why not."""
        if session.account is None:
            self.error(session, "请先登录")
            return None
        role = self.store.role(session.role_id) if session.role_id else None
        if role is None:
            self.error(session, "请先创建角色")
        return role

    def role_values(self, role):
        now, today = self.clock(), self.today()
        tili, _, _ = rules.stamina_now(self.tables, role["tili"], role["tili_since"], now)
        return dict(
            roleId=role["role_id"], roleName=role["name"], chengHao=role["title"], roleType=role["role_type"],
            gold=role["gold"], diamond=role["diamond"], tili=tili,
            continuousLoginNumber=role["login_streak"],
            continuousLoginState=1 if role["reward_day"] == today else 0,
            buyTiliCount=role["buy_count"] if role["buy_day"] == today else 0,
            answerCount=role["answer_count"], answerRightCount=role["answer_right"],
            answerScore=role["answer_score"], freeAnswerCount=role["free_count"],
            freeAnswerRightCount=role["free_right"], highestScore=role["highest"],
            highestWeekScore=role["highest_week"] if role["week"] == rules.week_of(today) else 0,
            upgradeAnswerCount=role["upgrade_count"], upgradeAnswerRightCount=role["upgrade_right"],
            fightScore=role["fight_score"], achievementScore=role["achievement_score"],
            classInfo=role["class_info"])

    def push_role(self, session, role_id):
        self.send(session, 2003, roleInfo=self.role_values(self.store.role(role_id)))

    def push_tollgates(self, session, role_id):
        guankas = [dict(bigIndex=g["big"], smallIndex=g["small"], score=g["score"], money=g["money"], star=g["star"])
                   for g in self.store.tollgates(role_id)]
        self.send(session, 2006, guanKas=guankas)

    def send_stamina(self, session, role):
        tili, _, seconds = rules.stamina_now(self.tables, role["tili"], role["tili_since"], self.clock())
        self.send(session, 1063, tili=tili, tiliSeconds=seconds)

    def add_items(self, role, gains):
        """Puts (template id, count) gains into the bag: onto the entries of the same item in slot
        order while they hold fewer than MAX_STACK, the rest into the lowest free open slots, none
        holding more than MAX_STACK. A gain that does not fit whole is not given at all, so nothing
        is lost half-way. The bag changes, and the gains given."""
        bag = {slot: [tid, count] for slot, tid, count in self.store.bag(role["role_id"])}
        operates, given = [], []
        for template_id, count in gains:
            plan = self.stack_plan(role, bag, template_id, count)
            if plan is None:
                continue
            for slot, added in plan:
                kind = 3 if slot in bag else 1
                entry = bag.setdefault(slot, [template_id, 0])
                entry[1] += added
                self.store.set_bag_slot(role["role_id"], slot, template_id, entry[1])
                operates.append(dict(itemInfo=dict(templateId=template_id, count=entry[1], slot=slot),
                                     operateType=kind))
            given.append((template_id, count))
        return operates, given

    @staticmethod
    def stack_plan(role, bag, template_id, count):
        """[(slot, count added)] that places the whole gain, or None when the bag has no room for it.
        `bag` maps a slot to [template id, count]."""
        plan, left = [], count
        for slot in sorted(bag):
            held_id, held = bag[slot]
            if left <= 0:
                break
            if held_id == template_id and held < MAX_STACK:
                added = min(left, MAX_STACK - held)
                plan.append((slot, added))
                left -= added
        for slot in range(1, role["bag_slots"] + 1):
            if left <= 0:
                break
            if slot not in bag:
                added = min(left, MAX_STACK)
                plan.append((slot, added))
                left -= added
        return plan if left <= 0 and plan else None

    # ---- session ----

    def on_login(self, session, f):
        self.referee.leave(session)  # a new login on this link ends what the old one had running
        account = f["account"]
        if not account or not f["passwordOk"]:
            self.send(session, 1002, text="", result=-1)
            return
        for other in self.sessions.values():
            if other is not session and other.account == account:
                # Logged in elsewhere: the older client goes back to its login screen.
                self.send(other, 2002, sceneId=SCENE_LOGIN)
                self.referee.leave(other)
                other.account = other.role_id = None
                other.friends_sent = False
        session.account = account
        session.friends_sent = False
        role = self.store.role_of_account(account)
        if role is None:
            session.role_id = None
            self.send(session, 1002, text="", result=0)
            return
        was_online = role["role_id"] in self.online_ids()
        session.role_id = role["role_id"]
        self.resumable.add(role["role_id"])
        if not was_online:
            self.announce_presence(role["role_id"])
        today = self.today()
        if role["login_day"] != today:
            self.store.update_role(role["role_id"], login_day=today,
                                   login_streak=rules.next_streak(role["login_day"], role["login_streak"], today))
        self.send(session, 1002, text="", result=1)

    def on_create_role(self, session, f):
        if session.account is None:
            self.error(session, "请先登录")
            return
        name, role_type = f["roleName"], f["roleType"]
        problem = None
        if self.store.role_of_account(session.account) is not None:
            problem = "该账号已有角色"
        elif not name.strip():
            problem = "角色名不能为空"
        elif len(name.encode("utf-8")) > MAX_NAME_BYTES or any(ord(c) < 32 for c in name):
            problem = "角色名不合法"
        elif not 1 <= role_type <= 4:
            problem = "请选择角色"
        elif self.store.name_taken(name):
            problem = "角色名已被使用"
        if problem:
            self.send(session, 1006, text="", result=-1)
            self.error(session, problem)
            return
        session.role_id = self.store.create_role(session.account, name, role_type, self.new_role_values(),
                                                 NEW_ROLE_ITEMS)
        self.resumable.add(session.role_id)
        self.send(session, 1006, text="", result=0)

    def new_role_values(self):
        return dict(gold=NEW_ROLE_GOLD, diamond=NEW_ROLE_DIAMONDS, tili=self.tables.max_stamina,
                    tili_since=self.clock(), login_day=self.today(), login_streak=1, bag_slots=NEW_ROLE_BAG_SLOTS,
                    bag_max=NEW_ROLE_BAG_MAX, week=rules.week_of(self.today()))

    def on_change_scene(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        scene = f["sceneId"]
        # Leaving for another screen ends a wait for a match, a pending challenge and a duel.
        self.referee.leave(session)
        if scene == SCENE_HUB:
            role_id = role["role_id"]
            self.push_role(session, role_id)
            items = [dict(templateId=t, count=c, slot=s) for s, t, c in self.store.bag(role_id)]
            self.send(session, 2004, slotCount=role["bag_slots"], maxCount=role["bag_max"], items=items)
            self.push_tollgates(session, role_id)
            self.push_friend_list(session)
            self.send(session, 2002, sceneId=SCENE_HUB)
            self.send_stamina(session, role)
        elif scene == SCENE_ARENA:
            self.send(session, 2002, sceneId=SCENE_ARENA)
        else:
            self.error(session, "无法进入该场景")

    def on_heartbeat(self, session, _f):
        self.send(session, 3005, text="")

    def on_reconnect(self, session, f):
        # Only a role that logged in during this run may be taken up again without a login.
        role = self.store.role(f["roleId"]) if f["roleId"] in self.resumable else None
        if role is None:
            return
        was_online = role["role_id"] in self.online_ids()
        session.account, session.role_id = role["account"], role["role_id"]
        session.friends_sent = False
        if not was_online:
            self.announce_presence(role["role_id"])

    # ---- role and items ----

    def on_stamina_query(self, session, _f):
        role = self.logged_in_role(session)
        if role is not None:
            self.send_stamina(session, role)

    def on_buy_stamina(self, session, _f):
        role = self.logged_in_role(session)
        if role is None:
            return
        now, today = self.clock(), self.today()
        tili, since, _ = rules.stamina_now(self.tables, role["tili"], role["tili_since"], now)
        bought = role["buy_count"] if role["buy_day"] == today else 0
        price = self.tables.stamina_price(bought)
        if tili >= self.tables.max_stamina:
            self.error(session, "体力已满，无法购买!", 1)
        elif price is None or role["diamond"] < price:
            self.error(session, "钻石不足")
        else:
            # A purchase fills the stamina up to the cap.
            self.store.update_role(role["role_id"], diamond=role["diamond"] - price, tili=self.tables.max_stamina,
                                   tili_since=now, buy_day=today, buy_count=bought + 1)
            self.push_role(session, role["role_id"])

    def on_login_reward(self, session, _f):
        role = self.logged_in_role(session)
        if role is None:
            return
        today = self.today()
        if role["reward_day"] == today or not 1 <= role["login_streak"] <= 7:
            self.send(session, 1072, result=1)
            return
        gold, item = self.tables.login_reward(role["login_streak"])
        self.store.update_role(role["role_id"], reward_day=today, gold=role["gold"] + gold)
        operates = self.add_items(role, [(item, 1)])[0] if item else []
        self.push_role(session, role["role_id"])
        if operates:
            self.send(session, 2005, operates=operates)
        self.send(session, 1072, result=0)

    def on_use_item(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        template_id, count = f["templateId"], f["count"]
        bag = self.store.bag(role["role_id"])
        record = next((r for r in bag if r[0] == f["slot"] and r[1] == template_id), None)
        record = record or next((r for r in bag if r[1] == template_id), None)
        if count < 1 or record is None or record[2] < count or self.referee.refuses_item(session, template_id, count):
            self.send(session, 1017, result=-1, templateId=template_id)
            return
        slot, _, held = record
        left = held - count
        self.store.set_bag_slot(role["role_id"], slot, template_id, left)
        self.send(session, 2005, operates=[dict(itemInfo=dict(templateId=template_id, count=left, slot=slot),
                                                operateType=3 if left > 0 else 2)])
        self.send(session, 1017, result=0, templateId=template_id)
        self.referee.item_used(session, template_id)

    # ---- duels (the rules live in duel.py) ----

    def closed(self, session):
        self.referee.leave(session)
        self.session_closed(session)

    def tick(self):
        self.referee.tick()

    def on_duel_challenge(self, session, f):
        if self.logged_in_role(session) is not None:
            self.referee.challenge(session, f["targetRoleId"])

    def on_duel_reply(self, session, f):
        if self.logged_in_role(session) is not None:
            self.referee.answer(session, f["reply"], f["challengerRoleId"])

    def on_duel_answer(self, session, f):
        if session.role_id is not None:
            self.referee.push(session, f["isEnd"], f["answer"])

    def on_duel_cancel_item(self, session, f):
        if session.role_id is not None:
            self.referee.cancel_item(session, f["itemId"])

    # ---- finished games ----

    def counted(self, role, result, answered):
        """The role's answer tallies with a game added."""
        return dict(answer_count=role["answer_count"] + answered, answer_right=role["answer_right"] + result.right,
                    answer_score=role["answer_score"] + result.score, gold=role["gold"] + result.gold,
                    class_info=rules.merge_class_info(role["class_info"], result.by_subject))

    def on_challenge_finished(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        big, small, answers = f["bigTollgate"], f["smallTollgate"], f["answers"]
        row = self.tables.tollgate(big)
        if row is None or not 1 <= small <= 10:
            self.error(session, "关卡不存在")
            return
        result = rules.score_challenge(self.tables, row, answers)
        stored = self.store.record_tollgate(role["role_id"], big, small, result.score, result.gold, result.stars)
        tili, since = rules.spend_stamina(self.tables, role["tili"], role["tili_since"], self.clock(),
                                          as_int(row["staminaCost"]))
        self.store.update_role(role["role_id"], tili=tili, tili_since=since,
                               upgrade_count=role["upgrade_count"] + len(answers),
                               upgrade_right=role["upgrade_right"] + result.right,
                               **self.counted(role, result, len(answers)))
        self.send(session, 1019, rightCount=result.right, wrongCount=result.wrong, score=result.score,
                  gold=result.gold, stars=result.stars)
        self.send(session, 2007, guanKa=dict(bigIndex=stored["big"], smallIndex=stored["small"],
                                             score=stored["score"], money=stored["money"], star=stored["star"]))
        # The change push leaves the gold of a tollgate played for the first time at 0 on the
        # client; the whole list after it carries every tollgate's gold.
        self.push_tollgates(session, role["role_id"])
        self.push_role(session, role["role_id"])
        self.rewards.announce(session, role["role_id"])

    def on_free_finished(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        answers = f["answers"]
        result = rules.score_free(self.tables, answers)
        boxes = [b for b in f["boxIds"] if b in self.tables.boxes and b in self.tables.items]
        # A box won goes into the bag as it is; opening it is the bag's business.
        operates, given = self.add_items(role, [(b, 1) for b in boxes])
        now, today = self.clock(), self.today()
        week = rules.week_of(today)
        week_best = role["highest_week"] if role["week"] == week else 0
        tili, since = rules.spend_stamina(self.tables, role["tili"], role["tili_since"], now,
                                          self.tables.free_mode_cost)
        self.store.update_role(role["role_id"], tili=tili, tili_since=since,
                               free_count=role["free_count"] + len(answers),
                               free_right=role["free_right"] + result.right,
                               highest=max(role["highest"], result.score),
                               highest_week=max(week_best, result.score), week=week,
                               **self.counted(role, result, len(answers)))
        self.send(session, 1021, rightCount=result.right, wrongCount=result.wrong, score=result.score,
                  gold=result.gold, boxItems=[dict(itemId=t, count=c) for t, c in given])
        if operates:
            self.send(session, 2005, operates=operates)
        self.push_role(session, role["role_id"])
        self.rewards.announce(session, role["role_id"])

    def on_free_ranking(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        week = rules.week_of(self.today())
        limit = None
        if f["kind"] == 0:
            limit = f["param2"] if 0 < f["param2"] <= 100 else 100
            # This week's scores only, cut after ranking: an older week's higher best must not
            # take a place in the cut and leave this week's players out.
            rows = [r for r in self.store.all_roles() if r["week"] == week]
        else:
            # The player's friends and the player.
            rows = [self.store.role(i) for i in self.store.friend_ids(role["role_id"])] + [role]
        ranked = [dict(roleId=r["role_id"], roleName=r["name"], roleType=r["role_type"], score=score)
                  for score, r in social.week_ranked([r for r in rows if r], week)[:limit]]
        self.send(session, 1070, kind=f["kind"], roles=ranked)

    # ---- friends ----

    def online_ids(self):
        return {s.role_id for s in self.sessions.values() if s.role_id is not None}

    def sessions_of(self, role_id):
        return [s for s in self.sessions.values() if s.role_id == role_id]

    def friend_records(self, role_ids, change_kind=0):
        online = self.online_ids()
        rows = [self.store.role(i) for i in role_ids]
        return [social.friend_record(r, r["role_id"] in online, change_kind) for r in rows if r]

    def push_friend_list(self, session):
        self.send(session, 2009, friends=self.friend_records(self.store.friend_ids(session.role_id)))
        session.friends_sent = True

    def push_friend_change(self, role_id, friend_id, change_kind):
        """Tells every link of role_id that friend_id was added, removed or changed."""
        for session in self.sessions_of(role_id):
            if not session.friends_sent:
                # The whole list already holds the change.
                self.push_friend_list(session)
                continue
            records = self.friend_records([friend_id], change_kind)
            if change_kind == social.CHANGE_DELETE and not records:
                records = [dict(roleId=friend_id, changeKind=change_kind)]
            self.send(session, 2010, friends=records)

    def announce_presence(self, role_id):
        """Friends holding a list learn that role_id came online or went offline."""
        if role_id is None:
            return
        for friend_id in self.store.friend_ids(role_id):
            for session in self.sessions_of(friend_id):
                if session.friends_sent:
                    self.send(session, 2010, friends=self.friend_records([role_id], social.CHANGE_UPDATE))

    def session_closed(self, session):
        if session.role_id is not None and not self.sessions_of(session.role_id):
            self.announce_presence(session.role_id)

    def on_add_friend(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        me, target = role["role_id"], self.store.role_by_name(f["roleName"])
        problem = social.application_problem(
            role, target, len(self.store.friend_ids(me)),
            len(self.store.friend_ids(target["role_id"])) if target else 0,
            target is not None and self.store.are_friends(me, target["role_id"]))
        if problem:
            self.error(session, problem)
            return
        other = target["role_id"]
        if self.store.has_application(other, me):
            # Both asked: that is an agreement.
            self.store.befriend(me, other)
            self.push_friend_change(me, other, social.CHANGE_ADD)
            self.push_friend_change(other, me, social.CHANGE_ADD)
            return
        self.store.add_application(me, other)

    def on_delete_friend(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        me, other = role["role_id"], f["roleId"]
        if not self.store.are_friends(me, other):
            self.send(session, 1052, text="")
            self.error(session, "对方不是你的好友")
            return
        self.store.unfriend(me, other)
        self.send(session, 1052, text="")
        self.push_friend_change(me, other, social.CHANGE_DELETE)
        self.push_friend_change(other, me, social.CHANGE_DELETE)

    def on_agree_friend(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        me, other = role["role_id"], f["roleId"]
        applicant = self.store.role(other)
        problem = social.agreement_problem(
            applicant is not None and self.store.has_application(other, me),
            len(self.store.friend_ids(me)), len(self.store.friend_ids(other)) if applicant else 0)
        if problem:
            self.error(session, problem)
            return
        self.store.befriend(me, other)
        self.send(session, 1053, roleId=other)
        self.push_friend_change(me, other, social.CHANGE_ADD)
        self.push_friend_change(other, me, social.CHANGE_ADD)
        # A friend more may reach an achievement on either side.
        self.rewards.announce(session, me)
        for other_session in self.sessions_of(other):
            self.rewards.announce(other_session, other)

    def on_refuse_friend(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        self.store.drop_application(f["roleId"], role["role_id"])
        # Answered for an id no longer pending too: the client drops a row it should not show.
        self.send(session, 1054, roleId=f["roleId"])

    def on_give_stamina(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        me, other, today = role["role_id"], f["roleId"], self.today()
        friends = self.store.are_friends(me, other)
        problem = social.gift_problem(friends, friends and self.store.gave_today(me, other, today))
        if problem or not self.store.record_gift(me, other, today):
            self.send(session, 1049, text=problem or "", param=-1)
            self.error(session, problem or "今天已经赠送过体力了")
            return
        receiver = self.store.role(other)
        now = self.clock()
        tili, since, _ = rules.stamina_now(self.tables, receiver["tili"], receiver["tili_since"], now)
        gifted = social.gifted_stamina(tili, self.tables.max_stamina)
        self.store.update_role(other, tili=gifted, tili_since=since if gifted < self.tables.max_stamina else now)
        self.send(session, 1049, text="", param=0)
        for s in self.sessions_of(other):
            self.push_role(s, other)

    def on_applicants(self, session, _f):
        role = self.logged_in_role(session)
        if role is None:
            return
        self.send(session, 1051, friends=self.friend_records(self.store.applicants(role["role_id"])))

    def on_search_friend(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            self.send(session, 1056, friends=[])
            return
        found = social.search(self.store.all_roles(), f["text"], role["role_id"])
        self.send(session, 1056, friends=self.friend_records([r["role_id"] for r in found]))

    def on_recommend_friends(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            self.send(session, 1066, friends=[])
            return
        me = role["role_id"]
        chosen = social.recommend(self.store.all_roles(), me, set(self.store.friend_ids(me)), self.online_ids(),
                                  f["param"])
        self.send(session, 1066, friends=self.friend_records([r["role_id"] for r in chosen]))

    def on_ranking(self, session, f):
        kind = f["rankKind"]
        role = self.logged_in_role(session)
        if role is None:
            self.send(session, 1058, rankKind=kind, roles=[], myRank=-1)
            return
        me = role["role_id"]
        if kind == social.FRIENDS_KIND:
            rows = [r for r in (self.store.role(i) for i in self.store.friend_ids(me)) if r] + [role]
        else:
            rows = self.store.all_roles()
        ranked = social.rank(rows, kind)
        online = self.online_ids()
        shown = [social.order_record(r, kind, n, r["role_id"] in online)
                 for n, r in enumerate(ranked[:social.row_count(f["rowCount"])], 1)]
        self.send(session, 1058, rankKind=kind, roles=shown, myRank=social.place_of(ranked, me))
        if kind == social.FRIENDS_KIND:
            self.push_friend_list(session)

    def on_look_at_role(self, session, f):
        if self.logged_in_role(session) is None:
            return
        other = self.store.role(f["roleId"])
        self.send(session, 1061, roleInfo=self.role_values(other) if other else None)

    # ---- chat ----

    def on_chat(self, session, f):
        role = self.logged_in_role(session)
        if role is None:
            return
        channel, content = f["channel"], f["content"]
        if channel == social.COMMAND_CHANNEL:
            self.error(session, "未知命令")
            return
        problem = social.chat_problem(channel, content)
        if problem:
            self.error(session, problem)
            return
        # The sender is who the server knows, never what the line claims; the sender's own
        # client shows the line only when it comes back.
        for other in list(self.sessions.values()):
            if other.role_id is not None:
                self.send(other, 20102, channel=channel, content=content, senderId=role["role_id"],
                          senderName=role["name"], senderType=role["role_type"])


# A new role: plain starting values.
NEW_ROLE_GOLD = 1000
NEW_ROLE_DIAMONDS = 50
NEW_ROLE_BAG_SLOTS = 18
NEW_ROLE_BAG_MAX = 90
NEW_ROLE_ITEMS = (("35", 5), ("36", 2), ("37", 5), ("67", 3), ("68", 3))
