"""The pack's data tables as the stand-in reads them: the readable sources under
resources/tables (tab-separated, "#" comment lines, a header naming the fields), the same rows
that the build compiles into the pack's table files.
"""

import os


class TableError(Exception):
    pass


def read_tsv(path):
    """The rows of one table source as dicts keyed by the header's field names."""
    try:
        with open(path, encoding="utf-8-sig") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise TableError("%s: %s" % (path, e.strerror))
    header = None
    rows = []
    for n, line in enumerate(lines, 1):
        line = line.rstrip("\r")
        if not line or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
            continue
        if len(cells) != len(header):
            raise TableError("%s line %d: %d cells, the header has %d" % (path, n, len(cells), len(header)))
        rows.append(dict(zip(header, cells)))
    return rows


def as_int(text, default=0):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


class Question:
    __slots__ = ("id", "right_answer", "level", "subject", "options")

    def __init__(self, qid, right_answer, level, subject, options=0):
        self.id = qid
        self.right_answer = right_answer
        self.level = level
        self.subject = subject
        self.options = options  # answer texts 1..options are filled


class Tables:
    def __init__(self, folder):
        self.folder = folder

        def table(name):
            return read_tsv(os.path.join(folder, name + ".tsv"))

        tollgates = table("SingleAnswerTemplate")
        self.tollgates = {row["id"]: row for row in tollgates}
        self.tollgate_order = [row["id"] for row in tollgates]
        stamina = {row["id"]: row for row in table("TlTemplate")}.get("1", {})
        self.max_stamina = as_int(stamina.get("maxStamina"), 100)
        self.free_mode_cost = as_int(stamina.get("freeModeCost"), 0)
        # "every N minutes M points"; the sample pack's only row.
        recover = (table("RecoverTemplate") or [{}])[0]
        self.recover_minutes = max(1, as_int(recover.get("int4"), 6))
        self.recover_points = max(1, as_int(recover.get("int5"), 1))
        self.stamina_prices = {as_int(r["purchaseNumber"]): as_int(r["diamondPrice"])
                               for r in table("ZymsTemplate")}
        self.login_rewards = [(as_int(r["int2"]), as_int(r["int3"]), r["int4"])
                              for r in table("LxdlTemplate")]
        self.items = {row["id"]: row for row in table("PropTemplate")}
        self.boxes = set()
        for row in table("DrdtzymsTemplate"):
            self.boxes.update(b for b in row["boxIds"].split("|") if b)
        self.questions = {}
        for subject in table("XueKeTemplate"):
            for row in read_tsv(os.path.join(folder, "questions", subject["bankName"] + ".tsv")):
                filled = [n for n in range(1, 7) if row.get("answer%d" % n, "")]
                self.questions[row["id"]] = Question(row["id"], as_int(row["rightAnswer"]),
                                                     as_int(row["level"]), as_int(subject["id"]),
                                                     filled[-1] if filled else 0)
        # Duel points by whole seconds left, in table order; the duel rewards: (gold, ["id:count"]).
        self.duel_scores = [(as_int(r["minSecondsLeft"]), as_int(r["score"])) for r in table("DzJfTemplate")]
        self.duel_rewards = {r["id"]: (as_int(r["int4"]), [t for t in r["list7"].split("|") if t])
                             for r in table("DzJsTemplate")}

    def tollgate(self, big):
        """The big tollgate's row, or None."""
        return self.tollgates.get(str(big))

    def free_scoring_row(self, level):
        """The last tollgate row of that question level, as the question screen scores free play."""
        found = None
        for tid in self.tollgate_order:
            if as_int(self.tollgates[tid]["questionLevel"]) == level:
                found = self.tollgates[tid]
        return found

    def stamina_price(self, purchases_made):
        """Diamonds for the next stamina purchase: from the third on always the third price."""
        return self.stamina_prices.get(min(purchases_made + 1, 3))

    def login_reward(self, day):
        """(gold, item id or "") of a day of the login streak; days past the table repeat its
        last row."""
        if not self.login_rewards:
            return 0, ""
        chosen = self.login_rewards[-1]
        for row in self.login_rewards:
            if row[0] == day:
                chosen = row
        item = chosen[2] if chosen[2] not in ("", "0") else ""
        return chosen[1], item
