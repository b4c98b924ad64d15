"""Byte-level pieces of the feed protocol, server side: packed digit text, frames, the frame
scan of a received byte stream and the "V1" pull reply envelope.

Packed digit text: two 4-bit codes per byte (1..10 the digits 0..9, 11..13 the separators
0x04..0x06, 14 the minus sign, 15 a pad); the byte 0x0F switches between packed and plain
bytes. Decoding starts in packed mode.
"""

START = 0x02
END = 0x03
MODE_SWITCH = 0x0F
MAX_FRAME = 4096          # start byte to end byte

SEC = b"\x04"             # section separator
LINE = b"\x05"            # line / field-pair separator
PART = b"\x06"            # part separator
REC = b"\x07"             # record separator of quote replies

_CODE_OF = {ord("0") + d: d + 1 for d in range(10)}
_CODE_OF.update({0x04: 11, 0x05: 12, 0x06: 13, ord("-"): 14})
_CHAR_OF = {code: bytes([ch]) for ch, code in _CODE_OF.items()}
PAD = 15


def packable(byte):
    return byte in _CODE_OF


def encode_packed(data, min_run=3):
    """Packs text (bytes). Runs of digits, separators and minus signs are packed two to a
    byte; other bytes go out plain between mode switches. A packable run shorter than
    min_run inside plain text stays plain (a switch there would cost more than it saves).
    Raises ValueError for a plain byte 0x0F, which the format cannot carry."""
    if isinstance(data, str):
        raise TypeError("bytes expected")
    out = bytearray()
    packed = True
    i = 0
    n = len(data)
    while i < n:
        j = i
        if packable(data[i]):
            while j < n and packable(data[j]):
                j += 1
            run = data[i:j]
            if packed or len(run) >= min_run:
                if not packed:
                    out.append(MODE_SWITCH)
                    packed = True
                for k in range(0, len(run), 2):
                    hi = _CODE_OF[run[k]]
                    lo = _CODE_OF[run[k + 1]] if k + 1 < len(run) else PAD
                    out.append((hi << 4) | lo)
            else:
                out += run
        else:
            while j < n and not packable(data[j]):
                if data[j] == MODE_SWITCH:
                    raise ValueError("byte 0x0F cannot be sent in packed text")
                j += 1
            if packed:
                out.append(MODE_SWITCH)
                packed = False
            out += data[i:j]
        i = j
    return bytes(out)


def decode_packed(data):
    """Reference decoder (the inverse of encode_packed), used by the self-tests."""
    out = bytearray()
    packed = True
    for b in data:
        if b == MODE_SWITCH:
            packed = not packed
        elif not packed:
            out.append(b)
        else:
            out += _CHAR_OF.get(b >> 4, b"")
            out += _CHAR_OF.get(b & 0x0F, b"")
    return bytes(out)


def checksum(payload):
    return sum(payload) & 0xFF


def build_frame(payload, bad_checksum=False):
    """0x02, checksum (8-bit sum of the payload), payload, 0x03."""
    cs = checksum(payload)
    if bad_checksum:
        cs = (cs + 1) & 0xFF
    return bytes([START, cs]) + bytes(payload) + bytes([END])


class FrameScanner:
    """Cuts a received byte stream into frames. feed() returns a list of events:
    ("frame", payload, checksum_ok), ("space", count) for 0x20 bytes between frames,
    ("raw", bytes) for other bytes outside frames, ("oversize", length) for a frame longer
    than MAX_FRAME (dropped). A partial frame stays buffered for the next feed()."""

    def __init__(self):
        self.buf = bytearray()

    def feed(self, data):
        self.buf += data
        events = []
        raw = bytearray()
        spaces = 0

        def flush():
            nonlocal raw, spaces
            if spaces:
                events.append(("space", spaces))
                spaces = 0
            if raw:
                events.append(("raw", bytes(raw)))
                raw = bytearray()

        i = 0
        buf = self.buf
        while i < len(buf):
            b = buf[i]
            if b != START:
                if b == 0x20:
                    if raw:
                        flush()
                    spaces += 1
                else:
                    if spaces:
                        flush()
                    raw.append(b)
                i += 1
                continue
            # a start byte: the checksum follows, then the payload up to the end byte
            if i + 1 >= len(buf):
                break
            end = buf.find(bytes([END]), i + 2)
            if end < 0:
                if len(buf) - i > MAX_FRAME:
                    flush()
                    events.append(("oversize", len(buf) - i))
                    i = len(buf)
                break
            flush()
            length = end - i + 1
            if length > MAX_FRAME:
                events.append(("oversize", length))
            else:
                payload = bytes(buf[i + 2:end])
                events.append(("frame", payload, checksum(payload) == buf[i + 1]))
            i = end + 1
        flush()
        del self.buf[:i]
        return events


def envelope(code, kind, data=b""):
    """A pull reply body: "V1", two code digits, two type digits, then the data."""
    return b"V1" + b"%02d%02d" % (code, kind) + bytes(data)
