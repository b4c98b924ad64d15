// COVSymbolListMgr: symbol records by ID and the search dialogs of the symbol entry. The
// dialogs belong to the library; here they answer from a script or are cancelled.
#include "ovSymbol.h"
#include "OVSymbolListPicker.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {
// All managers in the process share this one queue, as they share the other holders below. As a
// function-local static it is built on first use, whatever the start-up order.
std::deque<COVSymbolListMgr::SearchAnswer>& Answers()
{
    static std::deque<COVSymbolListMgr::SearchAnswer> answers;
    return answers;
}
CString& LastKind()
{
    static CString str;
    return str;
}
CString& LastText()
{
    static CString str;
    return str;
}
BOOL& PickerWindows()
{
    static BOOL b = FALSE;
    return b;
}
CString& LastListID()
{
    static CString str;
    return str;
}

// Takes the next scripted answer for a dialog of the kind; FALSE (cancelled) without one.
BOOL NextAnswer(LPCSTR pszKind, LPCSTR pszText, COVSymbolListMgr::SearchAnswer& answer)
{
    // Recorded before the queue is checked, so a dialog that ends up cancelled still shows its
    // kind and text.
    LastKind() = pszKind;
    LastText() = pszText != NULL ? pszText : "";
    if (Answers().empty())
        return FALSE;
    // Answers go out first in, first out, and the kind is not compared, so a script must push them
    // in the order the dialogs will open.
    answer = Answers().front();
    Answers().pop_front();
    return TRUE;
}
}

void COVSymbolListMgr::PushSearchAnswer(const SearchAnswer& answer)
{
    Answers().push_back(answer);
}

// The last list ID and the picker window switch keep their values here.
void COVSymbolListMgr::ClearSearchAnswers()
{
    Answers().clear();
    LastKind().Empty();
    LastText().Empty();
}

CString COVSymbolListMgr::GetLastSearchKind()
{
    return LastKind();
}

CString COVSymbolListMgr::GetLastSearchText()
{
    return LastText();
}

BOOL COVSymbolListMgr::GetSymbolInfo(LPCSTR pszID, LPCSTR pszExchList, SymbolInfo* pInfo)
{
    if (pszID == NULL || pInfo == NULL || m_pSymbolTable == NULL)
        return FALSE;
    CString strID;
    // Turns the key into the stored ID, so "2330" continues as "2330.TW" when that is the listed
    // symbol.
    if (!m_pSymbolTable->LookUpSymbolGetString(OVSYM_FIELD_ID, pszID, "", strID))
        return FALSE;
    int nExch = 0;
    m_pSymbolTable->LookUpSymbolGetInt(OVSYM_FIELD_EXCH, strID, "", nExch);
    CString strList = pszExchList != NULL ? pszExchList : "";
    // An empty list lets any exchange pass. Otherwise one number must match: for exchange 9 and
    // "1,9" the first token fails, the second matches and the loop ends.
    if (!strList.Trim().IsEmpty())
    {
        BOOL bListed = FALSE;
        int nPos = 0;
        while (nPos >= 0 && !bListed)
        {
            CString tok = strList.Tokenize(",", nPos);
            bListed = nPos >= 0 && !tok.Trim().IsEmpty() && atoi(tok) == nExch;
        }
        if (!bListed)
            return FALSE;
    }
    if (!MakeSymbolInfo(strID, pInfo))
        return FALSE;
    CString strTitle;
    // A known title replaces the name that MakeSymbolInfo left in the record; with an empty title
    // that name stays.
    if (m_pSymbolTable->LookUpSymbolGetString(OVSYM_FIELD_TITLE, strID, "", strTitle) && !strTitle.IsEmpty())
    {
        char* pName = reinterpret_cast<char*>(pInfo) + 34;
        // The field of 48 bytes is cleared first and at most 47 are copied, so a long title is cut
        // and still ends in a zero.
        memset(pName, 0, 48);
        memcpy(pName, (LPCSTR)strTitle, std::min<size_t>(47, (size_t)strTitle.GetLength()));
    }
    return TRUE;
}

BOOL COVSymbolListMgr::IsDefaultExchange(int nExch) const
{
    // Exchange 1 counts as default only while no default list is set.
    if (m_defaultExch.empty())
        return nExch == 1;
    return std::find(m_defaultExch.begin(), m_defaultExch.end(), nExch) != m_defaultExch.end();
}

HWND COVSymbolListMgr::GetOpenPicker()
{
    return COVSymbolListPicker::GetOpenWindow();
}

void COVSymbolListMgr::SetPickerWindows(BOOL bShow)
{
    PickerWindows() = bShow;
}

// Returns 1 for a chosen list and 0 otherwise; nType and strID are written only when it returns 1.
int COVSymbolListMgr::DoSelectUI(COVSymbolListMgr* pMgr, CSymbolTableMgr* /*pTable*/, HWND hOwner, int& nType,
                                 CString& strID, int /*nFlag*/)
{
    if (pMgr == NULL)
        return 0;
    // A waiting scripted answer goes before the window, even with windows switched on.
    if (Answers().empty() && PickerWindows())
    {
        // This path does not pass through NextAnswer, so it records kind and text itself.
        LastKind() = "select";
        LastText() = strID;
        COVSymbolListPicker picker(pMgr, nType, strID);
        if (!picker.Run(hOwner))
            return 0;
        nType = picker.GetType();
        strID = picker.GetID();
        return 1;
    }
    SearchAnswer answer;
    if (!NextAnswer("select", strID, answer) || answer.nResult != IDOK)
        return 0;
    nType = answer.nListType;
    strID = answer.strID;
    return 1;
}

int COVSymbolListMgr::DoSearchUI(CSymbolTableMgr* pTable, HWND /*hOwner*/, LPCSTR pszText, SymbolInfo* pInfo)
{
    SearchAnswer answer;
    if (!NextAnswer("symbol", pszText, answer) || answer.nResult != IDOK)
        return IDCANCEL;
    if (pInfo != NULL)
    {
        // GetSymbolInfo reads the member table, so the caller's table is swapped in for the call
        // and the old one must be put back before returning.
        CSymbolTableMgr* pOld = m_pSymbolTable;
        if (pTable != NULL)
            m_pSymbolTable = pTable;
        // An ID the table cannot resolve still counts as chosen: the caller gets a zeroed record
        // holding just the ID.
        if (!GetSymbolInfo(answer.strID, "", pInfo))
        {
            memset(pInfo, 0, sizeof(*pInfo));
            strncpy(pInfo->szID, answer.strID, sizeof(pInfo->szID) - 1);
        }
        m_pSymbolTable = pOld;
    }
    return IDOK;
}

// The texts are copied whatever result the answer carries, unlike DoSearchUI; they stay untouched
// only when no answer waits.
int COVSymbolListMgr::DoSearchFinIndi(HWND, LPCSTR pszText, CString& strOut1, CString& strOut2)
{
    SearchAnswer answer;
    if (!NextAnswer("fin", pszText, answer))
        return IDCANCEL;
    strOut1 = answer.strOut1;
    strOut2 = answer.strOut2;
    return answer.nResult;
}

int COVSymbolListMgr::DoSearchCommIndi(HWND, LPCSTR pszText, CString& strOut1, CString& strOut2)
{
    SearchAnswer answer;
    if (!NextAnswer("comm", pszText, answer))
        return IDCANCEL;
    strOut1 = answer.strOut1;
    strOut2 = answer.strOut2;
    return answer.nResult;
}

int COVSymbolListMgr::DoSearchOptionIndi(HWND, LPCSTR pszText, CString& strOut1, CString& strOut2,
                                         CString& strOut3)
{
    SearchAnswer answer;
    if (!NextAnswer("option", pszText, answer))
        return IDCANCEL;
    strOut1 = answer.strOut1;
    strOut2 = answer.strOut2;
    strOut3 = answer.strOut3;
    return answer.nResult;
}

CString COVSymbolListMgr::GetLastAddListID()
{
    return LastListID();
}

int COVSymbolListMgr::DoSymbolAddUI(CSymbolTableMgr* /*pTable*/, HWND /*hOwner*/, LPCSTR pszSymbol, LPCSTR pszListID)
{
    LastListID() = pszListID != NULL ? pszListID : "";
    SearchAnswer answer;
    if (!NextAnswer("add", pszSymbol, answer) || answer.nResult != IDOK)
        return IDCANCEL;
    CString strListID = answer.strID;
    // The target list is the answer's own, else the one passed in, else the default list, else the
    // first. With no list at all the add is cancelled.
    if (strListID.IsEmpty())
        strListID = LastListID();
    if (FindList(strListID) < 0) {
        const int nDefault = GetDefaultListIdx();
        strListID = nDefault >= 0 ? m_lists[nDefault].strID : (!m_lists.empty() ? m_lists[0].strID : CString());
    }
    const int nList = FindList(strListID);
    CString strID = pszSymbol != NULL ? pszSymbol : "";
    strID.Trim();
    if (nList < 0 || strID.IsEmpty())
        return IDCANCEL;
    const int nCount = GetOVSymbolCount(strListID, 1);
    for (int i = 0; i < nCount; ++i) {
        SymbolInfo info;
        // A symbol already in the list, compared without case, is a success and nothing is
        // written.
        if (GetOVSymbolInfo(strListID, i, &info, 1) && strID.CompareNoCase(info.szID) == 0)
            return IDOK;
    }
    const CString strBefore = m_lists[nList].strIDs;
    // Inserts after the last item: with 3 symbols that is after index 2, and an empty list takes
    // index 0.
    if (!InsertSymbolList(strListID, nCount > 0 ? nCount - 1 : 0, strID, FALSE))
        return IDCANCEL;
    if (!SaveSymbolList()) {
        // The IDs in memory go back to their earlier text, so memory and file agree after a failed
        // save.
        m_lists[nList].strIDs = strBefore;
        return IDABORT;
    }
    return IDOK;
}

int COVSymbolListMgr::DoGroupSymbolAdd(COVSymbolListMgr* pMgr, CSymbolTableMgr* pTable, HWND hOwner, LPCSTR pszSymbol)
{
    if (pMgr == NULL || pszSymbol == NULL || *pszSymbol == 0)
        return IDCANCEL;
    // The empty list ID makes DoSymbolAddUI fall back to the default list unless the answer names
    // another.
    return pMgr->DoSymbolAddUI(pTable, hOwner, pszSymbol, "");
}
