"""Download test peer: serves files over HTTP/1.0 with Content-Length, an RFC 1123 Last-Modified
and byte ranges ("Range: bytes=N-" answered 206), on 127.0.0.1 and a port it picks.

    download_peer.py --control-dir DIR [--idle-timeout S]

Writes its port to DIR/port; ends when DIR/stop appears, after S idle seconds, and then writes
DIR/exited. Pages under /_peer/ script it (files, faults, request record); see README.md.
"""
import argparse
import email.utils
import os
import re
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import peer_control  # noqa: E402

FAULTS = ("cut", "full", "404", "500", "nolength", "nolastmod", "stall", "length")


def pattern(size, seed):
    """Deterministic body: byte i is (i * 7 + seed) % 251."""
    return bytes((i * 7 + seed) % 251 for i in range(size))


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.last_activity = time.time()
        self.files = {}      # url path -> [body, mtime, content type]
        self.faults = {}     # url path -> list of [kind, arg, repeat]
        self.requests = []   # recorded lines


def escape(value):
    return urllib.parse.quote(value, safe=" /:=-,;.()*!+_")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        pass

    def do_PUT(self):
        self.handle_request("PUT")

    def do_POST(self):
        self.handle_request("POST")

    def do_HEAD(self):
        self.handle_request("HEAD")

    def do_GET(self):
        self.handle_request("GET")

    def reply(self, status, body=b"", ctype="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def handle_request(self, method):
        state = self.server.state
        with state.lock:
            state.last_activity = time.time()
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/_peer/"):
            length = int(self.headers.get("Content-Length") or 0)
            data = self.rfile.read(length) if length > 0 else b""
            query = {k: v[-1] for k, v in urllib.parse.parse_qs(url.query, keep_blank_values=True).items()}
            return self.control(url.path[len("/_peer/"):], query, data)
        line = ["method=" + escape(method), "path=" + escape(urllib.parse.unquote(url.path)),
                "query=" + escape(url.query), "version=" + escape(self.request_version)]
        for name, value in self.headers.items():
            line.append("%s=%s" % (name.lower(), escape(value)))
        with state.lock:
            state.requests.append("\t".join(line))
            entry = state.files.get(urllib.parse.unquote(url.path))
            fault = None
            queue = state.faults.get(urllib.parse.unquote(url.path))
            if queue:
                fault = queue[0][:2]
                queue[0][2] -= 1
                if queue[0][2] <= 0:
                    queue.pop(0)
        if fault and fault[0] in ("404", "500"):
            return self.reply(int(fault[0]), b"scripted %s\n" % fault[0].encode())
        if entry is None:
            return self.reply(404, b"no such file\n")
        body, mtime, ctype = entry
        start = None
        m = re.match(r"^\s*bytes\s*=\s*(\d+)\s*-\s*$", self.headers.get("Range") or "")
        if m and not (fault and fault[0] == "full"):
            start = int(m.group(1))
            if start >= len(body):
                self.send_response(416)
                self.send_header("Content-Range", "bytes */%d" % len(body))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        part = body if start is None else body[start:]
        self.send_response(200 if start is None else 206)
        self.send_header("Content-Type", ctype)
        if fault and fault[0] == "length":
            self.send_header("Content-Length", fault[1])
        elif not (fault and fault[0] == "nolength"):
            self.send_header("Content-Length", str(len(part)))
        if start is not None:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(body) - 1, len(body)))
        if not (fault and fault[0] == "nolastmod"):
            self.send_header("Last-Modified", email.utils.formatdate(mtime, usegmt=True))
        self.end_headers()
        if method == "HEAD":
            return
        if fault and fault[0] == "length":
            self.wfile.write(part)
            self.close_connection = True
            return
        if fault and fault[0] in ("cut", "stall"):
            after = min(int(fault[1] or 0), len(part))
            self.wfile.write(part[:after])
            self.wfile.flush()
            if fault[0] == "stall":
                # Holds the connection open without sending, until the peer is asked to stop.
                deadline = time.time() + 600
                stop = os.path.join(self.server.control_dir, "stop")
                while time.time() < deadline and not os.path.exists(stop):
                    with state.lock:
                        if state.release_stalls:
                            break
                    time.sleep(0.05)
            self.close_connection = True
            return
        self.wfile.write(part)

    def control(self, cmd, q, data):
        state = self.server.state
        if cmd == "file":
            path = q.get("path", "")
            if not path.startswith("/"):
                return self.reply(400, b"path must start with /\n")
            if "local" in q:
                try:
                    with open(q["local"], "rb") as f:
                        body = f.read()
                except OSError as e:
                    return self.reply(400, ("%s\n" % e).encode())
            elif "size" in q:
                body = pattern(int(q["size"]), int(q.get("seed", "0")))
            else:
                body = data
            mtime = float(q.get("mtime", "1709294400"))
            ctype = q.get("type", "application/octet-stream")
            with state.lock:
                state.files[path] = [body, mtime, ctype]
            return self.reply(200, b"ok\n")
        if cmd == "remove":
            with state.lock:
                state.files.pop(q.get("path", ""), None)
            return self.reply(200, b"ok\n")
        if cmd == "fault":
            kind = q.get("kind", "")
            if kind not in FAULTS:
                return self.reply(400, b"unknown fault\n")
            with state.lock:
                state.faults.setdefault(q.get("path", ""), []).append(
                    [kind, q.get("after", "0"), int(q.get("repeat", "1"))])
            return self.reply(200, b"ok\n")
        if cmd == "release":
            with state.lock:
                state.release_stalls = True
            return self.reply(200, b"ok\n")
        if cmd == "requests":
            with state.lock:
                text = "".join(line + "\n" for line in state.requests)
            return self.reply(200, text.encode())
        if cmd == "clear":
            with state.lock:
                state.requests = []
                state.faults = {}
                state.release_stalls = False
            return self.reply(200, b"ok\n")
        return self.reply(404, b"unknown control page\n")


def main():
    ap = argparse.ArgumentParser()
    peer_control.add_arguments(ap)
    ap.add_argument("--second-address", default="",
                    help="another loopback address (127.x.y.z) served on the same port with the same files")
    args = ap.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = State()
    server.state.release_stalls = False
    server.control_dir = args.control_dir
    second = None
    if args.second_address:
        if not args.second_address.startswith("127."):
            ap.error("--second-address must be a loopback address")
        second = ThreadingHTTPServer((args.second_address, server.server_address[1]), Handler)
        second.daemon_threads = True
        second.state = server.state
        second.control_dir = args.control_dir
        threading.Thread(target=second.serve_forever, daemon=True).start()
    peer_control.serve(server, args, on_stop=(second.shutdown if second is not None else None))


if __name__ == "__main__":
    main()
