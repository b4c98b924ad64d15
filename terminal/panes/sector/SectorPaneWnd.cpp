/*
 * Runs a pane that shows the members of one symbol group as a table, a chart and a row of measure
 * tabs. LoadGroup finds the group named in the settings and subscribes its members, and the first
 * member's sub-exchange then picks a market index. m_order maps display rows to member numbers, so
 * it must be rebuilt whenever the member list is. Data notices that do not reload the group go to
 * the members first and then to the index. Timer, tabs and keys change the measure through
 * ApplyType.
 */
#include "SectorPaneWnd.h"

#include <algorithm>

#include <mbstring.h>

#include "ColorSet.h"
#include "DialogGuard.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MarqueeItem.h"
#include "ModeData.h"
#include "PageCells.h"
#include "PaneChildDraw.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "PaneSymbolMenu.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "SectorModeData.h"
#include "SectorModeSheet.h"
#include "XTPCommandBars.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "ovStock.h"
#include "ovSymbol.h"

IMPLEMENT_DYNCREATE(CSectorPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CSectorPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(0x605, OnRefresh)
    ON_MESSAGE(WM_OVK_REPAINTALL, OnColorSetChange)
END_MESSAGE_MAP()

namespace {

// The smallest INT32 marks a quote field without a value; it has to be tested before the field is
// used in sums or shares.
const INT32 kNoValue = (INT32)0x80000000;
// Must match the group type in SectorGroupList.cpp, since LoadGroup looks up the keys that list
// offers.
const int kGroupType = 2;
const int kInfoTable = 3;
const UINT kTitleCommand = 7502, kHeaderCommand = 7503, kUpDownCommand = 7505, kSuttleCommand = 7506;
const UINT kRestoreCommand = 6121, kRestoreFrameCommand = 6122, kSettingsCommand = 6115;
// Not a column with a value of its own: SortEntries replaces it by the column that belongs to the
// current measure.
const int kChartColumn = 9;

// Shared by every sector pane: the direction the comparisons of the running sort read.
int g_nSortDirection = 0;

// Direction 2 sorts ascending and any other value descending: with direction 1, the values 3 and 5
// come out as 5, 3. Equal items give false both ways, as a strict ordering for std::stable_sort
// must.
bool CompareItems(const CSectorItem& a, const CSectorItem& b, BOOL bByName)
{
    int n;
    if (bByName)
        n = _mbscmp(reinterpret_cast<const unsigned char*>((LPCSTR)a.strName),
                    reinterpret_cast<const unsigned char*>((LPCSTR)b.strName));
    else
        n = a.dValue < b.dValue ? -1 : a.dValue > b.dValue ? 1 : 0;
    return g_nSortDirection == 2 ? n < 0 : n > 0;
}

// Item 1 among the changed items of a symbol or tick change, or the tick list of a list change.
BOOL NamesItemOne(const CQuoteNotice& notice)
{
    if (!notice.HasPayload())
        return FALSE;
    if (notice.Kind() == KNN_SYMBOLTICKLISTCHANGE)
        return notice.TickListId() == 1;
    return notice.HasField(1);
}

} // namespace

CSectorPaneWnd::CSectorPaneWnd()
    : m_pMembers(NULL), m_pIndexKey(NULL), m_nSortColumn(-1), m_nSortState(0), m_nColumnDrag(0), m_bMenuFlag(FALSE),
      m_bStarted(FALSE), m_nTitleHeight(0)
{
}

CSectorPaneWnd::~CSectorPaneWnd()
{
    ReleaseMembers();
}

int CSectorPaneWnd::GetSharedSortDirection()
{
    return g_nSortDirection;
}

// NULL when the pane has no record or its mode data is of another type. The settings are looked up
// at each use instead of being cached, so callers have to test the result each time.
CSectorModeData* CSectorPaneWnd::GetSectorModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CSectorModeData*>(pRecord->GetModeData(kMode)) : NULL;
}

// ---------------------------------------------------------------------------------------------
// What the list and the chart ask

BOOL CSectorPaneWnd::GetSectorSettings(CSectorSettings& s)
{
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL)
        return FALSE;
    s.nType = pMode->GetType();
    s.nLayout = pMode->GetLayout();
    s.nShowChart = pMode->GetShowChart();
    s.nShowTable = pMode->GetShowTable();
    for (int i = 0; i < CSectorModeData::kShowFieldCount; ++i)
        s.nShowField[i] = pMode->GetShowField(i);
    s.nShowUpDownSymbol = pMode->GetShowUpDownSymbol();
    s.nSortType = pMode->GetSortType();
    s.nCycleMode = pMode->GetCycleMode();
    s.nCycleSec = pMode->GetCycleSec();
    s.nShowHeader = pMode->GetShowHeader();
    return TRUE;
}

void CSectorPaneWnd::SetSectorCycleMode(int nMode)
{
    if (CSectorModeData* pMode = GetSectorModeData())
        pMode->SetCycleMode(nMode);
}

CFontEntry* CSectorPaneWnd::GetSectorFont(int nKind, BOOL bSmaller)
{
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL)
        return NULL;
    return bSmaller ? pMode->GetSmallerFont(nKind) : pMode->GetFont(nKind);
}

int CSectorPaneWnd::GetMemberCount()
{
    return (int)m_order.size();
}

// Turns a display row into a member number. Rows outside m_order give -1, which the row accessors
// below treat as no member, so a stale or negative row is harmless to them.
int CSectorPaneWnd::DisplayToMember(int nDisplay) const
{
    return nDisplay >= 0 && nDisplay < (int)m_order.size() ? m_order[nDisplay].nMember : -1;
}

int CSectorPaneWnd::MemberToDisplay(int nMember) const
{
    for (size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i].nMember == nMember)
            return (int)i;
    return -1;
}

CStockKey* CSectorPaneWnd::GetMemberKey(int nDisplay) const
{
    const int m = DisplayToMember(nDisplay);
    return m >= 0 && m_pMembers != NULL ? m_pMembers->GetStockKey(m) : NULL;
}

// The wrappers are cached by member number, not by row, so sorting does not disturb them. A
// wrapper is rebuilt when the member's key pointer has changed. The cache keeps ownership: the
// returned pointer lasts until the wrapper is replaced or ReleaseMembers or LoadGroup clears the
// cache.
IStockFields* CSectorPaneWnd::GetRowStock(int nRow)
{
    const int m = DisplayToMember(nRow);
    CStockKey* pKey = GetMemberKey(nRow);
    if (m < 0 || pKey == NULL)
        return NULL;
    if ((int)m_memberFields.size() <= m) {
        // Both vectors grow together because a wrapper is valid only for the key stored at the
        // same index.
        m_memberFields.resize(m + 1);
        m_fieldKeys.resize(m + 1, NULL);
    }
    std::unique_ptr<CStockKeyFields>& p = m_memberFields[m];
    if (!p || m_fieldKeys[m] != pKey) {
        p.reset(new CStockKeyFields(pKey));
        m_fieldKeys[m] = pKey;
    }
    return p.get();
}

BOOL CSectorPaneWnd::GetMemberID(int nDisplay, CString& strID) const
{
    const int m = DisplayToMember(nDisplay);
    strID.Empty();
    if (m < 0 || m_pMembers == NULL)
        return FALSE;
    return m_pMembers->GetSymbolIDString(m, strID, FALSE) > 0;
}

CString CSectorPaneWnd::GetRowSymbol(int nRow)
{
    CString str;
    GetMemberID(nRow, str);
    return str;
}

// Falls back in three steps: the name in the member's quote, then the name known to the symbol
// list, then the symbol ID itself.
CString CSectorPaneWnd::GetRowName(int nRow)
{
    if (CStockKey* pKey = GetMemberKey(nRow))
        if (!pKey->GetName().IsEmpty())
            return pKey->GetName();
    const int m = DisplayToMember(nRow);
    char szName[80] = "";
    if (m >= 0 && m_pMembers != NULL && m_pMembers->GetSymbolName(m, szName) > 0)
        return CString(szName);
    return GetRowSymbol(nRow);
}

// The texts are held by member number, so the row has to be translated first; a member beyond the
// loaded texts gives an empty string.
void CSectorPaneWnd::GetMemberInfoText(int nDisplay, CString& strText) const
{
    const int m = DisplayToMember(nDisplay);
    strText = m >= 0 && m < m_infoTexts.GetSize() ? m_infoTexts[m] : CString();
}

// An empty result means the group has no market index. UpdateIndexKey then leaves m_pIndexKey
// NULL, and the table and chart carry on with the members alone.
CString CSectorPaneWnd::GetIndexID() const
{
    if (m_strSubExchange == "T")
        return "TSE.TW";
    if (m_strSubExchange == "O")
        return "OTC.TW";
    return CString();
}

void CSectorPaneWnd::SetPageSymbol(LPCTSTR pszSymbol, BOOL bOpen)
{
    CPaneWnd::SetPageSymbol(pszSymbol, bOpen);
}

void CSectorPaneWnd::FocusPane()
{
    if (GetSafeHwnd() != NULL)
        SetFocus();
}

HCURSOR CSectorPaneWnd::GetModeCursor()
{
    const CPageViewWnd* pView = CPageViewWnd::GetViewAbove(this);
    HCURSOR hCursor = NULL;
    return pView != NULL && pView->GetModeCursor(&hCursor) ? hCursor : NULL;
}

BOOL CSectorPaneWnd::IsSplitterDragging()
{
    IPageCells* pCells = GetPageCells();
    return pCells != NULL && pCells->IsSplitterDragging();
}

void CSectorPaneWnd::SetRedrawPending(BOOL bPending)
{
    CPaneWnd::SetRedrawPending(bPending ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// The group, its members and the market index

void CSectorPaneWnd::ReleaseMembers()
{
    // m_order is not touched here and still holds the old rows. Until ResetOrder runs, the
    // accessors depend on their NULL test of m_pMembers.
    if (m_pMembers != NULL)
        m_pMembers->Release();
    m_pMembers = NULL;
    delete m_pIndexKey;
    m_pIndexKey = NULL;
    m_pIndexFields.reset();
    m_memberFields.clear();
    m_fieldKeys.clear();
}

// Searches two levels, groups and their sub-groups, for the key in the settings, then builds a
// subscribed symbol list from its members. If the key is not found, m_pMembers stays NULL and the
// pane has no members. StartGroup must call this before UpdateIndexKey, which needs the
// sub-exchange found here.
void CSectorPaneWnd::LoadGroup()
{
    m_memberIDs.RemoveAll();
    if (m_pMembers != NULL)
        m_pMembers->Release();
    m_pMembers = NULL;
    m_memberFields.clear();
    m_fieldKeys.clear();
    CSectorModeData* pMode = GetSectorModeData();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    if (pMode == NULL || pLists == NULL)
        return;
    void* hFound = NULL;
    const int nGroups = pLists->GetGroupCount(kGroupType, NULL);
    for (int g = 0; g < nGroups && hFound == NULL; ++g) {
        void* hGroup = pLists->GetGroupHandle(kGroupType, NULL, g);
        const int nSubs = pLists->GetGroupCount(kGroupType, hGroup);
        for (int s = 0; s < nSubs; ++s) {
            CString strName;
            if (!pLists->GetGroupItemID(kGroupType, hGroup, s, strName))
                continue;
            // Settings without a group adopt the first sub-group whose key can be read. The
            // comparison below then matches at once, and the choice stays in the settings.
            if (pMode->GetGroupID().IsEmpty())
                pMode->SetGroupID(strName);
            if (strcmp(pMode->GetGroupID(), strName) != 0)
                continue;
            pLists->GetGroupInfo(kGroupType, hGroup, s, m_strTitle);
            hFound = pLists->GetGroupHandle(kGroupType, hGroup, s);
            break;
        }
    }
    if (hFound == NULL)
        return;
    CString strIDs;
    const int nSymbols = pLists->GetGroupSymbolCount(hFound);
    for (int i = 0; i < nSymbols; ++i) {
        SymbolInfo info;
        memset(&info, 0, sizeof(info));
        char szID[CStockList::kMaxID + 1] = "";
        // A symbol that cannot be read or formatted is left out of both the ID array and the
        // joined string, so the two keep the same order. GetMemberInfoText depends on that order
        // matching the list's member numbers.
        if (!pLists->GetGroupSymbolInfo(hFound, i, &info) || CStockList::FormatSymbolID(info, szID, FALSE) <= 0)
            continue;
        m_memberIDs.Add(szID);
        if (!strIDs.IsEmpty())
            strIDs += ",";
        strIDs += szID;
    }
    CSymbolListRef ref;
    ref.Set(5, strIDs);
    CStockList* pList = NULL;
    if (!pMgr->CreateSymbolList(&ref, &pList) || pList == NULL)
        return;
    // The member has to be set before TakeMemberQuotes, which reads m_pMembers. That call comes
    // after the snapshots so that the first member's quote can already supply the sub-exchange.
    m_pMembers = pList;
    m_pMembers->RebuildIndex();
    m_pMembers->Subscribe(NULL, 1);
    m_pMembers->FetchSnapshots(NULL, FALSE);
    TakeMemberQuotes();
}

void CSectorPaneWnd::TakeMemberQuotes()
{
    m_strSubExchange.Empty();
    if (m_pMembers == NULL || m_pMembers->GetCount() == 0)
        return;
    // The first member speaks for the whole group: its sub-exchange alone decides which index
    // GetIndexID returns.
    if (CStockKey* pKey = m_pMembers->GetStockKey(0))
        m_strSubExchange = pKey->GetSubExchange();
    if (m_strSubExchange.IsEmpty()) {
        // Not delivered with the quote yet: the symbol table's sub-exchange.
        CString strID;
        m_pMembers->GetSymbolIDString(0, strID, FALSE);
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->LookUpSymbolString(OVSYM_FIELD_SUBEXCH, strID, CString(), m_strSubExchange);
    }
    // GetIndexID compares with exactly "T" or "O", so a padded value such as "T " would find no
    // index.
    m_strSubExchange.Trim();
    LoadInfoTexts();
}

// Adds one entry for each member ID, an empty one if the lookup fails, so that positions in
// m_infoTexts stay equal to positions in m_memberIDs. The lookup uses the group title, which
// LoadGroup must have set.
void CSectorPaneWnd::LoadInfoTexts()
{
    m_infoTexts.RemoveAll();
    CStockKey::AddInfoData(kInfoTable);
    for (INT_PTR i = 0; i < m_memberIDs.GetSize(); ++i) {
        CStringArray* pRow = NULL;
        CString strText;
        // The text is the third cell of the row, so shorter rows count as having no text.
        if (CStockKey::GetInfoStringArray(kInfoTable, m_strTitle, &pRow, m_memberIDs[i], 1) && pRow != NULL &&
            pRow->GetSize() >= 3)
            strText = pRow->GetAt(2);
        m_infoTexts.Add(strText);
    }
}

// Drops the old index key before deciding on a new one, so a group without an index does not keep
// the previous group's. The pane owns the created key and deletes it here or in ReleaseMembers.
void CSectorPaneWnd::UpdateIndexKey()
{
    delete m_pIndexKey;
    m_pIndexKey = NULL;
    m_pIndexFields.reset();
    const CString strID = GetIndexID();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (strID.IsEmpty() || pMgr == NULL)
        return;
    CStockKey* pKey = NULL;
    if (!pMgr->CreateStockKey(strID, &pKey, 1) || pKey == NULL)
        return;
    m_pIndexKey = pKey;
    m_pIndexKey->UpdateQuote();
    m_pIndexKey->UpdateTick(1, 0, 0);
    m_pIndexFields.reset(new CStockKeyFields(m_pIndexKey));
}

void CSectorPaneWnd::StartGroup()
{
    CSectorModeData* pMode = GetSectorModeData();
    // The timer runs even with rotation off, and RotateMeasure tests the setting at each tick. A
    // stored time of 0 becomes 1 second, or 1000 ms, and 30 becomes 30000 ms. Calling this again
    // replaces the running timer, since the ID is the same.
    if (pMode != NULL && GetSafeHwnd() != NULL)
        SetTimer(RotateTimer, (UINT)std::max(1, pMode->GetChartCycleTime()) * 1000, NULL);
    LoadGroup();
    UpdateIndexKey();
}

// Returns the rows to group order, where row i shows member i, and forgets the sort state. It has
// to follow each change of m_pMembers, because GetMemberCount reads the size of m_order and not
// that of the list.
void CSectorPaneWnd::ResetOrder()
{
    m_order.clear();
    const int n = m_pMembers != NULL ? m_pMembers->GetCount() : 0;
    for (int i = 0; i < n; ++i)
        m_order.push_back(CSectorItem{i, 0.0, CString()});
    m_nSortState = 0;
}

void CSectorPaneWnd::SetUpChildren(BOOL bKeepTop)
{
    CSectorModeData* pMode = GetSectorModeData();
    if (m_list.GetSafeHwnd() != NULL && pMode != NULL) {
        // A kept top row is valid only while it lies inside the new count: row 12 with 10 members
        // goes back to 0.
        int nTop = bKeepTop ? m_list.GetFirstRow() : 0;
        if (nTop < 0 || nTop >= GetMemberCount())
            nTop = 0;
        m_list.SetHeaderVisible(pMode->GetShowHeader() != 0);
        m_list.SetFirstRow(nTop);
        m_list.SetRowCount(GetMemberCount());
        m_list.UpdateTextHeight();
        m_list.UpdateScrollInfo();
        m_list.SetSortColumn(-1);
        m_list.LoadAverageShares();
        m_list.RefreshAll();
        m_list.RecalcLayout();
        m_list.SetRotation(pMode->GetCycleMode() != 0, pMode->GetCycleSec());
    }
    if (m_chart.GetSafeHwnd() != NULL)
        m_chart.Recompute();
}

void CSectorPaneWnd::Reload(BOOL bLayout)
{
    // The order of these steps matters: the new members must be loaded before ResetOrder can count
    // them, and the rows must exist before SetUpChildren passes their number to the list.
    ReleaseMembers();
    StartGroup();
    ResetOrder();
    SetUpChildren(FALSE);
    if (bLayout && GetSafeHwnd() != NULL) {
        CRect rc;
        GetClientRect(&rc);
        LayOutChildren(rc.Width(), rc.Height());
    }
}

// ---------------------------------------------------------------------------------------------
// Layout and painting

void CSectorPaneWnd::LayOutChildren(int cx, int cy)
{
    // Splits the client area into title, table, chart and tabs. Nothing is laid out before the
    // list window exists, which covers size messages arriving while OnCreate is still building the
    // children.
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL || m_list.GetSafeHwnd() == NULL)
        return;
    int t = 0;
    if (pMode->GetShowTitle()) {
        CClientDC dc(this);
        CFontEntry* pFont = pMode->GetLargerFont(0);
        CFont* pOld = pFont != NULL ? dc.SelectObject(CFont::FromHandle((HFONT)pFont->GetSafeHandle())) : NULL;
        // The title strip is one and a half times the text height in the larger font: 20 pixels
        // give 30.
        t = dc.GetTextExtent("國").cy * 3 / 2;
        if (pOld != NULL)
            dc.SelectObject(pOld);
    }
    m_nTitleHeight = t;
    const BOOL bChart = pMode->GetShowChart() != 0, bTable = pMode->GetShowTable() != 0;
    int bottom = cy;
    // The tabs choose the measure of the chart, so without a chart they take no space.
    BOOL bTabs = bChart && pMode->GetShowTab();
    if (bTabs)
        bottom = cy - TabHeight;
    const CRect rcZero(0, 0, 0, 0);
    CRect rcList = rcZero, rcChart = rcZero;
    if (bTable && bChart) {
        // Layout 1 gives the whole area to the list and leaves the chart rectangle empty, which
        // hides the chart window below. The same holds further down when the chart alone is
        // switched on.
        if (pMode->GetLayout() == 1) {
            rcList.SetRect(0, t, cx, bottom);
        } else {
            const int L = m_list.GetFullHeight(), L2 = m_list.GetMinHeight();
            // The list first gets its full height plus two title heights. With t = 30, a full
            // height of 200 and bottom = 500, e is 260 and the chart receives the remaining 240
            // pixels.
            int e = L + 2 * t;
            // Without a usable list height the list takes about two thirds: a bottom of 605 gives
            // 100 * 4 = 400.
            if (e < 1)
                e = (bottom / 6) * 4;
            int r = 16;
            if (CFontEntry* pFont = pMode->GetFont(0)) {
                CClientDC dc(this);
                CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)pFont->GetSafeHandle()));
                TEXTMETRIC tm;
                dc.GetTextMetrics(&tm);
                r = tm.tmHeight;
                dc.SelectObject(pOld);
            }
            // The chart should get 12 text lines, and the list shrinks for that down to its
            // minimum height. With r = 16, bottom = 500, t = 30, a full height of 400 and a
            // minimum of 100, e falls from 460 to max(308, 130) = 308, leaving 192 for the chart.
            if (bottom - e < 12 * r)
                e = std::max(bottom - 12 * r, L2 + t);
            // If no more than 6 text lines remain, the chart is dropped. With r = 16 that means 96
            // pixels or less; the list then runs down to cy and takes the place of the tabs too.
            if (bottom - e > 6 * r) {
                rcList.SetRect(0, t, cx, e);
                rcChart.SetRect(0, e, cx, bottom);
            } else {
                rcList.SetRect(0, t, cx, cy);
                bTabs = FALSE;
            }
        }
    } else if (bChart) {
        if (pMode->GetLayout() == 1)
            rcList.SetRect(0, t, cx, bottom);
        else
            rcChart.SetRect(0, t, cx, bottom);
    } else {
        rcList.SetRect(0, t, cx, cy);
    }
    // The children are moved without repainting; Reflow and InitialUpdate invalidate everything
    // afterwards. An empty rectangle doubles as the signal to hide the window.
    m_list.MoveWindow(&rcList, FALSE);
    m_list.ShowWindow(rcList.IsRectEmpty() ? SW_HIDE : SW_SHOWNA);
    if (m_chart.GetSafeHwnd() != NULL) {
        m_chart.MoveWindow(&rcChart, FALSE);
        m_chart.ShowWindow(rcChart.IsRectEmpty() ? SW_HIDE : SW_SHOWNA);
    }
    if (m_tabs.GetSafeHwnd() != NULL) {
        if (bTabs)
            ::MoveWindow(m_tabs.GetSafeHwnd(), 0, cy - TabHeight, cx, TabHeight, FALSE);
        else
            ::MoveWindow(m_tabs.GetSafeHwnd(), 0, 0, 0, 0, FALSE);
        ::ShowWindow(m_tabs.GetSafeHwnd(), bTabs ? SW_SHOWNA : SW_HIDE);
    }
    m_list.SetupColumns();
    m_list.SetColumnLayout();
    m_list.LayoutScrollBar();
    m_list.RecalcLayout();
}

void CSectorPaneWnd::Draw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const CColorSet* pColors = GetFrameColorSet(this);
    // The whole client area is filled first, which is why OnEraseBkgnd can report the background
    // as done and leave it untouched.
    pDC->FillSolidRect(&rc, GetSchemeColor(pColors, 20));
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL)
        return;
    if (pMode->GetShowTitle() && m_nTitleHeight > 0) {
        CFontEntry* pFont = pMode->GetLargerFont(0);
        CFont* pOld = pFont != NULL ? pDC->SelectObject(CFont::FromHandle((HFONT)pFont->GetSafeHandle())) : NULL;
        const int nMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, 21));
        CRect rcTitle(rc.left + 2, 0, rc.right, m_nTitleHeight);
        pDC->DrawText(m_strTitle, &rcTitle, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nMode);
        if (pOld != NULL)
            pDC->SelectObject(pOld);
    }
    // Selecting the tab at each drawing keeps it in step with a measure changed in the settings by
    // another route.
    m_tabs.SelectFromType(pMode);
}

int CSectorPaneWnd::DrawTo(CDC* pDC, int)
{
    Draw(pDC);
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL)
        return 1;
    // Used to draw the pane into a given device context, where the child windows do not paint
    // themselves. The list is asked through WM_PRINTCLIENT, the chart and the tabs through their
    // own drawing methods.
    DrawChildAtItsPlace(pDC, this, m_list.GetSafeHwnd(),
              [&] { m_list.SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT); });
    DrawChildAtItsPlace(pDC, this, m_chart.GetSafeHwnd(), [&] { m_chart.DrawTo(pDC); });
    DrawChildAtItsPlace(pDC, this, m_tabs.GetSafeHwnd(), [&] { m_tabs.Draw(pDC->GetSafeHdc()); });
    return 1;
}

BOOL CSectorPaneWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CSectorPaneWnd::WantsKey(UINT nMsg)
{
    return nMsg == WM_CHAR;
}

// Acts only when redrawing resumes and a repaint is pending. Changes arriving during a splitter
// drag update the data but set just this flag, and here the postponed repaint is made good.
void CSectorPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    if (bSuspend || !IsRedrawPending())
        return;
    m_list.Invalidate(FALSE);
    m_chart.Invalidate(FALSE);
    Invalidate(FALSE);
    CPaneWnd::SetRedrawPending(0);
}

void CSectorPaneWnd::RepaintAll()
{
    if (GetSafeHwnd() == NULL)
        return;
    Invalidate(FALSE);
    if (m_list.GetSafeHwnd() != NULL)
        m_list.Invalidate(FALSE);
    if (m_chart.GetSafeHwnd() != NULL)
        m_chart.Invalidate(FALSE);
}

// Measure changes by tab or key pass level 1, changes of the settings level 2.
void CSectorPaneWnd::MarkModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

BOOL CSectorPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Draw fills the entire client area, so the children must be clipped out or each repaint of
    // the pane would paint over them.
    cs.style |= WS_CLIPCHILDREN;
    return CPaneWnd::PreCreateWindow(cs);
}

int CSectorPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_chart.Create(this, CRect(0, 0, 0, 0), ChartId))
        return -1;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_hWnd, CSectorTypeTabCtrl::ControlId))
        return -1;
    CSectorModeData* pMode = GetSectorModeData();
    m_tabs.InitTabs(pMode);
    const CColorSet* pColors = GetFrameColorSet(this);
    m_tabs.SetBKColor(pColors != NULL ? pColors->GetStyle() : 0, GetSchemeColor(pColors, 20));
    if (pMode != NULL)
        if (CFontEntry* pFont = pMode->GetFont(0))
            m_tabs.SetTabFont((HFONT)pFont->GetSafeHandle());
    // Unlike the chart and the tabs, the list reports success with 0. A result of -1 from OnCreate
    // makes the window creation fail.
    if (m_list.Create(this, CRect(0, 0, 0, 0), ListId) != 0)
        return -1;
    m_list.UpdateTextHeight();
    return 0;
}

void CSectorPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        LayOutChildren(cx, cy);
}

void CSectorPaneWnd::InitialUpdate()
{
    CSectorModeData* pMode = GetSectorModeData();
    // The group is loaded once, at the first call that finds mode data; later calls only lay out
    // and repaint. If the mode data is missing, m_bStarted stays FALSE and the next call tries
    // again.
    if (!m_bStarted && pMode != NULL) {
        m_bStarted = TRUE;
        StartGroup();
        ResetOrder();
        SetUpChildren(FALSE);
    }
    if (GetSafeHwnd() != NULL) {
        CRect rc;
        GetClientRect(&rc);
        LayOutChildren(rc.Width(), rc.Height());
        RepaintAll();
        if (pMode != NULL)
            m_tabs.SetTabRotate(pMode->GetChartRotate() != 0);
    }
    CPaneWnd::InitialUpdate();
}

// ---------------------------------------------------------------------------------------------
// Sorting, measures and rotation

double CSectorPaneWnd::SortValue(int nColumn, int nDisplay, double dTotal) const
{
    CStockKey* pKey = GetMemberKey(nDisplay);
    auto field = [&](int nField) -> double {
        const INT32 v = pKey != NULL ? pKey->GetField(nField) : kNoValue;
        // A missing value becomes the lowest possible one, so such members go last in a descending
        // sort and first in an ascending one.
        return v == kNoValue ? -2147483648.0 : (double)v;
    };
    switch (nColumn) {
    case 2:
        return field(48);
    case 3:
        return field(78);
    case 4:
        return field(79);
    case 5:
        return field(52);
    case 6: {
        const double v = field(52);
        // The share of the total in percent: 50 of 200 gives 25. A missing value is negative here
        // and counts as 0, and a total of 0 is not divided by.
        return dTotal > 0 && v >= 0 ? v * 100.0 / dTotal : 0.0;
    }
    case 7:
        // Columns 7 and 8 are read back from the list by display row, so the list must have been
        // recomputed for the current m_order before these values are used.
        return m_list.GetValue(1, nDisplay);
    case 8:
        return m_list.GetValue(2, nDisplay);
    default:
        return 0.0;
    }
}

void CSectorPaneWnd::SortEntries()
{
    CSectorModeData* pMode = GetSectorModeData();
    int nColumn = m_nSortColumn;
    // The chart column sorts by what the chart measures: type 1 uses column 4, type 2 column 6 and
    // type 3 column 8.
    if (nColumn == kChartColumn && pMode != NULL)
        nColumn = pMode->GetType() == 2 ? 6 : pMode->GetType() == 3 ? 8 : 4;
    // Column 1 cannot be sorted, and columns outside 0 to 8 leave the order as it is.
    if (nColumn == 1 || nColumn < 0 || nColumn > 8)
        return;
    double dTotal = 0;
    // The total is needed for the shares in column 6 alone, and it leaves out members without a
    // value, whose marker would swamp the sum.
    if (nColumn == 6)
        for (size_t i = 0; i < m_order.size(); ++i) {
            CStockKey* pKey = GetMemberKey((int)i);
            const INT32 v = pKey != NULL ? pKey->GetField(52) : kNoValue;
            if (v != kNoValue && v >= -10000)
                dTotal += v;
        }
    // All sort keys are filled in before any row moves, because GetMemberKey and SortValue work by
    // display row. Fetching them inside the comparison would read the wrong members once the sort
    // had begun.
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (nColumn == 0) {
            CStockKey* pKey = GetMemberKey((int)i);
            m_order[i].strName = pKey != NULL ? pKey->GetName() : GetRowName((int)i);
        } else {
            m_order[i].dValue = SortValue(nColumn, (int)i, dTotal);
        }
    }
    const BOOL bByName = nColumn == 0;
    // A stable sort leaves members with equal keys in the order they had before, so they do not
    // jump about between sorts.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [bByName](const CSectorItem& a, const CSectorItem& b) { return CompareItems(a, b, bByName); });
}

void CSectorPaneWnd::RecomputeTable()
{
    if (m_list.GetSafeHwnd() == NULL)
        return;
    m_list.RefreshAll();
    m_list.Invalidate(FALSE);
}

void CSectorPaneWnd::SortByColumn(int nColumn)
{
    // Another column starts from group order and state 0, and the children are recomputed so that
    // values read back by row match that order.
    if (nColumn != m_nSortColumn) {
        const int nKeep = m_nSortState;
        ResetOrder();
        m_nSortState = nKeep;
        RecomputeTable();
        m_chart.Recompute();
        m_nSortState = 0;
    }
    // Repeated clicks on one column give 1 (descending), 2 (ascending) and 0 (group order), then 1
    // again. Moving to another column begins at 1 whatever the old state was.
    m_nSortState = (m_nSortState + 1) % 3;
    // Must be set before SortEntries, since CompareItems takes its direction from this shared
    // variable and not from the pane.
    g_nSortDirection = m_nSortState;
    m_nSortColumn = nColumn;
    m_list.SetSortColumn(nColumn);
    if (CSectorModeData* pMode = GetSectorModeData())
        pMode->SetSortType(m_nSortState);
    if (m_nSortState == 0) {
        ResetOrder();
    } else {
        SortEntries();
    }
    RecomputeTable();
    if (m_chart.GetSafeHwnd() != NULL) {
        m_chart.Recompute();
        m_chart.Invalidate(FALSE);
    }
}

void CSectorPaneWnd::ApplyType(int nType)
{
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL || nType < 1 || nType > 3)
        return;
    pMode->SetType(nType);
    if (!pMode->GetShowTable() && m_chart.GetSafeHwnd() != NULL)
        m_chart.Invalidate(FALSE);
    // In layout 1 the chart window is hidden and the list fills the pane, so the table is
    // recomputed instead of the chart. A sort on the chart column has to be redone as well,
    // because its key follows the measure.
    if (pMode->GetLayout() == 1) {
        if (m_nSortColumn == kChartColumn && m_nSortState != 0)
            SortEntries();
        RecomputeTable();
    } else if (m_chart.GetSafeHwnd() != NULL) {
        m_chart.Recompute();
        m_chart.Invalidate(FALSE);
    }
    m_tabs.SelectFromType(pMode);
}

void CSectorPaneWnd::RotateMeasure()
{
    CSectorModeData* pMode = GetSectorModeData();
    // m_bMenuFlag holds the rotation while the pane menu is open or new settings are being
    // applied.
    if (pMode == NULL || !pMode->GetChartRotate() || m_bMenuFlag)
        return;
    // The measure runs 1, 2, 3 and back to 1. Unlike StepMeasure, this automatic step does not
    // mark the page as modified.
    ApplyType(pMode->GetType() % 3 + 1);
    Invalidate(FALSE);
}

void CSectorPaneWnd::StepMeasure(BOOL bForward)
{
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL)
        return;
    const int nTab = m_tabs.GetSafeHwnd() != NULL ? m_tabs.GetCurSel() : pMode->GetType() - 1;
    // nTab counts from 0 and types from 1. Forward from tab 2 gives 3 % 3 + 1 = 1, and backward
    // from tab 0 gives 2 % 3 + 1 = 3. Adding 2 instead of subtracting 1 keeps the remainder from
    // going negative.
    ApplyType(bForward ? (nTab + 1) % 3 + 1 : (nTab + 2) % 3 + 1);
    MarkModified(1);
}

void CSectorPaneWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == RotateTimer) {
        RotateMeasure();
        return;
    }
    CPaneWnd::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------------------------
// Notifications, keys and commands

BOOL CSectorPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // For messages from the list, wParam tells the kind of notice while the header's code field
    // carries its argument: the clicked column or the drag state.
    if (pHdr != NULL && pHdr->hwndFrom == m_list.GetSafeHwnd()) {
        if (wParam == GRIDN_HEADERCLICK) {
            SortByColumn((int)pHdr->code);
            return TRUE;
        }
        if (wParam == GRIDN_DRAGSTATE) {
            m_nColumnDrag = (int)pHdr->code;
            return TRUE;
        }
    }
    return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CSectorPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // The tab control reports through WM_COMMAND with its window handle in lParam. Requiring a
    // non-zero handle keeps a menu command with the same ID, or a tab window not yet created, from
    // matching.
    if (nID == CSectorTypeTabCtrl::ControlId && (HWND)lParam == m_tabs.GetSafeHwnd() && lParam != 0) {
        CSectorModeData* pMode = GetSectorModeData();
        if (pMode == NULL)
            return TRUE;
        if (HIWORD(wParam) == OVTAB_SELCHANGE) {
            ApplyType(m_tabs.GetCurSel() + 1);
            MarkModified(1);
        } else if (HIWORD(wParam) == OVTAB_ROTATE) {
            pMode->SetChartRotate(!pMode->GetChartRotate());
            m_tabs.SetTabRotate(pMode->GetChartRotate() != 0);
        }
        return TRUE;
    }
    // A zero lParam means a menu or accelerator command and not a control's notification.
    if (lParam == 0) {
        CSectorModeData* pMode = GetSectorModeData();
        if (pMode != NULL) {
            switch (nID) {
            case kTitleCommand:
                pMode->SetShowTitle(!pMode->GetShowTitle());
                Reflow();
                MarkModified(2);
                return TRUE;
            case kHeaderCommand:
                pMode->SetShowHeader(!pMode->GetShowHeader());
                // The header is switched before Reflow because the layout asks the list for its
                // heights.
                m_list.SetHeaderVisible(pMode->GetShowHeader() != 0);
                Reflow();
                MarkModified(2);
                return TRUE;
            case kUpDownCommand:
                pMode->SetShowUpDownSymbol(!pMode->GetShowUpDownSymbol());
                m_list.RecalcLayout();
                m_list.Invalidate(FALSE);
                MarkModified(2);
                return TRUE;
            case kSuttleCommand:
                pMode->SetShowSuttle(!pMode->GetShowSuttle());
                m_list.RecalcLayout();
                m_list.Invalidate(FALSE);
                MarkModified(2);
                return TRUE;
            case ID_FONT_LARGER:
            case ID_FONT_SMALLER:
            case ID_FONT_DEFAULT: {
                const BOOL bChanged = nID == ID_FONT_LARGER    ? pMode->IncreaseFontSize()
                                      : nID == ID_FONT_SMALLER ? pMode->DecreaseFontSize()
                                                               : pMode->ResetFontSize();
                if (bChanged) {
                    // The text height is renewed first, since Reflow divides the area by the
                    // list's full and minimum heights. A size that did not change costs no new
                    // layout and leaves the page unmodified.
                    m_list.UpdateTextHeight();
                    Reflow();
                    MarkModified(2);
                }
                return TRUE;
            }
            case kRestoreCommand:
                // Posted and not sent, so the host handles the command after this handler has
                // returned.
                if (CWnd* pMain = GetPaneHostWnd(this))
                    pMain->PostMessage(WM_COMMAND, kRestoreFrameCommand, 0);
                return TRUE;
            case kSettingsCommand:
                OpenSettings();
                return TRUE;
            case ID_PANE_ADD_TO_WATCHLIST:
                // The symbol is the one TrackMemberMenu stored when its menu was opened.
                if (m_pMembers != NULL)
                    AddSymbolToWatchList(m_strContextSymbol);
                return TRUE;
            default:
                break;
            }
        }
    }
    return CPaneWnd::OnCommand(wParam, lParam);
}

void CSectorPaneWnd::Reflow()
{
    CRect rc;
    GetClientRect(&rc);
    LayOutChildren(rc.Width(), rc.Height());
    RepaintAll();
}

void CSectorPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_SCROLL:
        // The pane may hold the focus itself, so scrolling keys are handed on to the list, with
        // repeat count and flags packed again as in the original message.
        if (m_list.GetSafeHwnd() != NULL)
            m_list.SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        break;
    case VK_BACK:
        StepMeasure(FALSE);
        break;
    case VK_SPACE:
        StepMeasure(TRUE);
        break;
    default:
        break;
    }
}

BOOL CSectorPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Each wheel message becomes one arrow key whatever its size: a delta of 120 and one of 360
    // both send a single VK_UP. It then takes the same path through OnKeyDown as the keyboard.
    SendMessage(WM_KEYDOWN, zDelta > 0 ? VK_UP : VK_DOWN, 0);
    return TRUE;
}

void CSectorPaneWnd::TrackPaneMenu(CPoint ptScreen)
{
    CMenu menu;
    if (GetSectorModeData() == NULL || !menu.LoadMenu(MenuId) || menu.GetSubMenu(0) == NULL)
        return;
    CPageRecord* pPage = GetPageRecord();
    // The restore command stays in the menu only when the page record exists and its m_nSystem is
    // not 0.
    if (pPage == NULL || pPage->m_nSystem == 0)
        menu.GetSubMenu(0)->DeleteMenu(kRestoreCommand, MF_BYCOMMAND);
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    // An open menu keeps dispatching messages, timer ticks included, so the flag stops the measure
    // from changing behind it.
    m_bMenuFlag = TRUE;
    CWnd* pOwner = GetPaneHostWnd(this);
    CXTPCommandBars::TrackPopupMenu(menu.GetSubMenu(0), TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y,
                                    pOwner != NULL ? pOwner : this, NULL, this);
    m_bMenuFlag = FALSE;
}

void CSectorPaneWnd::TrackMemberMenu(CPoint ptScreen, int nDisplay, BOOL bFromList)
{
    CString strID;
    CStockKey* pKey = GetMemberKey(nDisplay);
    CMenu* pMenu = GetMemberID(nDisplay, strID) ? CreatePaneSymbolMenu(this, pKey, strID) : NULL;
    // A row without a symbol, or without a menu for it, still gets the general pane menu.
    if (pMenu == NULL) {
        TrackPaneMenu(ptScreen);
        return;
    }
    // Kept in a member because the chosen command arrives later in OnCommand, which no longer
    // knows the row.
    m_strContextSymbol = strID;
    PublishSymbolContext(pKey, bFromList ? m_pMembers : NULL);
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    TrackPaneSymbolMenu(this, pMenu, ptScreen.x, ptScreen.y);
}

BOOL CSectorPaneWnd::RunSettingsSheet(CSectorModeData& copy)
{
    return RunModeSheetOnCopy<CSectorModeSheet>(this, copy);
}

void CSectorPaneWnd::OpenSettings()
{
    CSectorModeData copy;
    // The sheet edits a copy, so a cancelled dialog leaves the pane's settings as they were;
    // ApplySettings can also compare old and new values.
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), GetSectorModeData(), copy,
                                [this](CSectorModeData& c) { return RunSettingsSheet(c); }))
        return;
    ApplySettings(copy);
    Invalidate(FALSE);
}

void CSectorPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    TrackPaneMenu(point);
}

void CSectorPaneWnd::OnListMenu(CWnd*, CPoint ptScreen, int nRow, int, const CRect&)
{
    if (nRow < 0)
        TrackPaneMenu(ptScreen);
    else
        TrackMemberMenu(ptScreen, nRow, TRUE);
}

void CSectorPaneWnd::OnChartMenu(CWnd*, CPoint ptScreen, int nMember, const CRect&)
{
    if (nMember < 0)
        TrackPaneMenu(ptScreen);
    else
        TrackMemberMenu(ptScreen, nMember, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Data

void CSectorPaneWnd::OnMemberChanged(const CQuoteNotice& notice, int nMember)
{
    // A sunrise notice concerns the member as a whole and skips the test for item 1, which other
    // notices must pass to cause any work.
    const BOOL bSunrise = notice.Kind() == KNN_SUNRISE;
    if (!bSunrise && !NamesItemOne(notice))
        return;
    if (!bSunrise && !m_list.IsAverageLoaded())
        m_list.LoadAverageShares();
    CUIntArray one;
    one.Add((UINT)nMember);
    CStockKey* pKey = m_pMembers->GetStockKey(nMember);
    // A member without a key gets one more chance: a snapshot is fetched for this member alone and
    // the key is asked for again.
    if (pKey == NULL) {
        m_pMembers->FetchSnapshots(&one, TRUE);
        pKey = m_pMembers->GetStockKey(nMember);
    }
    if (pKey == NULL || !pKey->UpdateQuote())
        return;
    // Notices speak of member numbers, but list and chart work by display row, so a sorted table
    // needs this translation.
    const int nRow = MemberToDisplay(nMember);
    if (nRow < 0)
        return;
    m_list.RefreshRow(nRow);
    // The old range is noted before Recompute replaces it, to tell below whether the scale of the
    // chart has moved.
    const double dMax = m_chart.GetMax(), dMin = m_chart.GetMin();
    m_chart.Recompute();
    // The values are already up to date at this point; during a splitter drag just the painting is
    // put off until SuspendRedraw.
    if (IsSplitterDragging()) {
        SetRedrawPending(TRUE);
        return;
    }
    m_list.MarkChanged(nRow, -1);
    m_list.Invalidate(FALSE);
    // A changed maximum or minimum rescales all columns, so the whole chart is repainted;
    // otherwise the column of this member is enough.
    if (dMax != m_chart.GetMax() || dMin != m_chart.GetMin()) {
        m_chart.Invalidate(FALSE);
    } else {
        RECT rc;
        m_chart.GetColumnRect(nRow, &rc);
        m_chart.InvalidateRect(&rc, FALSE);
    }
}

LRESULT CSectorPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    const int nCode = notice.Kind();
    if (GetSectorModeData() == NULL)
        return 0;
    auto repaint = [this] {
        if (IsSplitterDragging())
            SetRedrawPending(TRUE);
        else
            RepaintAll();
    };
    // Such a change may alter the symbols themselves, so members and index are loaded anew. The
    // layout is not redone here.
    if (nCode == KNN_EXCHANGECHANGE || nCode == KNN_EXCHANGESYMBOLCHANGE) {
        Reload(FALSE);
        repaint();
        return 0;
    }
    if (nCode == KNN_GROUPTYPECHANGE || nCode == KNN_GROUPCHANGE) {
        // A list that is still up to date is kept. If it is not, the layout is redone too, because
        // a different number of members changes the height the list asks for.
        if (m_pMembers == NULL || !m_pMembers->IsUpToDate()) {
            Reload(TRUE);
            repaint();
        }
        return 0;
    }
    // A group without a market index: the members' own notifications still reach the table and
    // the chart; only the index step below is skipped.
    if (m_pMembers == NULL)
        return 0;
    if (nCode == KNN_INFODATACHANGE)
        LoadInfoTexts();
    LRESULT lResult = 0;
    // The range test relies on the notice kinds between these two having consecutive numbers.
    const BOOL bSymbolEvent = nCode >= KNN_SUNRISE && nCode <= KNN_SYMBOLTICKLISTCHANGE;
    if (notice.HasPayload()) {
        CUIntArray hits;
        lResult = m_pMembers->OnDataNotify(notice, &hits, m_pMembers->GetIndexTable());
        // The keys receive the notice before OnMemberChanged runs, since that method updates the
        // quotes from them.
        if (lResult != 0 && bSymbolEvent && hits.GetSize() > 0)
            m_pMembers->ForwardNotifyToKeys(nCode, const_cast<BYTE*>(notice.Payload()));
        if (lResult != 0 && bSymbolEvent)
            for (INT_PTR i = 0; i < hits.GetSize(); ++i)
                OnMemberChanged(notice, (int)hits[i]);
    }
    if (m_pIndexKey == NULL || !notice.HasPayload())
        return lResult;
    // Notices that the index key does not accept end here; the members have already been served.
    if (!m_pIndexKey->OnKNSDataNotify(nCode, (LPARAM)notice.Payload()))
        return lResult;
    if (nCode == KNN_SUNRISE) {
        m_pIndexKey->UpdateQuote();
        m_pIndexKey->UpdateTick(1, 0, 0);
        // The rows go back to group order, while TRUE keeps the scroll position where it still
        // fits.
        ResetOrder();
        SetUpChildren(TRUE);
    } else if (nCode >= KNN_SYMBOLCHANGE && nCode <= KNN_SYMBOLTICKLISTCHANGE && NamesItemOne(notice)) {
        m_pIndexKey->UpdateQuote();
        if (!m_pIndexKey->IsQuoteUpdated())
            return lResult;
        m_list.RefreshAll();
        m_chart.Recompute();
    } else {
        return lResult;
    }
    repaint();
    return lResult;
}

LRESULT CSectorPaneWnd::OnRefresh(WPARAM, LPARAM)
{
    // Refreshes the index and the members already loaded without searching for the group again.
    // Rows return to group order, and UpdateWindow paints at once instead of waiting for the next
    // paint message.
    if (m_pIndexKey != NULL) {
        m_pIndexKey->ClearBuffer(1);
        m_pIndexKey->UpdateQuote();
        m_pIndexKey->UpdateTick(1, 0, 0);
        m_pIndexKey->UpdateData(1);
    }
    if (m_pMembers != NULL) {
        m_pMembers->RequestUpdate(1, NULL);
        m_pMembers->FetchSnapshots(NULL, TRUE);
    }
    m_list.ResetRows();
    m_chart.Reset();
    ResetOrder();
    SetUpChildren(TRUE);
    RepaintAll();
    UpdateWindow();
    return 1;
}

LRESULT CSectorPaneWnd::OnColorSetChange(WPARAM, LPARAM)
{
    m_list.OnColorSetChange();
    const CColorSet* pColors = GetFrameColorSet(this);
    m_tabs.SetBKColor(pColors != NULL ? pColors->GetStyle() : 0, GetSchemeColor(pColors, 20));
    RepaintAll();
    return 0;
}

void CSectorPaneWnd::ApplySettings(const CSectorModeData& settings)
{
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL)
        return;
    MarkModified(2);
    m_bMenuFlag = TRUE;
    // The old values are saved before CopyFrom overwrites them, because each step below depends on
    // what has changed.
    const CString strOldGroup = pMode->GetGroupID();
    const int nOldType = pMode->GetType(), nOldRotate = pMode->GetChartRotate(),
              nOldCycle = pMode->GetChartCycleTime(), nOldLayout = pMode->GetLayout();
    pMode->CopyFrom(settings);
    if (pMode->GetChartRotate() != nOldRotate || pMode->GetChartCycleTime() != nOldCycle) {
        m_tabs.SetTabRotate(pMode->GetChartRotate() != 0);
        if (pMode->GetChartRotate())
            SetTimer(RotateTimer, (UINT)std::max(1, pMode->GetChartCycleTime()) * 1000, NULL);
    }
    if (strOldGroup != pMode->GetGroupID()) {
        // A sort belongs to the old group's members, so its direction, stored state and column are
        // cleared before the new group is loaded. Reload gets FALSE because Reflow lays out the
        // pane at the end anyway.
        g_nSortDirection = 0;
        pMode->SetSortType(0);
        m_nSortColumn = -1;
        m_list.ResetRows();
        m_chart.Reset();
        Reload(FALSE);
        SyncSymbolList();
    }
    if (pMode->GetType() != nOldType || pMode->GetLayout() != nOldLayout)
        ApplyType(pMode->GetType());
    m_list.SetHeaderVisible(pMode->GetShowHeader() != 0);
    m_list.SetRotation(pMode->GetCycleMode() != 0, pMode->GetCycleSec());
    // Text height and rows are brought up to date before Reflow, whose split between table and
    // chart depends on the list's heights.
    m_list.UpdateTextHeight();
    SetUpChildren(TRUE);
    Reflow();
    m_bMenuFlag = FALSE;
}
