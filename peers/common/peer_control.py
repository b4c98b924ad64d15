"""The control folder every test peer runs by: `--control-dir DIR` and `--idle-timeout S` on its
command line; the peer writes its port to DIR/port (whole, through a temporary file), serves
until DIR/stop appears, DIR goes away or S seconds pass without a request, and then writes
DIR/exited.

A peer imports it through its own folder's parent:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
    import peer_control
"""
import os
import threading
import time

WATCH_INTERVAL = 0.1


def add_arguments(ap):
    """The control folder's options on an argparse parser."""
    ap.add_argument("--control-dir", required=True)
    ap.add_argument("--idle-timeout", type=float, default=120)


def publish(control_dir, name, value):
    """Writes DIR/name through a temporary file, so that a reader finds all of it or nothing."""
    tmp = os.path.join(control_dir, name + ".tmp")
    with open(tmp, "w") as f:
        f.write(str(value))
    os.replace(tmp, os.path.join(control_dir, name))


def should_stop(control_dir, idle_seconds, idle_timeout):
    return (os.path.exists(os.path.join(control_dir, "stop")) or not os.path.isdir(control_dir)
            or idle_seconds > idle_timeout)


def serve(server, args, also=(), on_stop=None, on_close=None):
    """Serves the HTTP server until the control folder ends it, then writes DIR/exited.

    server.state has `lock` and `last_activity` (time.time() of the latest request). `also` are
    (name, port) of other listeners, published before "port" so that a reader of "port" finds
    them; every port is printed on one line, "port" first. on_stop runs when the peer decides to
    end, before the server shuts down; on_close after serving ends, before the socket closes.
    """
    for name, value in also:
        publish(args.control_dir, name, value)
    port = server.server_address[1]
    publish(args.control_dir, "port", port)
    print(port, *(value for _, value in also), flush=True)

    def watch():
        while True:
            time.sleep(WATCH_INTERVAL)
            with server.state.lock:
                idle = time.time() - server.state.last_activity
            if should_stop(args.control_dir, idle, args.idle_timeout):
                break
        if on_stop is not None:
            on_stop()
        server.shutdown()

    threading.Thread(target=watch, daemon=True).start()
    try:
        server.serve_forever(poll_interval=WATCH_INTERVAL)
    finally:
        if on_close is not None:
            on_close()
        server.server_close()
        try:
            with open(os.path.join(args.control_dir, "exited"), "w") as f:
                f.write("exited")
        except OSError:
            pass
