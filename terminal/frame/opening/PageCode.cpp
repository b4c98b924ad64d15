/*
 * Recognises the kinds of text that can be opened and turns them into a code kind, a command
 * number, a full path or an extended link. Each function tests one form, returns FALSE when it
 * does not match and hands its result back through an argument. They share no state and need no
 * order of calls. Only the shortcut lookup inside path resolution uses COM, so the calling thread
 * must have initialised it; otherwise a ".lnk" path comes back as it stands.
 */
#include "PageCode.h"

#include <objbase.h>
#include <shlobj.h>

#include "AppConfig.h"
#include "PageLink.h"

namespace {

const char kCommandPrefix[] = "command://";
const char kSymbolParam[] = ";PG,";

// The target of a shell shortcut; FALSE when the file is none or it does not resolve.
BOOL ResolveShortcut(LPCTSTR pszPath, CString& strTarget)
{
    CString strPath(pszPath);
    if (strPath.GetLength() < 4 || strPath.Right(4).CompareNoCase(".lnk") != 0)
        return FALSE;
    IShellLinkA* pLink = NULL;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&pLink)))
        return FALSE;
    BOOL bResult = FALSE;
    IPersistFile* pFile = NULL;
    if (SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, (void**)&pFile)))
    {
        WCHAR szWide[MAX_PATH];
        char szTarget[MAX_PATH] = "";
        // GetPath may succeed with S_FALSE and no path, for a shortcut to something that is not a
        // file, so exactly S_OK and a non-empty target are required.
        if (::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, szWide, MAX_PATH) > 0 &&
            SUCCEEDED(pFile->Load(szWide, STGM_READ)) &&
            pLink->GetPath(szTarget, MAX_PATH, NULL, 0) == S_OK && szTarget[0] != 0)
        {
            strTarget = szTarget;
            bResult = TRUE;
        }
        pFile->Release();
    }
    pLink->Release();
    return bResult;
}

} // namespace

BOOL ParsePageCode(LPCTSTR pszText, int& nKind)
{
    nKind = PAGECODE_NONE;
    if (pszText == NULL || *pszText == 0)
        return FALSE;
    const size_t nLen = strlen(pszText);
    if (pszText[0] == '.')
    {
        if (nLen <= 2)
            return FALSE;
        nKind = PAGECODE_DOT;
        return TRUE;
    }
    if (pszText[0] != '*' || nLen < 2)
        return FALSE;
    // The length decides: "*1" has 2 characters and gives PAGECODE_STAR2, "*12" has 3 and gives
    // PAGECODE_STAR.
    nKind = nLen > 2 ? PAGECODE_STAR : PAGECODE_STAR2;
    return TRUE;
}

BOOL IsCommandLink(LPCTSTR pszText, UINT& nCommand)
{
    if (pszText == NULL)
        return FALSE;
    const char* pFound = strstr(pszText, kCommandPrefix);
    if (pFound == NULL)
        return FALSE;
    const CString strName(pFound + strlen(kCommandPrefix));
    UINT nID = 0;
    if (strName.IsEmpty() || !GetAppConfig().LookupCommand(strName, nID) || nID == 0)
        return FALSE;
    // Written only on success, so the caller's value survives every FALSE.
    nCommand = nID;
    return TRUE;
}

BOOL ResolveFilePath(LPTSTR pszPath, LPCTSTR pszText)
{
    if (pszPath == NULL)
        return FALSE;
    pszPath[0] = 0;
    CString strText(pszText != NULL ? pszText : "");
    if (!strText.IsEmpty() && strText[0] == '"')
        strText = strText.Mid(1);
    // Cutting at the last quote also drops arguments after it: "C:\a.ovp" /x in quotes becomes
    // C:\a.ovp.
    const int nQuote = strText.ReverseFind('"');
    if (nQuote >= 0)
        strText = strText.Left(nQuote);
    if (strText.IsEmpty() || strText.GetLength() >= RESOLVED_PATH_SIZE)
        return FALSE;
    char szFull[RESOLVED_PATH_SIZE];
    LPSTR pName = NULL;
    const DWORD nFull = ::GetFullPathNameA(strText, sizeof(szFull), szFull, &pName);
    // When the buffer is too small the call returns the size it needs and no usable path, so a
    // value at or above the buffer size is a failure like 0.
    if (nFull == 0 || nFull >= sizeof(szFull))
        return FALSE;
    CString strTarget;
    if (ResolveShortcut(szFull, strTarget))
    {
        if (strTarget.GetLength() >= RESOLVED_PATH_SIZE)
            return FALSE;
        lstrcpynA(szFull, strTarget, sizeof(szFull));
    }
    lstrcpynA(pszPath, szFull, RESOLVED_PATH_SIZE);
    return TRUE;
}

BOOL AppendSymbolParam(CString& strLink, LPCTSTR pszSymbol, LPCTSTR pszList)
{
    CPageLink link;
    if (!link.Parse(strLink))
        return FALSE;
    const int nScheme = link.GetScheme();
    if (nScheme != CPageLink::SchemePage)
    {
        if (nScheme != CPageLink::SchemeModule)
            return FALSE;
        // atoi stops at the first non-digit and gives 0 for text without leading digits, which the
        // range below refuses.
        const int nModule = atoi(link.GetLocation());
        if (nModule < 7 || nModule > 11)
            return FALSE;
    }
    if (pszSymbol == NULL || *pszSymbol == 0)
        return FALSE;
    CString strParam(pszSymbol);
    if (pszList != NULL && *pszList != 0)
        strParam += CString("|") + pszList;
    CString strResult;
    strResult.Format(strLink.Find('?') < 0 ? "%s?%s%s" : "%s%s%s", (LPCTSTR)strLink, kSymbolParam, (LPCTSTR)strParam);
    strLink = strResult;
    return TRUE;
}
