"""Request parameter cipher of the login web service, independent of the client code:
MD5-derived 40-bit RC4 (5 digest bytes + 11 zero salt bytes), Base64, %XX escaping."""
import base64
import hashlib

DEFAULT_SHARED_KEY = "B7E3A1D4-52C9-4E8F-9A06-1D2C3B4A5F68"


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for b in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def rc4_key(pass_phrase):
    digest = hashlib.md5(pass_phrase).digest()
    return digest[:5] + b"\0" * 11


def encrypt(pass_phrase, text):
    """Base64 of RC4(text + NUL) under the key made from pass_phrase (bytes)."""
    if not pass_phrase or not text:
        raise ValueError("empty pass phrase or text")
    return base64.b64encode(rc4(rc4_key(pass_phrase), text + b"\0")).decode("ascii")


def decrypt(pass_phrase, b64):
    data = rc4(rc4_key(pass_phrase), base64.b64decode(b64, validate=True))
    return data.split(b"\0", 1)[0]


def derive(pass_phrase):
    e1 = encrypt(pass_phrase, pass_phrase)[::-1]
    e2 = encrypt(pass_phrase, e1.encode("ascii"))[::-1]
    start = max(0, (len(e2) - 16) // 2)
    return e2[start:start + 16]


def login_key(key_time, shared=DEFAULT_SHARED_KEY):
    return derive((key_time + shared).encode("cp950"))


def fixed_key(shared=DEFAULT_SHARED_KEY):
    return derive(shared.encode("ascii"))


def protect(text, key_text):
    return encrypt(key_text.encode("ascii"), text)


def url_escape(data):
    out = []
    for b in data:
        c = chr(b)
        if c == " ":
            out.append("+")
        elif c.isascii() and c.isalnum():
            out.append(c)
        else:
            out.append("%%%02X" % b)
    return "".join(out)
