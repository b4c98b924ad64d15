/*
 * Opens the links of custom menu items in a browser, with what the target page expects added to
 * them. The base handler opens the link as it is. The purchase handler posts the user's id and
 * encrypted password through a browser object it creates itself, and sends nothing if the
 * encryption fails. The CA handler computes a check code from the trade identity and the clock,
 * fills it into the link's placeholders and lets the base handler open the result. The time comes
 * from the clock of the request helpers, so a test can fix it.
 */
#include "MenuCustomHandler.h"

#include <exdisp.h>
#include <wincrypt.h>

#include <stdlib.h>

#include "AppGlobals.h"
#include "AppRegConfig.h"
#include "EncryptedRequest.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "UserProfile.h"
#include "Utility.h"

IMPLEMENT_DYNCREATE(CMenuCustomHandler, CWnd)
IMPLEMENT_DYNCREATE(CMenuPurchaseHandler, CMenuCustomHandler)
IMPLEMENT_DYNCREATE(CMenuCAHandler, CMenuCustomHandler)

namespace {

// The caller gets a reference and must release it; null means that no browser could be made. The
// window is visible before it has a page.
IWebBrowser2* CreateVisibleBrowser()
{
    const CLSID clsidInternetExplorer = {
        0x0002DF01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    IWebBrowser2* pBrowser = NULL;
    if (FAILED(::CoCreateInstance(clsidInternetExplorer, NULL, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                                  IID_IWebBrowser2, (void**)&pBrowser)) ||
        pBrowser == NULL)
        return NULL;
    pBrowser->put_Visible(VARIANT_TRUE);
    return pBrowser;
}

// A header value without line breaks.
CString HeaderValue(CString strValue)
{
    // A line break inside the value would end its header line early and turn the rest into a line
    // of its own.
    strValue.Remove('\r');
    strValue.Remove('\n');
    return strValue;
}

LONGLONG ReadFactor(LPCTSTR pszName, LONGLONG nDefault)
{
    // Level -1 is asked before -2, and the first positive number wins. A missing, zero or negative
    // value, or a level that does not open, passes the question on and finally yields the default.
    const int levels[2] = {-1, -2};
    for (int nLevel : levels)
    {
        CAppRegConfig store;
        if (!store.Open(nLevel))
            continue;
        const int nValue = store.LoadInt("Setting", pszName, 0);
        if (nValue > 0)
            return nValue;
    }
    return nDefault;
}

} // namespace

BOOL CMenuCustomHandler::Execute(LPCTSTR pszLink, LPCTSTR /*pszServiceId*/, const MenuHandlerRecord* /*pRecord*/)
{
    return OpenInBrowser(pszLink, NULL, LoadAppString(57344));
}

BOOL CMenuPurchaseHandler::BuildRequest(const CString& strUser, const CString& strPassword, CString& strHeaders,
                                        CString& strBody, int& nLength)
{
    // Format replaces the whole header text, while AddEncryptionHeaders appends to it, so this
    // line has to come first.
    strHeaders.Format("X-KW-UIDMAIN: %s\r\n", (LPCTSTR)HeaderValue(strUser));
    CString strStamp, strCipher;
    // The empty key id selects the shared one. The password is thus encrypted by itself first, and
    // then again as part of the body, next to the stamp that its own seed was made from.
    if (!EncryptWithServerStamp(strPassword, strStamp, strCipher, ""))
        return FALSE;
    CString strPlain;
    strPlain.Format("time=%s&pwd=%s", (LPCTSTR)strStamp, (LPCTSTR)strCipher);
    return AddEncryptionHeaders(strPlain, strHeaders, strBody, nLength) ? TRUE : FALSE;
}

BOOL CMenuPurchaseHandler::Execute(LPCTSTR pszLink, LPCTSTR /*pszServiceId*/, const MenuHandlerRecord* /*pRecord*/)
{
    if (pszLink == NULL || *pszLink == 0)
        return FALSE;
    CUserProfile* pProfile = GetUserProfile();
    const CString strUser = pProfile != NULL ? pProfile->UserID() : CString();
    const CString strPassword = pProfile != NULL ? pProfile->Password() : CString();
    CString strHeaders, strBody;
    int nLength = 0;
    // A request that cannot be encrypted is not sent at all.
    if (!BuildRequest(strUser, strPassword, strHeaders, strBody, nLength) || nLength < 0)
        return FALSE;
    IWebBrowser2* pBrowser = CreateVisibleBrowser();
    if (pBrowser == NULL)
        return FALSE;

    VARIANT empty, postData, headers;
    ::VariantInit(&empty);
    ::VariantInit(&postData);
    ::VariantInit(&headers);
    // The post data is a byte array sized by the encrypted length, not by a string length, because
    // the cipher text may hold zero bytes.
    SAFEARRAY* pArray = ::SafeArrayCreateVector(VT_UI1, 0, (ULONG)nLength);
    if (pArray != NULL)
    {
        void* pBytes = NULL;
        if (SUCCEEDED(::SafeArrayAccessData(pArray, &pBytes)))
        {
            if (nLength > 0)
                memcpy(pBytes, (LPCTSTR)strBody, (size_t)nLength);
            ::SafeArrayUnaccessData(pArray);
        }
        // From here the variant owns the array, and VariantClear below frees it together with its
        // bytes.
        postData.vt = VT_ARRAY | VT_UI1;
        postData.parray = pArray;
    }
    headers.vt = VT_BSTR;
    headers.bstrVal = strHeaders.AllocSysString();
    BSTR url = CString(pszLink).AllocSysString();
    // Lack of memory becomes an ordinary failure code here, so that the cleanup below runs on both
    // ways.
    const HRESULT hr =
        (url != NULL && pArray != NULL) ? pBrowser->Navigate(url, &empty, &empty, &postData, &headers) : E_OUTOFMEMORY;
    ::SysFreeString(url);
    ::VariantClear(&postData);
    ::VariantClear(&headers);
    pBrowser->Release();
    return SUCCEEDED(hr);
}

// Builds the text that Execute hashes into the check code. Footer 7001 appends a weighted sum to
// the identity: "AB1234" in month 3, on day 5, at minute 10 and second 20 gives 1*3 + 2*5 + 3*10 +
// 4*20 = 123, so "AB1234123". Footers 7005 and 7006 give a number made from the date and the
// identity; other footers give an empty text.
CString CMenuCAHandler::MakeValidationValue(int nFooter, LPCTSTR pszIdentity, const SYSTEMTIME& now)
{
    const CString strId = pszIdentity != NULL ? pszIdentity : "";
    CString strValue;
    if (nFooter == 7001)
    {
        // The last four characters as digits; characters the identity lacks count as 0.
        int d[4] = {0, 0, 0, 0};
        const int nLen = strId.GetLength();
        for (int i = 0; i < 4; ++i)
        {
            // Counted from the end, so a short identity fills the last places: "12" gives 0, 0, 1,
            // 2.
            const int nPos = nLen - 4 + i;
            if (nPos >= 0)
                d[i] = (unsigned char)strId[nPos] - '0';
        }
        const long n = (long)d[0] * now.wMonth + (long)d[1] * now.wDay + (long)d[2] * now.wMinute +
                       (long)d[3] * now.wSecond;
        strValue.Format("%s%ld", (LPCTSTR)strId, n);
    }
    else if (nFooter == 7005 || nFooter == 7006)
    {
        LONGLONG nDivisor = 0, nModulus = 0;
        GetCodeFactors(nDivisor, nModulus);
        const LONGLONG nDate = now.wYear * 10000LL + now.wMonth * 100LL + now.wDay;
        // The first character is skipped, so "A123" counts as 123; an identity of one character or
        // none counts as 0.
        const LONGLONG nNumber = strId.GetLength() > 1 ? _strtoi64((LPCTSTR)strId + 1, NULL, 10) : 0;
        // The division drops its remainder before the modulus is taken. With the defaults 7 and
        // 1000000, a sum of 20240428 becomes 2891489 and then 891489. ReadFactor lets only
        // positive settings through, so neither operand can be zero.
        strValue.Format("%lld", (nDate + nNumber) / nDivisor % nModulus);
    }
    return strValue;
}

void CMenuCAHandler::GetCodeFactors(LONGLONG& nDivisor, LONGLONG& nModulus)
{
    nDivisor = ReadFactor("CACodeDivisor", 7);
    nModulus = ReadFactor("CACodeModulus", 1000000);
}

BOOL CMenuCAHandler::Md5Hex(LPCSTR pszText, CString& strHex)
{
    strHex.Empty();
    HCRYPTPROV hProv = 0;
    // CRYPT_VERIFYCONTEXT asks for a temporary context, so no stored key container of the user is
    // needed.
    if (!::CryptAcquireContextA(&hProv, NULL, MS_DEF_PROV_A, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return FALSE;
    HCRYPTHASH hHash = 0;
    BYTE digest[16];
    DWORD cb = sizeof(digest);
    const char* p = pszText != NULL ? pszText : "";
    // The chain stops at the first failure. The hash handle is still 0 if its creation failed,
    // which is why it is tested before it is destroyed.
    const BOOL bOk = ::CryptCreateHash(hProv, CALG_MD5, 0, 0, &hHash) &&
                     ::CryptHashData(hHash, (const BYTE*)p, (DWORD)strlen(p), 0) &&
                     ::CryptGetHashParam(hHash, HP_HASHVAL, digest, &cb, 0) && cb == sizeof(digest);
    if (hHash != 0)
        ::CryptDestroyHash(hHash);
    ::CryptReleaseContext(hProv, 0);
    if (!bOk)
        return FALSE;
    for (BYTE b : digest)
        strHex.AppendFormat("%.2x", b);
    return TRUE;
}

// Replaces placeholders by hand rather than by Format, so that other percent sequences in a link
// pass through unchanged. With the single value "7", "a=%s&b=%%&c=%d" becomes "a=7&b=%&c=%d".
// Placeholders beyond the values given disappear from the text.
CString CMenuCAHandler::FillTemplate(LPCTSTR pszTemplate, const CString* pValues, int nValues)
{
    CString strOut;
    int nNext = 0;
    for (LPCTSTR p = pszTemplate != NULL ? pszTemplate : ""; *p != 0; ++p)
    {
        if (p[0] == '%' && p[1] == 's')
        {
            if (nNext < nValues)
                strOut += pValues[nNext];
            ++nNext;
            ++p;
        }
        else if (p[0] == '%' && p[1] == '%')
        {
            strOut += '%';
            ++p;
        }
        else
            strOut += *p;
    }
    return strOut;
}

BOOL CMenuCAHandler::Execute(LPCTSTR pszLink, LPCTSTR pszServiceId, const MenuHandlerRecord* pRecord)
{
    if (pRecord == NULL || (pRecord->nFooter != 7001 && pRecord->nFooter != 7005 && pRecord->nFooter != 7006))
        return CMenuCustomHandler::Execute(pszLink, pszServiceId, pRecord);
    CMgrKR* pKR = GetMgrKR();
    const CString strId = pKR != NULL ? pKR->GetTradeID(0) : CString();
    SYSTEMTIME now = {};
    // The clock is read once, so the code, the date and the time in the link belong to the same
    // moment.
    GetRequestLocalTime(&now);
    CString strCode;
    if (!Md5Hex(MakeValidationValue(pRecord->nFooter, strId, now), strCode))
        return FALSE;
    CString values[4];
    // The placeholders of the link take these by position: identity, date, time, code. A new order
    // here would change the meaning of existing links.
    values[0] = strId;
    values[1].Format("%.4d%.2d%.2d", now.wYear, now.wMonth, now.wDay);
    values[2].Format("%.2d%.2d%.2d", now.wHour, now.wMinute, now.wSecond);
    values[3] = strCode;
    return CMenuCustomHandler::Execute(FillTemplate(pszLink, values, 4), pszServiceId, pRecord);
}
