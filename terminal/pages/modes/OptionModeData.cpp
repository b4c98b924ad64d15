/*
 * Keeps the settings of the option mode: the symbol, the columns and their widths, and the sort,
 * scroll and cycling state. The symbol can come from a parameter text, from SetActiveSymbol, or
 * from the first option chain that holds one, when none is set yet. The chains are looked up in
 * the program's symbol lists. Load cuts long column lists and repairs the type and sort order,
 * while the cycle time is checked in Validate.
 */
#include "OptionModeData.h"

#include "QuoteDataMgr.h"
#include "StockList.h"
#include "TSModeData.h"
#include "Utility.h"
#include "ovStock.h"
#include "ovSymbol.h"

IMPLEMENT_DYNCREATE(COptionModeData, CModeData)

namespace {
const int s_titleIDs[] = {49, 50, 48, 78, 51, 52};
} // namespace

COptionModeData::COptionModeData()
    : m_nType(1), m_nCycleMode(1), m_nCycleSec(5), m_nCall(1), m_nSortColumn(-1), m_nAscending(0),
      m_nFirstCol(-1), m_nGridAlign(1), m_nFitColumnWidth(1)
{
    SetDefaultTitleIDs(m_arrTitleID);
}

void COptionModeData::SetDefaultTitleIDs(CUIntArray& arr)
{
    FillUIntArray(arr, s_titleIDs, _countof(s_titleIDs));
}

void COptionModeData::Validate()
{
    // Out of range means the lower limit here, not the initial 5: both 1 and 200 become 3.
    if (m_nCycleSec < 3 || m_nCycleSec > 180)
        m_nCycleSec = 3;
    CModeData::Validate();
}

void COptionModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const COptionModeData* p = dynamic_cast<const COptionModeData*>(&src);
    // Beyond the fonts, only a source of this class has anything to give.
    if (p == NULL)
        return;
    m_strSymbolID = p->m_strSymbolID;
    m_nType = p->m_nType;
    m_nCycleMode = p->m_nCycleMode;
    m_nCycleSec = p->m_nCycleSec;
    m_arrTitleID.Copy(p->m_arrTitleID);
    m_arrColumnWidth.Copy(p->m_arrColumnWidth);
    m_strActiveItem = p->m_strActiveItem;
    m_strScrollPosInfo = p->m_strScrollPosInfo;
    m_nCall = p->m_nCall;
    m_nSortColumn = p->m_nSortColumn;
    m_nAscending = p->m_nAscending;
    m_nFirstCol = p->m_nFirstCol;
    m_nGridAlign = p->m_nGridAlign;
    m_nFitColumnWidth = p->m_nFitColumnWidth;
}

// Finds the list IDs of a subgroup from a path of kind, group and subgroup. "2,Index,Monthly" has
// its commas at 1 and 7, which gives kind 2, group "Index" and subgroup "Monthly"; any further
// comma belongs to the subgroup's name. Names are compared without regard to case. A path with
// fewer than two commas fails.
BOOL COptionModeData::ResolveSubGroup(const CString& strPath, CString& strIDs)
{
    const int nFirst = strPath.Find(',');
    const int nSecond = nFirst < 0 ? -1 : strPath.Find(',', nFirst + 1);
    COVSymbolListMgr* pMgr = SymbolLists();
    if (nSecond < 0 || pMgr == NULL)
        return FALSE;
    const int nKind = atoi(strPath.Left(nFirst));
    const CString strGroup = strPath.Mid(nFirst + 1, nSecond - nFirst - 1);
    const CString strSub = strPath.Mid(nSecond + 1);
    const int nGroups = pMgr->GetGroupCount(nKind, NULL);
    for (int g = 0; g < nGroups; ++g)
    {
        CString strName;
        if (!pMgr->GetGroupInfo(nKind, NULL, g, strName) || strName.CompareNoCase(strGroup) != 0)
            continue;
        void* hGroup = pMgr->GetGroupHandle(nKind, NULL, g);
        if (hGroup == NULL)
            return FALSE;
        // The handle of the group makes the same calls list its subgroups, where NULL listed the
        // top level.
        const int nSubs = pMgr->GetGroupCount(nKind, hGroup);
        for (int s = 0; s < nSubs; ++s)
        {
            if (!pMgr->GetGroupInfo(nKind, hGroup, s, strName) || strName.CompareNoCase(strSub) != 0)
                continue;
            void* hSub = pMgr->GetGroupHandle(nKind, hGroup, s);
            return hSub != NULL && pMgr->GetGroupListIDs(hSub, strIDs);
        }
        // The first group of that name decides. If it lacks the subgroup, later groups are not
        // searched.
        return FALSE;
    }
    return FALSE;
}

// Takes the symbol from the text before the first ';' and '|'. That text is either a symbol or a
// path for ResolveSubGroup, of whose IDs the first is used. If nothing comes of it, the current
// symbol stays.
void COptionModeData::ApplyParam(const CString& strParam)
{
    CString s = StringBefore(strParam, ';');
    if (s.IsEmpty())
        return;
    s = StringBefore(s, '|');
    CString strSymbol;
    // The search starts at the second character, so a comma in first place does not make the text
    // a path.
    if (s.Find(',', 1) < 0)
        strSymbol = s;
    else
    {
        CString strIDs;
        if (ResolveSubGroup(s, strIDs))
            strSymbol = StringBefore(strIDs, ',');
    }
    if (!strSymbol.IsEmpty())
        m_strSymbolID = strSymbol;
}

BOOL COptionModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        io.PutString("SymbolID", m_strSymbolID);
        io.PutInt("Type", m_nType);
        io.PutInt("CycleMode", m_nCycleMode);
        io.PutInt("CycleSec", m_nCycleSec);
        io.PutUIntArray("TitleID", m_arrTitleID);
        io.PutUIntArray("ColumnWidth", m_arrColumnWidth);
        io.PutString("ActiveItem", m_strActiveItem);
        io.PutString("ScrollPosInfo", m_strScrollPosInfo);
        io.PutInt("SortColumn", m_nSortColumn);
        io.PutInt("Call", m_nCall);
        io.PutInt("Ascending", m_nAscending);
        io.PutInt("FirstCol", m_nFirstCol);
        io.PutInt("GridAlign", m_nGridAlign);
        io.PutInt("FitColumnWidth", m_nFitColumnWidth);
    });
}

BOOL COptionModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetString("SymbolID", m_strSymbolID);
        io.GetInt("Type", m_nType);
        io.GetInt("CycleMode", m_nCycleMode);
        io.GetIntDef("CycleSec", m_nCycleSec, 5);
        CUIntArray titles;
        // The same source as in the constructor, so a node without titles gets the columns of a
        // new object.
        SetDefaultTitleIDs(titles);
        io.GetUIntArrayDef("TitleID", m_arrTitleID, titles);
        io.GetUIntArrayOrEmpty("ColumnWidth", m_arrColumnWidth);
        io.GetStringDef("ActiveItem", m_strActiveItem, "");
        io.GetStringDef("ScrollPosInfo", m_strScrollPosInfo, "");
        io.GetIntDef("SortColumn", m_nSortColumn, -1);
        io.GetIntDef("Call", m_nCall, 1);
        io.GetIntDef("Ascending", m_nAscending, 0);
        io.GetIntDef("FirstCol", m_nFirstCol, -1);
        io.GetIntDef("GridAlign", m_nGridAlign, 1);
        io.GetIntDef("FitColumnWidth", m_nFitColumnWidth, 1);
        // The pane keeps cell state for at most kMaxColumns columns: longer lists are cut.
        if (m_arrTitleID.GetSize() > kMaxColumns)
            m_arrTitleID.SetSize(kMaxColumns);
        if (m_arrColumnWidth.GetSize() > kMaxColumns)
            m_arrColumnWidth.SetSize(kMaxColumns);
        // Values outside the known ones fall back to those of the constructor: a type of 5 becomes
        // 1, and a sort order of 3 becomes 0.
        if (m_nType != 1 && m_nType != 2)
            m_nType = 1;
        if (m_nAscending < 0 || m_nAscending > 2)
            m_nAscending = 0;
    });
}

// Joins the IDs of all option chains into one comma-separated text: chains "A,B" and "C" give
// "A,B,C", and empty chains add no comma. The result is TRUE even when nothing was found, so
// callers test the text.
BOOL COptionModeData::ListChainSymbols(CString& strOut)
{
    strOut.Empty();
    // The callback captures nothing and gets its target through the void pointer. It returns FALSE
    // to go on to the next chain, unlike the one in GetActiveSymbol, which returns TRUE to stop at
    // a hit.
    FindSubGroup(SYMBOL_KIND_OPTION, [](const CString& strIDs, void* p) {
        CString& strAll = *static_cast<CString*>(p);
        if (!strIDs.IsEmpty())
        {
            if (!strAll.IsEmpty())
                strAll += ',';
            strAll += strIDs;
        }
        return FALSE;
    }, &strOut);
    return TRUE;
}

BOOL COptionModeData::FindChainSymbol(const CString& strText, CString& strOut)
{
    CString strAll;
    ListChainSymbols(strAll);
    if (strAll.IsEmpty() || strAll.Find(strText) < 0)
        return FALSE;
    strOut = strText;
    return TRUE;
}

// Gives the first symbol of a list related to the stored symbol, not the stored symbol itself. It
// fails if no symbol is set or the quote data is not there.
BOOL COptionModeData::GetSymbol(CString& strSymbol)
{
    CQuoteDataMgr* pMgr = QuoteData();
    if (m_strSymbolID.IsEmpty() || pMgr == NULL)
        return FALSE;
    // Both start as NULL because the chain of calls below can stop after either step, and the
    // cleanup runs in each case.
    CStockKey* pKey = NULL;
    CStockList* pList = NULL;
    BOOL bFound = FALSE;
    if (pMgr->CreateStockKey(m_strSymbolID, &pKey, 1) && pKey != NULL &&
        pMgr->CreateRelationList(pKey, 3, &pList) && pList != NULL)
        bFound = pList->GetSymbolIDString(0, strSymbol);
    // The list is given up through Release, while the key belongs to this method and is deleted.
    if (pList != NULL)
        pList->Release();
    delete pKey;
    return bFound;
}

// Reading can change the settings: if no symbol is set, the one found is kept in m_strSymbolID, so
// later calls return it without a search.
BOOL COptionModeData::GetActiveSymbol(CString& strSymbol)
{
    if (m_strSymbolID.IsEmpty())
    {
        // The first symbol of the first chain that holds any.
        FindSubGroup(SYMBOL_KIND_OPTION, [](const CString& strIDs, void* p) {
            CString strFirst = StringBefore(strIDs, ',');
            // Trimmed before the test, so a chain whose first entry is blank is passed over.
            strFirst.Trim();
            if (strFirst.IsEmpty())
                return FALSE;
            *static_cast<CString*>(p) = strFirst;
            return TRUE;
        }, &m_strSymbolID);
    }
    return CopyIfSet(m_strSymbolID, strSymbol);
}

// Accepts only text that FindChainSymbol finds in the option chains. With bKeepIfKnown set the
// call is a mere test: it returns TRUE and leaves the stored symbol alone.
BOOL COptionModeData::SetActiveSymbol(const CString& strSymbol, BOOL /*bAcceptUnknown*/, BOOL bKeepIfKnown)
{
    CString strFound;
    if (strSymbol.IsEmpty() || !FindChainSymbol(strSymbol, strFound))
        return FALSE;
    if (!bKeepIfKnown)
        m_strSymbolID = strSymbol;
    return TRUE;
}

BOOL COptionModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return IsKnownSymbol(m_strSymbolID);
}
