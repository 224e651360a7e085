"""What the stand-in received and sent, for the play-through tests: one JSON object a line in
record.jsonl under the data folder (kept across runs, each entry tagged with its run) and the
current run's entries in memory for GET /standin/record.

Entries:
  {"run", "n", "t", "event": "start"|"connect"|"close"|"stop", ...}
  {"run", "n", "t", "via": "game", "dir": "recv"|"sent", "conn", "number", "name", "fields"}
  {"run", "n", "t", "via": "http", "dir": "recv", "path", "method", "fields"}
"n" counts the run's entries from 1; "t" is seconds since the start. Passwords and payment tokens
are never written: they read "<redacted>", and a login carries "passwordOk" instead.
"""

import json
import time

REDACTED = "<redacted>"
SECRET_FIELDS = ("password", "pwd", "token")
MEMORY_LIMIT = 20000


def redact(fields):
    """The fields with every password or token replaced."""
    if not isinstance(fields, dict):
        return fields
    return {k: (REDACTED if k in SECRET_FIELDS else v) for k, v in fields.items()}


class Record:
    def __init__(self, path, run):
        self.path = path
        self.run = run
        self.start = time.monotonic()
        self.entries = []
        self.count = 0
        self.file = open(path, "a", encoding="utf-8")

    def add(self, **entry):
        if self.file.closed:  # a late HTTP request while the server stops
            return None
        self.count += 1
        full = {"run": self.run, "n": self.count, "t": round(time.monotonic() - self.start, 3)}
        full.update(entry)
        self.file.write(json.dumps(full, ensure_ascii=False) + "\n")
        self.file.flush()
        self.entries.append(full)
        if len(self.entries) > MEMORY_LIMIT:
            del self.entries[:len(self.entries) - MEMORY_LIMIT]
        return full

    def close(self):
        self.file.close()
