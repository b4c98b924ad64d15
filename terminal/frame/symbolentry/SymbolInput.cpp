/*
 * Turns typed text into a symbol identifier and an identifier back into display text, using the
 * symbol list manager reached through the quote data. Resolving splits the text into code, market
 * and name, then tries the symbol table, the service's search and at last a search dialog,
 * stopping at the first answer. The frame gets these functions behind one shared resolver object,
 * which also routes the indicator searches. The quote data must be up first: without a list
 * manager the resolving and search functions return 0.
 */
#include "SymbolInput.h"

#include "KNProxyApi.h"
#include "QuoteDataMgr.h"
#include "ovSymbol.h"

#include <mbstring.h>
#include <objbase.h>
#include <string.h>

namespace {
// Replaces KNFindSymbol in ResolveSymbolInput while set; NULL brings the service's own call back.
SymbolFindCall g_pfnFind = NULL;

CString RecordText(const char* psz, size_t nMax)
{
    // A field filled to its last byte has no terminator, so the length is capped at the field's
    // size.
    return CString(psz, (int)strnlen(psz, nMax));
}

CString RecordID(const SymbolInfo& info)
{
    return RecordText(info.szID, sizeof(info.szID));
}

CString RecordName(const SymbolInfo& info)
{
    // Read straight from the record's bytes, at most 50 of them from offset 34, so a change in the
    // record's layout breaks this.
    return RecordText(reinterpret_cast<const char*>(&info) + 34, 50);
}

HWND OwnerHwnd(CWnd* pOwner)
{
    return pOwner != NULL ? pOwner->m_hWnd : NULL;
}

COVSymbolListMgr* SymbolListMgr()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    return pQuotes != NULL ? pQuotes->GetSymbolListMgr() : NULL;
}

// Field 1 of a code, in a market when one is given.
BOOL LookUpID(const CString& strCode, const CString& strExch, CString& strID)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    return pQuotes != NULL && pQuotes->LookUpSymbolString(OVSYM_FIELD_ID, strCode, strExch, strID);
}

// Without a market: a name alone becomes an identifier through the symbol table first.
BOOL LookUpWithoutExchange(const CString& strText, CString strCode, const CString& strName, CString& strID)
{
    COVSymbolListMgr* pMgr = SymbolListMgr();
    // The text holds no space here, so code and name are the same typed word. If the table knows
    // it as a name, its identifier replaces the code; otherwise the word is looked up as a code.
    // strCode is a copy, so the caller's code stays as typed.
    if (!strName.IsEmpty() && strText.Find(' ') < 0 && pMgr != NULL && pMgr->m_pSymbolTable != NULL)
    {
        CString strNamed;
        if (pMgr->m_pSymbolTable->LookUpNameGetSymbolID(strName, strNamed) && !strNamed.IsEmpty())
            strCode = strNamed;
    }
    return LookUpID(strCode, "", strID);
}
}

void SetSymbolFindCall(SymbolFindCall pfn)
{
    g_pfnFind = pfn;
}

int ResolveSymbolInput(CWnd* pOwner, LPCTSTR pszText, CString& strID)
{
    COVSymbolListMgr* pMgr = SymbolListMgr();
    if (pMgr == NULL)
        return 0;
    CString strText = pszText != NULL ? pszText : "";
    strText.Trim();
    // "1234.TW ABC" has its dot at 4 and its space at 7, giving code "1234", market "TW" and name
    // "ABC". "1234 ABC" gives a code and a name without a market. "1234.TW" has no space, so the
    // whole text serves as both code and name.
    const int d = strText.Find('.');
    const int s = strText.Find(' ');
    CString strCode, strExch, strName;
    BOOL bExch = FALSE;
    if (d > 0 && s > d)
    {
        strCode = strText.Left(d);
        strExch = strText.Mid(d + 1, s - d - 1);
        strName = strText.Mid(s + 1);
        bExch = TRUE;
    }
    else if (s > 0)
    {
        strCode = strText.Left(s);
        strName = strText.Mid(s + 1);
    }
    else
    {
        strCode = strName = strText;
    }
    strName.Trim();

    CString strFound;
    BOOL bFound = FALSE;
    if (bExch)
    {
        bFound = LookUpID(strCode, strExch, strFound);
    }
    else
    {
        bFound = LookUpWithoutExchange(strText, strCode, strName, strFound);
        if (!bFound)
        {
            // the market-data service's search: the first result named as typed
            SymbolInfo* pInfos = NULL;
            int nCount = 0;
            SymbolFindCall pfnFind = g_pfnFind != NULL ? g_pfnFind : KNFindSymbol;
            if (pfnFind(strCode, &pInfos, &nCount, 0) && pInfos != NULL)
            {
                // A match with an empty identifier does not end the loop; later records still get
                // their turn.
                for (int i = 0; i < nCount && !bFound; i++)
                {
                    const CString strRecName = RecordName(pInfos[i]);
                    if (_mbsicmp((const unsigned char*)(LPCTSTR)strRecName, (const unsigned char*)(LPCTSTR)strName) == 0 ||
                        _mbsicmp((const unsigned char*)(LPCTSTR)strRecName, (const unsigned char*)(LPCTSTR)strCode) == 0)
                    {
                        strFound = RecordID(pInfos[i]);
                        bFound = !strFound.IsEmpty();
                    }
                }
            }
            // The array is the caller's to free, even when the call failed or nothing matched.
            if (pInfos != NULL)
                ::CoTaskMemFree(pInfos);
            // Same arguments as the first look-up, so a different answer can come only from data
            // that changed in between.
            if (!bFound)
                bFound = LookUpWithoutExchange(strText, strCode, strName, strFound);
        }
    }
    if (!bFound)
    {
        SymbolInfo info;
        memset(&info, 0, sizeof(info));
        // The dialog starts from the whole trimmed text. Unless it ends with IDOK, strID keeps its
        // old value.
        if (pMgr->DoSearchUI(pMgr->m_pSymbolTable, OwnerHwnd(pOwner), strText, &info) != IDOK)
            return 0;
        strFound = RecordID(info);
    }
    strID = strFound;
    return 1;
}

CString FormatSymbolEntryText(const SymbolInfo& info)
{
    CString strCode = RecordID(info);
    COVSymbolListMgr* pMgr = SymbolListMgr();
    // In the default market the suffix is dropped: "1234.TW" becomes "1234" before the name is
    // added.
    if (pMgr != NULL && pMgr->IsDefaultExchange(info.nExchID))
    {
        const int nDot = strCode.Find('.');
        if (nDot >= 0)
            strCode = strCode.Left(nDot);
    }
    CString str;
    str.Format("%s %s", (LPCTSTR)strCode, (LPCTSTR)RecordName(info));
    return str;
}

int GetSymbolDisplayText(LPCTSTR pszID, CString& strText)
{
    COVSymbolListMgr* pMgr = SymbolListMgr();
    SymbolInfo info;
    memset(&info, 0, sizeof(info));
    if (pMgr == NULL || pszID == NULL || !pMgr->GetSymbolInfo(pszID, NULL, &info))
        return 0;
    strText = FormatSymbolEntryText(info);
    return 1;
}

ISymbolInputResolver* GetFrameSymbolInput()
{
    class CFrameSymbolInput : public ISymbolInputResolver
    {
    public:
        int Resolve(CWnd* pOwner, LPCTSTR pszText, CString& strID) override
        {
            return ResolveSymbolInput(pOwner, pszText, strID);
        }
        int GetDisplayText(LPCTSTR pszID, CString& strText) override { return GetSymbolDisplayText(pszID, strText); }
        int SearchIndicator(int nKind, CWnd* pOwner, LPCTSTR pszText, CString& strCode, CString& strOut2,
                            CString& strOut3) override
        {
            if (nKind == 0)
                return SearchFinancialIndicator(pOwner, pszText, strCode, strOut2);
            if (nKind == 1)
                return SearchCommodityIndicator(pOwner, pszText, strCode, strOut2);
            // Kinds other than 0 and 1 end up here, and this is the one branch that passes strOut3
            // on.
            return SearchOptionIndicator(pOwner, pszText, strCode, strOut2, strOut3);
        }
    };
    // Made on the first call and shared by later callers, who must not delete it.
    static CFrameSymbolInput s_input;
    return &s_input;
}

int SearchFinancialIndicator(CWnd* pOwner, LPCTSTR pszText, CString& strOut1, CString& strOut2)
{
    COVSymbolListMgr* pMgr = SymbolListMgr();
    if (pMgr == NULL)
        return 0;
    // The 1 below says that there was a manager to ask; what was picked comes back through the
    // strings.
    pMgr->DoSearchFinIndi(OwnerHwnd(pOwner), pszText, strOut1, strOut2);
    return 1;
}

int SearchCommodityIndicator(CWnd* pOwner, LPCTSTR pszText, CString& strOut1, CString& strOut2)
{
    COVSymbolListMgr* pMgr = SymbolListMgr();
    if (pMgr == NULL)
        return 0;
    pMgr->DoSearchCommIndi(OwnerHwnd(pOwner), pszText, strOut1, strOut2);
    return 1;
}

int SearchOptionIndicator(CWnd* pOwner, LPCTSTR pszText, CString& strOut1, CString& strOut2, CString& strOut3)
{
    COVSymbolListMgr* pMgr = SymbolListMgr();
    if (pMgr == NULL)
        return 0;
    pMgr->DoSearchOptionIndi(OwnerHwnd(pOwner), pszText, strOut1, strOut2, strOut3);
    return 1;
}
