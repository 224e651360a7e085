"""The stand-in's lasting state in one SQLite file: accounts (passwords only as salted PBKDF2
hashes), roles, bags, tollgate progress, friendships (one row per direction), friend
applications, the day's stamina gifts and the titles each role has earned. Every change is committed at once, so a server
stopped at any moment keeps what it answered.
"""

import hashlib
import hmac
import os
import sqlite3

SCHEMA_VERSION = "1"
PBKDF2_ROUNDS = 100_000

SCHEMA = """
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
    account TEXT PRIMARY KEY,
    salt BLOB NOT NULL,
    hash BLOB NOT NULL,
    rounds INTEGER NOT NULL,
    device_id TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS roles (
    role_id TEXT PRIMARY KEY,
    account TEXT NOT NULL UNIQUE REFERENCES accounts(account),
    name TEXT NOT NULL UNIQUE,
    role_type INTEGER NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    gold INTEGER NOT NULL DEFAULT 0,
    diamond INTEGER NOT NULL DEFAULT 0,
    tili INTEGER NOT NULL DEFAULT 0,
    tili_since REAL NOT NULL DEFAULT 0,
    login_day TEXT NOT NULL DEFAULT '',
    login_streak INTEGER NOT NULL DEFAULT 0,
    reward_day TEXT NOT NULL DEFAULT '',
    buy_day TEXT NOT NULL DEFAULT '',
    buy_count INTEGER NOT NULL DEFAULT 0,
    answer_count INTEGER NOT NULL DEFAULT 0,
    answer_right INTEGER NOT NULL DEFAULT 0,
    answer_score INTEGER NOT NULL DEFAULT 0,
    free_count INTEGER NOT NULL DEFAULT 0,
    free_right INTEGER NOT NULL DEFAULT 0,
    highest INTEGER NOT NULL DEFAULT 0,
    highest_week INTEGER NOT NULL DEFAULT 0,
    week TEXT NOT NULL DEFAULT '',
    upgrade_count INTEGER NOT NULL DEFAULT 0,
    upgrade_right INTEGER NOT NULL DEFAULT 0,
    fight_score INTEGER NOT NULL DEFAULT 0,
    achievement_score INTEGER NOT NULL DEFAULT 0,
    class_info TEXT NOT NULL DEFAULT '',
    bag_slots INTEGER NOT NULL DEFAULT 0,
    bag_max INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS bag (
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    slot INTEGER NOT NULL,
    template_id TEXT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (role_id, slot)
);
CREATE TABLE IF NOT EXISTS tollgates (
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    big INTEGER NOT NULL,
    small INTEGER NOT NULL,
    score INTEGER NOT NULL,
    money INTEGER NOT NULL,
    star INTEGER NOT NULL,
    PRIMARY KEY (role_id, big, small)
);
CREATE TABLE IF NOT EXISTS friends (
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    friend_id TEXT NOT NULL REFERENCES roles(role_id),
    since INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (role_id, friend_id)
);
CREATE TABLE IF NOT EXISTS applications (
    applicant TEXT NOT NULL REFERENCES roles(role_id),
    target TEXT NOT NULL REFERENCES roles(role_id),
    PRIMARY KEY (applicant, target)
);
CREATE TABLE IF NOT EXISTS purchases (
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    kind INTEGER NOT NULL,
    template_id TEXT NOT NULL,
    count INTEGER NOT NULL,
    paid INTEGER NOT NULL,
    currency TEXT NOT NULL,
    at REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS payments (
    order_id TEXT PRIMARY KEY,
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    good_id TEXT NOT NULL,
    at REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS titles (
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    title_id TEXT NOT NULL,
    PRIMARY KEY (role_id, title_id)
);
CREATE TABLE IF NOT EXISTS gifts (
    giver TEXT NOT NULL REFERENCES roles(role_id),
    receiver TEXT NOT NULL REFERENCES roles(role_id),
    day TEXT NOT NULL,
    PRIMARY KEY (giver, receiver, day)
);
-- The mailbox: one row a mail, kept in the order it arrived.
CREATE TABLE IF NOT EXISTS mail (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    mail_id TEXT NOT NULL UNIQUE,
    title TEXT NOT NULL,
    sender TEXT NOT NULL,
    content TEXT NOT NULL,
    kind INTEGER NOT NULL,
    item TEXT NOT NULL DEFAULT '',
    read_state INTEGER NOT NULL DEFAULT 1,
    take_state INTEGER NOT NULL DEFAULT 1,
    day TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS mail_seeded (role_id TEXT PRIMARY KEY REFERENCES roles(role_id));
-- Achievements whose reaching the role was told of (and paid for), once each.
CREATE TABLE IF NOT EXISTS awards (
    role_id TEXT NOT NULL REFERENCES roles(role_id),
    achievement_id TEXT NOT NULL,
    PRIMARY KEY (role_id, achievement_id)
);
"""

FIRST_ROLE_ID = 10001


class StoreError(Exception):
    pass


def hash_password(password, salt, rounds=PBKDF2_ROUNDS):
    return hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, rounds)


class Store:
    def __init__(self, path):
        try:
            self.db = sqlite3.connect(path, check_same_thread=False)
            self.db.row_factory = sqlite3.Row
            self.db.executescript(SCHEMA)
            version = self._meta("schema")
            if version is None:
                self._set_meta("schema", SCHEMA_VERSION)
            elif version != SCHEMA_VERSION:
                raise StoreError("%s holds schema %s, this server writes %s" % (path, version, SCHEMA_VERSION))
            self.run = int(self._meta("runs") or "0") + 1
            self._set_meta("runs", str(self.run))
        except sqlite3.DatabaseError as e:
            raise StoreError("%s: %s" % (path, e))

    def close(self):
        self.db.close()

    def _meta(self, key):
        row = self.db.execute("SELECT value FROM meta WHERE key = ?", (key,)).fetchone()
        return row["value"] if row else None

    def _set_meta(self, key, value):
        with self.db:
            self.db.execute("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)", (key, value))

    # ---- accounts ----

    def has_account(self, account):
        return self.db.execute("SELECT 1 FROM accounts WHERE account = ?", (account,)).fetchone() is not None

    def add_account(self, account, password, device_id):
        salt = os.urandom(16)
        with self.db:
            self.db.execute("INSERT INTO accounts (account, salt, hash, rounds, device_id) VALUES (?, ?, ?, ?, ?)",
                            (account, salt, hash_password(password, salt), PBKDF2_ROUNDS, device_id))

    def password_matches(self, account, password):
        row = self.db.execute("SELECT salt, hash, rounds FROM accounts WHERE account = ?", (account,)).fetchone()
        if row is None:
            return False
        return hmac.compare_digest(hash_password(password, row["salt"], row["rounds"]), row["hash"])

    # ---- roles ----

    def role(self, role_id):
        row = self.db.execute("SELECT * FROM roles WHERE role_id = ?", (role_id,)).fetchone()
        return dict(row) if row else None

    def role_of_account(self, account):
        row = self.db.execute("SELECT * FROM roles WHERE account = ?", (account,)).fetchone()
        return dict(row) if row else None

    def name_taken(self, name):
        return self.db.execute("SELECT 1 FROM roles WHERE name = ?", (name,)).fetchone() is not None

    def create_role(self, account, name, role_type, values, items):
        """The new role's id; values are further columns, items (template id, count) fill the
        bag from slot 1."""
        row = self.db.execute("SELECT MAX(CAST(role_id AS INTEGER)) AS top FROM roles").fetchone()
        role_id = str(max(FIRST_ROLE_ID - 1, row["top"] or 0) + 1)
        columns = dict(values, role_id=role_id, account=account, name=name, role_type=role_type)
        names = sorted(columns)
        with self.db:
            self.db.execute("INSERT INTO roles (%s) VALUES (%s)" % (", ".join(names), ", ".join("?" * len(names))),
                            [columns[n] for n in names])
            for slot, (template_id, count) in enumerate(items, 1):
                self.db.execute("INSERT INTO bag (role_id, slot, template_id, count) VALUES (?, ?, ?, ?)",
                                (role_id, slot, template_id, count))
        return role_id

    ROLE_COLUMNS = frozenset(
        "title gold diamond tili tili_since login_day login_streak reward_day buy_day buy_count answer_count "
        "answer_right answer_score free_count free_right highest highest_week week upgrade_count upgrade_right "
        "fight_score achievement_score class_info bag_slots bag_max".split())

    def update_role(self, role_id, **values):
        unknown = set(values) - self.ROLE_COLUMNS
        if unknown:
            raise StoreError("no role column %s" % ", ".join(sorted(unknown)))
        if not values:
            return
        names = sorted(values)
        with self.db:
            self.db.execute("UPDATE roles SET %s WHERE role_id = ?" % ", ".join("%s = ?" % n for n in names),
                            [values[n] for n in names] + [role_id])

    def roles_ranked_by(self, column, limit):
        if column not in self.ROLE_COLUMNS:
            raise StoreError("no role column %s" % column)
        rows = self.db.execute("SELECT * FROM roles ORDER BY %s DESC, role_id LIMIT ?" % column, (limit,))
        return [dict(r) for r in rows]

    # ---- bag ----

    def bag(self, role_id):
        """(slot, template id, count) in slot order."""
        rows = self.db.execute("SELECT slot, template_id, count FROM bag WHERE role_id = ? ORDER BY slot",
                               (role_id,))
        return [(r["slot"], r["template_id"], r["count"]) for r in rows]

    def set_bag_slot(self, role_id, slot, template_id, count):
        with self.db:
            if count > 0:
                self.db.execute("INSERT OR REPLACE INTO bag (role_id, slot, template_id, count) VALUES (?, ?, ?, ?)",
                                (role_id, slot, template_id, count))
            else:
                self.db.execute("DELETE FROM bag WHERE role_id = ? AND slot = ?", (role_id, slot))

    # ---- purse (gold and diamonds of the role row; sums in Python's unbounded ints) ----

    def purse(self, role_id):
        row = self.role(role_id)
        return (row["gold"], row["diamond"]) if row else (0, 0)

    def change_purse(self, role_id, gold=0, diamond=0):
        """Adds the (possibly negative) amounts; False, changing nothing, when either would fall
        below 0 or the role is unknown."""
        with self.db:
            row = self.db.execute("SELECT gold, diamond FROM roles WHERE role_id = ?", (role_id,)).fetchone()
            if row is None or row["gold"] + gold < 0 or row["diamond"] + diamond < 0:
                return False
            self.db.execute("UPDATE roles SET gold = gold + ?, diamond = diamond + ? WHERE role_id = ?",
                            (gold, diamond, role_id))
        return True

    # ---- mail ----

    def mails(self, role_id):
        return self.db.execute("SELECT * FROM mail WHERE role_id = ? ORDER BY seq", (role_id,)).fetchall()

    def mail(self, role_id, mail_id):
        return self.db.execute("SELECT * FROM mail WHERE role_id = ? AND mail_id = ?", (role_id, mail_id)).fetchone()

    def add_mail(self, role_id, title, sender, content, item="", day=""):
        """The new mail's id; a mail with an item ("id:count") carries it untaken."""
        with self.db:
            cur = self.db.execute(
                "INSERT INTO mail (role_id, mail_id, title, sender, content, kind, item, day) "
                "VALUES (?, '', ?, ?, ?, ?, ?, ?)", (role_id, title, sender, content, 2 if item else 1, item, day))
            mail_id = "m%d" % cur.lastrowid
            self.db.execute("UPDATE mail SET mail_id = ? WHERE seq = ?", (mail_id, cur.lastrowid))
        return mail_id

    def update_mail(self, role_id, mail_id, **values):
        names = [n for n in values if n in ("read_state", "take_state")]
        if not names:
            return
        with self.db:
            self.db.execute("UPDATE mail SET %s WHERE role_id = ? AND mail_id = ?" % ", ".join(n + " = ?" for n in names),
                            [values[n] for n in names] + [role_id, mail_id])

    def delete_mails(self, role_id, mail_ids):
        with self.db:
            for mail_id in mail_ids:
                self.db.execute("DELETE FROM mail WHERE role_id = ? AND mail_id = ?", (role_id, mail_id))

    def mark_mail_seeded(self, role_id):
        """True the first time for a role."""
        with self.db:
            cur = self.db.execute("INSERT OR IGNORE INTO mail_seeded (role_id) VALUES (?)", (role_id,))
        return cur.rowcount == 1

    # ---- tollgates ----

    def tollgates(self, role_id):
        """Every tollgate played, in the order first played."""
        rows = self.db.execute("SELECT big, small, score, money, star FROM tollgates WHERE role_id = ? ORDER BY rowid",
                               (role_id,))
        return [dict(r) for r in rows]

    def record_tollgate(self, role_id, big, small, score, money, star):
        """Keeps the best score and stars of a tollgate and adds up its gold; the stored record."""
        with self.db:
            self.db.execute(
                "INSERT INTO tollgates (role_id, big, small, score, money, star) VALUES (?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (role_id, big, small) DO UPDATE SET score = MAX(score, excluded.score), "
                "star = MAX(star, excluded.star), money = money + excluded.money",
                (role_id, big, small, score, money, star))
        row = self.db.execute("SELECT big, small, score, money, star FROM tollgates "
                              "WHERE role_id = ? AND big = ? AND small = ?", (role_id, big, small)).fetchone()
        return dict(row)

    # ---- friends ----

    def all_roles(self):
        return [dict(r) for r in self.db.execute("SELECT * FROM roles ORDER BY CAST(role_id AS INTEGER)")]

    def role_by_name(self, name):
        row = self.db.execute("SELECT * FROM roles WHERE name = ?", (name,)).fetchone()
        return dict(row) if row else None

    def friend_ids(self, role_id):
        """In the order the friendships were made."""
        rows = self.db.execute("SELECT friend_id FROM friends WHERE role_id = ? ORDER BY since, rowid", (role_id,))
        return [r["friend_id"] for r in rows]

    def are_friends(self, a, b):
        return self.db.execute("SELECT 1 FROM friends WHERE role_id = ? AND friend_id = ?",
                               (a, b)).fetchone() is not None

    def befriend(self, a, b):
        """Both directions at once, and any application between the two is settled."""
        with self.db:
            top = self.db.execute("SELECT COALESCE(MAX(since), 0) + 1 AS n FROM friends").fetchone()["n"]
            self.db.execute("INSERT OR IGNORE INTO friends (role_id, friend_id, since) VALUES (?, ?, ?)", (a, b, top))
            self.db.execute("INSERT OR IGNORE INTO friends (role_id, friend_id, since) VALUES (?, ?, ?)", (b, a, top))
            self.db.execute("DELETE FROM applications WHERE (applicant = ? AND target = ?) OR "
                            "(applicant = ? AND target = ?)", (a, b, b, a))

    def unfriend(self, a, b):
        with self.db:
            self.db.execute("DELETE FROM friends WHERE (role_id = ? AND friend_id = ?) OR "
                            "(role_id = ? AND friend_id = ?)", (a, b, b, a))

    def applicants(self, target):
        rows = self.db.execute("SELECT applicant FROM applications WHERE target = ? ORDER BY rowid", (target,))
        return [r["applicant"] for r in rows]

    def has_application(self, applicant, target):
        return self.db.execute("SELECT 1 FROM applications WHERE applicant = ? AND target = ?",
                               (applicant, target)).fetchone() is not None

    def add_application(self, applicant, target):
        with self.db:
            self.db.execute("INSERT OR IGNORE INTO applications (applicant, target) VALUES (?, ?)", (applicant, target))

    def drop_application(self, applicant, target):
        with self.db:
            cur = self.db.execute("DELETE FROM applications WHERE applicant = ? AND target = ?", (applicant, target))
        return cur.rowcount > 0

    def gave_today(self, giver, receiver, day):
        return self.db.execute("SELECT 1 FROM gifts WHERE giver = ? AND receiver = ? AND day = ?",
                               (giver, receiver, day)).fetchone() is not None

    def record_gift(self, giver, receiver, day):
        """False when that gift was already given that day."""
        with self.db:
            cur = self.db.execute("INSERT OR IGNORE INTO gifts (giver, receiver, day) VALUES (?, ?, ?)",
                                  (giver, receiver, day))
        return cur.rowcount > 0

    # ---- purse and shop ----

    def record_purchase(self, role_id, kind, template_id, count, paid, currency, at):
        with self.db:
            self.db.execute("INSERT INTO purchases (role_id, kind, template_id, count, paid, currency, at) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)", (role_id, kind, template_id, count, paid, currency, at))

    def purchases(self, role_id):
        rows = self.db.execute("SELECT kind, template_id, count, paid, currency FROM purchases WHERE role_id = ? "
                               "ORDER BY rowid", (role_id,))
        return [dict(r) for r in rows]

    def record_payment(self, order_id, role_id, good_id, at):
        """False when that order was already credited."""
        with self.db:
            cur = self.db.execute("INSERT OR IGNORE INTO payments (order_id, role_id, good_id, at) VALUES (?, ?, ?, ?)",
                                  (order_id, role_id, good_id, at))
        return cur.rowcount > 0

    # ---- awards ----

    def mark_awarded(self, role_id, achievement_id):
        """True the first time the achievement is recorded as announced to the role."""
        with self.db:
            cur = self.db.execute("INSERT OR IGNORE INTO awards (role_id, achievement_id) VALUES (?, ?)",
                                  (role_id, achievement_id))
        return cur.rowcount == 1

    # ---- titles ----

    def titles(self, role_id):
        """The title ids the role has earned, in the order earned."""
        rows = self.db.execute("SELECT title_id FROM titles WHERE role_id = ? ORDER BY rowid", (role_id,))
        return [r[0] for r in rows]

    def grant_title(self, role_id, title_id):
        """Records the title as earned; a title earned already stays one row."""
        with self.db:
            self.db.execute("INSERT OR IGNORE INTO titles (role_id, title_id) VALUES (?, ?)", (role_id, title_id))
