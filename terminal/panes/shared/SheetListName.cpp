/*
 * Turns references to symbol lists into display names, and finds the managers that supply them.
 * The name functions share the same type numbers but differ when a lookup fails: the sheet name
 * reports failure, the page name mostly falls back to the default list, and the filter name may
 * come back empty. PickSheetList lets the user change a reference.
 */
#include "SheetListName.h"

#include "QuoteDataMgr.h"
#include "SymbolListRef.h"
#include "Utility.h"
#include "ovSymbol.h"

namespace
{
const UINT kDefaultText = 40039; // 預設
}

// strText is written only on success, so a failed lookup leaves the caller's text as it was.
BOOL GetSheetListName(COVSymbolListMgr* pLists, const CSymbolListRef& ref, CString& strText)
{
    CString strName;
    switch (ref.m_nType)
    {
    case 1:
    case 6:
        if (pLists == NULL || !pLists->GetOVSymbolListName(ref.m_strID, strName, ref.m_nType))
            return FALSE;
        break;
    case 2:
    case 3:
        // List type 2 asks for group kind 1, while type 3 asks for kind 3.
        if (pLists == NULL || !pLists->GetGroupName(ref.m_nType == 2 ? 1 : 3, ref.m_strID, strName, 1))
            return FALSE;
        break;
    case 4:
        strName = LoadResText(IDS_SYMBOLLIST_ALL);
        break;
    default:
    {
        strName = LoadResText(kDefaultText);
        // The default list's name is added in brackets when it is known; otherwise the plain
        // caption stands alone.
        const CString strList = GetDefaultListName(pLists);
        if (!strList.IsEmpty())
        {
            CString strWith;
            strWith.Format("%s(%s)", (LPCSTR)strName, (LPCSTR)strList);
            strName = strWith;
        }
        break;
    }
    }
    strText = strName;
    return TRUE;
}

// Unlike GetSheetListName, an own list that is missing and an unknown type both show the default
// list's name. Only a missing manager or a failed group lookup gives FALSE.
BOOL GetPageListName(COVSymbolListMgr* pLists, int nType, const CString& strID, CString& strText)
{
    if (pLists == NULL)
        return FALSE;
    CString strName;
    switch (nType)
    {
    case 2:
    case 3:
        if (!pLists->GetGroupName(nType == 2 ? 1 : 3, strID, strName, 1))
            return FALSE;
        break;
    case 1:
    case 6:
        if (strID.IsEmpty() || !pLists->GetOVSymbolListName(strID, strName, nType))
            strName = GetDefaultListName(pLists);
        break;
    default:
        strName = GetDefaultListName(pLists);
        break;
    }
    strText = strName;
    return TRUE;
}

// For kinds 1, 6 and 2 the lookup result is not checked; without a manager the name stays empty.
// Other kinds take their name from the reference itself.
CString GetFilterListName(COVSymbolListMgr* pLists, int nKind, const CString& strID)
{
    CString strName;
    if (nKind == 1 || nKind == 6)
    {
        if (pLists != NULL)
            pLists->GetOVSymbolListName(strID, strName, nKind);
    }
    else if (nKind == 2)
    {
        if (pLists != NULL)
            pLists->GetGroupName(1, strID, strName, 1);
    }
    else
    {
        CSymbolListRef ref;
        ref.Set(nKind, strID);
        strName = ref.Format().Mid(2);
    }
    return strName;
}

CString GetFilterListName(COVSymbolListMgr* pLists, const CSymbolListRef& ref)
{
    CString strID;
    ref.GetListID(strID);
    // Type 0 stands for the default list here.
    return ref.m_nType != 0 ? GetFilterListName(pLists, ref.m_nType, strID) : GetDefaultListName(pLists);
}

// Empty when there is no manager or the default list's info cannot be read.
CString GetDefaultListName(COVSymbolListMgr* pLists)
{
    CString strName;
    COVSymbolListInfo info;
    if (pLists != NULL && pLists->GetOVSymbolListInfo(pLists->GetDefaultListIdx(), &info, 1))
        pLists->GetOVSymbolListName(info.strID, strName, 1);
    return strName;
}

BOOL PickSheetList(CWnd* pPage, COVSymbolListMgr* pLists, int nFlag, CSymbolListRef& ref)
{
    if (pLists == NULL)
        return FALSE;
    // The selection dialog works on copies, so ref keeps its value when the dialog returns 0 or
    // the result does not parse.
    int nKind = ref.m_nType;
    CString strID;
    ref.GetListID(strID);
    if (COVSymbolListMgr::DoSelectUI(pLists, pLists->m_pSymbolTable, pPage->GetSafeHwnd(), nKind, strID, nFlag) == 0)
        return FALSE;
    CString strText;
    // The choice is put in the text form that Parse reads: kind 2 with id AB becomes "2,AB".
    strText.Format("%d,%s", nKind, (LPCSTR)strID);
    CSymbolListRef chosen;
    if (!chosen.Parse(strText))
        return FALSE;
    ref = chosen;
    return TRUE;
}

COVSymbolListMgr* GetSheetListMgr()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
}

COVTitleMgr* GetSheetTitleMgr()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetTitleMgr() : NULL;
}

// Returns the id unchanged when its title exists or cannot be checked for lack of a manager.
// Otherwise the default title's id replaces it, if there is one.
CString GetExistingTitleID(const CString& strID)
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr == NULL || pMgr->HasTitle(strID))
        return strID;
    CString strDefault;
    return pMgr->GetDefaultTitleID(strDefault) ? strDefault : strID;
}
