"""The stand-in's purse and shop against the game's dispatch, without sockets: purchases checked
from the tables whatever the client claims, exchanges for fragments, and payments credited once."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import wire  # noqa: E402
from standin import messages, shop  # noqa: E402
from standin.game import Game, Session  # noqa: E402
from standin.http_api import find_good  # noqa: E402
from standin.store import Store  # noqa: E402
from standin.tables import Tables  # noqa: E402

TABLES = Tables(os.path.join(HERE, "..", "..", "resources", "tables"))


class Quiet:
    def add(self, **_entry):
        pass


class ShopTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.store = Store(os.path.join(self.folder.name, "shop-%d.sqlite3" % os.getpid()))
        self.game = Game(self.store, TABLES, Quiet(), lambda _line: None, clock=lambda: 1_000_000.0,
                         today=lambda: "2024-03-10")

    def tearDown(self):
        self.store.close()
        self.folder.cleanup()

    def role(self, items=(), **values):
        role_id = self.store.create_role("acc", "小明", 1, dict(self.game.new_role_values(), **values), list(items))
        session = Session(1, None)
        session.account, session.role_id = "acc", role_id
        self.game.sessions[session.id] = session
        return role_id, session

    def buy(self, session, kind, template_id, count):
        body = wire.encode(messages.layout_of(1064), dict(shopKind=kind, templateId=template_id, count=count))
        self.game.receive(session, 1, 1064, body)
        frames = wire.FrameSplitter().feed(bytes(session.out))
        session.out.clear()
        return [(n, wire.decode(messages.layout_of(n), wire.Reader(b))) for _, n, b in frames]

    def test_a_purchase_is_charged_at_the_table_price_and_answered_by_the_bag_then_the_role(self):
        role_id, session = self.role(gold=1000, diamond=50)
        sent = self.buy(session, 0, "35", 3)  # red flowers, 100 gold each
        self.assertEqual([n for n, _ in sent], [2005, 2003])
        self.assertEqual(sent[1][1]["roleInfo"]["gold"], 700)
        self.assertEqual(self.store.role(role_id)["gold"], 700)
        self.assertEqual([(t, c) for _, t, c in self.store.bag(role_id)], [("35", 3)])
        self.assertEqual(self.store.purchases(role_id),
                         [dict(kind=0, template_id="35", count=3, paid=300, currency="gold")])
        # Diamonds for a diamond good; the same item stacks on its entry.
        sent = self.buy(session, 0, "36", 2)
        self.assertEqual(self.store.role(role_id)["diamond"], 10)
        self.buy(session, 0, "35", 1)
        self.assertEqual([(t, c) for _, t, c in self.store.bag(role_id)], [("35", 4), ("36", 2)])

    def test_refusals_charge_nothing(self):
        role_id, session = self.role(gold=250, diamond=0, bag_slots=1, items=[("37", 1)])
        cases = [
            ("count 0", 0, "35", 0), ("count 100", 0, "35", 100), ("negative count", 0, "35", -1),
            ("unknown id", 0, "999", 1), ("not on sale", 0, "60", 1), ("real money", 0, "71", 1),
            ("not exchangeable", 1, "35", 1), ("unknown kind", 7, "35", 1),
            ("too little gold", 0, "35", 3), ("too few diamonds", 0, "36", 1),
            ("no fragments", 1, "36", 1), ("bag full", 0, "35", 1),
        ]
        for what, kind, template_id, count in cases:
            with self.subTest(what):
                sent = self.buy(session, kind, template_id, count)
                self.assertEqual([n for n, _ in sent], [2001])
        self.assertEqual(self.store.role(role_id)["gold"], 250)
        self.assertEqual([(t, c) for _, t, c in self.store.bag(role_id)], [("37", 1)])
        self.assertEqual(self.store.purchases(role_id), [])
        # The good already held needs no free slot.
        self.assertEqual([n for n, _ in self.buy(session, 0, "37", 0 + 1)], [2001])  # 300 gold: still too dear
        self.store.update_role(role_id, gold=300)
        self.assertEqual([n for n, _ in self.buy(session, 0, "37", 1)], [2005, 2003])

    def test_an_exchange_takes_fragments_across_the_bag_entries(self):
        role_id, session = self.role(items=[("60", 20), ("35", 1), ("60", 25)])
        sent = self.buy(session, 1, "36", 1)  # 30 fragments
        self.assertEqual([n for n, _ in sent], [2005, 2003])
        changes = [(o["itemInfo"]["slot"], o["itemInfo"]["count"], o["operateType"]) for o in sent[0][1]["operates"]]
        self.assertEqual(changes[:2], [(1, 0, 2), (3, 15, 3)])
        self.assertEqual([(s, t, c) for s, t, c in self.store.bag(role_id) if t == "60"], [(3, "60", 15)])
        self.assertEqual(self.store.purchases(role_id)[0]["currency"], "fragments")

    def test_a_slot_never_holds_more_than_99_the_rest_opens_a_new_slot_or_the_gain_is_refused(self):
        role_id, session = self.role(gold=100_000, bag_slots=3, items=[("35", 95), ("37", 1)])
        sent = self.buy(session, 0, "35", 10)
        self.assertEqual([n for n, _ in sent], [2005, 2003])
        changes = [(o["itemInfo"]["slot"], o["itemInfo"]["count"], o["operateType"]) for o in sent[0][1]["operates"]]
        self.assertEqual(changes, [(1, 99, 3), (3, 6, 1)])
        self.assertEqual(self.store.bag(role_id), [(1, "35", 99), (2, "37", 1), (3, "35", 6)])
        # Full stacks and no free slot: refused before anything is charged.
        self.buy(session, 0, "35", 93)
        gold = self.store.role(role_id)["gold"]
        sent = self.buy(session, 0, "35", 1)
        self.assertEqual([n for n, _ in sent], [2001])
        self.assertEqual(sent[0][1]["text"], "背包已满")
        self.assertEqual(self.store.role(role_id)["gold"], gold)
        self.assertEqual(self.store.bag(role_id), [(1, "35", 99), (2, "37", 1), (3, "35", 99)])
        # A gain that fits only in part is not given at all (a mail's attachment stays in the mail).
        for slot, template_id, count in ((1, "35", 98), (2, "37", 1), (3, "35", 0)):
            self.store.set_bag_slot(role_id, slot, template_id, count)
        self.store.update_role(role_id, bag_slots=2)
        operates, given = self.game.add_items(self.store.role(role_id), [("35", 5), ("37", 98)])
        self.assertEqual(given, [("37", 98)])
        self.assertEqual(self.store.bag(role_id), [(1, "35", 98), (2, "37", 99)])
        self.assertEqual([o["itemInfo"]["count"] for o in operates], [99])

    def test_a_payment_is_credited_once_per_order_and_pushed_as_2014_then_2003(self):
        role_id, session = self.role(diamond=50)
        good = find_good("d60")
        self.assertTrue(self.game.shop.confirm_payment(role_id, good, "o-1"))
        self.assertFalse(self.game.shop.confirm_payment(role_id, good, "o-1"))
        self.assertFalse(self.game.shop.confirm_payment(role_id, None, "o-2"))
        self.assertFalse(self.game.shop.confirm_payment("nobody", good, "o-3"))
        self.assertEqual(self.store.role(role_id)["diamond"], 110)
        frames = wire.FrameSplitter().feed(bytes(session.out))
        self.assertEqual([n for _, n, _ in frames], [2014, 2003])

    def test_funds_past_64_bits_are_refused(self):
        role_id, _ = self.role(diamond=shop.MAX_FUNDS - 10)
        self.assertFalse(self.game.shop.confirm_payment(role_id, find_good("d60"), "o-big"))
        self.assertEqual(self.store.role(role_id)["diamond"], shop.MAX_FUNDS - 10)


if __name__ == "__main__":
    unittest.main()
