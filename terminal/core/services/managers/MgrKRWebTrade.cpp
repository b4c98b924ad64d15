// The trading manager's web-trading address (command "交易選單(&T)").
#include "MgrKR.h"

#include <UrlEncoder.h>

#include "AppGlobals.h"
#include "OvcMgr.h"
#include "UserProfile.h"

namespace {
const UINT IDS_WEB_TRADE_QUERY = 47450;   // "idno=%s&guid=%s"
const int kFirstService = 0;
const char kPathTag[] = "WebLoginPath";
const char kTradeHost[] = "torvex";

// A query value escaped; empty when it cannot be.
CString Escaped(LPCTSTR pszText)
{
    char* p = CUrlEncoder::Encode(pszText);
    // The text is copied into a CString before the encoder's buffer is freed.
    const CString strOut = p != NULL ? p : "";
    CUrlEncoder::Free(p);
    return strOut;
}

// The service's "WebLoginPath" value without its tags; empty when there is none.
CString WebLoginPath(ITSObject* pTS)
{
    std::string strValue;
    if (!pTS->GetConfigValue(kPathTag, strValue))
        return CString();
    CString strPath = strValue.c_str();
    // The value can come with its own element tags around it, so "<WebLoginPath>x</WebLoginPath>"
    // becomes "x". Replace is case-sensitive and leaves a value without tags as it is.
    strPath.Replace(CString("<") + kPathTag + ">", "");
    strPath.Replace(CString("</") + kPathTag + ">", "");
    strPath.Trim();
    return strPath;
}
} // namespace

// Builds the address from the first service's configured path, the user's trade id and the session
// text of the first account, so it needs a login that brought accounts. If one of them is missing,
// it returns FALSE with strUrl empty.
BOOL CMgrKR::GetWebLoginPath(CString& strUrl) const
{
    strUrl.Empty();
    CTradeSvcOvc2* pService = FindServiceByIndex(kFirstService);
    ITSObject* pTS = pService != NULL ? pService->GetTSObject() : NULL;
    if (pTS == NULL || pTS->GetAccountCount() < 1)
        return FALSE;
    const CString strPath = WebLoginPath(pTS);
    const CString strUser = GetUserProfile()->TradeAccount().GetTradeID();
    BYTE account[KR_ACCOUNT_RECORD] = {0};
    std::string strSession;
    if (strPath.IsEmpty() || strUser.IsEmpty() || !pTS->GetAccount(0, account) ||
        !KRGetAccountText(account, KR_ACCOUNT_SESSION_AT, strSession))
        return FALSE;
    CString strQuery;
    strQuery.Format(LoadAppString(IDS_WEB_TRADE_QUERY), (LPCTSTR)Escaped(strUser), (LPCTSTR)Escaped(strSession.c_str()));
    // Nothing is put between the two parts, so the configured path has to bring its own "?" or
    // "&".
    strUrl = strPath + strQuery;
    // The page opens in the trading host's window.
    for (const char* pszScheme : {"https", "http"})
    {
        const CString strPrefix = CString(pszScheme) + "://";
        if (strUrl.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0)
        {
            // For https, the 8 characters of the prefix give way to "ohttps/", kTradeHost and
            // "://". An address with another scheme stays unchanged and is still returned with
            // TRUE.
            strUrl = CString("o") + pszScheme + "/" + kTradeHost + "://" + strUrl.Mid(strPrefix.GetLength());
            break;
        }
    }
    return TRUE;
}
