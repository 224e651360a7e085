"""The game socket's wire format, written from the layouts alone (never from the client's code).

A frame is an 11-byte big-endian header (u16 length of the whole frame, i32 sequence number,
i32 message number, u8 compression flag) followed by the body. A body is a sequence of fields:

  i32      4 bytes, big-endian two's complement
  str      u16 byte count, then UTF-8 bytes (the reader stops the text at a zero byte)
  records  u16 count, then per element a marker byte (written 1, ignored when read) and the record
  strs     u16 count, then each text (no marker)
  i32s     u16 count, then each i32 (no marker)
  opt      one presence byte, then the record when the byte is not 0

A layout is a tuple of (name, kind) pairs, a kind being "i32", "str", "strs", "i32s" or a pair
("records", layout) / ("opt", layout). decode() turns a body into a dict by its layout and
encode() does the reverse, so one table of layouts serves both directions.
"""

import struct

HEADER = struct.Struct(">HiiB")
MAX_FRAME = 0xFFFF


class ShortBody(Exception):
    """A body ended before its layout did."""


class BadFrame(Exception):
    """A length field that cannot describe a frame."""


# ---- encoders ----

def i32(value):
    return struct.pack(">i", value)


def s(text):
    # Longer texts than the client writes (32767 bytes) still go out: test peers send them.
    raw = text.encode("utf-8")
    return struct.pack(">H", len(raw)) + raw


def records(encoded):
    return struct.pack(">H", len(encoded)) + b"".join(b"\x01" + r for r in encoded)


def strs(texts):
    return struct.pack(">H", len(texts)) + b"".join(s(t) for t in texts)


def i32s(values):
    return struct.pack(">H", len(values)) + b"".join(i32(v) for v in values)


def opt(record):
    return b"\x00" if record is None else b"\x01" + record


def frame(seq, number, body):
    if len(body) + HEADER.size > MAX_FRAME:
        raise ValueError("a frame holds at most %d bytes" % MAX_FRAME)
    return HEADER.pack(len(body) + HEADER.size, seq, number, 0) + body


# ---- reader ----

class Reader:
    """Reads fields off a body; never past its end (ShortBody instead)."""

    def __init__(self, data):
        self.data = data
        self.pos = 0

    def _take(self, n):
        if self.pos + n > len(self.data):
            raise ShortBody()
        part = self.data[self.pos:self.pos + n]
        self.pos += n
        return part

    def u8(self):
        return self._take(1)[0]

    def u16(self):
        return struct.unpack(">H", self._take(2))[0]

    def i32(self):
        return struct.unpack(">i", self._take(4))[0]

    def s(self):
        raw = self._take(self.u16())
        return raw.split(b"\x00", 1)[0].decode("utf-8", "replace")

    # Kept for the older peers' hand-written readers.
    def count(self):
        return self.u16()

    def marker(self):
        self.u8()

    def rest(self):
        return len(self.data) - self.pos


# ---- layouts ----

def decode(layout, reader):
    values = {}
    for name, kind in layout:
        if kind == "i32":
            values[name] = reader.i32()
        elif kind == "str":
            values[name] = reader.s()
        elif kind == "strs":
            values[name] = [reader.s() for _ in range(reader.u16())]
        elif kind == "i32s":
            values[name] = [reader.i32() for _ in range(reader.u16())]
        elif kind[0] == "records":
            items = []
            for _ in range(reader.u16()):
                reader.u8()
                items.append(decode(kind[1], reader))
            values[name] = items
        elif kind[0] == "opt":
            values[name] = decode(kind[1], reader) if reader.u8() != 0 else None
        else:
            raise ValueError("unknown field kind %r" % (kind,))
    return values


def encode(layout, values):
    """Missing fields are written as 0, empty texts and empty lists; a missing optional record
    as absent. A value for a field the layout lacks is a mistake of the caller."""
    unknown = set(values) - {name for name, _ in layout}
    if unknown:
        raise ValueError("no field %s in the layout" % ", ".join(sorted(unknown)))
    parts = []
    for name, kind in layout:
        value = values.get(name)
        if kind == "i32":
            parts.append(i32(value or 0))
        elif kind == "str":
            parts.append(s(value or ""))
        elif kind == "strs":
            parts.append(strs(value or []))
        elif kind == "i32s":
            parts.append(i32s(value or []))
        elif kind[0] == "records":
            parts.append(records([encode(kind[1], v) for v in value or []]))
        elif kind[0] == "opt":
            parts.append(opt(None if value is None else encode(kind[1], value)))
        else:
            raise ValueError("unknown field kind %r" % (kind,))
    return b"".join(parts)


class FrameSplitter:
    """Cuts a byte stream into frames by their length fields."""

    def __init__(self):
        self.buf = b""

    def feed(self, data):
        """Returns the (seq, number, body) of every frame completed by the data."""
        self.buf += data
        frames = []
        while len(self.buf) >= HEADER.size:
            length, seq, number, _ = HEADER.unpack_from(self.buf)
            if length < HEADER.size:
                raise BadFrame("length field %d" % length)
            if len(self.buf) < length:
                break
            frames.append((seq, number, self.buf[HEADER.size:length]))
            self.buf = self.buf[length:]
        return frames
