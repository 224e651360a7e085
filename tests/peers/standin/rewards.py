"""The stand-in's achievements and titles: the achievement states of a role, the titles it holds
and the change of the title in use. Pure rules over the pack's tables and the role's rows, and
the three request handlers the game dispatches to.

Values the layouts leave to the server are chosen plainly:
  - an achievement's progress is measured by its page: the comprehensive page (0) counts the
    small tollgates passed, the answering page (1) the right answers, any other page the friends;
  - its target follows the client's rule: the last of its goals for goal kinds 9 and 10, else the
    first; a goal that is not a positive number is never reached;
  - every role holds the first title of the title table from the start, and earns the title an
    achievement rewards when it reaches it; earned titles are kept;
  - a change to a title the role does not hold (or that the table lacks) changes nothing and is
    answered with a reason; a change to the title in use is answered and pushes nothing new;
  - when a finished game or a new friend makes the role reach achievements, the server pays
    their rewards once (gold and crystals into the purse, items into the bag, what the bag cannot
    hold by mail) and then announces them with the award push 2013, in table order: each
    achievement (kind 0, its id), followed by the title it earns (kind 1, its id) when the role
    did not hold it. The bag change 2005 and the role 2003 come before the push.
"""

import os

from .tables import as_int, read_tsv

NOT_HELD = "未拥有该称号"
AWARD_ACHIEVEMENT = 0
AWARD_TITLE = 1
REWARD_GOLD = "3"
REWARD_CRYSTAL = "4"
REWARD_ITEMS = "2"


def _list(text):
    return [t for t in (text or "").split("|") if t]


class Definitions:
    """The achievement and title rows of the pack, in table order."""

    def __init__(self, folder):
        self.achievements = read_tsv(os.path.join(folder, "AchievementTemplate.tsv"))
        self.titles = read_tsv(os.path.join(folder, "ChsxTemplate.tsv"))
        self.title_ids = [r["id"] for r in self.titles]


def target(row):
    """The goal of an achievement row as a number, or None when it has no usable one."""
    goals = _list(row.get("goals"))
    if not goals:
        return None
    goal = goals[-1] if as_int(row.get("goalKind")) in (9, 10) else goals[0]
    value = as_int(goal, None)
    return value if value is not None and value > 0 else None


def measure(row, passed, right, friends):
    """The role's progress towards the row's goal."""
    page = as_int(row.get("achievementType"), -1)
    if page == 0:
        return passed
    if page == 1:
        return right
    return friends


def states(defs, passed, right, friends):
    """[(state, id, progress)] of every achievement, state 1 when reached."""
    out = []
    for row in defs.achievements:
        progress = measure(row, passed, right, friends)
        goal = target(row)
        out.append((1 if goal is not None and progress >= goal else 0, row["id"], progress))
    return out


def earned_titles(defs, reached_ids):
    """The titles the reached achievements reward, in table order, only those the table has."""
    reached = set(reached_ids)
    out = []
    for row in defs.achievements:
        title = row.get("titleReward", "")
        if row["id"] in reached and "1" in _list(row.get("rewardKinds")) and title in defs.title_ids:
            if title not in out:
                out.append(title)
    return out


def reward_of(row, items):
    """(gold, crystals, [(item id, count)]) an achievement row pays; unusable entries pay
    nothing, and only items of the item table are given."""
    kinds = _list(row.get("rewardKinds"))

    def amount(column):
        entries = _list(row.get(column))
        value = as_int(entries[1], 0) if len(entries) > 1 else 0
        return value if 0 < value <= 1000000 else 0

    gold = amount("goldReward") if REWARD_GOLD in kinds else 0
    crystals = amount("crystalReward") if REWARD_CRYSTAL in kinds else 0
    gains = []
    if REWARD_ITEMS in kinds:
        for entry in _list(row.get("itemRewards")):
            item_id, _, count = entry.partition(":")
            n = as_int(count, 0)
            if item_id in items and 1 <= n <= 99:
                gains.append((item_id, n))
    return gold, crystals, gains


class Rewards:
    def __init__(self, game):
        self.game = game
        self.defs = Definitions(game.tables.folder)

    def handlers(self):
        return {1038: self.on_achievements, 1040: self.on_titles, 1042: self.on_change_title}

    def _states(self, role):
        store = self.game.store
        role_id = role["role_id"]
        passed = sum(1 for g in store.tollgates(role_id) if g["star"] > 0)
        return states(self.defs, passed, role["answer_right"], len(store.friend_ids(role_id)))

    def held_titles(self, role):
        """Grants what the role has earned by now and returns every title it holds."""
        store = self.game.store
        role_id = role["role_id"]
        if self.defs.title_ids:
            store.grant_title(role_id, self.defs.title_ids[0])
        reached = [aid for state, aid, _ in self._states(role) if state == 1]
        for title in earned_titles(self.defs, reached):
            store.grant_title(role_id, title)
        return store.titles(role_id)

    def announce(self, session, role_id):
        """Pays and announces the achievements the role has newly reached (see above)."""
        store = self.game.store
        role = store.role(role_id)
        if role is None:
            return
        # Every role holds the first title from the start: it is never announced.
        if self.defs.title_ids:
            store.grant_title(role_id, self.defs.title_ids[0])
        held = set(store.titles(role_id))
        rows = {r["id"]: r for r in self.defs.achievements}
        presents, gold, crystals, gains = [], 0, 0, []
        for state, aid, _ in self._states(role):
            if state != 1 or not store.mark_awarded(role_id, aid):
                continue
            row = rows[aid]
            presents.append(dict(presentKind=AWARD_ACHIEVEMENT, name=aid, param=0))
            g, c, items = reward_of(row, self.game.tables.items)
            gold, crystals, gains = gold + g, crystals + c, gains + items
            title = row.get("titleReward", "")
            if "1" in _list(row.get("rewardKinds")) and title in self.defs.title_ids and title not in held:
                store.grant_title(role_id, title)
                held.add(title)
                presents.append(dict(presentKind=AWARD_TITLE, name=title, param=0))
        if not presents:
            return
        operates, given = self.game.add_items(role, gains)
        left = list(gains)
        for g in given:
            left.remove(g)
        for item_id, count in left:  # the bag is full: the rest comes by mail
            store.add_mail(role_id, "成就奖励", "系统", "你的背包满了，成就奖励放在这里。",
                           "%s:%d" % (item_id, count), self.game.today())
        if operates:
            self.game.send(session, 2005, operates=operates)
        if gold or crystals:
            store.change_purse(role_id, gold=min(gold, 2 ** 31 - 1 - role["gold"]),
                               diamond=min(crystals, 2 ** 31 - 1 - role["diamond"]))
        self.game.push_role(session, role_id)
        self.game.send(session, 2013, presents=presents)

    def on_achievements(self, session, _f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        self.game.send(session, 1039, achievements=[dict(state=s, achievementId=a, progress=p, text="")
                                                    for s, a, p in self._states(role)])

    def on_titles(self, session, _f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        self.game.send(session, 1041, titles=[dict(titleId=t, text="") for t in self.held_titles(role)])

    def on_change_title(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        title = f["titleId"]
        if title not in self.held_titles(role):
            self.game.send(session, 1043, text=NOT_HELD)
            return
        if title != role["title"]:
            self.game.store.update_role(role["role_id"], title=title)
            # The role push first: the client's title field changes on it.
            self.game.push_role(session, role["role_id"])
        self.game.send(session, 1043, text="")
