/*
 * Builds encrypted request parts in two ways and keeps the replaceable clock both use. A single
 * value is encrypted under a seed of time stamp plus key id and then URL-escaped; a whole body is
 * encrypted under a seed of two numbers that travel in a header line. Each call runs its own
 * engine through Init, GenSeed and the encryption, in that order, and gives up with 0 at the first
 * negative result. The clock pointer is shared state, so a replaced clock must outlive its use.
 */
#include "EncryptedRequest.h"

#include <EncryptEngine.h>
#include <KNProxyApi.h>
#include <SharedCipherKey.h>
#include <UrlEncoder.h>

#include "OvcMgr.h"

namespace {

void SystemLocalTime(SYSTEMTIME* pTime)
{
    ::GetLocalTime(pTime);
}

long LibraryServerTime()
{
    return KNGetServerTime();
}

const RequestClock kProgramClock = {SystemLocalTime, LibraryServerTime};
const RequestClock* g_pClock = &kProgramClock;

} // namespace

void SetRequestClock(const RequestClock* pClock)
{
    // Only the pointer is kept, so the caller's clock must stay alive until another one, or null,
    // is set.
    g_pClock = pClock != NULL ? pClock : &kProgramClock;
}

void GetRequestLocalTime(SYSTEMTIME* pTime)
{
    g_pClock->pfnLocalTime(pTime);
}

CString GetSharedKeyId()
{
    COvcMgr* pHub = GetOvcMgr();
    return ReadSharedCipherKey(pHub != NULL ? (LPCTSTR)pHub->GetOvsRegPath() : NULL).c_str();
}

int EncryptWithServerStamp(LPCSTR pszPlain, CString& strStamp, CString& strCipher, LPCSTR pszKeyId)
{
    const CString strKey = (pszKeyId != NULL && *pszKeyId != 0) ? CString(pszKeyId) : GetSharedKeyId();
    SYSTEMTIME now = {};
    g_pClock->pfnLocalTime(&now);
    long nTime = g_pClock->pfnServerTime();
    // Outside 0 to 235959 the server time is not used and the local time of day takes its place,
    // so the stamp is still complete.
    if (nTime < 0 || nTime > 235959)
        nTime = now.wHour * 10000L + now.wMinute * 100L + now.wSecond;
    // The server time is split by digits: 93005 gives 09, 30 and 05. The date part always comes
    // from the local clock.
    strStamp.Format("%.4d%.2d%.2d-%.2d%.2d%.2d", now.wYear, now.wMonth, now.wDay, (int)(nTime / 10000),
                    (int)(nTime / 100 % 100), (int)(nTime % 100));
    CEncryptEngine engine;
    CString strSeed, strRaw;
    if (engine.Init() < 0 || engine.GenSeed(strStamp + strKey, strSeed) < 0 ||
        engine.EncryptMessage(strSeed, pszPlain != NULL ? pszPlain : "", strRaw) < 0)
        return 0;
    char* pEscaped = CUrlEncoder::Encode(strRaw);
    if (pEscaped == NULL)
        return 0;
    strCipher = pEscaped;
    CUrlEncoder::Free(pEscaped);
    return 1;
}

int AddEncryptionHeaders(LPCSTR pszBody, CString& strHeaders, CString& strOutBody, int& nOutLength)
{
    CEncryptEngine engine;
    if (engine.Init() < 0)
        return 0;
    SYSTEMTIME now = {};
    g_pClock->pfnLocalTime(&now);
    const int nDate = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    // A sum, not a joined number: minute 7 and second 9 give 16. The same two numbers go into the
    // X-KW-EncKey line below, so seed and header must change together.
    const int nMinSec = now.wMinute + now.wSecond;
    CString strSeed;
    BYTE* pData = NULL;
    int nData = 0;
    const char* pszPlain = pszBody != NULL ? pszBody : "";
    if (engine.GenSeed(nDate, nMinSec, strSeed) < 0 ||
        engine.EncryptData(strSeed, (const BYTE*)pszPlain, (int)strlen(pszPlain), &pData, &nData) < 0)
        return 0;
    strHeaders.AppendFormat("X-KW-EncMethod: %s\r\n", OVENC_METHOD_M1);
    strHeaders.AppendFormat("X-KW-EncKey: %d-%d\r\n", nDate, nMinSec);
    // Copied with its length, as the cipher text may hold zero bytes. The headers above are
    // appended only after the encryption worked, so a failure leaves them as they were.
    strOutBody = CString((LPCSTR)pData, nData);
    nOutLength = nData;
    CEncryptEngine::FreeData(pData);
    return 1;
}
