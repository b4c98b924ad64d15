#pragma once
// Encrypted web requests to the broker's pages: one value under a seed of a time stamp and the
// shared key identifier, and a whole body under a seed of the local date and time with the two
// header lines that tell the server how to decrypt it. The clock is the program's, or a test's.
#include <afx.h>
#include <windows.h>

struct RequestClock
{
    void (*pfnLocalTime)(SYSTEMTIME* pTime);
    // Time of day hhmmss of the market-data server; negative when it gives none.
    long (*pfnServerTime)();
};
// The clock used by the request helpers and the menu handlers; null puts the program's back.
void SetRequestClock(const RequestClock* pClock);
void GetRequestLocalTime(SYSTEMTIME* pTime);

// The shared key identifier: the login service's "CipherKey" setting, else its default.
CString GetSharedKeyId();

// Stamp "YYYYMMDD-hhmmss" (local date, server time of day), cipher text of the plain text under
// the seed of stamp + key id (the shared one when empty), URL-escaped. 1 on success, else 0.
int EncryptWithServerStamp(LPCSTR pszPlain, CString& strStamp, CString& strCipher, LPCSTR pszKeyId);
// Body encrypted under the seed of (YYYYMMDD, minute + second); appends "X-KW-EncMethod: M1" and
// "X-KW-EncKey: date-sum" lines to the headers. 1 on success, else 0.
int AddEncryptionHeaders(LPCSTR pszBody, CString& strHeaders, CString& strOutBody, int& nOutLength);
