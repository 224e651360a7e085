"""The bag and the mailbox on the stand-in's side: selling, enlarging the bag, and the mailbox's
list, read, delete, take and take-all. Every request is checked here against the store and the
tables; nothing the client says about counts, prices or slots is taken on trust.

Orders the client relies on:
  - a sale: the bag change 2005, then the role 2003 with the new gold (no reply of its own; a
    refusal is the error push 2001);
  - an expansion: the whole bag 2004 with the new open count, then the role 2003, then 1023, so
    the prompt's redraw on 1023 reads the new bag;
  - a take: the bag change 2005 (an item) or the role 2003 (gold or diamonds, the ids "gold" and
    "diamond") before 1015 / 1068, so the bag and the purse are up to date when the mailbox
    answers;
  - the mail list comes a page at a time, MAIL_PAGE mails each, the newest page first: 1009
    carries the page sent and the number of pages, and the page's mails oldest first (the
    client shows the last of a reply at the top).
"""

import os

from .tables import as_int, read_tsv

SELL = 1
MAX_COUNT = 99
EXPANSION_STEP = 3
I32_MAX = 2 ** 31 - 1
MAIL_TAKEN = 2
MAIL_UNTAKEN = 1
MAIL_READ = 2
MAIL_PAGE = 10
CURRENCIES = ("gold", "diamond")
MAX_CURRENCY = 1000000

# What every new role finds in its mailbox the first time it opens it.
WELCOME_MAILS = (
    ("欢迎来到知识王国", "系统", "欢迎你，小同学！这里有一份见面礼，快收下吧。", "36:2"),
    ("答题小贴士", "老师", "每天坚持答题，体力用完了可以休息一下，明天再来。", ""),
)


def parse_attachment(text):
    """(item id, count) of "id:count", count 1 when it is missing; None when unusable. Gold and
    diamonds may come in larger amounts than an item's stack."""
    item_id, _, count = (text or "").partition(":")
    if not item_id:
        return None
    n = as_int(count, 0) if count else 1
    if not 1 <= n <= (MAX_CURRENCY if item_id in CURRENCIES else MAX_COUNT):
        return None
    return item_id, n


def mail_page(mails, page):
    """(page sent, number of pages, the page's mails): page 1 holds the newest MAIL_PAGE mails;
    a page past the last is answered with the last one's number and no mails."""
    pages = max(1, -(-len(mails) // MAIL_PAGE))
    page = max(1, page)
    end = len(mails) - (page - 1) * MAIL_PAGE
    return page, pages, list(mails[max(0, end - MAIL_PAGE):max(0, end)])


def expansion(tables_rows, open_slots, max_slots):
    """(slots, gold, diamond) one expansion adds and costs, or None when the bag is at its
    maximum. The price sums the rows of the slots it opens, up to the first slot without a row:
    near the maximum only the slots really opened are paid for."""
    gap = max_slots - open_slots
    if gap <= 0:
        return None
    slots = min(EXPANSION_STEP, gap)
    gold = diamond = 0
    for n in range(open_slots + 1, open_slots + slots + 1):
        row = tables_rows.get(str(n))
        if row is None:
            break
        gold += as_int(row.get("goldPrice"))
        diamond += as_int(row.get("diamondPrice"))
    return slots, gold, diamond


def sale_problem(tables, bag, role_in_duel, f):
    """Why the sale (1007 fields) is refused, or None; the refusal text is the player's."""
    if f["operateType"] != SELL:
        return "无法进行该操作"
    if not 1 <= f["count"] <= MAX_COUNT:
        return "出售数量不正确"
    row = tables.items.get(f["templateId"])
    if row is None or as_int(row.get("sellable")) == 0:
        return "该物品不能出售"
    held = next((c for s, t, c in bag if s == f["slot"] and t == f["templateId"]), None)
    if held is None:
        return "背包里没有这个物品"
    if held < f["count"]:
        return "物品数量不足"
    if role_in_duel:
        return "对战中不能出售物品"
    return None


class BagMail:
    def __init__(self, game):
        self.game = game
        self.store = game.store
        self.tables = game.tables
        # The price of each bag slot by its number, as the client's expansion prompt shows it.
        self.slot_rows = {r["id"]: r for r in read_tsv(os.path.join(game.tables.folder, "BeiBaokcTemplate.tsv"))}

    def handlers(self):
        return {1007: self.on_sell, 1022: self.on_expand, 1008: self.on_mail_page, 1010: self.on_delete_mails,
                1012: self.on_read_mail, 1014: self.on_take, 1067: self.on_take_all}

    # ---- cues of the tests ----

    def cue(self, words):
        """give ROLENAME ITEM COUNT: puts an item into the role's bag (what a shop purchase
        leaves there); purse ROLENAME GOLD DIAMOND: sets the purse; mail ROLENAME ITEM:COUNT:
        sends the role a mail carrying that item. The answer line for the log."""
        role = self.store.role_by_name(words[1]) if len(words) > 1 else None
        if role is None:
            return "UNKNOWNCUE %s" % " ".join(words)
        try:
            if words[0] == "give" and len(words) == 4 and words[2] in self.tables.items:
                count = int(words[3])
                if not 1 <= count <= MAX_COUNT:
                    raise ValueError
                _, given = self.game.add_items(role, [(words[2], count)])
                return "GIVEN %d" % len(given)
            if words[0] == "purse" and len(words) == 4:
                gold, diamond = int(words[2]), int(words[3])
                if not (0 <= gold <= I32_MAX and 0 <= diamond <= I32_MAX):
                    raise ValueError
                self.store.update_role(role["role_id"], gold=gold, diamond=diamond)
                return "PURSE %d %d" % (gold, diamond)
            if words[0] == "mail" and len(words) == 3 and parse_attachment(words[2]):
                mail_id = self.store.add_mail(role["role_id"], "礼物", "系统", "送你一份礼物。", words[2],
                                              self.game.today())
                return "MAILED %s" % mail_id
        except ValueError:
            pass
        return "UNKNOWNCUE %s" % " ".join(words)

    # ---- the bag ----

    def push_bag(self, session, role):
        items = [dict(templateId=t, count=c, slot=s) for s, t, c in self.store.bag(role["role_id"])]
        self.game.send(session, 2004, slotCount=role["bag_slots"], maxCount=role["bag_max"], items=items)

    def on_sell(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        role_id = role["role_id"]
        bag = self.store.bag(role_id)
        in_duel = self.game.referee.side_of(session)[0] is not None
        problem = sale_problem(self.tables, bag, in_duel, f)
        if problem:
            self.game.error(session, problem)
            return
        template_id, count, slot = f["templateId"], f["count"], f["slot"]
        held = next(c for s, t, c in bag if s == slot and t == template_id)
        price = as_int(self.tables.items[template_id].get("sellPrice"))
        # The purse is shown in 32 bits: a sale never takes it past what the client can show.
        gain = max(0, min(price * count, I32_MAX - role["gold"]))
        left = held - count
        self.store.set_bag_slot(role_id, slot, template_id, left)
        self.store.change_purse(role_id, gold=gain)
        self.game.send(session, 2005, operates=[dict(itemInfo=dict(templateId=template_id, count=left, slot=slot),
                                                     operateType=3 if left > 0 else 2)])
        self.game.push_role(session, role_id)

    def on_expand(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        role_id = role["role_id"]
        plan = expansion(self.slot_rows, role["bag_slots"], role["bag_max"])
        if plan is None or not 1 <= f["addSlots"] <= EXPANSION_STEP:
            self.game.send(session, 1023, result=1, param=0)
            return
        slots, gold, diamond = plan
        if not self.store.change_purse(role_id, gold=-gold, diamond=-diamond):
            self.game.send(session, 1023, result=1, param=0)
            return
        self.store.update_role(role_id, bag_slots=role["bag_slots"] + slots)
        role = self.store.role(role_id)
        self.push_bag(session, role)
        self.game.push_role(session, role_id)
        self.game.send(session, 1023, result=0, param=slots)

    # ---- the mailbox ----

    def seed_mail(self, role_id):
        if self.store.mark_mail_seeded(role_id) and not self.store.mails(role_id):
            for title, sender, content, item in WELCOME_MAILS:
                self.store.add_mail(role_id, title, sender, content, item, self.game.today())

    def mail_record(self, m):
        return dict(mailId=m["mail_id"], title=m["title"], sender=m["sender"], content=m["content"],
                    attachKind=m["kind"], attachment=m["item"], readState=m["read_state"],
                    takeState=m["take_state"], dateText=m["day"])

    def on_mail_page(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        self.seed_mail(role["role_id"])
        page, pages, mails = mail_page(self.store.mails(role["role_id"]), f["page"])
        self.game.send(session, 1009, param=page, param2=pages, mails=[self.mail_record(m) for m in mails])

    def on_read_mail(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        mail = self.store.mail(role["role_id"], f["mailId"])
        if mail is None:
            self.game.send(session, 1013, result=-1, mailId=f["mailId"])
            return
        self.store.update_mail(role["role_id"], f["mailId"], read_state=MAIL_READ)
        self.game.send(session, 1013, result=0, mailId=f["mailId"])

    def on_delete_mails(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        self.store.delete_mails(role["role_id"], f["mailIds"])
        self.game.send(session, 1011, result=0)

    def take(self, session, role, mail_id):
        """Moves the mail's attachment into the bag once: True when it is in the bag now (taken
        before, or by this call), False when there is nothing to take or no room."""
        mail = self.store.mail(role["role_id"], mail_id)
        if mail is None or mail["kind"] != 2:
            return False
        if mail["take_state"] == MAIL_TAKEN:
            return True
        attachment = parse_attachment(mail["item"])
        if attachment is not None and attachment[0] in CURRENCIES:
            fresh = self.store.role(role["role_id"])
            key = attachment[0]
            # The purse is shown in 32 bits: a mail never takes it past what the client can show.
            gain = min(attachment[1], I32_MAX - fresh[key])
            self.store.change_purse(role["role_id"], **{key: gain})
            self.store.update_mail(role["role_id"], mail_id, take_state=MAIL_TAKEN, read_state=MAIL_READ)
            self.game.push_role(session, role["role_id"])
            return True
        if attachment is None or attachment[0] not in self.tables.items:
            return False
        operates, given = self.game.add_items(self.store.role(role["role_id"]), [attachment])
        if not given:
            return False
        self.store.update_mail(role["role_id"], mail_id, take_state=MAIL_TAKEN, read_state=MAIL_READ)
        self.game.send(session, 2005, operates=operates)
        return True

    def on_take(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        ok = self.take(session, role, f["mailId"])
        self.game.send(session, 1015, result=0 if ok else -1, mailId=f["mailId"])

    def on_take_all(self, session, f):
        role = self.game.logged_in_role(session)
        if role is None:
            return
        taken, failed = [], []
        for mail_id in dict.fromkeys(f["mailIds"]):  # each id once, in the asked order
            (taken if self.take(session, role, mail_id) else failed).append(mail_id)
        self.game.send(session, 1068, takenIds=taken, failedIds=failed)
