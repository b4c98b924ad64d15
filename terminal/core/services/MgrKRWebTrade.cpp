// The trading manager's web-trading address (command "交易選單(&T)").
#include "MgrKR.h"

#include <UrlEncoder.h>

#include "AppGlobals.h"

namespace {
const UINT IDS_WEB_TRADE_QUERY = 47450;   // "idno=%s&guid=%s"
const int kFirstService = 0;
const char kPathTag[] = "WebLoginPath";
const char kTradeHost[] = "torvex";

// A query value escaped; empty when it cannot be.
CString Escaped(LPCTSTR pszText)
{
    char* p = CUrlEncoder::Encode(pszText);
    const CString strOut = p != NULL ? p : "";
    // Free comes after the copy into strOut, which must not refer to the encoder's buffer.
    CUrlEncoder::Free(p);
    return strOut;
}

// The text between "<name>" and "</name>" of the login information; FALSE without the pair.
BOOL ReadLoginValue(const CString& strXml, LPCTSTR pszName, CString& strValue)
{
    const CString strOpen = CString("<") + pszName + ">";
    const CString strClose = CString("</") + pszName + ">";
    const int nOpen = strXml.Find(strOpen);
    if (nOpen < 0)
        return FALSE;
    const int nStart = nOpen + strOpen.GetLength();
    // The search starts behind the opening tag, so an earlier closing tag cannot match. For "<A> x
    // </A>" the value is "x" after trimming.
    const int nEnd = strXml.Find(strClose, nStart);
    if (nEnd < 0)
        return FALSE;
    strValue = strXml.Mid(nStart, nEnd - nStart);
    strValue.Trim();
    return TRUE;
}
} // namespace

void CMgrKR::SetLoginXml(int nService, LPCTSTR pszXml)
{
    // Empty information removes the entry, so GetWebTradeUrl then fails at its lookup and leaves
    // the address empty.
    if (pszXml == NULL || *pszXml == 0)
        m_loginXml.RemoveKey(nService);
    else
        m_loginXml.SetAt(nService, pszXml);
}

void CMgrKR::SetServiceSessionID(int nService, LPCTSTR pszSessionID)
{
    if (pszSessionID == NULL || *pszSessionID == 0)
        m_sessionIDs.RemoveKey(nService);
    else
        m_sessionIDs.SetAt(nService, pszSessionID);
}

BOOL CMgrKR::GetWebTradeUrl(CString& strUrl) const
{
    strUrl.Empty();
    CString strXml, strPath, strSession;
    if (!m_loginXml.Lookup(kFirstService, strXml) || !ReadLoginValue(strXml, kPathTag, strPath) ||
        strPath.IsEmpty())
        return FALSE;
    // The user ID is required, unlike the session ID. The query identifies the user by it.
    const CString strUser = GetServiceUserID(kFirstService);
    if (strUser.IsEmpty())
        return FALSE;
    // The result is not checked: without a stored session strSession stays empty and the query
    // carries an empty guid value.
    m_sessionIDs.Lookup(kFirstService, strSession);
    CString strQuery;
    strQuery.Format(LoadAppString(IDS_WEB_TRADE_QUERY), (LPCTSTR)Escaped(strUser), (LPCTSTR)Escaped(strSession));
    // Nothing is put between the two parts, so the path from the login information must already
    // end with its separator, such as "?".
    strUrl = strPath + strQuery;
    // The page opens in the trading host's window.
    for (const char* pszScheme : {"https", "http"})
    {
        const CString strPrefix = CString(pszScheme) + "://";
        // The scheme is matched without regard to case. Including "://" keeps "http" from matching
        // an "https" address.
        if (strUrl.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0)
        {
            strUrl = CString("o") + pszScheme + "/" + kTradeHost + "://" + strUrl.Mid(strPrefix.GetLength());
            break;
        }
    }
    return TRUE;
}
