#pragma once
// The outside crypto library pkns32.dll: a PKCS#12 certificate file opened with its password,
// its certificate read, an MD5 digest and an RSA signature of it. Results are 0 on success;
// buffers the library hands out are freed with CR_FreeMem.
#include <windows.h>

// The certificate information record: the certificate's SHA-256 at 0, its subject at 32.
const int CR_CERTINFO_SIZE = 3372;
const int CR_CERTINFO_SUBJECT_AT = 32;

// Results of the library's own.
const int CR_ERR_ARGUMENT = 0x1001;
const int CR_ERR_P12 = 0x1002;   // not a certificate file, or the wrong password
const int CR_ERR_NOKEY = 0x1003;
const int CR_ERR_CERT = 0x1004;
const int CR_ERR_CRYPT = 0x1005;
const int CR_ERR_MEMORY = 0x1006;

extern "C" {
typedef int(__cdecl* CR_ParseP12FileProc)(const char* pszPassword, const BYTE* pData, int nData, BYTE** ppCert,
                                          int* pnCert, BYTE** ppKey, int* pnKey, BYTE** ppExtra1, int* pnExtra1,
                                          BYTE** ppExtra2, int* pnExtra2);
typedef int(__cdecl* CR_ParseCertProc)(const BYTE* pCert, int nCert, BYTE* pInfo);
typedef int(__cdecl* CR_MD5Proc)(const BYTE* pData, int nData, BYTE* pDigest);
typedef int(__cdecl* CR_RsaSignProc)(const BYTE* pKey, int nKey, const BYTE* pDigest, int nDigest, BYTE** ppSignature,
                                     int* pnSignature);
typedef void(__cdecl* CR_FreeMemProc)(void* p);
}
