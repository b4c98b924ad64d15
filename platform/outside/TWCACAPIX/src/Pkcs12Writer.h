#pragma once
// A PKCS#12 file of a certificate and its private key, written with CryptoAPI primitives: the key
// in a shrouded key bag and the certificate in an encrypted-data bag, both under
// PBE-SHA1-3DES, the whole under an HMAC-SHA1 MAC (the form "openssl pkcs12" reads). Wine's
// CryptoAPI cannot export PKCS#12, so the CA component writes the file itself.
#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

// The key must be exportable. The password is ANSI text (the code page's characters).
bool WritePkcs12(PCCERT_CONTEXT pCert, const std::string& password, std::vector<BYTE>* pOut, std::string* pError);

// Pieces, for tests: the PKCS#12 key derivation (SHA-1; id 1 key, 2 IV, 3 MAC key) and HMAC-SHA1.
bool Pkcs12Derive(const std::string& password, const std::vector<BYTE>& salt, int iterations, BYTE id, size_t n,
                  std::vector<BYTE>* pOut);
bool HmacSha1(const std::vector<BYTE>& key, const std::vector<BYTE>& data, std::vector<BYTE>* pOut);
