"""The stand-in's purse and shop: purchases from the item table (1064) and the confirmation of a
real-money payment. The server decides everything from the tables: the client's count is checked
(1 to 99), its id must be a good on sale, the price is the table's, never the client's.

  - kind 0 buys a good with column inShop = 1, paid in gold (currency 0) or diamonds (1); goods
    sold for real money (2) are refused here;
  - kind 1 exchanges a good with exchangeable = 1 for fragments (item "60"), taken from the bag's
    fragment entries in slot order;
  - the goods go onto the bag's entries of the same item up to 99 a slot, the rest into the
    lowest free open slots; a bag without room for all of them refuses the purchase before
    anything is charged;
  - the answer is the bag change 2005, then the role 2003; a refusal is the error push 2001;
  - a confirmed payment credits the package's diamonds once per order id, then pushes 2014 and
    the role 2003 to the role's clients.
Funds are Python integers stored in SQLite's 64-bit columns; a purse that would pass 2**63 - 1 is
refused, never wrapped.
"""

from .tables import as_int

FRAGMENT_ID = "60"
MAX_COUNT = 99
MAX_FUNDS = 2 ** 63 - 1
KIND_BUY, KIND_EXCHANGE = 0, 1
GOLD, DIAMONDS = 0, 1


def price_of(item, kind):
    """(currency, unit price) of a table row for the purchase kind, or None when it can't be had so."""
    if kind == KIND_BUY:
        if as_int(item.get("inShop")) != 1:
            return None
        currency = as_int(item.get("shopCurrency"), -1)
        if currency not in (GOLD, DIAMONDS):
            return None
        price = as_int(item.get("shopPrice"), -1)
        return (currency, price) if price >= 0 else None
    if kind == KIND_EXCHANGE:
        if as_int(item.get("exchangeable")) != 1:
            return None
        price = as_int(item.get("exchangePrice"), -1)
        return ("fragments", price) if price >= 0 else None
    return None


def check_purchase(tables, kind, template_id, count):
    """(currency, total) of a purchase, or the refusal text."""
    if not isinstance(count, int) or not 1 <= count <= MAX_COUNT:
        return "购买数量超出限制"
    item = tables.items.get(template_id)
    if item is None:
        return "没有这件商品"
    priced = price_of(item, kind)
    if priced is None:
        return "这件商品不能这样购买"
    currency, price = priced
    return currency, price * count


class Shop:
    def __init__(self, game):
        self.game = game

    def on_shop_buy(self, session, f):
        game = self.game
        role = game.logged_in_role(session)
        if role is None:
            return
        kind, template_id, count = f["shopKind"], f["templateId"], f["count"]
        checked = check_purchase(game.tables, kind, template_id, count)
        if isinstance(checked, str):
            game.error(session, checked)
            return
        currency, total = checked
        role_id = role["role_id"]
        bag = game.store.bag(role_id)
        if currency == "fragments":
            held = sum(c for _, t, c in bag if t == FRAGMENT_ID)
            if held < total:
                game.error(session, "碎片不足")
                return
        else:
            column = "gold" if currency == GOLD else "diamond"
            if role[column] < total:
                game.error(session, "金币不足" if currency == GOLD else "钻石不足")
                return
        if game.stack_plan(role, {s: [t, c] for s, t, c in bag}, template_id, count) is None:
            game.error(session, "背包已满")
            return
        operates = []
        if currency == "fragments":
            operates += self.take_fragments(role_id, bag, total)
        else:
            game.store.update_role(role_id, **{column: role[column] - total})
        gained, _ = game.add_items(game.store.role(role_id), [(template_id, count)])
        operates += gained
        game.store.record_purchase(role_id, kind, template_id, count, total,
                                   "fragments" if currency == "fragments" else column, game.clock())
        game.send(session, 2005, operates=operates)
        game.push_role(session, role_id)

    def take_fragments(self, role_id, bag, total):
        operates = []
        for slot, template_id, held in bag:
            if total <= 0:
                break
            if template_id != FRAGMENT_ID:
                continue
            taken = min(held, total)
            total -= taken
            left = held - taken
            self.game.store.set_bag_slot(role_id, slot, template_id, left)
            operates.append(dict(itemInfo=dict(templateId=template_id, count=left, slot=slot),
                                 operateType=3 if left > 0 else 2))
        return operates

    def confirm_payment(self, role_id, good, order_id):
        """Credits a paid package's diamonds once per order id; False when nothing was credited."""
        game = self.game
        role = game.store.role(role_id)
        if role is None or good is None:
            return False
        diamonds = role["diamond"] + as_int(good.get("diamond"))
        if diamonds > MAX_FUNDS or not game.store.record_payment(order_id, role_id, good["goodId"], game.clock()):
            return False
        game.store.update_role(role_id, diamond=diamonds)
        for session in game.sessions_of(role_id):
            game.send(session, 2014, text="", goodId=good["goodId"])
            game.push_role(session, role_id)
        return True
