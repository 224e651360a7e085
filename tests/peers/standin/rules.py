"""The stand-in's own game rules: how a finished game scores, stamina over time, the login
streak. Pure functions over plain values, so they are tested without sockets or a database.

Where the client computes the same thing itself (the stars of a guest game) the rule is the
client's, so guest and full play agree. Values the layouts leave to the server are chosen
plainly:
  - gold for a game: half its score, rounded down;
  - stamina comes back by the pack's recovery row (every N minutes M points) up to the cap;
  - the login streak counts consecutive days 1 to 7 and starts again at 1 after day 7 or a
    missed day.
"""

import datetime

from .tables import as_int

TIME_OUT = -1


def _judge(tables, answer):
    """"right", "wrong" or "timeout", and the question's level and subject (0 when unknown)."""
    question = tables.questions.get(answer["questionId"])
    if answer["answerNo"] == TIME_OUT:
        verdict = "timeout"
    elif question is not None and answer["answerNo"] == question.right_answer:
        verdict = "right"
    else:
        verdict = "wrong"
    return verdict, (question.level if question else 0), (question.subject if question else 0)


def stars_for(score, row):
    """0 to 3: the share of the tollgate's best score reached, against its three thresholds."""
    maximum = as_int(row["questionCount"]) * as_int(row["rightScore"])
    if maximum <= 0:
        return 0
    percent = score / maximum * 100
    for stars, column in ((3, "threeStarPercent"), (2, "twoStarPercent"), (1, "oneStarPercent")):
        if percent >= as_int(row.get(column), 101):
            return stars
    return 0


class Result:
    def __init__(self):
        self.right = 0
        self.wrong = 0
        self.score = 0
        self.stars = 0
        self.gold = 0
        self.by_subject = {}  # subject -> [answered, right]

    def count(self, verdict, subject):
        if verdict == "right":
            self.right += 1
        else:
            self.wrong += 1
        if subject:
            tally = self.by_subject.setdefault(subject, [0, 0])
            tally[0] += 1
            tally[1] += verdict == "right"


def score_challenge(tables, row, answers):
    """A challenge game on the tollgate row: right answers earn its right score, wrong ones its
    wrong score, time-outs nothing; the score never goes below 0."""
    result = Result()
    for answer in answers:
        verdict, _, subject = _judge(tables, answer)
        result.count(verdict, subject)
        if verdict == "right":
            result.score += as_int(row["rightScore"])
        elif verdict == "wrong":
            result.score += as_int(row["wrongScore"])
    result.score = max(result.score, 0)
    result.stars = stars_for(result.score, row)
    result.gold = result.score // 2
    return result


def score_free(tables, answers):
    """A free game: each question scores by the free-mode row of its own level."""
    result = Result()
    for answer in answers:
        verdict, level, subject = _judge(tables, answer)
        result.count(verdict, subject)
        row = tables.free_scoring_row(level)
        if row is None:
            continue
        if verdict == "right":
            result.score += as_int(row["freeRightScore"])
        elif verdict == "wrong":
            result.score += as_int(row["wrongScore"])
    result.score = max(result.score, 0)
    result.gold = result.score // 2
    return result


def merge_class_info(text, by_subject):
    """The role's per-subject tallies ("area,answered,right;...") with a game's added."""
    tallies = {}
    for entry in text.split(";"):
        parts = entry.split(",")
        if len(parts) == 3 and all(p.strip().lstrip("-").isdigit() for p in parts):
            tallies[int(parts[0])] = [int(parts[1]), int(parts[2])]
    for subject, (answered, right) in by_subject.items():
        tally = tallies.setdefault(subject, [0, 0])
        tally[0] += answered
        tally[1] += right
    return ";".join("%d,%d,%d" % (k, v[0], v[1]) for k, v in sorted(tallies.items()))


# ---- stamina ----

def stamina_now(tables, tili, since, now):
    """(stamina, countdown start, seconds to the next point) at time now (seconds since the
    epoch). The countdown runs only below the cap; 0 seconds means full."""
    period = tables.recover_minutes * 60
    cap = tables.max_stamina
    if tili >= cap:
        return tili, now, 0
    steps = max(0, int((now - since) // period))
    tili = min(cap, tili + steps * tables.recover_points)
    since += steps * period
    if tili >= cap:
        return tili, now, 0
    return tili, since, max(1, int(round(period - (now - since))))


def spend_stamina(tables, tili, since, now, cost):
    """Stamina after spending cost (never below 0); the countdown starts when it leaves the cap."""
    tili, since, _ = stamina_now(tables, tili, since, now)
    was_full = tili >= tables.max_stamina
    tili = max(0, tili - max(0, cost))
    if was_full and tili < tables.max_stamina:
        since = now
    return tili, since


# ---- days ----

def next_streak(last_day, streak, today):
    """The login streak after logging in today (dates as ISO texts)."""
    if last_day == today:
        return streak
    try:
        yesterday = (datetime.date.fromisoformat(today) - datetime.timedelta(days=1)).isoformat()
    except ValueError:
        return 1
    return streak % 7 + 1 if last_day == yesterday and streak > 0 else 1


def week_of(day):
    iso = datetime.date.fromisoformat(day).isocalendar()
    return "%d-W%02d" % (iso[0], iso[1])
