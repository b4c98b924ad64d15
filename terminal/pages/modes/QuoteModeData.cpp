/*
 * Keeps the settings of a quote list: which symbol list and column title set it shows, its
 * sorting, cycling, column widths and display switches. Values arrive from defaults, a parameter
 * string, a property node or another settings object, and Validate then checks the title set
 * against the quote data manager. Save and Load pass a lambda to Exchange and must agree on key
 * names. A new persistent field therefore needs a place in the constructor, CopyFrom, Save and
 * Load.
 */
#include "QuoteModeData.h"

#include "QuoteDataMgr.h"
#include "Utility.h"
#include "ovTitle.h"

IMPLEMENT_DYNCREATE(CQuoteModeData, CModeData)

CQuoteModeData::CQuoteModeData()
    : m_nShowTitle(1), m_nLockSymbol(0), m_nColumn(1), m_nCycleMode(0), m_nSortColumn(-1),
      m_nAscending(0), m_nRuntimeOption(1), m_nCycleTime(3), m_nFirstCol(-1), m_nScreenStart(0),
      m_nGridAlign(1), m_nShowHeader(1), m_nShowUpDownSymbol(1), m_nShowSuttle(1),
      m_nProvisionalWidths(0)
{
}

void CQuoteModeData::Validate()
{
    CModeData::Validate();
    RegisterWatchList();
    GetWatchList();
    CQuoteDataMgr* pMgr = QuoteData();
    // An ID the manager does not know is replaced by the default one. With no manager, or with an
    // empty default, the stored ID stays, so a later call can still resolve it.
    if (pMgr != NULL && !pMgr->HasTitle(m_strTitleListID))
    {
        CString strDefault;
        pMgr->GetDefaultTitleID(strDefault);
        if (!strDefault.IsEmpty())
            m_strTitleListID = strDefault;
    }
}

void CQuoteModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CQuoteModeData* p = dynamic_cast<const CQuoteModeData*>(&src);
    // A source of another mode contributes its fonts only; the quote fields keep their present
    // values.
    if (p == NULL)
        return;
    m_nShowTitle = p->m_nShowTitle;
    m_nLockSymbol = p->m_nLockSymbol;
    m_nColumn = p->m_nColumn;
    m_strTitleListID = p->m_strTitleListID;
    m_nCycleMode = p->m_nCycleMode;
    // CUIntArray has no assignment operator, so the arrays are duplicated with Copy, which also
    // replaces the old size.
    m_arrColumnWidth.Copy(p->m_arrColumnWidth);
    m_nSortColumn = p->m_nSortColumn;
    m_nAscending = p->m_nAscending;
    m_nRuntimeOption = p->m_nRuntimeOption;
    m_listID = p->m_listID;
    m_strActiveSymbolID = p->m_strActiveSymbolID;
    m_nCycleTime = p->m_nCycleTime;
    m_arrSortIdxInList.Copy(p->m_arrSortIdxInList);
    m_nFirstCol = p->m_nFirstCol;
    m_nScreenStart = p->m_nScreenStart;
    m_nGridAlign = p->m_nGridAlign;
    m_nShowHeader = p->m_nShowHeader;
    m_nShowUpDownSymbol = p->m_nShowUpDownSymbol;
    m_nShowSuttle = p->m_nShowSuttle;
}

void CQuoteModeData::ApplyDefaults()
{
    CModeData::ApplyDefaults();
    // The default list is a user list with an empty ID, set even when no quote data manager
    // exists.
    m_listID.Set(CSymbolListRef::kUser, "");
    CQuoteDataMgr* pMgr = QuoteData();
    COVTitleMgr* pTitles = pMgr != NULL ? pMgr->GetTitleMgr() : NULL;
    COVTitle* pDefault = pTitles != NULL ? pTitles->GetDefault() : NULL;
    if (pDefault != NULL)
    {
        // The ID has to be read before Release, since the title may not outlive the reference
        // given up there.
        m_strTitleListID = pDefault->GetID();
        pDefault->Release();
    }
}

// Splits the parameter at the first semicolon into a list part and a title set ID. "A;B" gives "A"
// and "B", while "A;B;C" gives "A" and "B;C". With "A" or "A;" the second part is empty and the
// current title set ID is kept.
void CQuoteModeData::ApplyParam(const CString& strParam)
{
    const int nSemi = strParam.Find(';');
    const CString strList = nSemi < 0 ? strParam : strParam.Left(nSemi);
    const CString strColumns = nSemi < 0 ? CString() : strParam.Mid(nSemi + 1);
    ParseListPart(strList, m_listID);
    if (!strColumns.IsEmpty())
        m_strTitleListID = strColumns;
}

BOOL CQuoteModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        // The list, title set and active symbol are written only when GetInit reports true; the
        // display settings below are written regardless.
        if (GetInit())
        {
            io.PutSymbolListRef("ListID", m_listID);
            io.PutString("TitleListID", m_strTitleListID);
            io.PutString("ActiveSymbolID", m_strActiveSymbolID);
        }
        io.PutInt("ShowTitle", m_nShowTitle);
        io.PutInt("LockSymbol", m_nLockSymbol);
        io.PutInt("Column", m_nColumn);
        io.PutInt("CycleMode", m_nCycleMode);
        // Provisional widths are kept out of the node, so that they are not taken for stored
        // widths on the next load.
        if (!m_nProvisionalWidths)
            io.PutUIntArray("ColumnWidth", m_arrColumnWidth);
        io.PutInt("SortColumn", m_nSortColumn);
        io.PutInt("Ascending", m_nAscending);
        io.PutInt("CycleTime", m_nCycleTime);
        io.PutUIntArray("SortIdxInList", m_arrSortIdxInList);
        io.PutInt("FirstCol", m_nFirstCol);
        io.PutInt("ScreenStart", m_nScreenStart);
        io.PutInt("GridAlign", m_nGridAlign);
        io.PutInt("ShowHeader", m_nShowHeader);
        io.PutInt("ShowUpDownSymbol", m_nShowUpDownSymbol);
        io.PutInt("ShowSuttle", m_nShowSuttle);
    });
}

BOOL CQuoteModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetSymbolListRefDef("ListID", m_listID, CSymbolListRef());
        io.GetStringDef("TitleListID", m_strTitleListID, "");
        io.GetStringDef("ActiveSymbolID", m_strActiveSymbolID, "");
        io.GetInt("ShowTitle", m_nShowTitle);
        io.GetInt("LockSymbol", m_nLockSymbol);
        io.GetInt("Column", m_nColumn);
        io.GetInt("CycleMode", m_nCycleMode);
        io.GetUIntArrayOrEmpty("ColumnWidth", m_arrColumnWidth);
        io.GetInt("SortColumn", m_nSortColumn);
        io.GetInt("Ascending", m_nAscending);
        io.GetInt("CycleTime", m_nCycleTime);
        io.GetUIntArrayOrEmpty("SortIdxInList", m_arrSortIdxInList);
        // The defaults from here down equal the constructor's values, so a node lacking these keys
        // loads like a new object.
        io.GetIntDef("FirstCol", m_nFirstCol, -1);
        io.GetIntDef("ScreenStart", m_nScreenStart, 0);
        io.GetIntDef("GridAlign", m_nGridAlign, 1);
        io.GetIntDef("ShowHeader", m_nShowHeader, 1);
        io.GetIntDef("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
        io.GetIntDef("ShowSuttle", m_nShowSuttle, 1);
    });
}

CSymbolListRef* CQuoteModeData::GetWatchList()
{
    return CheckedWatchList(m_listID);
}

BOOL CQuoteModeData::GetActiveSymbol(CString& strSymbol)
{
    return CopyIfSet(m_strActiveSymbolID, strSymbol);
}

BOOL CQuoteModeData::SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown)
{
    return StoreListSymbol(m_strActiveSymbolID, strSymbol, bAcceptUnknown, bKeepIfKnown);
}

// The argument plays no part: the answer depends on the active symbol already stored.
BOOL CQuoteModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return IsKnownSymbol(m_strActiveSymbolID);
}

// Returns TRUE even when the ID is empty, so callers that need a title set must test the string.
BOOL CQuoteModeData::QueryTitleListID(CString& strID)
{
    strID = m_strTitleListID;
    return TRUE;
}

void CQuoteModeData::SetColumnWidthCount(int nCount)
{
    // SetSize keeps the widths that still fit and fills added entries with 0; a negative count
    // empties the array.
    m_arrColumnWidth.SetSize(nCount < 0 ? 0 : nCount);
}

// Does not grow the array: SetColumnWidthCount, CopyFrom or Load must have sized it first. A
// nonzero nPadded adds 6, so a width of 80 is stored as 86.
BOOL CQuoteModeData::SetColumnWidth(int nIndex, int nWidth, int nPadded)
{
    if (nIndex < 0 || nIndex >= (int)m_arrColumnWidth.GetSize())
        return FALSE;
    m_arrColumnWidth[nIndex] = (UINT)(nPadded ? nWidth + 6 : nWidth);
    return TRUE;
}
