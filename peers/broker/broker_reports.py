"""The report-stream server of the broker's message servers: numbered fixed-width records per
account, streamed over a line protocol on its own port.

Client lines: "HELLO <key>" (the user's key, first), "SUB <account>", "UNSUB <account>".
Server lines: "REC <account> <number> <record>" for every record of a subscribed account (all
held ones when it is subscribed, then each one appended or sent again), "RESET <account>" when
the account's stream starts over. Lines end with "\\n"; records are bytes without "\\n".
"""
import socket
import socketserver
import threading


class Streams:
    """Records per account and the connected clients; every method takes the peer's lock."""

    def __init__(self, lock):
        self.lock = lock
        self.records = {}      # account (bytes) -> [record bytes]
        self.clients = []      # Client

    def append(self, account, record):
        recs = self.records.setdefault(account, [])
        recs.append(record)
        self._send(account, len(recs), record)
        return len(recs)

    def resend(self, account, number, record):
        """Sends record `number` again (replaced by `record` when given); False when not held."""
        recs = self.records.get(account, [])
        if number < 1 or number > len(recs):
            return False
        if record is not None:
            recs[number - 1] = record
        self._send(account, number, recs[number - 1])
        return True

    def reset(self, account):
        self.records[account] = []
        for c in self.clients:
            if account in c.subs:
                c.send(b"RESET " + account + b"\n")

    def state_lines(self):
        lines = []
        for c in self.clients:
            lines.append("client hello=%d key=%s subs=%s" % (
                1 if c.hello else 0, c.key.decode("latin-1"),
                ",".join(sorted(a.decode("latin-1") for a in c.subs))))
        for account in sorted(self.records):
            lines.append("account %s records=%d" % (account.decode("latin-1"), len(self.records[account])))
        return "".join(line + "\n" for line in lines)

    def _send(self, account, number, record):
        line = b"REC %s %d %s\n" % (account, number, record)
        for c in self.clients:
            if account in c.subs:
                c.send(line)

    def on_line(self, client, line):
        if line.startswith(b"HELLO "):
            client.hello = True
            client.key = line[6:]
        elif line.startswith(b"SUB ") and client.hello:
            account = line[4:]
            if account and account not in client.subs:
                client.subs.add(account)
                for i, record in enumerate(self.records.get(account, [])):
                    client.send(b"REC %s %d %s\n" % (account, i + 1, record))
        elif line.startswith(b"UNSUB "):
            client.subs.discard(line[6:])


class Client:
    def __init__(self, sock):
        self.sock = sock
        self.hello = False
        self.key = b""
        self.subs = set()

    def send(self, data):
        try:
            self.sock.sendall(data)
        except OSError:
            pass


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        state = self.server.state
        client = Client(self.request)
        with state.lock:
            state.streams.clients.append(client)
            state.last_activity = __import__("time").time()
        buf = b""
        try:
            while True:
                data = self.request.recv(4096)
                if not data:
                    break
                buf += data
                while b"\n" in buf:
                    line, buf = buf.split(b"\n", 1)
                    with state.lock:
                        state.streams.on_line(client, line.rstrip(b"\r"))
                        state.last_activity = __import__("time").time()
                if len(buf) > 4096:
                    break
        except OSError:
            pass
        finally:
            with state.lock:
                if client in state.streams.clients:
                    state.streams.clients.remove(client)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def start(state):
    """Starts the report-stream server of the peer's state (which gets `streams`); its port."""
    state.streams = Streams(state.lock)
    server = Server(("127.0.0.1", 0), Handler)
    server.state = state
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()
    return server


def stop(server):
    with server.state.lock:
        for c in server.state.streams.clients:
            try:
                c.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
    server.shutdown()
    server.server_close()
