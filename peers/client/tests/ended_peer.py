"""A peer that ends before it listens: it only writes DIR/exited (the client's test of that case)."""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
import peer_control  # noqa: E402

ap = argparse.ArgumentParser()
peer_control.add_arguments(ap)
args = ap.parse_args()
peer_control.publish(args.control_dir, "exited", 1)
