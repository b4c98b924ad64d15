/*
 * Shows an option chain with calls on the left, puts on the right and a centre column of strikes
 * or months, below a band with the underlying's quote. Reload opens the symbol's objects and
 * builds m_chain; BuildView turns the chosen entry into rows, subscribes their contracts and lays
 * the pane out. A row's item finds its quote through nPosition, its index in m_pContracts, which
 * sorting leaves alone. OnDataNotify writes new values into the visible rows and marks changed
 * cells, and a timer removes the marks. User choices are kept in COptionModeData.
 */
#include "OptionPaneWnd.h"

#include <KNProxyApi.h>

#include <algorithm>
#include <functional>

#include "AppGlobals.h"
#include "BackBuffer.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FieldColor.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "OVLog.h"
#include "OptionModeData.h"
#include "PageCells.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "PageFrame.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "QuoteSort.h"
#include "StockFields.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "ToolTipTools.h"
#include "Utility.h"
#include "ovStock.h"
#include "ovTitle.h"

IMPLEMENT_DYNCREATE(COptionPaneWnd, CPaneWnd)

namespace {

const UINT kWmRefresh = 0x605;
// Stands for a field without a value. It is distinct from 0, which some fields treat as missing
// and others as a real number, so it has to be tested before a value is compared or sorted.
const INT32 kNoValue = (INT32)0x80000000;
const int kLogListBound = 4000;

// One buffer serves the panes of this class. That works because Draw fills the whole client area
// anew before it copies anything out.
CBackBuffer& PaneBuffer()
{
    static CBackBuffer buffer;
    return buffer;
}

// Kept apart from PaneBuffer so that drawing for output does not overwrite the picture used for
// the screen.
CBackBuffer& OutputBuffer()
{
    static CBackBuffer buffer;
    return buffer;
}

COVLog& OptionLog(int nLevel)
{
    return OvLog()(nLevel, "option");
}

// A sort value of a field: no value for 0 in the price-like fields, 10000 - value for field 80.
double SortValue(int nField, INT32 v)
{
    if (v == kNoValue)
        return QUOTESORT_NOVALUE;
    switch (nField)
    {
    case 7: case 8: case 9: case 48: case 49: case 50: case 77: case 142: case 148:
        return v == 0 ? QUOTESORT_NOVALUE : (double)v;
    case 80:
        // The subtraction reverses the order: 300 becomes 9700 and 500 becomes 9500, so a
        // descending sort puts the smaller field value first. Here -1 means no value.
        return v == -1 ? QUOTESORT_NOVALUE : 10000.0 - v;
    default:
        return (double)v;
    }
}

// Gives a lower limit for a column's width, so that columns have a usable size before quotes
// arrive. MeasureContentWidth widens it when a real text is longer.
const char* SampleText(int nField)
{
    switch (nField)
    {
    case 37: case 52: return "999999";
    case 51: return "999";
    case 78: return "999.999";
    case 79: return "+99.99";
    case 114: return "9999.99";
    case 137: case 138: case 139: case 140: case 141: case 142: case 145: case 146: case 147: case 148:
        return "99.9999";
    case 144: return "9.9999";
    case 151: return "+9999.99";
    default: return "999.99";
    }
}

} // namespace

BEGIN_MESSAGE_MAP(COptionPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotifyMsg)
    ON_MESSAGE(WM_OVK_SHOWSYMBOL, OnShowSymbol)
    ON_MESSAGE(kWmRefresh, OnRefresh)
    ON_MESSAGE(WM_OVK_REPAINTALL, OnSchemeChanged)
    ON_MESSAGE(COptionPaneWnd::kRowButtonMsg, OnRowButtonMenu)
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_UPDATE_COMMAND_UI_RANGE(9151, 9152, OnUpdateType)
    ON_COMMAND_RANGE(6105, 6107, OnFontSize)
    ON_COMMAND(6115, OnSettings)
    ON_COMMAND(6121, OnRestoreDefaults)
    ON_COMMAND(6120, OnAddToList)
END_MESSAGE_MAP()

COptionPaneWnd::COptionPaneWnd()
    : m_pOptionKey(NULL), m_pUnderlying(NULL), m_pContracts(NULL), m_nMonthIndex(-1), m_nStrikeIndex(-1),
      m_nVisibleRows(0), m_nType(1), m_nCycleMode(1), m_nCycleSec(10), m_nSortSide(1), m_nSortState(0),
      m_nSortField(-1), m_nAutoWidth(1), m_nFirstColumn(0), m_nMenuFlag(0), m_nSheetFlag(0), m_nHeldRepaint(0),
      m_nColumnDrag(0), m_nHoverName(0), m_nHoverButton(-1), m_nContextItem(-1), m_nContextSide(0), m_nContextRow(-1),
      m_bRowsDirty(TRUE),
      m_bScrollShown(FALSE)
{
}

COptionPaneWnd::~COptionPaneWnd()
{
    // Repeats what OnDestroy does, for a pane whose window was never created. After OnDestroy the
    // pointers are NULL and both lines do nothing.
    ReleaseLists(TRUE, TRUE);
    delete m_pOptionKey;
}

// Returns NULL when the pane has no record or the record's data is of another type, so callers
// have to test the result. The object belongs to the record, not to this window.
COptionModeData* COptionPaneWnd::GetOptionModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<COptionModeData*>(pRecord->GetModeData(kMode)) : NULL;
}

CFontEntry* COptionPaneWnd::Font(int nKind, BOOL bLarger)
{
    COptionModeData* pMode = GetOptionModeData();
    if (pMode == NULL)
        return NULL;
    return bLarger ? pMode->GetLargerFont(nKind) : pMode->GetFont(nKind);
}

COLORREF COptionPaneWnd::Color(int nEntry)
{
    return GetSchemeColor(GetFrameColorSet(this), nEntry);
}

void COptionPaneWnd::MarkModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

BOOL COptionPaneWnd::IsOnActivePage()
{
    return IsPaneOnActivePage(this);
}

// While m_nMenuFlag is set, or the page is in the background, the pane's three timers do nothing:
// rows neither rotate nor lose their marks.
BOOL COptionPaneWnd::TimerMayRun()
{
    return IsOnActivePage() && !m_nMenuFlag;
}

// Returns 0 without a font, so the size calculations go on with smaller numbers instead of
// failing.
int COptionPaneWnd::MeasureText(CFontEntry* pFont, const CString& str)
{
    return pFont != NULL ? pFont->GetTextExtent(NULL, str).cx : 0;
}

BOOL COptionPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Draw fills and copies the whole client area. Without this style it would paint over the
    // grids, the buttons and the selector.
    cs.style |= WS_CLIPCHILDREN;
    // double clicks on the underlying's name open its trend page
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return CPaneWnd::PreCreateWindow(cs);
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

int COptionPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // The children start with empty rectangles, since sizes depend on fonts and settings that are
    // read in InitialUpdate. Layout places them later.
    for (int i = 0; i < 2; ++i)
    {
        if (!m_grids[i].Create(this, CRect(0, 0, 0, 0), i == 0 ? kCallGridId : kPutGridId))
            return -1;
        m_grids[i].SetLayoutMode(1);
    }
    if (!m_selector.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(0, 0, 0, 100), this, kSelectorId))
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    if (!m_scrollBar.Create(NULL, NULL, WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 0, nStyle))
        return -1;
    // The tooltip window comes before the buttons that register with it. Its failure does not stop
    // creation, which is why each later use tests its handle.
    m_tips.Create(this);
    if (!m_rotateButton.Create("", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 0, 0), this, kRotateId))
        return -1;
    m_rotateButton.InitBitmap(57, 16, 16, 5);
    m_rotateButton.SetDisplayStyle(2, 1);
    if (m_tips.GetSafeHwnd() != NULL)
    {
        AddWindowTool(m_tips.GetSafeHwnd(), m_rotateButton.GetSafeHwnd(), LoadResText(43671));
        AddWindowTool(m_tips.GetSafeHwnd(), m_selector.GetSafeHwnd(), LoadResText(43403));
    }
    for (int i = 0; i < 4; ++i)
    {
        // The order of the four ids carries meaning. The first two step right and the last two
        // left, and within each pair the call side comes first; PlaceStepButtons and OnCommand
        // rely on it.
        const UINT nID = kStepFirstId + i;
        if (!m_steps[i].Create("", WS_CHILD | BS_OWNERDRAW | BS_CENTER, CRect(0, 0, 0, 0), this, nID))
            return -1;
        m_steps[i].LoadBitmap(90);
        if (m_tips.GetSafeHwnd() != NULL)
            AddWindowTool(m_tips.GetSafeHwnd(), m_steps[i].GetSafeHwnd(), LoadResText(i < 2 ? 43406 : 43405));
    }
    return 0;
}

void COptionPaneWnd::OnDestroy()
{
    // Timers stop first, so that none fires on a pane whose view and lists are already gone.
    KillTimer(kRotateTimer);
    KillTimer(kMarkTimer);
    KillTimer(kHoverTimer);
    ReleaseLists(TRUE, TRUE);
    delete m_pOptionKey;
    m_pOptionKey = NULL;
    // The view holds plain item pointers filled from an entry of m_chain, so it is dropped before
    // the chain is cleared.
    m_pView.reset();
    m_chain.Clear();
    for (int s = 0; s < 2; ++s)
        m_rowButtons[s].clear();
    CPaneWnd::OnDestroy();
}

// Gives up the pane's own references and clears the pointers, which makes a repeated call
// harmless. A list may live on after this: OnDataNotify holds extra references while it works,
// because Reload can come here in the middle of it.
void COptionPaneWnd::ReleaseLists(BOOL bUnderlying, BOOL bContracts)
{
    if (bUnderlying && m_pUnderlying != NULL)
    {
        m_pUnderlying->Release();
        m_pUnderlying = NULL;
    }
    if (bContracts && m_pContracts != NULL)
    {
        m_pContracts->Release();
        m_pContracts = NULL;
    }
}

void COptionPaneWnd::InitialUpdate()
{
    COptionModeData* pMode = GetOptionModeData();
    // Settings are read only while m_nInitialised is zero; later calls just lay out and repaint.
    if (pMode != NULL && !m_nInitialised)
    {
        LoadUnderlyingMap();
        m_nMenuFlag = m_nHeldRepaint = 0;
        const CUIntArray& widths = pMode->GetColumnWidths();
        // Saved widths count only when there is exactly one per column. Eight widths for nine
        // columns could not be matched up, so the automatic widths are taken.
        const BOOL bAuto = widths.GetSize() == 0 || widths.GetSize() != pMode->GetTitleIDs().GetSize();
        pMode->SetGridAlign(1);
        if (pMode->GetFirstCol() < 0)
            pMode->SetFirstCol(0);
        m_nFirstColumn = pMode->GetFirstCol();
        CFontEntry* pDigits = Font(2);
        for (int i = 0; i < 2; ++i)
        {
            m_grids[i].SetLayoutMode(pMode->GetGridAlign());
            m_grids[i].SetFixedRowHeight(pDigits != NULL ? pDigits->GetTextExtent(NULL, "0").cy : -1);
        }
        // Any stored value other than 2 is read as 1, so the rest of the code has just two types
        // to deal with.
        m_nType = pMode->GetType() == 2 ? 2 : 1;
        m_nCycleMode = pMode->GetCycleMode();
        m_nCycleSec = pMode->GetCycleSec();
        m_nSortSide = pMode->GetCall();
        m_nSortState = pMode->GetAscending();
        m_nSortField = pMode->GetSortColumn();
        if (CFontEntry* pText = Font(0))
        {
            LOGFONT lf = {};
            if (pDigits != NULL && pDigits->GetFont() != NULL)
                pDigits->GetFont()->GetLogFont(&lf);
            m_selector.SetSelectorFont(lf, pText->GetHeight() + 2);
        }
        // Comes after the sort fields have been read, because ApplyColumns drops a sort whose
        // field is not among the columns.
        ApplyColumns(pMode->GetTitleIDs(), bAuto, FALSE);
        // The first column is set only now, when the grids have been given their columns.
        for (int i = 0; i < 2; ++i)
            m_grids[i].SetFirstColumn(m_nFirstColumn);
        m_strOptionSymbol = pMode->GetSymbolID();
        if (!m_strOptionSymbol.IsEmpty())
        {
            Reload(TRUE, TRUE, TRUE, FALSE);
            OptionLog(7).Write("OnCreate!\n");
        }
    }
    CRect rc;
    GetClientRect(&rc);
    // A pane without a size yet is not laid out here; OnSize does it when a size arrives.
    if (rc.Width() > 0 && rc.Height() > 0)
        Layout();
    CPaneWnd::InitialUpdate();
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Underlying map and reloading

void COptionPaneWnd::LoadUnderlyingMap()
{
    // Builds the map from option symbol to underlying ID. The symbols come as one comma-separated
    // text: "A,,B" gives the pieces "A", "" and "B", and the empty piece is skipped below because
    // it has no handle.
    m_underlyingMap.RemoveAll();
    CString strAll;
    COptionModeData::ListChainSymbols(strAll);
    int nStart = 0;
    while (nStart < strAll.GetLength())
    {
        int nEnd = strAll.Find(',', nStart);
        if (nEnd < 0)
            nEnd = strAll.GetLength();
        CString strSymbol = strAll.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        strSymbol.Trim();
        void* hSymbol = strSymbol.IsEmpty() ? NULL : KNGetSymbol(strSymbol);
        if (hSymbol == NULL)
            continue;
        SymbolInfo* pRecords = NULL;
        int nCount = 0;
        // Relation 3 is asked for each symbol and only its first record is used. The records are
        // freed and the symbol handle released whether or not the request succeeded; CoTaskMemFree
        // accepts NULL.
        if (KNGetSymbolRelation(hSymbol, 3, &pRecords, &nCount) && pRecords != NULL && nCount >= 1)
        {
            char szID[sizeof(SymbolInfo)] = "";
            // The ID text begins two bytes into the record. The copy stops one byte short of the
            // zero-filled buffer's end, so szID is terminated even when the record's text is not.
            const char* pText = reinterpret_cast<const char*>(pRecords) + 2;
            strncpy(szID, pText, std::min(sizeof(szID) - 1, sizeof(SymbolInfo) - 2));
            CString strID(szID);
            strID.Trim();
            if (!strID.IsEmpty())
                m_underlyingMap.SetAt(strSymbol, strID);
        }
        ::CoTaskMemFree(pRecords);
        KNReleaseSymbol(hSymbol);
    }
}

// Looks the map up backwards, from underlying to option symbol. The match is by substring and the
// first hit in the map's own order wins, which is no particular order. strSymbol is overwritten
// only on success, and an empty text matches nothing.
BOOL COptionPaneWnd::FindOptionForUnderlying(CString& strSymbol)
{
    POSITION pos = m_underlyingMap.GetStartPosition();
    while (pos != NULL)
    {
        CString strOption, strUnderlying;
        m_underlyingMap.GetNextAssoc(pos, strOption, strUnderlying);
        if (!strSymbol.IsEmpty() && strUnderlying.Find(strSymbol) >= 0)
        {
            strSymbol = strOption;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL COptionPaneWnd::FindSymbolTarget(LPCTSTR pszSymbol, CWnd** ppTarget)
{
    // A symbol is taken when some underlying contains it.
    BOOL bFound = FALSE;
    POSITION pos = m_underlyingMap.GetStartPosition();
    while (pos != NULL && pszSymbol != NULL && *pszSymbol != '\0')
    {
        CString strOption, strUnderlying;
        m_underlyingMap.GetNextAssoc(pos, strOption, strUnderlying);
        if (strUnderlying.Find(pszSymbol) >= 0)
            bFound = TRUE;
    }
    // The answer is in *ppTarget: this pane or NULL. The return value is TRUE either way.
    if (ppTarget != NULL)
        *ppTarget = bFound ? this : NULL;
    return TRUE;
}

void COptionPaneWnd::Reload(BOOL bUnderlying, BOOL bKey, BOOL bContracts, BOOL bKeepSelection)
{
    // R reopens the underlying and C rebuilds the contracts; bUnderlying turns on both.
    // Reload(FALSE, TRUE, FALSE, FALSE) gives R without C, so chain and view stay. Reload(FALSE,
    // FALSE, TRUE, FALSE) gives C without R, so the underlying list stays and only gets new
    // snapshots.
    const BOOL R = bUnderlying || bKey;
    const BOOL C = bContracts || bUnderlying;
    if (R || C)
    {
        delete m_pOptionKey;
        m_pOptionKey = NULL;
    }
    if (R)
        ReleaseLists(TRUE, FALSE);
    if (C)
    {
        ReleaseLists(FALSE, TRUE);
        m_pView.reset();
        m_bRowsDirty = TRUE;
        m_chain.Clear();
        // The row buttons are hidden and kept, since CreateRowButtons only adds those that are
        // lacking.
        for (int s = 0; s < 2; ++s)
            for (auto& p : m_rowButtons[s])
                if (p->GetSafeHwnd() != NULL)
                    p->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        if (m_selector.GetSafeHwnd() != NULL)
            m_selector.ResetContent();
        if (GetSafeHwnd() != NULL)
        {
            // These timers walk the rows and buttons. They start again at the end, once a new view
            // has been built, and stay off when the symbol's objects cannot be opened.
            KillTimer(kMarkTimer);
            KillTimer(kHoverTimer);
        }
    }
    CStringArray ids;
    // On failure the pane is left without a chain, which the drawing code and the message handlers
    // allow for. A reload that did not ask for contracts also ends here, with its old view intact.
    if (!OpenSymbolObjects(R, C, ids) || !bContracts)
        return;
    // The order matters: the selector lists the entries of the new chain, and the sort is cleared
    // before BuildView, which would otherwise apply it to the new rows.
    BuildTables(ids);
    FillSelector();
    ClearSort(TRUE);
    BuildView(!bKeepSelection);
    if (GetSafeHwnd() != NULL)
    {
        // The mark timer is the clock for the cells' countdown. The hover timer is faster because
        // it has to follow the cursor.
        SetTimer(kMarkTimer, 1000, NULL);
        SetTimer(kHoverTimer, 200, NULL);
    }
}

BOOL COptionPaneWnd::OpenSymbolObjects(BOOL bUnderlying, BOOL /*bContracts*/, CStringArray& ids)
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr == NULL || m_strOptionSymbol.IsEmpty())
        return FALSE;
    CStockKey* pKey = NULL;
    if (!pMgr->CreateStockKey(m_strOptionSymbol, &pKey, 1) || pKey == NULL)
        return FALSE;
    // Stored before the lists are opened, so the pane owns the key even when the calls below fail.
    // Reload deletes it next time.
    m_pOptionKey = pKey;
    BOOL bRelated = TRUE;
    if (bUnderlying)
    {
        CStockList* pList = NULL;
        // A missing underlying does not stop the contract IDs from being fetched, but the result
        // is then FALSE. When the underlying was not asked for, bRelated keeps its TRUE.
        bRelated = pMgr->CreateRelationList(pKey, 3, &pList) && pList != NULL;
        if (bRelated)
        {
            m_pUnderlying = pList;
            // The index is built before subscribing, because OnDataNotify needs the index table to
            // turn a notice into positions in the list.
            m_pUnderlying->RebuildIndex();
            m_pUnderlying->Subscribe(NULL, 1);
            m_pUnderlying->FetchSnapshots(NULL, FALSE);
        }
    }
    else if (m_pUnderlying != NULL)
        m_pUnderlying->FetchSnapshots(NULL, FALSE);
    char szID[64] = "";
    m_pOptionKey->GetID(szID);
    const BOOL bContracts = pMgr->GetRelationIDs(szID, 4, &ids);
    return bRelated && bContracts;
}

void COptionPaneWnd::BuildTables(const CStringArray& ids)
{
    // The callback gives the chain the text of attribute 3 for a contract. The first non-blank
    // text wins, and the return value says whether there was one.
    m_chain.Build(ids, [](const CString& strID, CString& strText) {
        ExtendedAttr* pAttrs = NULL;
        int nCount = 0;
        BOOL bFound = FALSE;
        if (KNGetExtendedAttr(strID, &pAttrs, &nCount) && pAttrs != NULL)
        {
            for (int i = 0; i < nCount && !bFound; ++i)
            {
                const BYTE* p = reinterpret_cast<const BYTE*>(&pAttrs[i]);
                INT16 nNumber = 0;
                // Each record holds a 16-bit number followed by 128 bytes of text. The number is
                // copied out byte by byte, which does not depend on alignment, and the text gets
                // its own terminator.
                memcpy(&nNumber, p, sizeof(nNumber));
                if (nNumber != 3)
                    continue;
                char szText[129] = "";
                memcpy(szText, p + 2, 128);
                szText[128] = '\0';
                strText = szText;
                strText.Trim();
                bFound = !strText.IsEmpty();
            }
        }
        ::CoTaskMemFree(pAttrs);
        return bFound;
    });
    // The widest strike text sizes the centre column.
    CFontEntry* pText = Font(0);
    // Starts from the widest text so far, so the centre column grows with longer strikes but does
    // not shrink when a chain with shorter ones follows. Layout runs only if the text changed.
    CString strWidest = m_strWidestStrike;
    for (int i = 0; i < m_chain.GetStrikeCount(); ++i)
    {
        const CString strLabel = m_chain.GetStrike(i)->strKey + " ";
        if (strWidest.IsEmpty() || MeasureText(pText, strLabel) > MeasureText(pText, strWidest))
            strWidest = strLabel;
    }
    if (strWidest != m_strWidestStrike)
    {
        m_strWidestStrike = strWidest;
        if (GetSafeHwnd() != NULL)
            Layout();
    }
}

void COptionPaneWnd::FillSelector()
{
    if (m_selector.GetSafeHwnd() == NULL)
        return;
    m_selector.ResetContent();
    const int n = m_chain.GetEntryCount(m_nType);
    for (int i = 0; i < n; ++i)
    {
        const int nItem = m_selector.AddString(m_chain.GetEntry(m_nType, i)->strKey);
        // The entry's index travels with the item, and OnCommand reads it back from there instead
        // of relying on the item's place in the list.
        if (nItem >= 0)
            m_selector.SetItemData(nItem, (DWORD_PTR)i);
    }
    const int nCurrent = GetCurrentIndex();
    // An index that does not fit the new list falls back to the first item: 7 in a list of 5
    // selects 0. An empty list gets -1, no selection.
    m_selector.SetCurSel(nCurrent >= 0 && nCurrent < n ? nCurrent : (n > 0 ? 0 : -1));
}

// Leaves m_nSortSide as it is. bSave is FALSE where the sort is dropped just because its column is
// not shown; the saved setting then stays.
void COptionPaneWnd::ClearSort(BOOL bSave)
{
    m_nSortState = 0;
    m_nSortField = -1;
    if (bSave)
        if (COptionModeData* pMode = GetOptionModeData())
            pMode->SetSort(m_nSortSide, -1, 0);
}

// ---------------------------------------------------------------------------------------------
// Selection and view

void COptionPaneWnd::SaveActiveItem()
{
    COptionModeData* pMode = GetOptionModeData();
    const COptionEntry* pEntry = m_chain.GetEntry(m_nType, GetCurrentIndex());
    if (pMode == NULL || pEntry == NULL)
        return;
    CString str;
    // The text is type and key, such as "1,2004/12". The type is part of it because a key means
    // something only within the list of its own type.
    str.Format("%d,%s", m_nType, (LPCTSTR)pEntry->strKey);
    pMode->SetActiveItem(str);
    MarkModified(2);
}

void COptionPaneWnd::SaveScrollPos()
{
    COptionModeData* pMode = GetOptionModeData();
    if (pMode == NULL)
        return;
    CString str;
    // Puts the first row behind the active item, as in "1,2004/12,5", so that BuildView can tell
    // which item the position belongs to.
    str.Format("%s,%d", (LPCTSTR)pMode->GetActiveItem(), m_pView ? m_pView->nFirstRow : 0);
    pMode->SetScrollPosInfo(str);
}

void COptionPaneWnd::RestoreActiveItem()
{
    COptionModeData* pMode = GetOptionModeData();
    // Each type has an index of its own; the reference picks the one in use, and the lines below
    // write to it.
    int& nIndex = m_nType == 2 ? m_nStrikeIndex : m_nMonthIndex;
    nIndex = -1;
    if (pMode != NULL)
    {
        const CString strItem = pMode->GetActiveItem();
        const int nComma = strItem.Find(',');
        // A saved item counts only for the type it was saved under. For "1,2004/12" with type 1
        // the comma is at 1, and "2004/12" is looked up among the entries.
        if (nComma > 0 && atoi(strItem.Left(nComma)) == m_nType)
            nIndex = m_chain.FindEntry(m_nType, strItem.Mid(nComma + 1));
    }
    // With no usable saved item the first entry is taken and stored. On an empty chain
    // SaveActiveItem finds no entry and leaves the setting as it was.
    if (nIndex < 0)
    {
        nIndex = 0;
        SaveActiveItem();
    }
}

// Rebuilds rows, subscription and layout for the current entry. An index of -1 means that nothing
// has been chosen yet, so the saved item is restored, whatever bReset says. Otherwise bReset goes
// back to the first entry, and without it the index stays.
void COptionPaneWnd::BuildView(BOOL bReset)
{
    if (GetCurrentIndex() == -1)
    {
        RestoreActiveItem();
        if (m_selector.GetSafeHwnd() != NULL && GetCurrentIndex() < m_selector.GetCount())
            m_selector.SetCurSel(GetCurrentIndex());
    }
    else if (bReset)
    {
        // Both indexes go to the start, so the type not shown at the moment does not keep a place
        // from before the reset.
        m_nMonthIndex = m_nStrikeIndex = 0;
        SaveActiveItem();
        if (m_selector.GetSafeHwnd() != NULL)
            m_selector.SetCurSel(0);
    }
    ReleaseLists(FALSE, TRUE);
    if (m_pView)
    {
        // The items outlive the view, so their marks are cleared here; otherwise old marks would
        // show again when the entry is next chosen. One loop serves both sides because a row has a
        // call and a put.
        for (size_t i = 0; i < m_pView->calls.size(); ++i)
        {
            m_pView->calls[i]->ClearMarks();
            m_pView->puts[i]->ClearMarks();
        }
    }
    m_pView.reset();
    m_bRowsDirty = TRUE;
    const COptionEntry* pEntry = m_chain.GetEntry(m_nType, GetCurrentIndex());
    // Without an entry the pane stays without a view, and m_pView empty is the state the other
    // methods test for.
    if (m_chain.GetMonthCount() == 0 || m_chain.GetStrikeCount() == 0 || pEntry == NULL)
    {
        Repaint();
        return;
    }
    m_pView.reset(new COptionView);
    m_pView->strItem = pEntry->strKey;
    m_pView->Fill(*pEntry);
    if (COptionModeData* pMode = GetOptionModeData())
    {
        const CString strInfo = pMode->GetScrollPosInfo(), strItem = pMode->GetActiveItem();
        // The stored position is used only if it was saved for this item. With "1,2004/12" and
        // "1,2004/12,5" the item is found at 0 and is 9 long, so the text from 10 on, "5", is the
        // first row.
        const int nAt = strItem.IsEmpty() ? -1 : strInfo.Find(strItem);
        if (nAt >= 0 && nAt + strItem.GetLength() + 1 <= strInfo.GetLength())
            m_pView->nFirstRow = std::max(0, atoi(strInfo.Mid(nAt + strItem.GetLength() + 1)));
    }
    // Subscribing comes before sorting, because the sort keys are read from m_pContracts. The
    // buttons come before Layout, which places them, and the columns last, since their widths
    // measure the contracts' texts.
    SubscribeView();
    if (m_nSortState != 0)
        SortView();
    CreateRowButtons(m_pView->GetRowCount());
    if (GetSafeHwnd() != NULL)
    {
        Layout();
        ComputeColumns();
    }
    Repaint();
}

void COptionPaneWnd::SubscribeView()
{
    if (!m_pView)
        return;
    const int n = m_pView->GetRowCount();
    CString strIDs;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < n; ++i)
        {
            COptionItem* pItem = side == 0 ? m_pView->calls[i] : m_pView->puts[i];
            // Ties an item to its quote: calls take the positions 0 to n - 1 and puts n to 2n - 1,
            // in the order in which the IDs are joined. With n = 20, row 3 has its call at 3 and
            // its put at 23.
            pItem->nPosition = side == 0 ? i : n + i;
            if (!strIDs.IsEmpty())
                strIDs += ',';
            strIDs += pItem->szID;
        }
    m_bRowsDirty = TRUE;
    ReleaseLists(FALSE, TRUE);
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CSymbolListRef ref;
    ref.m_nType = 5;
    ref.m_strID = strIDs;
    CStockList* pList = NULL;
    if (pMgr != NULL && !strIDs.IsEmpty() && pMgr->CreateSymbolList(&ref, &pList) && pList != NULL)
        m_pContracts = pList;
    // bounded: a long chain writes its first part only
    OptionLog(8).Write("AddOpList:%.*s\n", kLogListBound, (LPCTSTR)strIDs);
    // If the list could not be created, the view stays but has no quotes; ItemKey then returns
    // NULL.
    if (m_pContracts == NULL)
        return;
    m_pContracts->RebuildIndex();
    m_pContracts->Subscribe(NULL, 1);
    m_pContracts->FetchSnapshots(NULL, FALSE);
    const CString strApp = GetInternalName();
    // Bounded by the rows and by the list, as the list may hold fewer keys than were asked for.
    for (int p = 0; p < 2 * n && p < m_pContracts->GetCount(); ++p)
        if (CStockKey* pKey = m_pContracts->GetStockKey(p))
        {
            pKey->SetUpInnerValueStockKey(1, (void*)(LPCTSTR)strApp);
            pKey->UpdateOtherQuote();
        }
    RefreshVisibleRows();
}

CStockKey* COptionPaneWnd::ItemKey(const COptionItem* pItem) const
{
    return pItem != NULL && m_pContracts != NULL ? m_pContracts->GetStockKey(pItem->nPosition) : NULL;
}

// Compares the key's fields with the values last stored for the row and marks the cells that
// differ. The result is nonzero when any cell is marked, including one still marked from an
// earlier call, so it means "has marks" and not "has just changed".
int COptionPaneWnd::UpdateItemCells(BOOL bCallSide, int nRow, CStockKey* pKey, BOOL bForcePrice)
{
    if (!m_pView || pKey == NULL || nRow < 0 || nRow >= m_pView->GetRowCount())
        return 0;
    COptionItem* pItem = bCallSide ? m_pView->calls[nRow] : m_pView->puts[nRow];
    int nMarked = 0;
    // The item's arrays are indexed by column, so the count stays within OPTION_MAX_COLUMNS.
    const int nColumns = std::min<int>((int)m_columns.GetSize(), OPTION_MAX_COLUMNS);
    for (int c = 0; c < nColumns; ++c)
    {
        const int f = (int)m_columns[c];
        const INT32 v = pKey->GetField(f);
        // bForcePrice marks field 48 even when its value is the same, so that a new tick at an
        // unchanged price is still seen.
        if ((f == 48 && bForcePrice) || v != pItem->values[c])
        {
            pItem->changed[c] = 1;
            pItem->countdown[c] = 1;
            pItem->values[c] = v;
        }
        nMarked |= pItem->changed[c];
    }
    m_bRowsDirty = TRUE;
    return nMarked;
}

// Only rows on the screen are kept current. A row outside is compared again when ScrollTo brings
// it in, and whatever changed meanwhile is marked then.
void COptionPaneWnd::RefreshVisibleRows()
{
    if (!m_pView)
        return;
    const int nFirst = m_pView->nFirstRow;
    for (int r = nFirst; r < nFirst + m_nVisibleRows && r < m_pView->GetRowCount(); ++r)
    {
        UpdateItemCells(TRUE, r, ItemKey(m_pView->calls[r]), FALSE);
        UpdateItemCells(FALSE, r, ItemKey(m_pView->puts[r]), FALSE);
    }
}

void COptionPaneWnd::RebuildRowRecords()
{
    // The records the grids read are copied only when asked for. Code that changes the rows'
    // order, their marks or the columns therefore has to set m_bRowsDirty, or the grids go on
    // showing old records.
    if (!m_bRowsDirty)
        return;
    m_bRowsDirty = FALSE;
    for (int side = 0; side < 2; ++side)
    {
        m_rows[side].clear();
        if (!m_pView)
            continue;
        const std::vector<COptionItem*>& items = side == 0 ? m_pView->calls : m_pView->puts;
        const int nColumns = std::min<int>((int)m_columns.GetSize(), OPTION_MAX_COLUMNS);
        m_rows[side].resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            m_rows[side][i].nSymbolIndex = items[i]->nPosition;
            m_rows[side][i].changed.assign(items[i]->changed, items[i]->changed + nColumns);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sorting

void COptionPaneWnd::OnHeaderClick(BOOL bCallSide, int nColumn)
{
    // A click beyond the last column has no field and is ignored.
    if (nColumn < 0 || nColumn >= m_columns.GetSize())
        return;
    const int f = (int)m_columns[nColumn];
    const int nSide = bCallSide ? 1 : 0;
    // Clicks on one header go through descending, ascending and unsorted: the state runs 2, 1, 0.
    // Another field or the other side starts at 2 again.
    if (f != m_nSortField || nSide != m_nSortSide || m_nSortState == 0)
        m_nSortState = 2;
    else
        m_nSortState = m_nSortState == 1 ? 0 : 1;
    m_nSortSide = nSide;
    m_nSortField = m_nSortState == 0 ? -1 : f;
    if (COptionModeData* pMode = GetOptionModeData())
        pMode->SetSort(m_nSortSide, m_nSortField, m_nSortState);
    if (m_nSortState == 0)
        RestoreViewOrder();
    else
        SortView();
    MarkModified(2);
}

void COptionPaneWnd::RestoreViewOrder()
{
    const COptionEntry* pEntry = m_chain.GetEntry(m_nType, GetCurrentIndex());
    if (!m_pView || pEntry == NULL)
        return;
    // Filling from the chain's entry brings back the unsorted order. Positions follow the row
    // order, so the contracts are subscribed anew afterwards.
    m_pView->Fill(*pEntry);
    SubscribeView();
    UpdateRowTips();
    for (int i = 0; i < 2; ++i)
        m_grids[i].Invalidate(FALSE);
    Invalidate(FALSE);
}

void COptionPaneWnd::SortView()
{
    if (!m_pView || m_nSortState == 0)
        return;
    BOOL bShown = FALSE;
    for (INT_PTR c = 0; c < m_columns.GetSize(); ++c)
        bShown |= (int)m_columns[c] == m_nSortField;
    // A sort on a column that is not shown could not be seen or switched off at a header, so it is
    // dropped. The saved setting is left alone.
    if (!bShown)
    {
        ClearSort(FALSE);
        return;
    }
    std::vector<double> keys;
    for (int r = 0; r < m_pView->GetRowCount(); ++r)
    {
        // The keys come from one side only, but whole rows are moved, so a call and its put stay
        // side by side. Contracts without a valid quote take part as having no value.
        CStockKey* pKey = ItemKey(m_nSortSide ? m_pView->calls[r] : m_pView->puts[r]);
        keys.push_back(pKey != NULL && pKey->IsQuoteValid() ? SortValue(m_nSortField, pKey->GetField(m_nSortField))
                                                            : QUOTESORT_NOVALUE);
    }
    // The option pane's states: 1 ascending, 2 descending.
    COptionChain::SortView(*m_pView, keys, m_nSortState == 2);
    m_bRowsDirty = TRUE;
    UpdateRowTips();
    for (int i = 0; i < 2; ++i)
        if (m_grids[i].GetSafeHwnd() != NULL)
            m_grids[i].Invalidate(FALSE);
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// What the grids ask

BOOL COptionPaneWnd::GetRowSource(UINT nGridId, const std::vector<COptionRowRecord>** ppRows, CStockList** ppList)
{
    if (!m_pView || m_pContracts == NULL || ppRows == NULL)
        return FALSE;
    // Brings the records up to date before they are handed out. The caller gets a pointer to the
    // pane's own vector, whose contents are replaced at the next rebuild, so it should not be
    // kept.
    RebuildRowRecords();
    *ppRows = &m_rows[nGridId == kCallGridId ? 0 : 1];
    if (ppList != NULL)
        *ppList = m_pContracts;
    return TRUE;
}

const IStockFields* COptionPaneWnd::GetRowStock(int nSymbolIndex)
{
    CStockKey* pKey = m_pContracts != NULL ? m_pContracts->GetStockKey(nSymbolIndex) : NULL;
    if (pKey == NULL)
        return NULL;
    // The wrapper belongs to the pane and is replaced at the next call; the returned pointer is
    // good until then.
    m_pRowFields.reset(new CStockKeyFields(pKey));
    return m_pRowFields.get();
}

int COptionPaneWnd::GetFirstRow()
{
    return m_pView ? m_pView->nFirstRow : -1;
}

BOOL COptionPaneWnd::GetColumnField(int nColumn, int& nField)
{
    if (nColumn < 0 || nColumn >= m_columns.GetSize())
    {
        nField = 0;
        return FALSE;
    }
    nField = (int)m_columns[nColumn];
    return TRUE;
}

// Reports column -1 and state 0 when there is no sort or its field is not shown. The grid id is
// set in any case and names the side of the last sort.
void COptionPaneWnd::GetSortState(int& nColumn, int& nState, UINT& nGridId)
{
    nColumn = -1;
    nState = 0;
    nGridId = m_nSortSide ? kCallGridId : kPutGridId;
    if (m_nSortState == 0)
        return;
    for (INT_PTR c = 0; c < m_columns.GetSize(); ++c)
        if ((int)m_columns[c] == m_nSortField)
        {
            nColumn = (int)c;
            nState = m_nSortState;
            return;
        }
}

CFontEntry* COptionPaneWnd::GetOptionFont(int nKind)
{
    return Font(nKind);
}

void COptionPaneWnd::SetFirstColumn(int nColumn)
{
    m_nFirstColumn = nColumn;
}

void COptionPaneWnd::SaveColumnWidths(CWnd* pGrid)
{
    COptionModeData* pMode = GetOptionModeData();
    COptionGridWnd* pOption = dynamic_cast<COptionGridWnd*>(pGrid);
    // Only the call grid's widths are saved. The two grids are kept equal, so one set is enough,
    // and a call with another window does nothing.
    if (pMode == NULL || pOption == NULL || pOption != &m_grids[0])
        return;
    CUIntArray widths;
    pOption->GetCurrentWidths(widths);
    pMode->SetColumnWidths(widths);
}

// ---------------------------------------------------------------------------------------------
// Columns

void COptionPaneWnd::ApplyColumns(const CUIntArray& ids, BOOL bAuto, BOOL bResetFirst)
{
    m_columns.Copy(ids);
    // The per-cell arrays of an item hold OPTION_MAX_COLUMNS values, so columns beyond that are
    // cut off.
    if (m_columns.GetSize() > OPTION_MAX_COLUMNS)
        m_columns.SetSize(OPTION_MAX_COLUMNS);
    BOOL bShown = FALSE;
    for (INT_PTR c = 0; c < m_columns.GetSize(); ++c)
        bShown |= (int)m_columns[c] == m_nSortField;
    if (!bShown)
        ClearSort(FALSE);
    if (COptionModeData* pMode = GetOptionModeData())
        pMode->SetGridAlign(1);
    for (int i = 0; i < 2; ++i)
    {
        m_grids[i].SetLayoutMode(1);
        if (bResetFirst)
            m_grids[i].SetFirstColumn(0);
    }
    m_nAutoWidth = bAuto ? 1 : 0;
    m_bRowsDirty = TRUE;
    // Widths come before Layout, which places the step buttons according to the columns that fit.
    ComputeColumns();
    if (GetSafeHwnd() != NULL)
        Layout();
    Repaint();
}

void COptionPaneWnd::ContractFieldText(int nPosition, int nField, CString& strText)
{
    strText.Empty();
    CStockKey* pKey = m_pContracts != NULL ? m_pContracts->GetStockKey(nPosition) : NULL;
    if (pKey == NULL)
        return;
    switch (nField)
    {
    case 1:
        m_pContracts->GetSymbolIDString(nPosition, strText, TRUE);
        break;
    case 2:
        strText = pKey->GetName();
        break;
    case 48:
        pKey->GetFieldString(48, strText, 0);
        // The added character, here and for field 78, makes the measured text one character wider
        // than the value, so the column has room to spare.
        strText += "s";
        break;
    case 78:
        pKey->GetFieldString(78, strText, 1);
        strText += "8";
        break;
    case 79:
        pKey->GetFieldString(79, strText, 2);
        break;
    default:
        pKey->GetFieldString(nField, strText, 0);
        break;
    }
}

// Takes the widest of the sample and the texts of all contracts, on the screen or not, so
// scrolling does not call for new widths. Half a digit and 4 pixels are added: 40 pixels of text
// with a digit 7 wide give 40 + 3 + 4 = 47.
int COptionPaneWnd::MeasureContentWidth(int nField, CFontEntry* pDigits)
{
    int w = MeasureText(pDigits, SampleText(nField));
    for (int p = 0; m_pContracts != NULL && p < m_pContracts->GetCount(); ++p)
    {
        CString strText;
        ContractFieldText(p, nField, strText);
        w = std::max(w, MeasureText(pDigits, strText));
    }
    return w + MeasureText(pDigits, "0") / 2 + 4;
}

void COptionPaneWnd::ComputeColumns()
{
    if (m_grids[0].GetSafeHwnd() == NULL)
        return;
    COptionModeData* pMode = GetOptionModeData();
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(2);
    CStringArray titles;
    CUIntArray automatic, saved;
    const CUIntArray* pSaved = pMode != NULL ? &pMode->GetColumnWidths() : NULL;
    for (INT_PTR c = 0; c < m_columns.GetSize(); ++c)
    {
        const int f = (int)m_columns[c];
        CString strTitle;
        CQuoteDataMgr* pMgr = GetQuoteDataMgr();
        COVTitleMgr* pTitles = pMgr != NULL ? pMgr->GetTitleMgr() : NULL;
        // A field without a known name shows its number as the title.
        if (pTitles == NULL || !pTitles->GetFieldNameByID(f, strTitle))
            strTitle.Format("%d", f);
        if (f == 79)
            strTitle += "%";
        // The title gets extra room of 0.8 times the width of a two-byte sample. A title of 48
        // with a sample 16 wide needs 48 + 12 = 60, and with contents 47 wide the column becomes
        // 60.
        const int nTitle = MeasureText(pText, strTitle) + (int)(0.8 * MeasureText(pText, "\xB0\xEA"));
        const int nAuto = std::max(nTitle, MeasureContentWidth(f, pDigits));
        titles.Add(strTitle);
        automatic.Add((UINT)nAuto);
        // A saved width is used only when automatic sizing is off and the saved list reaches this
        // column; otherwise the automatic width fills in.
        saved.Add(!m_nAutoWidth && pSaved != NULL && c < pSaved->GetSize() ? (*pSaved)[c] : (UINT)nAuto);
    }
    for (int i = 0; i < 2; ++i)
    {
        m_grids[i].SetWidthSource(2);
        m_grids[i].SetColumns(titles, automatic, saved);
    }
    // Stores what the grid now uses, so the saved list has one width per column and InitialUpdate
    // can accept it the next time.
    SaveColumnWidths(&m_grids[0]);
    PlaceStepButtons();
}

// ---------------------------------------------------------------------------------------------
// Layout

int COptionPaneWnd::GetSelectorWidth()
{
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(2);
    // The room for one arrow button. PlaceRowButtons uses the same formula, and the two have to
    // agree.
    const int a = MeasureText(pText, "\xB0\xEA") + 2;
    const CString strCaption = LoadResText(m_nType == 2 ? 43404 : 43403);
    const int nCaption = MeasureText(pText, strCaption);
    // The selector lists what the centre column does not: with type 2 it holds strikes while the
    // rows are labelled with months. That is why this sample and the label below use opposite
    // formats.
    const int nSample = MeasureText(pDigits, m_nType == 2 ? "0000 " : "0000/00 ") + 30;
    int w = nSample < nCaption ? nCaption : nSample;
    const int nLabel = MeasureText(pDigits, m_nType == 2 ? CString("0000/00 ") : m_strWidestStrike) + 2 * a;
    // The widest of three needs wins. With a caption of 60, a sample of 64 + 30 = 94 and a label
    // of 56 + 2 * 18 = 92, the width is 94.
    if (nLabel >= w)
        w = nLabel;
    return w;
}

// Places everything from the client size, the fonts and the row count. The number of visible rows
// is known only after the grids have been moved, and it decides whether a scroll bar takes some of
// the width, in which case the split is done twice.
void COptionPaneWnd::Layout()
{
    if (GetSafeHwnd() == NULL)
        return;
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(2);
    CFontEntry* pLargeText = Font(0, TRUE);
    CFontEntry* pLargeDigits = Font(2, TRUE);
    const int hText = pText != NULL ? pText->GetHeight() : 12;
    // The band must hold the larger text font and the normal digit font: heights of 20 and 16 give
    // 2 + 22 = 24.
    const int H = 2 + std::max((pLargeText != NULL ? pLargeText->GetHeight() : hText) + 2,
                               (pDigits != NULL ? pDigits->GetHeight() : hText) + 2);
    (void)pLargeDigits;
    const int T = hText + 2;
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(2, 2);
    m_rcHeader.SetRect(area.left, area.top, area.right, area.top + H);
    m_rcTitle.SetRect(area.left, m_rcHeader.bottom, area.right, m_rcHeader.bottom + T);
    CRect grids(area.left, m_rcTitle.bottom, area.right, std::max(m_rcTitle.bottom, area.bottom));
    const int w = GetSelectorWidth();
    auto split = [&](const CRect& rcArea) {
        // The grids share what the centre leaves. For 600 pixels and w = 94 each gets 253; for 601
        // they still get 253, and the odd pixel goes to the centre, which becomes 95.
        const int g = std::max(0, (rcArea.Width() - w) / 2);
        m_rcGrid[0].SetRect(rcArea.left, rcArea.top, rcArea.left + g, rcArea.bottom);
        m_rcGrid[1].SetRect(rcArea.right - g, rcArea.top, rcArea.right, rcArea.bottom);
        // narrower than the centre: the grids take nothing and the centre keeps its width
        if (g == 0 && rcArea.Width() < w)
            m_rcGrid[1].SetRect(rcArea.left + w, rcArea.top, rcArea.left + w, rcArea.bottom);
        m_rcCentre.SetRect(m_rcGrid[0].right, rcArea.top, m_rcGrid[1].left, rcArea.bottom);
        for (int i = 0; i < 2; ++i)
            m_grids[i].MoveWindow(&m_rcGrid[i], FALSE);
    };
    split(grids);
    m_nVisibleRows = m_grids[0].GetVisibleRowCount(0);
    if (m_pView && m_pView->GetRowCount() > m_nVisibleRows && m_nVisibleRows >= 1)
    {
        IPaneHost* pHost = GetPaneHostOf(this);
        if (pHost == NULL || !pHost->IsFullScreenNoBar())
        {
            // Room for the 16 pixel bar and a gap of 2. In full screen without the bar the grids
            // keep the whole width.
            grids.right -= 18;
            split(grids);
            m_nVisibleRows = m_grids[0].GetVisibleRowCount(0);
        }
        m_bScrollShown = TRUE;
        m_scrollBar.ShowWindow(SW_SHOW);
        m_rotateButton.ShowWindow(SW_SHOW);
        UpdateScrollBar(TRUE);
    }
    else
    {
        m_bScrollShown = FALSE;
        m_scrollBar.ShowWindow(SW_HIDE);
        m_rotateButton.ShowWindow(SW_HIDE);
    }
    // The title band ends where the grids end, so it does not run under the scroll bar.
    m_rcTitle.right = grids.right;
    m_rcTitleCell[0].SetRect(m_rcGrid[0].left, m_rcTitle.top, m_rcGrid[0].right, m_rcTitle.bottom);
    m_rcTitleCell[1].SetRect(m_rcCentre.left, m_rcTitle.top, m_rcCentre.right, m_rcTitle.bottom);
    m_rcTitleCell[2].SetRect(m_rcGrid[1].left, m_rcTitle.top, m_rcGrid[1].right, m_rcTitle.bottom);
    // Depends on m_nVisibleRows and the rectangles set above, as do the tips and step buttons that
    // follow.
    PlaceRowButtons(TRUE);
    UpdateRowTips();
    PlaceStepButtons();
    if (m_selector.GetSafeHwnd() != NULL)
    {
        // The height given to a drop-down list includes its opened part. With digits 16 high this
        // is 7 * 16 - 6 = 106, and never less than 20.
        const int nDropped = 7 * (pDigits != NULL ? pDigits->GetTextExtent(NULL, "0").cy : hText) - 6;
        CRect client;
        GetClientRect(&client);
        if (m_rcCentre.Width() == client.Width())
            m_selector.SetWindowPos(NULL, m_rcCentre.left, m_rcCentre.top, 0, 0,
                                    SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
        else
            m_selector.SetWindowPos(NULL, m_rcCentre.left, m_rcCentre.top, m_rcCentre.Width(), std::max(nDropped, 20),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The name's place is not known until DrawHeaderBand has drawn it. An empty rectangle keeps
    // the mouse handlers from using the old place meanwhile.
    m_rcName.SetRectEmpty();
    Invalidate(FALSE);
}

// Adds buttons up to the view's row count and never removes any; PlaceRowButtons hides those not
// needed. Button i stands for the i-th visible row, so scrolling changes the contract behind it
// and not the button. If a window cannot be created there are simply fewer buttons.
void COptionPaneWnd::CreateRowButtons(int nRows)
{
    if (GetSafeHwnd() == NULL)
        return;
    for (int side = 0; side < 2; ++side)
        while ((int)m_rowButtons[side].size() < nRows)
        {
            const int i = (int)m_rowButtons[side].size();
            std::unique_ptr<COptionRowButton> pButton(new COptionRowButton(side == 0, i));
            // the ids overlap past 100 rows; the pane tells buttons apart by their window
            const UINT nID = (side == 0 ? 100 : 200) + (UINT)i;
            if (!pButton->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, nID))
                break;
            // Registered with an empty text, which UpdateRowTips replaces with the contract's ID
            // and name.
            if (m_tips.GetSafeHwnd() != NULL)
                AddWindowTool(m_tips.GetSafeHwnd(), pButton->GetSafeHwnd(), "");
            m_rowButtons[side].push_back(std::move(pButton));
        }
}

COptionRowButton* COptionPaneWnd::GetRowButton(BOOL bCall, int i)
{
    std::vector<std::unique_ptr<COptionRowButton>>& buttons = m_rowButtons[bCall ? 0 : 1];
    return i >= 0 && i < (int)buttons.size() ? buttons[i].get() : NULL;
}

// Puts the buttons at the two edges of the centre column. With bMove FALSE they keep their places
// and are only shown or hidden.
void COptionPaneWnd::PlaceRowButtons(BOOL bMove)
{
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(2);
    const int a = MeasureText(pText, "\xB0\xEA") + 2;
    const int s = MeasureText(pDigits, m_nType == 2 ? "2004/12" : "9999");
    const int w = m_rcCentre.Width();
    // The gap between a button and the label. For w = 94, a = 18 and s = 56 it is (94 - 36 - 56) /
    // 2 = 1; the call button then ends at 47 - 28 - 1 = 18 from the left, which is just a.
    const int h = (w - 2 * a - s) / 2;
    const int nFirst = m_pView ? m_pView->nFirstRow : 0;
    const int nRows = m_pView ? m_pView->GetRowCount() : 0;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < (int)m_rowButtons[side].size(); ++i)
        {
            COptionRowButton* pButton = m_rowButtons[side][i].get();
            if (pButton->GetSafeHwnd() == NULL)
                continue;
            const BOOL bShown = i < m_nVisibleRows && nFirst + i < nRows;
            if (bMove && bShown)
            {
                CRect row;
                m_grids[0].GetRowRect(i, &row);
                // GetRowRect answers in the grid's coordinates, so the grid's top is added. The
                // put buttons use the call grid's rows as well, as both grids have the same top
                // and row height.
                const int top = m_rcGrid[0].top + row.top, bottom = m_rcGrid[0].top + row.bottom;
                CRect rc = side == 0 ? CRect(m_rcCentre.left, top, m_rcCentre.left + w / 2 - s / 2 - h, bottom)
                                     : CRect(m_rcCentre.right - w / 2 + s / 2 + h, top, m_rcCentre.right, bottom);
                pButton->SetWindowPos(NULL, rc.left, rc.top, std::max(0, rc.Width()), rc.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // Shows the button without activating it, so scrolling does not take the focus away.
            pButton->ShowWindow(bShown ? SW_SHOWNA : SW_HIDE);
        }
}

// A button's contract changes with each scroll and sort, so the tips have to be set again after
// both. Without a name the tip is the ID alone.
void COptionPaneWnd::UpdateRowTips()
{
    if (m_tips.GetSafeHwnd() == NULL || !m_pView)
        return;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < m_nVisibleRows && i < (int)m_rowButtons[side].size(); ++i)
        {
            const int r = m_pView->nFirstRow + i;
            if (r >= m_pView->GetRowCount())
                break;
            const COptionItem* pItem = side == 0 ? m_pView->calls[r] : m_pView->puts[r];
            CString strTip = pItem->szID, strName;
            if (pMgr != NULL && pMgr->LookUpSymbolString(2, pItem->szID, "", strName) && !strName.IsEmpty())
                strTip += ", " + strName;
            UpdateWindowToolText(m_tips.GetSafeHwnd(), m_rowButtons[side][i]->GetSafeHwnd(), strTip);
        }
}

void COptionPaneWnd::UpdateScrollBar(BOOL bForce)
{
    if (!(m_bScrollShown || bForce) || !m_pView || m_pView->GetRowCount() == 0)
        return;
    const int count = m_pView->GetRowCount(), v = m_nVisibleRows;
    // Pulls the first row back when the last page would have empty rows below it. With 30 rows, 12
    // visible and first row 25 only 5 are left, so the first row becomes 30 - 12 = 18.
    if (m_pView->nFirstRow != 0 && count - m_pView->nFirstRow < v)
    {
        m_pView->nFirstRow = std::max(0, count - v);
        UpdateRowTips();
    }
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_DISABLENOSCROLL | SIF_RANGE | SIF_POS | SIF_PAGE;
    si.nMin = 0;
    // With the page size set, Windows limits the position to nMax - nPage + 1. For 30 rows and a
    // page of 12 that is 29 - 12 + 1 = 18, the same last position as above.
    si.nMax = count - 1;
    si.nPage = (UINT)std::max(v, 0);
    si.nPos = m_pView->nFirstRow;
    m_scrollBar.SetScrollInfo(&si, TRUE);
    SaveScrollPos();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(2, 2);
    IPaneHost* pHost = GetPaneHostOf(this);
    // Undoes the 2 pixel margin in full screen, so that the bar touches the edge of the client
    // area.
    const int right = pHost != NULL && pHost->IsFullScreenNoBar() ? client.right + 2 : client.right;
    // The rotation button has the 16 pixel corner below the bar, and the bar's height is shortened
    // by as much.
    m_rotateButton.MoveWindow(right - 16, client.bottom - 16, 16, 16, FALSE);
    m_scrollBar.MoveWindow(right - 16, m_rcTitle.top, 16, std::max<int>(0, client.bottom - 16 - m_rcTitle.top), FALSE);
    if (count > v)
    {
        m_rotateButton.EnableWindow(TRUE);
        m_rotateButton.SetCheck(m_nCycleMode ? 1 : 0);
        // Setting a timer with an id in use restarts it, so a new layout also starts the rotation
        // interval again. At least one second is used even if the setting is 0.
        if (m_nCycleMode)
            SetTimer(kRotateTimer, (UINT)std::max(1, m_nCycleSec) * 1000, NULL);
        else
            KillTimer(kRotateTimer);
    }
    else
    {
        m_rotateButton.EnableWindow(FALSE);
        m_rotateButton.SetCheck(0);
    }
}

void COptionPaneWnd::PlaceStepButtons()
{
    if (m_steps[0].GetSafeHwnd() == NULL)
        return;
    // Without columns there is nothing to step through.
    if (m_columns.GetSize() == 0)
    {
        for (int i = 0; i < 4; ++i)
            m_steps[i].ShowWindow(SW_HIDE);
        return;
    }
    BOOL bLastWhole = FALSE, bFirstWhole = FALSE;
    // The call grid answers for both, as they show the same columns. A partly visible last column
    // still counts as something to step to.
    const int nLast = m_grids[0].GetLastShownColumn(bLastWhole);
    const int nFirst = m_grids[0].GetFirstShownColumn(bFirstWhole);
    const int T = m_rcTitle.Height();
    if (nLast == m_columns.GetSize() - 1 && bLastWhole)
    {
        m_steps[0].ShowWindow(SW_HIDE);
        m_steps[1].ShowWindow(SW_HIDE);
    }
    else
    {
        m_steps[0].SetWindowPos(NULL, m_rcTitleCell[0].right - 16, m_rcTitle.top, 16, T, SWP_NOZORDER | SWP_SHOWWINDOW);
        m_steps[1].SetWindowPos(NULL, m_rcTitleCell[2].right - 16, m_rcTitle.top, 16, T, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    if (nFirst == 0 && bFirstWhole)
    {
        m_steps[2].ShowWindow(SW_HIDE);
        m_steps[3].ShowWindow(SW_HIDE);
        // Back at the first column, shown whole, the alignment returns to 1, which undoes the 2
        // left by a step to the right.
        if (COptionModeData* pMode = GetOptionModeData())
            pMode->SetGridAlign(1);
        for (int i = 0; i < 2; ++i)
            m_grids[i].SetLayoutMode(1);
    }
    else
    {
        m_steps[2].SetWindowPos(NULL, m_rcTitleCell[0].left, m_rcTitle.top, 16, T, SWP_NOZORDER | SWP_SHOWWINDOW);
        m_steps[3].SetWindowPos(NULL, m_rcTitleCell[2].left, m_rcTitle.top, 16, T, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
}

void COptionPaneWnd::StepColumns(BOOL bRight)
{
    COptionModeData* pMode = GetOptionModeData();
    const int nAlign = bRight ? 2 : 1;
    if (pMode != NULL)
        pMode->SetGridAlign(nAlign);
    for (int i = 0; i < 2; ++i)
    {
        // The layout mode is set before the scroll, so the grid moves its columns under the new
        // alignment. The first column is then read back from the grid and saved.
        m_grids[i].SetLayoutMode(nAlign);
        m_grids[i].ScrollColumns(bRight ? 1452 : 1453);
    }
    if (pMode != NULL)
        pMode->SetFirstCol(m_grids[0].GetFirstColumn());
    PlaceStepButtons();
    MarkModified(2);
    InvalidateRect(&m_rcHeader, FALSE);
    for (int i = 0; i < 2; ++i)
        m_grids[i].Invalidate(FALSE);
}

void COptionPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // A size message can come while OnCreate has not made the grids yet, and a minimised pane has
    // no area to divide.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_grids[0].GetSafeHwnd() != NULL)
        Layout();
}

// ---------------------------------------------------------------------------------------------
// Scrolling, rotation and keys

void COptionPaneWnd::ScrollTo(int nFirst)
{
    if (!m_pView || nFirst == m_pView->nFirstRow)
        return;
    // The new first row is stored before anything else, because the refresh, the buttons and the
    // tips below all read it. No range check is made here: callers pass a row worked out by
    // COptionChain.
    m_pView->nFirstRow = nFirst;
    m_scrollBar.SetScrollPos(nFirst, TRUE);
    SaveScrollPos();
    // Rows outside the screen are not kept current, so the ones coming in take their values now.
    RefreshVisibleRows();
    PlaceRowButtons(TRUE);
    UpdateRowTips();
    InvalidateRect(&m_rcCentre, FALSE);
    for (int i = 0; i < 2; ++i)
        m_grids[i].Invalidate(FALSE);
}

void COptionPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Accepts only the pane's own bar. The wheel and the keys send the same message with the bar's
    // handle, so they share this path and its limits.
    if (pScrollBar == NULL || pScrollBar->GetSafeHwnd() != m_scrollBar.GetSafeHwnd() || !m_pView ||
        m_pContracts == NULL)
        return;
    ScrollTo(COptionChain::ScrollRow((int)nSBCode, m_pView->nFirstRow, m_pView->GetRowCount(), m_nVisibleRows,
                                     (int)nPos));
}

BOOL COptionPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Only whole notches of 120 are taken. The direction alone counts, so 240 moves one page just
    // as 120 does.
    if (zDelta == 0 || zDelta % 120 != 0)
        return FALSE;
    SendMessage(WM_VSCROLL, zDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN, (LPARAM)m_scrollBar.GetSafeHwnd());
    return TRUE;
}

void COptionPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar)
    {
    case VK_SCROLL:
        m_nCycleMode = !m_nCycleMode;
        if (COptionModeData* pMode = GetOptionModeData())
            pMode->SetCycleMode(m_nCycleMode);
        // Starts or stops the rotation timer to match the new mode and sets the button's check
        // mark.
        UpdateScrollBar(FALSE);
        break;
    case VK_LEFT:
    {
        BOOL bWhole = FALSE;
        // A step left is made only while something is hidden on that side: the first column is not
        // column 0, or it is cut off. VK_RIGHT tests the last column in the same way.
        if (!(m_grids[0].GetFirstShownColumn(bWhole) == 0 && bWhole))
            StepColumns(FALSE);
        break;
    }
    case VK_RIGHT:
    {
        BOOL bWhole = FALSE;
        if (!(m_grids[0].GetLastShownColumn(bWhole) == m_columns.GetSize() - 1 && bWhole))
            StepColumns(TRUE);
        break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        if (m_bScrollShown && m_pView && m_pView->GetRowCount() > m_nVisibleRows)
        {
            const int nCode = nChar == VK_UP ? SB_LINEUP
                              : nChar == VK_DOWN ? SB_LINEDOWN
                              : nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN;
            // Sent as a scroll message, so a key moves the rows exactly as the bar does.
            SendMessage(WM_VSCROLL, nCode, (LPARAM)m_scrollBar.GetSafeHwnd());
        }
        break;
    default:
        break;
    }
    CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COptionPaneWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRotateTimer && nIDEvent != kMarkTimer && nIDEvent != kHoverTimer)
    {
        CPaneWnd::OnTimer(nIDEvent);
        return;
    }
    if (!TimerMayRun())
        return;
    m_nHeldRepaint = 0;
    IPageCells* pCells = GetPageCells();
    const BOOL bDragging = pCells != NULL && pCells->IsSplitterDragging();
    if (nIDEvent == kRotateTimer)
    {
        // Rotation waits while the user drags a column or m_nSheetFlag is set, so rows do not move
        // meanwhile.
        if (m_nSheetFlag || !m_pView || m_nColumnDrag)
            return;
        const int nNext = COptionChain::NextRotationRow(m_pView->nFirstRow, m_pView->GetRowCount(), m_nVisibleRows);
        if (nNext != m_pView->nFirstRow)
        {
            ScrollTo(nNext);
            SaveScrollPos();
        }
    }
    else if (nIDEvent == kMarkTimer)
    {
        if (!m_pView || m_pContracts == NULL || bDragging || m_nColumnDrag)
            return;
        BOOL bWhole = FALSE;
        // Limits the loop to columns on the screen and inside the item's arrays. If the grid
        // reports no last column, c1 is below c0 and nothing is done.
        const int c0 = std::max(0, m_grids[0].GetFirstShownColumn(bWhole));
        const int c1 = std::min<int>(m_grids[0].GetLastShownColumn(bWhole), OPTION_MAX_COLUMNS - 1);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < m_nVisibleRows; ++i)
            {
                const int r = m_pView->nFirstRow + i;
                if (r >= m_pView->GetRowCount())
                    break;
                COptionItem* pItem = side == 0 ? m_pView->calls[r] : m_pView->puts[r];
                for (int c = c0; c <= c1; ++c)
                {
                    if (pItem->countdown[c] == -1)
                        continue;
                    // A new mark has countdown 1. The first tick makes it 0, the second -1, and
                    // then the mark goes; it lasts between one and two seconds. -1 is the resting
                    // state. Rows off the screen do not count down, so their marks wait until they
                    // are visible again.
                    if (--pItem->countdown[c] < 0)
                    {
                        pItem->countdown[c] = -1;
                        pItem->changed[c] = 0;
                        m_bRowsDirty = TRUE;
                        m_grids[side].InvalidateCellAt(i, c);
                    }
                }
            }
    }
    else if (nIDEvent == kHoverTimer)
    {
        // The buttons are windows of their own and tell the pane nothing about mouse moves, so the
        // cursor is polled.
        CPoint pt;
        ::GetCursorPos(&pt);
        HWND hUnder = ::WindowFromPoint(pt);
        int nHover = -1;
        for (int side = 0; side < 2 && nHover < 0; ++side)
            for (auto& p : m_rowButtons[side])
                if (p->GetSafeHwnd() == hUnder && p->IsWindowVisible())
                {
                    nHover = p->GetDlgCtrlID();
                    if (p->GetHover() == 0)
                    {
                        p->SetHover(1);
                        p->Invalidate(FALSE);
                    }
                }
        // A second pass clears the buttons the cursor has left. It compares windows and not ids,
        // since ids of the two sides can overlap.
        for (int side = 0; side < 2; ++side)
            for (auto& p : m_rowButtons[side])
                if (p->GetHover() && p->GetSafeHwnd() != hUnder)
                {
                    p->SetHover(0);
                    p->Invalidate(FALSE);
                }
        m_nHoverButton = nHover;
    }
}

// ---------------------------------------------------------------------------------------------
// Notifications and commands

BOOL COptionPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr == NULL)
        return CPaneWnd::OnNotify(wParam, lParam, pResult);
    // These notices carry their code in wParam and use the header's fields for data: a header
    // click has the grid in idFrom and the column in code, and a finished drag has the column in
    // code and the new width in idFrom.
    switch (wParam)
    {
    case GRIDN_HEADERCLICK:
        if (m_columns.GetSize() > 0)
            OnHeaderClick(pHdr->idFrom == kCallGridId, (int)pHdr->code);
        return TRUE;
    case GRIDN_DRAGSTATE:
        m_nColumnDrag = pHdr->code != 0;
        for (int i = 0; i < 2; ++i)
            m_grids[i].SetDragging(m_nColumnDrag);
        // Once the user takes hold of a column border, the widths are theirs and automatic sizing
        // ends.
        m_nAutoWidth = 0;
        return TRUE;
    case GRIDN_DRAGDONE:
    {
        const int nColumn = (int)pHdr->code, nWidth = (int)pHdr->idFrom;
        // Both grids take the width, because they have to stay equal for the single saved set to
        // serve both.
        for (int i = 0; i < 2; ++i)
            m_grids[i].SetColumnWidthSync(nColumn, nWidth, TRUE);
        m_nAutoWidth = 0;
        if (COptionModeData* pMode = GetOptionModeData())
            pMode->SetGridAlign(1);
        for (int i = 0; i < 2; ++i)
        {
            m_grids[i].SetLayoutMode(1);
            m_grids[i].RecalcLayout();
        }
        MarkModified(2);
        PlaceStepButtons();
        SaveColumnWidths(&m_grids[0]);
        return TRUE;
    }
    default:
        return CPaneWnd::OnNotify(wParam, lParam, pResult);
    }
}

BOOL COptionPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    HWND hFrom = (HWND)lParam;
    // Row buttons: told apart by the button, not by its id.
    for (int side = 0; side < 2 && hFrom != NULL; ++side)
        for (auto& p : m_rowButtons[side])
            if (p->GetSafeHwnd() == hFrom)
            {
                if (nCode == BN_CLICKED && m_pView)
                {
                    // The button knows only its place on the screen; the first row turns it into a
                    // row of the view. With first row 5, button 2 stands for row 7.
                    const int r = p->GetRow() + m_pView->nFirstRow;
                    if (r < m_pView->GetRowCount())
                        SetPageSymbol((side == 0 ? m_pView->calls[r] : m_pView->puts[r])->szID, FALSE);
                    // The click gave the focus to the button; the pane needs it back for its keys.
                    SetFocus();
                }
                return TRUE;
            }
    // Comes only when the user has confirmed a choice, not when the list is closed without one.
    if (nID == kSelectorId && nCode == CBN_SELENDOK)
    {
        const int nSel = m_selector.GetCurSel();
        const int nIndex = nSel >= 0 ? (int)m_selector.GetItemData(nSel) : -1;
        // Choosing the current entry again does nothing, which saves a new subscription and keeps
        // sort and scroll position.
        if (nIndex >= 0 && nIndex != GetCurrentIndex())
        {
            (m_nType == 2 ? m_nStrikeIndex : m_nMonthIndex) = nIndex;
            SaveActiveItem();
            m_nAutoWidth = 1;
            ClearSort(TRUE);
            // FALSE keeps the index set just above; TRUE would go back to the first entry.
            BuildView(FALSE);
        }
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID >= kStepFirstId && nID < kStepFirstId + 4)
    {
        StepColumns(nID < kStepFirstId + 2);
        return TRUE;
    }
    if (nID == kRotateId && nCode == BN_CLICKED)
    {
        // The click counts only while there is something to rotate: quotes, an enabled visible
        // button and more rows than fit.
        if (m_pView && m_pContracts != NULL && m_rotateButton.IsWindowEnabled() && m_rotateButton.IsWindowVisible() &&
            m_pView->GetRowCount() > m_nVisibleRows)
        {
            m_nCycleMode = !m_nCycleMode;
            if (COptionModeData* pMode = GetOptionModeData())
                pMode->SetCycleMode(m_nCycleMode);
            UpdateScrollBar(FALSE);
            MarkModified(2);
            if (CWnd* pParent = GetParent())
                pParent->SetFocus();
        }
        return TRUE;
    }
    if (nCode == 0 && (nID == 9151 || nID == 9152))
    {
        const int nType = nID == 9151 ? 1 : 2;
        if (nType != m_nType)
        {
            m_nType = nType;
            if (COptionModeData* pMode = GetOptionModeData())
                pMode->SetType(nType);
            // The selector is filled for the new type first, since BuildView then sets its
            // selection. The centre column's width depends on the type too, hence the layout.
            FillSelector();
            BuildView(TRUE);
            Layout();
            UpdateWindowToolText(m_tips.GetSafeHwnd(), m_selector.GetSafeHwnd(), LoadResText(nType == 2 ? 43404 : 43403));
            MarkModified(2);
        }
        return TRUE;
    }
    if (nCode == 0 && nID == 9155)
    {
        m_nAutoWidth = 1;
        ComputeColumns();
        InvalidateRect(&m_rcHeader, FALSE);
        for (int i = 0; i < 2; ++i)
            m_grids[i].Invalidate(FALSE);
        return TRUE;
    }
    return CPaneWnd::OnCommand(wParam, lParam);
}

LRESULT COptionPaneWnd::OnShowSymbol(WPARAM wParam, LPARAM)
{
    LPCTSTR pszSymbol = reinterpret_cast<LPCTSTR>(wParam);
    COptionModeData* pMode = GetOptionModeData();
    // m_strOptionSymbol is an option symbol, and asking for the one already shown does nothing.
    // Any other text is taken as an underlying and translated through the map; with no match the
    // pane stays as it is.
    if (pszSymbol == NULL || pMode == NULL || m_strOptionSymbol.CompareNoCase(pszSymbol) == 0)
        return 0;
    CString strSymbol(pszSymbol);
    if (!FindOptionForUnderlying(strSymbol))
        return 0;
    // The pane reloads only if the settings accept the symbol, and then takes the symbol back from
    // them, so the two agree.
    if (pMode->SetActiveSymbol(strSymbol, 0, 0))
    {
        m_strOptionSymbol = pMode->GetSymbolID();
        Reload(TRUE, TRUE, TRUE, FALSE);
        MarkModified(1);
        Invalidate(FALSE);
    }
    return 0;
}

LRESULT COptionPaneWnd::OnRefresh(WPARAM, LPARAM)
{
    for (CStockList* pList : {m_pUnderlying, m_pContracts})
        if (pList != NULL)
        {
            // New data is requested on the present objects before Reload releases them. The last
            // argument of Reload keeps the chosen entry, so a refresh does not throw the user back
            // to the first one.
            pList->RequestUpdate(1, NULL);
            pList->FetchSnapshots(NULL, TRUE);
        }
    if (m_pOptionKey != NULL)
    {
        m_pOptionKey->UpdateData(1);
        m_pOptionKey->UpdateQuote();
    }
    Reload(TRUE, TRUE, TRUE, TRUE);
    Invalidate(FALSE);
    return 1;
}

LRESULT COptionPaneWnd::OnSchemeChanged(WPARAM, LPARAM)
{
    // The children have to be invalidated one by one, because the pane's own painting is clipped
    // around them.
    for (int i = 0; i < 2; ++i)
        m_grids[i].Invalidate(FALSE);
    for (int side = 0; side < 2; ++side)
        for (auto& p : m_rowButtons[side])
            p->Invalidate(FALSE);
    for (int i = 0; i < 4; ++i)
        m_steps[i].Invalidate(FALSE);
    m_selector.Invalidate(FALSE);
    // The scroll bar was given its style when it was created, so it has to be told about the new
    // one.
    if (CColorSet* pColors = GetFrameColorSet(this))
        m_scrollBar.ColorSetChange(pColors->GetStyle());
    Invalidate(FALSE);
    return 0;
}

void COptionPaneWnd::ApplyModeSettings(CModeData* pSettings)
{
    COptionModeData* pNew = dynamic_cast<COptionModeData*>(pSettings);
    COptionModeData* pMode = GetOptionModeData();
    if (pNew == NULL || pMode == NULL)
        return;
    // The old settings are copied before the new ones overwrite them, and the blocks below redo
    // only what differs. The symbol comes first, as it replaces the whole chain.
    COptionModeData old;
    old.CopyFrom(*pMode);
    pMode->CopyFrom(*pNew);
    BOOL bChanged = FALSE;
    if (old.GetSymbolID().CompareNoCase(pMode->GetSymbolID()) != 0)
    {
        m_strOptionSymbol = pMode->GetSymbolID();
        Reload(TRUE, TRUE, TRUE, FALSE);
        bChanged = TRUE;
    }
    COptionModeData& o = old;
    // Compares ids in order, so moving a column counts as a change just as adding one does.
    BOOL bColumns = o.GetTitleIDs().GetSize() != pMode->GetTitleIDs().GetSize();
    for (INT_PTR i = 0; !bColumns && i < pMode->GetTitleIDs().GetSize(); ++i)
        bColumns = o.GetTitleIDs()[i] != pMode->GetTitleIDs()[i];
    if (bColumns)
    {
        // Widths saved for the old columns do not fit the new ones, so automatic widths are used
        // and the grids go back to the first column.
        ApplyColumns(pMode->GetTitleIDs(), TRUE, TRUE);
        bChanged = TRUE;
    }
    if (o.GetFontSize() != pMode->GetFontSize() || o.GetTextFontFace() != pMode->GetTextFontFace() ||
        o.GetDigitFontFace() != pMode->GetDigitFontFace())
    {
        m_nAutoWidth = 1;
        ComputeColumns();
        Layout();
        bChanged = TRUE;
    }
    if (o.GetType() != pMode->GetType())
    {
        m_nType = pMode->GetType() == 2 ? 2 : 1;
        FillSelector();
        BuildView(TRUE);
        UpdateWindowToolText(m_tips.GetSafeHwnd(), m_selector.GetSafeHwnd(), LoadResText(m_nType == 2 ? 43404 : 43403));
        bChanged = TRUE;
    }
    if (o.GetCycleMode() != pMode->GetCycleMode())
    {
        m_nCycleMode = pMode->GetCycleMode();
        UpdateScrollBar(FALSE);
        if (m_pView && m_pView->GetRowCount() > m_nVisibleRows)
            bChanged = TRUE;
    }
    if (m_nCycleMode && o.GetCycleSec() != pMode->GetCycleSec())
    {
        m_nCycleSec = pMode->GetCycleSec();
        // Needed only while rotating: the running timer still has the old interval. The line after
        // this block stores the seconds in either case, for the next start.
        SetTimer(kRotateTimer, (UINT)std::max(1, m_nCycleSec) * 1000, NULL);
        bChanged = TRUE;
    }
    m_nCycleSec = pMode->GetCycleSec();
    if (bChanged)
    {
        MarkModified(2);
        for (int i = 0; i < 2; ++i)
            m_grids[i].Invalidate(FALSE);
    }
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Data notifications

LRESULT COptionPaneWnd::OnDataNotifyMsg(WPARAM wParam, LPARAM lParam)
{
    return OnDataNotify(CQuoteNotice(wParam, lParam));
}

int COptionPaneWnd::FindVisibleRow(int nPosition, BOOL& bCall) const
{
    if (!m_pView)
        return -1;
    // Rows are searched because a sorted view no longer follows the list's order. The result
    // counts from the first visible row: unsorted, with n = 20 and first row 5, position 27 is the
    // put of row 7 and gives 2. bCall is set only when a row is found.
    for (int i = 0; i < m_nVisibleRows; ++i)
    {
        const int r = m_pView->nFirstRow + i;
        if (r >= m_pView->GetRowCount())
            break;
        if (m_pView->calls[r]->nPosition == nPosition || m_pView->puts[r]->nPosition == nPosition)
        {
            bCall = m_pView->calls[r]->nPosition == nPosition;
            return i;
        }
    }
    return -1;
}

void COptionPaneWnd::InvalidateRowBand(BOOL bCall, int nVisibleRow)
{
    CRect row;
    if (!m_grids[bCall ? 0 : 1].GetRowRect(nVisibleRow, &row))
        return;
    // The grid's rectangle is moved down by the grid's top to get pane coordinates; the band
    // covers the side from its outer edge to the centre column.
    const int top = m_rcGrid[0].top + row.top, bottom = m_rcGrid[0].top + row.bottom;
    CRect band = bCall ? CRect(m_rcGrid[0].left, top, m_rcCentre.left, bottom)
                       : CRect(m_rcCentre.right, top, m_rcGrid[1].right, bottom);
    m_grids[bCall ? 0 : 1].InvalidateRowAt(nVisibleRow);
    InvalidateRect(&band, FALSE);
}

LRESULT COptionPaneWnd::OnDataNotify(const CQuoteNotice& notice)
{
    const int nCode = notice.Kind();
    if (nCode == KNN_SYSTEMSTATUS)
        return 0;
    // While m_nMenuFlag is set a repaint is only noted down, not carried out.
    auto repaintOrHold = [&] {
        if (m_nMenuFlag)
            m_nHeldRepaint = 1;
        else
            Invalidate(FALSE);
    };
    if (nCode == KNN_EXCHANGECHANGE)
    {
        Reload(TRUE, TRUE, TRUE, FALSE);
        repaintOrHold();
    }
    if (nCode == KNN_GROUPTYPECHANGE || nCode == KNN_GROUPCHANGE)
    {
        OptionLog(8).Write("msgType:%d\n", nCode);
        if (notice.GroupType() != 5)
            return 0;
        LoadUnderlyingMap();
        COptionModeData* pMode = GetOptionModeData();
        // No contracts yet, perhaps because the symbol was not known when the pane opened, so the
        // changed groups are a reason to try again.
        if (m_pContracts == NULL)
        {
            if (m_strOptionSymbol.IsEmpty() && pMode != NULL)
                m_strOptionSymbol = pMode->GetSymbolID();
            Reload(TRUE, TRUE, TRUE, FALSE);
        }
        if (m_pContracts == NULL || m_pContracts->IsUpToDate())
            return 0;
        CString strFound;
        const BOOL S = COptionModeData::FindChainSymbol(m_strOptionSymbol, strFound);
        // If the symbol is still among the chains, only its contracts are rebuilt, as
        // Reload(FALSE, FALSE, TRUE, FALSE). If it is not, the underlying is opened again as well.
        Reload(!S, !S, TRUE, FALSE);
        repaintOrHold();
        return 0;
    }
    CUIntArray hits, underHits;
    CStockList* pContracts = m_pContracts;
    CStockList* pUnder = m_pUnderlying;
    // Reload, called below, releases the members. The extra references keep both lists alive until
    // this method is done, so each way out from here has to release them.
    if (pContracts != NULL)
        pContracts->AddRef();
    if (pUnder != NULL)
        pUnder->AddRef();
    const BOOL bPayload = notice.HasPayload();
    // The list uses its index table to fill hits with the positions the notice concerns. A notice
    // without a payload concerns none.
    const int r = pContracts != NULL && bPayload ? pContracts->OnDataNotify(notice, &hits, pContracts->GetIndexTable()) : 0;
    const int u = pUnder != NULL && pUnder->GetCount() > 0 && bPayload
                      ? pUnder->OnDataNotify(notice, &underHits, pUnder->GetIndexTable())
                      : 0;
    BOOL bUnderlying = FALSE;
    // The header shows entry 0 of the underlying list, so only a hit on that entry counts.
    for (INT_PTR i = 0; i < underHits.GetSize(); ++i)
        bUnderlying |= underHits[i] == 0;
    if (r == 0 && u == 0)
    {
        if (pContracts != NULL)
            pContracts->Release();
        if (pUnder != NULL)
            pUnder->Release();
        return r;
    }
    IPageCells* pCells = GetPageCells();
    const BOOL bDragging = pCells != NULL && pCells->IsSplitterDragging();
    CString strLog;
    auto quoteText = [](CStockKey* pKey) {
        CString strPrice, strVolume, s;
        if (pKey != NULL)
        {
            pKey->GetFieldString(48, strPrice, 0);
            pKey->GetFieldString(51, strVolume, 0);
        }
        s.Format("p:%s,V:%s", (LPCTSTR)strPrice, (LPCTSTR)strVolume);
        return s;
    };
    switch (nCode)
    {
    case KNN_EXCHANGESYMBOLCHANGE:
        if (pUnder != NULL && pUnder->GetCount() > 0)
        {
            OptionLog(8).Write("msgType:%d\n", 2);
            if (bUnderlying)
                Reload(FALSE, TRUE, FALSE, FALSE);
            else if (r != 0)
                Reload(FALSE, FALSE, TRUE, FALSE);
            repaintOrHold();
        }
        break;
    case KNN_SUNRISE:
        if (bUnderlying && pUnder != NULL)
        {
            CUIntArray one;
            one.Add(0);
            pUnder->FetchSnapshots(&one, TRUE);
            InvalidateRect(&m_rcHeader, FALSE);
            OptionLog(8).Write("msgType:%d\n", 3);
            OptionLog(8).Write("Txo00Sun:%s\n", (LPCTSTR)quoteText(pUnder->GetStockKey(0)));
        }
        for (INT_PTR h = 0; h < hits.GetSize() && pContracts != NULL; ++h)
        {
            const int nPos = (int)hits[h];
            CUIntArray one;
            one.Add((UINT)nPos);
            pContracts->FetchSnapshots(&one, TRUE);
            BOOL bCall = TRUE;
            const int i = FindVisibleRow(nPos, bCall);
            if (i < 0)
                continue;
            // m_pView needs no test here, because FindVisibleRow finds a row only when there is a
            // view.
            UpdateItemCells(bCall, m_pView->nFirstRow + i, pContracts->GetStockKey(nPos), FALSE);
            if (m_nMenuFlag)
                m_nHeldRepaint = 1;
            else
                InvalidateRowBand(bCall, i);
            OptionLog(8).Write("msgType:%d\n", 3);
        }
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        if (bUnderlying && pUnder != NULL)
        {
            CUIntArray one;
            one.Add(0);
            pUnder->FetchSnapshots(&one, TRUE);
            // Such a tick of the underlying refreshes all visible contracts, even when none of
            // them is named in the notice.
            if (nCode == KNN_TICKCHANGE && (notice.HasField(21) || notice.HasField(22)) && m_pView && !bDragging)
            {
                RefreshVisibleRows();
                for (int i = 0; i < 2; ++i)
                    m_grids[i].Invalidate(FALSE);
            }
            InvalidateRect(&m_rcHeader, FALSE);
            OptionLog(8).Write("Txo00 Update: %s\n", (LPCTSTR)quoteText(pUnder->GetStockKey(0)));
            if (pContracts != NULL)
                pContracts->ForwardNotifyToKeys(nCode, const_cast<BYTE*>(notice.Payload()));
        }
        if (pContracts != NULL && hits.GetSize() > 0)
        {
            // Snapshots for the hit contracts are fetched first, then the notice goes to the keys,
            // so the loop below compares current values.
            pContracts->FetchSnapshots(&hits, FALSE);
            pContracts->ForwardNotifyToKeys(nCode, const_cast<BYTE*>(notice.Payload()));
        }
        // While a splitter is dragged the cells are left alone; stored values stay old, so the
        // next update still finds the difference.
        for (INT_PTR h = 0; h < hits.GetSize() && pContracts != NULL && !bDragging; ++h)
        {
            const int nPos = (int)hits[h];
            CStockKey* pKey = pContracts->GetStockKey(nPos);
            if (pKey == NULL || !(pKey->IsQuoteUpdated() || nCode == KNN_SYMBOLCHANGE))
                continue;
            pKey->UpdateQuote();
            // A tick carrying field 1 marks the price even if it has not changed.
            const BOOL bForce = nCode == KNN_TICKCHANGE && notice.HasField(1);
            BOOL bCall = TRUE;
            const int i = FindVisibleRow(nPos, bCall);
            if (i < 0)
                continue;
            if (UpdateItemCells(bCall, m_pView->nFirstRow + i, pKey, bForce))
            {
                // During a column drag or with m_nMenuFlag set the row is not repainted, although
                // its values and marks are already stored.
                if (m_nMenuFlag || m_nColumnDrag)
                    m_nHeldRepaint = 1;
                else
                    m_grids[bCall ? 0 : 1].InvalidateRowAt(i);
                OptionLog(8).Write("StockUpdated:%s-%s\n", (bCall ? m_pView->calls : m_pView->puts)[m_pView->nFirstRow + i]->szID,
                                   (LPCTSTR)quoteText(pKey));
            }
        }
        break;
    default:
        break;
    }
    if (pContracts != NULL)
        pContracts->Release();
    if (pUnder != NULL)
        pUnder->Release();
    return r;
}

// ---------------------------------------------------------------------------------------------
// Mouse on the header band

void COptionPaneWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    TRACKMOUSEEVENT tme = {};
    // Windows reports one leave per request, so it is asked for again at each move. Without it the
    // underline would stay when the mouse goes out of the pane.
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&tme);
    const int nHover = !m_rcName.IsRectEmpty() && m_rcName.PtInRect(point) ? 1 : 0;
    if (nHover)
        m_nContextItem = 0;
    // Repaints only when the hover state changes and not at every move.
    if (nHover != m_nHoverName)
    {
        m_nHoverName = nHover;
        InvalidateRect(&m_rcName, FALSE);
    }
    CPaneWnd::OnMouseMove(nFlags, point);
}

LRESULT COptionPaneWnd::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_nHoverName)
    {
        m_nHoverName = 0;
        InvalidateRect(&m_rcName, FALSE);
    }
    return 0;
}

void COptionPaneWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the name makes the underlying the page's symbol. The rectangle is empty until the
    // header has been drawn with a quote.
    if (!m_rcName.IsRectEmpty() && m_rcName.PtInRect(point) && m_pUnderlying != NULL && m_pUnderlying->GetCount() > 0)
    {
        m_nContextItem = 0;
        CString strID;
        m_pUnderlying->GetSymbolIDString(0, strID);
        SetPageSymbol(strID, FALSE);
    }
    CPaneWnd::OnLButtonDown(nFlags, point);
}

// ---------------------------------------------------------------------------------------------
// Painting

void COptionPaneWnd::Repaint()
{
    if (GetSafeHwnd() == NULL)
        return;
    if (m_nMenuFlag)
        m_nHeldRepaint = 1;
    else
        Invalidate(FALSE);
}

BOOL COptionPaneWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, Color(20));
    return TRUE;
}

// Measures with the font selected in pDC, so the caller selects it first. Characters are taken off
// the end until the rest and the dots fit; if not even the dots fit they are returned all the
// same.
CString COptionPaneWnd::FitTitle(CDC* pDC, const CString& strText, int nWidth)
{
    if (pDC->GetTextExtent(strText).cx <= nWidth)
        return strText;
    if (pDC->GetTextExtent("...").cx > nWidth)
        return "...";
    CString str = strText;
    while (!str.IsEmpty())
    {
        // never half a double-byte character
        int nCut = str.GetLength() - 1;
        // A trailing byte can look like a lead byte, so a suspicious one is settled by counting
        // characters from the start. For two double-byte characters nCut begins at 3, byte 2 looks
        // like a lead, the count stops at 2, and the whole second character goes.
        if (nCut > 0 && ::IsDBCSLeadByte((BYTE)str[nCut - 1]))
        {
            int k = 0;
            while (k < nCut - 1)
                k += ::IsDBCSLeadByte((BYTE)str[k]) ? 2 : 1;
            nCut = k;
        }
        str = str.Left(nCut);
        CString strTry = str;
        strTry.TrimRight();
        if (pDC->GetTextExtent(strTry + "...").cx <= nWidth)
            return strTry + "...";
    }
    return "...";
}

// The order of the tests decides: no price gives no mark, settlement comes before any comparison,
// and an unknown earlier price gives none. With 105 after 100 the mark is "^", after 110 it is
// "v", and after 105 it is "=".
CString COptionPaneWnd::PriceMark(INT32 nPrice, INT32 nSettlement, INT32 nPrePrice1)
{
    if (nPrice == kNoValue || nPrice == 0)
        return CString();
    if (nSettlement == 49)
        return "s";
    if (nPrePrice1 == kNoValue)
        return CString();
    return nPrePrice1 < nPrice ? "^" : (nPrePrice1 > nPrice ? "v" : "=");
}

// A price of 0 counts as missing and shows "--", whereas a change of 0 is a real value and shows
// "0.00". Without an underlying all four texts are empty and the result is FALSE.
BOOL COptionPaneWnd::GetHeaderTexts(CString& strPrice, CString& strMark, CString& strChange, CString& strRatio)
{
    strPrice = strMark = strChange = strRatio = "";
    CStockKey* pKey = m_pUnderlying != NULL && m_pUnderlying->GetCount() > 0 ? m_pUnderlying->GetStockKey(0) : NULL;
    if (pKey == NULL)
        return FALSE;
    const INT32 nPrice = pKey->GetField(48);
    if (nPrice == kNoValue || nPrice == 0)
        strPrice = "--";
    else
    {
        pKey->GetFieldString(48, strPrice, 0);
        strMark = PriceMark(nPrice, pKey->GetField(5), pKey->GetField(82));
    }
    const INT32 nChange = pKey->GetField(78);
    if (nChange == kNoValue)
        strChange = "--";
    else if (nChange == 0)
        strChange = "0.00";
    else
        pKey->GetFieldString(78, strChange, 1);
    if (pKey->GetField(79) == kNoValue)
        strRatio = "--";
    else
        pKey->GetFieldString(79, strRatio, 2);
    return TRUE;
}

void COptionPaneWnd::DrawHeaderBand(CDC* pDC)
{
    pDC->FillSolidRect(&m_rcHeader, Color(210));
    // Cleared first, so an early return leaves no clickable area behind.
    m_rcName.SetRectEmpty();
    CStockKey* pKey = m_pUnderlying != NULL && m_pUnderlying->GetCount() > 0 ? m_pUnderlying->GetStockKey(0) : NULL;
    CFontEntry* pLargeText = Font(0, TRUE);
    CFontEntry* pLargeDigits = Font(2, TRUE);
    if (pKey == NULL || pLargeText == NULL || pLargeDigits == NULL)
        return;
    const CStockKeyFields fields(pKey);
    CColorSet* pColors = GetFrameColorSet(this);
    pDC->SetBkMode(TRANSPARENT);
    int x = m_rcHeader.left;
    // Draws one text at x and moves x past it. A text that would cross the right edge is not drawn
    // and gives FALSE, which mostly ends the band there; the name is drawn in any case.
    auto item = [&](CFontEntry* pFont, const CString& str, COLORREF clr, BOOL bName) {
        const int w = MeasureText(pFont, str);
        if (!bName && x + w > m_rcHeader.right)
            return FALSE;
        CFont* pOld = pDC->SelectObject(pFont->GetFont());
        pDC->SetTextColor(clr);
        CRect rc(x, m_rcHeader.top, x + w, m_rcHeader.bottom);
        pDC->DrawText(str, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SelectObject(pOld);
        x += w;
        return TRUE;
    };
    // the name
    const CString strName = pKey->GetName();
    CString strNameID;
    m_pUnderlying->GetSymbolIDString(0, strNameID);
    // Stays TRUE when there is no manager to ask, so the name then has its normal colour.
    BOOL bAuthorised = TRUE;
    if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
        pMgr->GetSymbolExchAuth(strNameID, &bAuthorised);
    const COLORREF clrName = Color(bAuthorised ? 21 : 25);
    const int nNameLeft = x;
    item(pLargeText, strName, clrName, TRUE);
    // Records where the name was drawn; the mouse handlers use this rectangle for hover and
    // clicks.
    m_rcName.SetRect(nNameLeft, m_rcHeader.top, x, m_rcHeader.bottom);
    if (m_nHoverName)
        pDC->FillSolidRect(nNameLeft, m_rcHeader.bottom - 3, x - nNameLeft, 1, clrName);
    CString strPrice, strMark, strChange, strRatio;
    GetHeaderTexts(strPrice, strMark, strChange, strRatio);
    x += 12;
    if (x >= m_rcHeader.right)
        return;
    const INT32 nPrice = pKey->GetField(48), nPre = pKey->GetField(6);
    COLORREF clrPrice = Color(27);
    // The price is coloured by comparison with field 6: above it 28, below it 29. Equal, or with
    // either value missing, it is 27.
    if (nPre != kNoValue && nPre != 0 && nPrice != kNoValue)
        clrPrice = Color(nPrice > nPre ? 28 : (nPrice < nPre ? 29 : 27));
    if (!item(strPrice == "--" ? pLargeText : pLargeDigits, strPrice, clrPrice, FALSE))
        return;
    if (strMark == "s" || strMark == "=")
    {
        if (!item(pLargeDigits, strMark, Color(21), FALSE))
            return;
    }
    else if (!strMark.IsEmpty())
    {
        // The arrow is a drawing and not a character, so it is given the width of one digit.
        const int w = MeasureText(pLargeDigits, "9");
        if (x + w > m_rcHeader.right)
            return;
        DrawArrowMark(pDC, strMark == "^", Color(strMark == "^" ? 28 : 29), x, m_rcHeader.top + 2, w,
                      m_rcHeader.Height() - 4, m_rcHeader.Height());
        x += w;
    }
    x += 12;
    if (x >= m_rcHeader.right)
        return;
    const INT32 nChange = pKey->GetField(78);
    const COLORREF clrChange = nChange == kNoValue || nChange == 0 ? Color(27) : Color(nChange > 0 ? 28 : 29);
    if (nChange != kNoValue && nChange != 0)
    {
        const int W = pLargeDigits->GetDoubleByteWidth();
        // Centres a square of side W in the band, one pixel lower, and cuts it at the bottom. For
        // a band from 2 to 26 and W = 16: t = 2 + 4 + 1 = 7, b = 23, d = 16.
        const int t = m_rcHeader.top + (m_rcHeader.Height() - W) / 2 + 1;
        const int b = std::min<int>(t + W, m_rcHeader.bottom);
        const int d = std::min(W, b - t);
        const int w = MeasureText(pLargeDigits, strChange);
        // Triangle and number are measured together, so the triangle never stands alone at the
        // edge.
        if (x + d + 2 + w > m_rcHeader.right)
            return;
        const int cy = (t + b) / 2;
        DrawTriangleMark(pDC, CRect(x + W - d, cy - d / 2, x + W, cy - d / 2 + d), clrChange, nChange > 0);
        x += d + 2;
        item(pLargeDigits, strChange, clrChange, FALSE);
    }
    else if (!item(pLargeDigits, strChange, clrChange, FALSE))
        return;
    x += 12;
    if (x < m_rcHeader.right)
        item(strRatio == "--" ? pLargeText : pLargeDigits, strRatio, GetChangeColor(&fields, pColors), FALSE);
}

void COptionPaneWnd::DrawTitleBand(CDC* pDC)
{
    pDC->FillSolidRect(&m_rcTitleCell[1], Color(210));
    pDC->FillSolidRect(&m_rcTitleCell[0], Color(211));
    pDC->FillSolidRect(&m_rcTitleCell[2], Color(211));
    CFontEntry* pText = Font(0);
    if (pText == NULL)
        return;
    // The font is selected before the loop because FitTitle measures with the DC's current font.
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    pDC->SetBkMode(TRANSPARENT);
    const CString texts[3] = {LoadResText(43401), LoadResText(m_nType == 2 ? 43404 : 43403), LoadResText(43402)};
    for (int i = 0; i < 3; ++i)
    {
        pDC->SetTextColor(Color(i == 1 ? 21 : 56));
        CRect rc(m_rcTitleCell[i]);
        pDC->DrawText(FitTitle(pDC, texts[i], rc.Width()), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SelectObject(pOld);
}

void COptionPaneWnd::DrawCentreColumn(CDC* pDC)
{
    if (!m_pView || m_pContracts == NULL || m_nVisibleRows < 1)
        return;
    CFontEntry* pDigits = Font(2);
    if (pDigits == NULL)
        return;
    CFont* pOld = pDC->SelectObject(pDigits->GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Color(21));
    for (int i = 0; i < m_nVisibleRows; ++i)
    {
        const int r = m_pView->nFirstRow + i;
        if (r >= m_pView->GetRowCount())
            break;
        CRect row;
        // Asks the call grid for the row's place, so the labels stay level with the grid's rows.
        if (!m_grids[0].GetRowRect(i, &row))
            break;
        CRect cell(m_rcCentre.left, m_rcGrid[0].top + row.top, m_rcCentre.right, m_rcGrid[0].top + row.bottom);
        // Alternates by the row on the screen, as the row buttons do, so label and buttons have
        // the same background.
        pDC->FillSolidRect(&cell, Color(i % 2 == 0 ? 212 : 213));
        const COptionItem* pItem = m_pView->calls[r];
        // The column shows the half that the selector does not: months when a strike is chosen,
        // strikes when a month is.
        const CString strLabel = m_nType == 2 ? pItem->GetMonthKey() : CString(pItem->szStrike);
        pDC->DrawText(strLabel, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SelectObject(pOld);
}

void COptionPaneWnd::DrawBands(CDC* pDC)
{
    DrawHeaderBand(pDC);
    DrawTitleBand(pDC);
    DrawCentreColumn(pDC);
}

void COptionPaneWnd::Draw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CRect clip;
    pDC->GetClipBox(&clip);
    // The whole client area is drawn into the buffer, but only the clipped part is copied. If
    // there is no buffer, drawing goes straight to pDC.
    CDC* pBuffer = PaneBuffer().GetDC(client.Width(), client.Height(), FALSE);
    CDC* pTarget = pBuffer != NULL ? pBuffer : pDC;
    pTarget->FillSolidRect(&client, Color(20));
    DrawBands(pTarget);
    if (pBuffer != NULL)
        pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pBuffer, clip.left, clip.top, SRCCOPY);
}

// Draws pane and children into a foreign DC. The children paint their own windows on the screen,
// so here each has to be drawn explicitly, after the bands they lie on.
int COptionPaneWnd::DrawTo(CDC* pDC, int /*nScale*/)
{
    CRect client;
    GetClientRect(&client);
    CDC* pBuffer = OutputBuffer().GetDC(client.Width(), client.Height(), FALSE);
    CDC* pTarget = pBuffer != NULL ? pBuffer : pDC;
    pTarget->FillSolidRect(&client, Color(20));
    DrawBands(pTarget);
    auto placeAt = [&](CWnd& wnd, const std::function<void(CDC*)>& draw) {
        if (wnd.GetSafeHwnd() == NULL || !wnd.IsWindowVisible())
            return;
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        const int nSaved = pTarget->SaveDC();
        // Moves the origin to the child's corner, so the child can draw from (0, 0) as in its own
        // window. The clip keeps it inside its rectangle and above the pane's bottom edge.
        pTarget->SetViewportOrg(rc.left, rc.top);
        pTarget->IntersectClipRect(0, 0, rc.Width(), std::min<int>(rc.Height(), client.bottom - rc.top));
        draw(pTarget);
        // Brings back both origin and clip; otherwise the next child would be limited to this
        // one's area.
        pTarget->RestoreDC(nSaved);
    };
    for (int i = 0; i < 2; ++i)
        placeAt(m_grids[i], [&](CDC* p) { m_grids[i].DrawAll(p); });
    placeAt(m_selector, [&](CDC* p) { m_selector.DrawInto(p, 0); });
    if (m_pView && m_pView->GetRowCount() > m_nVisibleRows)
    {
        placeAt(m_scrollBar, [&](CDC* p) {
            CRect rc;
            m_scrollBar.GetClientRect(&rc);
            m_scrollBar.Draw(p->GetSafeHdc(), rc);
        });
        placeAt(m_rotateButton, [&](CDC* p) {
            CRect rc;
            m_rotateButton.GetClientRect(&rc);
            m_rotateButton.Draw(p->GetSafeHdc(), rc);
        });
    }
    for (int i = 0; i < 4; ++i)
        placeAt(m_steps[i], [&](CDC* p) { m_steps[i].DrawInto(p); });
    for (int side = 0; side < 2; ++side)
        for (auto& pButton : m_rowButtons[side])
            placeAt(*pButton, [&](CDC* p) { pButton->DrawInto(p); });
    // Without a buffer the drawing has already gone to pDC and there is nothing to copy.
    if (pBuffer != NULL)
        BlitRect(pDC, pBuffer, 0, 0, client.Width(), client.Height(), FALSE);
    return 1;
}
