"""The stand-in's friend, ranking and chat rules: pure functions over role rows (the dicts of
store.py) and plain values, so they are tested without sockets or a database.

Values the layouts leave to the server are chosen plainly:
  - at most 100 friends a side; an application that would pass either side's cap is refused;
  - a stamina gift gives the friend GIFT_STAMINA points (never above the cap), once per friend
    per day, whatever count the client sends;
  - a ranking is by score, highest first; the answer ranking puts fewer answered questions first
    on equal scores; any tie left goes to the lower role id. The own place is counted in the
    same order as the rows, so the two never disagree;
  - search finds the role with that exact id, then roles whose name contains the text;
  - recommendations are players who are neither the player nor a friend, online ones first.
"""

MAX_FRIENDS = 100
GIFT_STAMINA = 2
MAX_ROWS = 100
MAX_FOUND = 20
MAX_RECOMMENDED = 10
MAX_CHAT_BYTES = 300  # the chat entry caps a line far below this

WORLD_CHANNEL = 0
COMMAND_CHANNEL = -1

# ranking kind -> the role column it ranks by
RANK_COLUMNS = {1: "fight_score", 2: "achievement_score", 3: "answer_score", 4: "fight_score"}
FRIENDS_KIND = 4
ANSWER_KIND = 3

CHANGE_ADD, CHANGE_DELETE, CHANGE_UPDATE = 1, 2, 3


def _id_key(role_id):
    try:
        return (0, int(role_id), role_id)
    except ValueError:
        return (1, 0, role_id)


def rank(rows, kind):
    """The rows in ranking order for the kind (unknown kinds: empty)."""
    column = RANK_COLUMNS.get(kind)
    if column is None:
        return []
    if kind == ANSWER_KIND:
        return sorted(rows, key=lambda r: (-r[column], r["answer_count"], _id_key(r["role_id"])))
    return sorted(rows, key=lambda r: (-r[column], _id_key(r["role_id"])))


def place_of(ranked, role_id):
    """1-based place of the role in a ranked list, or -1 when it is not in it."""
    for n, row in enumerate(ranked, 1):
        if row["role_id"] == role_id:
            return n
    return -1


def row_count(asked):
    """How many rows a ranking reply holds: what was asked, within 1 to MAX_ROWS."""
    return asked if 0 < asked <= MAX_ROWS else MAX_ROWS


def week_ranked(rows, week):
    """Free-mode ranking of the week: this week's best scores, highest first, ties by role id."""
    scored = [(r["highest_week"] if r["week"] == week else 0, r) for r in rows]
    scored.sort(key=lambda p: (-p[0], _id_key(p[1]["role_id"])))
    return scored


def application_problem(me, target, my_friends, target_friends, already_friends):
    """Why `me` may not ask `target` for friendship (a text for the player), or None."""
    if target is None:
        return "该玩家不存在"
    if target["role_id"] == me["role_id"]:
        return "不能添加自己为好友"
    if already_friends:
        return "对方已经是你的好友"
    if my_friends >= MAX_FRIENDS:
        return "好友数量超出上限"
    if target_friends >= MAX_FRIENDS:
        return "对方好友数量已满"
    return None


def agreement_problem(has_application, my_friends, applicant_friends):
    if not has_application:
        return "该好友申请不存在"
    if my_friends >= MAX_FRIENDS:
        return "好友数量超出上限"
    if applicant_friends >= MAX_FRIENDS:
        return "对方好友数量已满"
    return None


def gift_problem(are_friends, given_today):
    if not are_friends:
        return "对方不是你的好友"
    if given_today:
        return "今天已经赠送过体力了"
    return None


def gifted_stamina(tili, cap):
    """The receiver's stamina after a gift: never above the cap, never lowered."""
    return max(tili, min(cap, tili + GIFT_STAMINA))


def search(rows, text, me_id):
    """The exact id first, then names containing the text; never the player, at most MAX_FOUND."""
    text = text.strip()
    if not text:
        return []
    exact = [r for r in rows if r["role_id"] == text]
    named = [r for r in rows if text in r["name"] and r["role_id"] != text]
    found = [r for r in exact + named if r["role_id"] != me_id]
    return found[:MAX_FOUND]


def recommend(rows, me_id, friend_ids, online_ids, asked):
    """Other players who are not friends yet, online ones first, then by role id."""
    count = asked if 0 < asked <= MAX_RECOMMENDED else MAX_RECOMMENDED
    others = [r for r in rows if r["role_id"] != me_id and r["role_id"] not in friend_ids]
    others.sort(key=lambda r: (r["role_id"] not in online_ids, _id_key(r["role_id"])))
    return others[:count]


def chat_problem(channel, content):
    """Why a chat line is not relayed (a text for the player), or None."""
    if channel != WORLD_CHANNEL:
        return "无法发送到该频道"
    if not content.strip():
        return "不能发送空消息"
    if len(content.encode("utf-8")) > MAX_CHAT_BYTES or any(ord(c) < 32 for c in content):
        return "消息不合法"
    return None


def friend_record(row, online, change_kind=0):
    """A FriendInfo record of a role row."""
    return dict(roleId=row["role_id"], roleName=row["name"], online=1 if online else 0, roleType=row["role_type"],
                answerCount=row["answer_count"], answerScore=row["answer_score"], fightScore=row["fight_score"],
                achievementScore=row["achievement_score"], changeKind=change_kind)


def order_record(row, kind, place, online):
    """An OrderRoleInfo record of a role row at its place in a ranking of that kind."""
    return dict(roleId=row["role_id"], roleName=row["name"], roleType=row["role_type"],
                score=row[RANK_COLUMNS[kind]], online=1 if online else 0, buttonNo=place)
