#!/bin/sh
# Signs a copy of a program with a code-signing certificate of a fresh test root:
#   sign-installer.sh <program> <signed output> <root certificate output (DER)>
set -e
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/ca.cnf" <<'CNF'
[req]
distinguished_name=dn
prompt=no
[dn]
CN=OVK Test Root
[v3_ca]
basicConstraints=critical,CA:TRUE
keyUsage=critical,keyCertSign,cRLSign
subjectKeyIdentifier=hash
[v3_leaf]
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=codeSigning
subjectKeyIdentifier=hash
authorityKeyIdentifier=keyid
CNF
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/ca.key" -out "$work/ca.pem" -days 3650 \
    -config "$work/ca.cnf" -extensions v3_ca 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$work/leaf.key" -out "$work/leaf.csr" \
    -subj "/CN=OVK Test Publisher" 2>/dev/null
openssl x509 -req -in "$work/leaf.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial \
    -out "$work/leaf.pem" -days 3650 -extfile "$work/ca.cnf" -extensions v3_leaf 2>/dev/null
rm -f "$2"
osslsigncode sign -certs "$work/leaf.pem" -key "$work/leaf.key" -in "$1" -out "$2" >/dev/null
openssl x509 -in "$work/ca.pem" -outform DER -out "$3"
