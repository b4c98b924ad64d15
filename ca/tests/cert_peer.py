"""The certificate helpers' test peer: makes a fresh RSA key, a self-signed certificate and the
PKCS#12 file "certsig.p12" (PBE-SHA1-3DES, the password given) in its control folder with the
host's openssl, then writes DIR/port (1) and checks signatures on request until DIR/stop appears:
a file DIR/verify.req with two lines (the signed text's hex, the signature's hex) is answered in
DIR/verify.out with "OK" or "FAIL" (RSA with MD5, the certificate's public key). The
certificate's SHA-256 (hex) is in DIR/cert.sha256; DIR/cert.info holds lines "name=value" of
openssl's serial, SHA-1 fingerprint, validity dates, subject and issuer. A file DIR/pkcs12.req with
two lines (a path below DIR with "/" separators, a password) is answered in DIR/pkcs12.out with
"OK" when openssl opens that PKCS#12 file with the password and finds a certificate and a key,
else "FAIL".
"""
import argparse
import binascii
import hashlib
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "peers", "common"))
import peer_control  # noqa: E402


def run(*args):
    subprocess.run(["openssl"] + list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make(folder, password, subject):
    key = os.path.join(folder, "key.pem")
    cert = os.path.join(folder, "cert.pem")
    run("genrsa", "-out", key, "2048")
    run("req", "-x509", "-new", "-key", key, "-subj", "/CN=" + subject, "-days", "30", "-out", cert)
    run("pkcs12", "-export", "-inkey", key, "-in", cert, "-out", os.path.join(folder, "certsig.p12"),
        "-passout", "pass:" + password, "-keypbe", "PBE-SHA1-3DES", "-certpbe", "PBE-SHA1-3DES",
        "-macalg", "sha1")
    run("x509", "-in", cert, "-pubkey", "-noout", "-out", os.path.join(folder, "pub.pem"))
    der = subprocess.run(["openssl", "x509", "-in", cert, "-outform", "DER"], check=True,
                         stdout=subprocess.PIPE).stdout
    peer_control.publish(folder, "cert.sha256", hashlib.sha256(der).hexdigest())
    info = subprocess.run(["openssl", "x509", "-in", cert, "-noout", "-serial", "-fingerprint", "-sha1",
                           "-startdate", "-enddate", "-subject", "-issuer", "-nameopt", "RFC2253"],
                          check=True, stdout=subprocess.PIPE, universal_newlines=True).stdout
    peer_control.publish(folder, "cert.info", info)


def check_pkcs12(folder):
    request = os.path.join(folder, "pkcs12.req")
    with open(request) as f:
        lines = f.read().split("\n")
    os.remove(request)
    ok = False
    if len(lines) >= 2 and ".." not in lines[0]:
        path = os.path.join(folder, *lines[0].split("/"))
        done = subprocess.run(["openssl", "pkcs12", "-in", path, "-passin", "pass:" + lines[1], "-nodes"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, universal_newlines=True)
        if done.returncode != 0:
            # openssl 3 wants the legacy provider for 3DES bags.
            done = subprocess.run(["openssl", "pkcs12", "-legacy", "-in", path, "-passin", "pass:" + lines[1],
                                   "-nodes"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  universal_newlines=True)
        ok = (done.returncode == 0 and "BEGIN CERTIFICATE" in done.stdout and "PRIVATE KEY" in done.stdout)
    peer_control.publish(folder, "pkcs12.out", "OK" if ok else "FAIL")


def verify(folder):
    request = os.path.join(folder, "verify.req")
    with open(request) as f:
        lines = f.read().split()
    os.remove(request)
    ok = False
    if len(lines) == 2:
        data = os.path.join(folder, "verify.data")
        sig = os.path.join(folder, "verify.sig")
        with open(data, "wb") as f:
            f.write(binascii.unhexlify(lines[0]))
        with open(sig, "wb") as f:
            f.write(binascii.unhexlify(lines[1]))
        done = subprocess.run(["openssl", "dgst", "-md5", "-verify", os.path.join(folder, "pub.pem"),
                               "-signature", sig, data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ok = done.returncode == 0
    peer_control.publish(folder, "verify.out", "OK" if ok else "FAIL")


def main():
    ap = argparse.ArgumentParser()
    peer_control.add_arguments(ap)
    ap.add_argument("--password", required=True)
    ap.add_argument("--subject", default="A123456789")
    args = ap.parse_args()
    folder = args.control_dir
    try:
        make(folder, args.password, args.subject)
    except Exception:
        # The client stops waiting for "port" once the peer says it ended.
        peer_control.publish(folder, "exited", 1)
        raise
    peer_control.publish(folder, "port", 1)
    start = time.time()
    while not peer_control.should_stop(folder, time.time() - start, args.idle_timeout):
        if os.path.exists(os.path.join(folder, "verify.req")):
            verify(folder)
            start = time.time()
        if os.path.exists(os.path.join(folder, "pkcs12.req")):
            check_pkcs12(folder)
            start = time.time()
        time.sleep(0.02)
    if os.path.isdir(folder):
        peer_control.publish(folder, "exited", 1)


if __name__ == "__main__":
    main()
