/*
 * Runs a bid/ask pane: an optional title strip above a split window whose cells are a chart and a
 * quote table. The settings decide what is shown, and the stock key made from their ID supplies
 * the quotes. A quote notice goes to the key first and then, if it matters, to the cells. Keys,
 * menu commands and the settings sheet all change the same settings object, then refresh the cells
 * and mark the page as modified. The title height moves the split, so code that changes the title
 * or the font must place the split again.
 */
#include "BidAskPaneWnd.h"

#include "StarCodeMap.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "ovSymbol.h"

#include "BackBuffer.h"
#include "BidAskChart.h"
#include "BidAskModeData.h"
#include "BidAskModeSheet.h"
#include "BidAskQuoteTable.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "ToolMgr.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CBidAskPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CBidAskPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(7502, OnShowTitle)
    ON_UPDATE_COMMAND_UI(7502, OnUpdateShowTitle)
    ON_COMMAND_RANGE(6105, 6107, OnFont)
    ON_COMMAND_RANGE(8512, 8513, OnFreq)
    ON_UPDATE_COMMAND_UI_RANGE(8512, 8513, OnUpdateFreq)
    ON_COMMAND_RANGE(8514, 8523, OnStatistic)
    ON_UPDATE_COMMAND_UI_RANGE(8514, 8523, OnUpdateStatistic)
    ON_COMMAND(6115, OnSettings)
    ON_COMMAND(6121, OnRestoreDefaults)
END_MESSAGE_MAP()

namespace {
const int kSplitId = 1;
const UINT kPaneMenu = 8501;
// Command 8514 + n belongs to statistic n, counted from 0, while the stored type is the command
// minus 8513. Statistic 3 is thus command 8517 and type 4.
const UINT kFirstStatistic = 8514;
// The first command arrives from the pane's menu; the second is what OnRestoreDefaults posts to
// the host window in its place.
const UINT kRestoreDefaults = 6121, kRestoreFrame = 6122;
const int kColorBG = 20, kColorText = 21, kColorNoData = 25;
// The main frame's refresh (6203) to the windows of the active page.
const UINT kRefreshMessage = 0x605;

// One back buffer for the output drawing of every bid/ask pane.
CBackBuffer& OutputBuffer()
{
    // Shared by the panes, so its pixels are good only within one DrawTo call.
    static CBackBuffer s_buffer;
    return s_buffer;
}
} // namespace

CBidAskPaneWnd::CBidAskPaneWnd() : m_pKey(NULL), m_bOwnKey(FALSE), m_bMenuOpen(FALSE), m_pOwnMode(NULL)
{
}

CBidAskPaneWnd::~CBidAskPaneWnd()
{
    // A key set with bOwn FALSE belongs to someone else and must survive the pane.
    if (m_bOwnKey)
        delete m_pKey;
}

CRuntimeClass* CBidAskPaneWnd::GetCellClass(int nIndex)
{
    // The cell order is fixed: 0 is the chart and 1 the table. Other indexes give NULL.
    static CRuntimeClass* const s_classes[2] = {RUNTIME_CLASS(CBidAskChart), RUNTIME_CLASS(CBidAskQuoteTable)};
    return nIndex == 0 || nIndex == 1 ? s_classes[nIndex] : NULL;
}

CBidAskModeData* CBidAskPaneWnd::GetBidAskModeData() const
{
    // The page record's settings win; m_pOwnMode serves a pane without a usable record. It starts
    // as NULL, so callers have to test the result.
    if (CPaneRecord* pRecord = GetRecord())
        if (CBidAskModeData* pMode = dynamic_cast<CBidAskModeData*>(pRecord->GetModeData(7)))
            return pMode;
    return m_pOwnMode;
}

void CBidAskPaneWnd::SetStockKey(CStockKey* pKey, BOOL bOwn)
{
    // An owned key is deleted when another pointer, or NULL, replaces it. Passing the current key
    // again keeps it and changes just the ownership flag.
    if (m_bOwnKey && m_pKey != pKey)
        delete m_pKey;
    m_pKey = pKey;
    m_bOwnKey = bOwn;
}

BOOL CBidAskPaneWnd::BindStockKey()
{
    CBidAskModeData* pMode = GetBidAskModeData();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    // On failure the present key is left in place. A caller that switches symbols must therefore
    // clear it first, or the pane would go on showing the old symbol's data.
    if (pMode == NULL || pMgr == NULL || pMode->GetID().IsEmpty())
        return FALSE;
    CStockKey* pKey = NULL;
    if (!pMgr->CreateStockKey(pMode->GetID(), &pKey, 1) || pKey == NULL)
        return FALSE;
    // The pane takes ownership of the new key, so the next SetStockKey or the destructor deletes
    // it.
    SetStockKey(pKey, TRUE);
    pKey->UpdateTick(BA_TICK_LIST, 0, 0);
    return TRUE;
}

BOOL CBidAskPaneWnd::GetSymbol(CString& strSymbol)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return FALSE;
    strSymbol = pMode->GetID();
    return !strSymbol.IsEmpty();
}

BOOL CBidAskPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the pane's own painting off the split window's area.
    cs.style |= WS_CLIPCHILDREN;
    return CPaneWnd::PreCreateWindow(cs);
}

int CBidAskPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // With chart and table both off there would be nothing to show, so the table is turned on
    // before the cells are created.
    if (CBidAskModeData* pMode = GetBidAskModeData())
        if (!pMode->GetShowChart() && !pMode->GetShowTable())
            pMode->SetShowTable(1);
    CRect rc;
    GetClientRect(&rc);
    // The split starts with the whole client area; PlaceSplit later moves it below the title.
    // Returning -1 makes the window creation fail.
    if (!m_split.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kSplitId))
        return -1;
    m_split.CreateCells();
    return 0;
}

void CBidAskPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // A minimized or empty pane has no useful layout, so the split keeps its last place.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    // A bind that failed before, for instance because the quote manager was not there yet, is
    // tried again with the next size.
    if (m_pKey == NULL)
        BindStockKey();
    PlaceSplit();
}

void CBidAskPaneWnd::PlaceSplit()
{
    // WM_SIZE can arrive before OnCreate has made the split.
    if (m_split.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int nTitle = GetTitleHeight();
    // With a client height of 300 and a title of 18, the split starts at 18 and is 282 high. A
    // pane lower than its title gives height 0 instead of a negative one.
    m_split.MoveWindow(0, nTitle, rc.Width(), rc.Height() > nTitle ? rc.Height() - nTitle : 0, TRUE);
}

BOOL CBidAskPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids flicker, since Draw fills the title strip itself.
    return TRUE;
}

void CBidAskPaneWnd::InitialUpdate()
{
    // The key is bound before the cells hear of the symbol, so that they find its data.
    if (m_pKey == NULL)
        BindStockKey();
    m_split.OnSymbolChanged();
    CPaneWnd::InitialUpdate();
}

CWnd* CBidAskPaneWnd::GetChartWnd()
{
    // NULL until the split window exists, so callers must test it.
    return m_split.GetSafeHwnd() != NULL ? m_split.GetChart() : NULL;
}

void CBidAskPaneWnd::MarkPageModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

LRESULT CBidAskPaneWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KN_NOTIFY_MESSAGE)
    {
        // Without a key there is nobody to interpret the notice.
        if (m_pKey == NULL)
            return 0;
        const CQuoteNotice notice(wParam, lParam);
        const LRESULT lResult = m_pKey->OnKNSDataNotify((WPARAM)notice.Kind(), (LPARAM)notice.Payload());
        // The key has taken in the data by now, so the cells read the new state. A zero result
        // means they need not be told, except for an exchange change, which is passed on
        // regardless.
        if (lResult != 0 || notice.Kind() == KNN_EXCHANGECHANGE)
            m_split.OnDataNotify(notice.Kind());
        return lResult;
    }
    if (message == WM_OVK_SHOWSYMBOL)
        return AcceptGroupSymbol(reinterpret_cast<LPCTSTR>(wParam));
    if (message == WM_OVK_INSPECTSTATE)
    {
        // The price inspector's result: the chart that holds the tool takes it again.
        if (lParam == 1)
            m_split.OnInspect(1);
        return 0;
    }
    // Colours are looked up again by the cells, then the title is repainted.
    if (message == WM_OVK_REPAINTALL)
    {
        m_split.OnColorChange();
        Invalidate(FALSE);
        return 0;
    }
    if (message == kRefreshMessage)
    {
        // The order matters: the key drops its buffer and asks for quote and data again before the
        // cells are refreshed. Without a key the cells are still redrawn.
        m_split.ReattachTools();
        if (m_pKey != NULL)
        {
            m_pKey->ClearBuffer(1);
            m_pKey->UpdateQuote();
            m_pKey->UpdateData(1);
        }
        m_split.RefreshAll();
        Invalidate(FALSE);
        return 1;
    }
    return CPaneWnd::WindowProc(message, wParam, lParam);
}

BOOL CBidAskPaneWnd::IsIndexGroupSymbol(const CString& strSymbol)
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    // Without symbol lists no symbol can be confirmed, so the answer is FALSE.
    if (pLists == NULL)
        return FALSE;
    // Every symbol of every sub-group of the index groups (type 4) is compared.
    const int nGroups = pLists->GetGroupCount(4, NULL);
    for (int g = 0; g < nGroups; ++g) {
        void* hGroup = pLists->GetGroupHandle(4, NULL, g);
        const int nSubs = pLists->GetGroupCount(4, hGroup);
        for (int s = 0; s < nSubs; ++s) {
            void* hSub = pLists->GetGroupHandle(4, hGroup, s);
            const int nSymbols = pLists->GetGroupSymbolCount(hSub);
            for (int i = 0; i < nSymbols; ++i) {
                SymbolInfo info;
                // Cleared for each symbol so that no field of the previous one is left over.
                memset(&info, 0, sizeof(info));
                // One char more than the longest ID, for the terminating zero.
                char szID[CStockList::kMaxID + 1] = "";
                // The list holds symbol records and not ID strings, so each record is formatted
                // before the comparison. The first match ends the search.
                if (pLists->GetGroupSymbolInfo(hSub, i, &info) && CStockList::FormatSymbolID(info, szID, FALSE) > 0 &&
                    strSymbol == szID)
                    return TRUE;
            }
        }
    }
    return FALSE;
}

LRESULT CBidAskPaneWnd::AcceptGroupSymbol(LPCTSTR pszSymbol)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    // Returns 1 only if the pane took the symbol. A null pointer, the present symbol or one
    // outside the index groups gives 0 and changes nothing.
    if (pMode == NULL || pszSymbol == NULL)
        return 0;
    const CString strSymbol(pszSymbol);
    if (strSymbol == pMode->GetID() || !IsIndexGroupSymbol(strSymbol))
        return 0;
    pMode->SetID(strSymbol);
    // The old key goes first. If the new bind fails, the pane then has no key, and OnSize or
    // InitialUpdate tries again.
    SetStockKey(NULL, FALSE);
    BindStockKey();
    // The cells are told in the same way as for an exchange notice, because their data now comes
    // from another key.
    m_split.OnDataNotify(KNN_EXCHANGECHANGE);
    Invalidate(FALSE);
    MarkPageModified(1);
    return 1;
}

BOOL CBidAskPaneWnd::RunQuickCode(LPCTSTR pszCode)
{
    CStarCodeMap codes;
    codes.Load(5);
    int nIndex = -1;
    // An unknown code returns FALSE and sends nothing.
    if (!codes.Lookup(pszCode, nIndex))
        return FALSE;
    // Index 0 sends command 6243 and another index 6231. TRUE tells that the code was known, even
    // if there is no window to send the command to.
    if (CWnd* pMain = GetSafeHwnd() != NULL ? GetTopLevelParent() : NULL)
        pMain->SendMessage(WM_COMMAND, nIndex == 0 ? 6243 : 6231, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Title and output

int CBidAskPaneWnd::GetTitleHeight() const
{
    CBidAskModeData* pMode = GetBidAskModeData();
    // A hidden title has height 0, which PlaceSplit and Draw use without a special case.
    if (pMode == NULL || !pMode->GetShowTitle())
        return 0;
    CFontEntry* pFont = pMode->GetLargerFont(0);
    const int h = pFont != NULL ? pFont->GetHeight() : 12;
    // One and a half font heights in whole pixels: a font of 13 gives 13 + 6 = 19, and a missing
    // font counts as 12 and gives 18.
    return h + h / 2;
}

CString CBidAskPaneWnd::GetTitleText() const
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return CString();
    const BOOL bOne = pMode->GetFreq() == 1;
    // Each pair of formats has the 5 interval first and the 1 interval next, so TSE.TW with
    // interval 1 uses 40214. Each format must take exactly one string, the statistic's name.
    UINT nFormat = bOne ? 40218 : 40217;
    if (pMode->GetID() == "TSE.TW")
        nFormat = bOne ? 40214 : 40213;
    else if (pMode->GetID() == "OTC.TW")
        nFormat = bOne ? 40216 : 40215;
    // A type outside 1 to 10 is shown as 5, which reads string 42029 + 5 = 42034. The setting
    // itself is not changed.
    const int nType = pMode->GetType() >= 1 && pMode->GetType() <= 10 ? pMode->GetType() : 5;
    CString strTitle;
    strTitle.Format(LoadResText(nFormat), (LPCTSTR)LoadResText(42029 + nType));
    return strTitle;
}

void CBidAskPaneWnd::Draw(CDC* pDC)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    const int nTitle = GetTitleHeight();
    // Only the title strip is drawn here; the cells paint themselves.
    if (pMode == NULL || nTitle <= 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rcTitle(0, 0, rc.Width(), nTitle);
    pDC->FillSolidRect(&rcTitle, GetSchemeColor(pColors, kColorBG));
    // A pane without a key keeps the normal text colour. With a key the answer starts as FALSE, so
    // the title takes the no-data colour unless the quote manager grants the symbol.
    BOOL bEntitled = TRUE;
    if (m_pKey != NULL)
    {
        bEntitled = FALSE;
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->GetSymbolExchAuth(pMode->GetID(), &bEntitled);
    }
    CFontEntry* pFont = pMode->GetLargerFont(0);
    CFont* pOld = pFont != NULL ? pDC->SelectObject(CFont::FromHandle(pFont->GetSafeHandle())) : NULL;
    const int nBk = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, bEntitled ? kColorText : kColorNoData));
    CRect rcText = rcTitle;
    rcText.left += 2;
    // DT_NOPREFIX draws an ampersand in the title as it is instead of underlining the next letter.
    pDC->DrawText(GetTitleText(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Colour, mode and font are put back, because the caller goes on using this DC.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBk);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

int CBidAskPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    // Title and cells are put together in the buffer and copied in one go. If the buffer cannot be
    // had, they are drawn straight to the given DC.
    CDC* pTarget = OutputBuffer().GetDC(rc.Width(), rc.Height(), FALSE);
    if (pTarget == NULL)
        pTarget = pDC;
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL || pMode->GetShowTitle())
        Draw(pTarget);
    for (int i = 0; i < m_split.GetPaneCount(); ++i)
    {
        CWnd* pCell = m_split.GetPane(i);
        if (pCell == NULL)
            continue;
        CRect rcCell;
        // The cell's screen rectangle is turned into pane coordinates, and its corner becomes the
        // origin. A cell can then draw from 0, 0 as in its own window.
        pCell->GetWindowRect(&rcCell);
        ScreenToClient(&rcCell);
        const int nSave = pTarget->SaveDC();
        pTarget->SetViewportOrg(rcCell.left, rcCell.top);
        if (CBidAskChart* pChart = dynamic_cast<CBidAskChart*>(pCell))
            pChart->DrawTo(pTarget, nScale);
        else if (CBidAskQuoteTable* pTable = dynamic_cast<CBidAskQuoteTable*>(pCell))
            pTable->DrawTo(pTarget, nScale);
        // Undoes the shifted origin and whatever the cell selected, so the next cell and the final
        // copy start clean.
        pTarget->RestoreDC(nSave);
    }
    // When the buffer was not available the drawing is already on pDC.
    if (pTarget != pDC)
        pDC->BitBlt(0, 0, rc.Width(), rc.Height(), pTarget, 0, 0, SRCCOPY);
    return 1;
}

void CBidAskPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    // Suspending needs no work here. On resume the pane is repainted only if a redraw was held
    // back, and the flag is cleared afterwards so that this happens once.
    if (bSuspend || !IsRedrawPending())
        return;
    for (int i = 0; i < m_split.GetPaneCount(); ++i)
        if (CWnd* pCell = m_split.GetPane(i))
            pCell->Invalidate(FALSE);
    Invalidate(FALSE);
    SetRedrawPending(0);
}

BOOL CBidAskPaneWnd::WantsKey(UINT nMsg)
{
    // The space (WM_CHAR) steps the statistic or the interval; other keys as the base says.
    return nMsg == WM_CHAR || CPaneWnd::WantsKey(nMsg);
}

// ---------------------------------------------------------------------------------------------
// Keys, wheel and menu

void CBidAskPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    switch (nChar)
    {
    case VK_BACK:
        // Stepping back works on the chart's statistics, so it does nothing in a pane that shows
        // just the table.
        if (pMode != NULL && pMode->GetShowChart())
            if (CBidAskChart* pChart = m_split.GetChart())
            {
                pChart->PrevChart();
                Invalidate(FALSE);
                MarkPageModified(2);
            }
        break;
    case VK_SPACE:
        if (pMode == NULL)
            break;
        // With the table alone the space switches the interval: 5 becomes 1, and any other value
        // becomes 5. With a chart it steps to the next statistic instead.
        if (pMode->GetShowTable() && !pMode->GetShowChart())
        {
            pMode->SetFreq(pMode->GetFreq() == 5 ? 1 : 5);
            Invalidate(FALSE);
            m_split.RefreshAll();
        }
        else if (pMode->GetShowChart())
        {
            if (CBidAskChart* pChart = m_split.GetChart())
                pChart->NextChart();
            Invalidate(FALSE);
        }
        else
            break;
        // Both working branches end here; a pane with neither chart nor table has left the switch
        // and is not marked.
        MarkPageModified(1);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        // The pane holds the focus, so it passes the scrolling keys on to the table, with repeat
        // count and flags packed again as in the original message.
        if (CBidAskQuoteTable* pTable = m_split.GetSafeHwnd() != NULL ? m_split.GetTable() : NULL)
            pTable->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        break;
    default:
        break;
    }
}

BOOL CBidAskPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    CBidAskQuoteTable* pTable = m_split.GetSafeHwnd() != NULL ? m_split.GetTable() : NULL;
    // The division drops a movement of less than one notch: 60 / 120 is 0. Only the sign is used
    // after that, so a message scrolls one page even for several notches.
    const int nSteps = zDelta / WHEEL_DELTA;
    if (pTable != NULL && nSteps != 0)
        pTable->SendMessage(WM_VSCROLL, nSteps > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    return TRUE;
}

void CBidAskPaneWnd::GetOfferedCharts(CBidAskModeData* pMode, CUIntArray& ids)
{
    ids.RemoveAll();
    if (pMode != NULL)
        for (INT_PTR i = 0; i < pMode->GetSelectChartIDs().GetSize(); ++i)
            if (pMode->GetSelectChartIDs()[i] < 10)
                ids.Add(pMode->GetSelectChartIDs()[i]);
    // No valid tick means that all ten statistics are offered. The list is therefore never empty,
    // and ApplySettings relies on that when it reads ids[0].
    if (ids.GetSize() == 0)
        for (UINT i = 0; i < 10; ++i)
            ids.Add(i);
}

HMENU CBidAskPaneWnd::BuildPaneMenu(HMENU* phLoaded)
{
    *phLoaded = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(kPaneMenu));
    // The popup is part of the loaded menu, so the caller must destroy *phLoaded and not the
    // popup. This is also needed when NULL is returned but *phLoaded is set.
    HMENU hPopup = *phLoaded != NULL ? ::GetSubMenu(*phLoaded, 0) : NULL;
    if (hPopup == NULL)
        return NULL;
    CUIntArray ids;
    GetOfferedCharts(GetBidAskModeData(), ids);
    // Statistics that are not offered lose their menu item: if 0 and 3 are offered, commands 8514
    // and 8517 remain.
    for (UINT j = 0; j < 10; ++j)
    {
        BOOL bOffered = FALSE;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
            bOffered = bOffered || ids[i] == j;
        if (!bOffered)
            ::DeleteMenu(hPopup, kFirstStatistic + j, MF_BYCOMMAND);
    }
    CPageRecord* pPage = GetPageRecord();
    // Restoring defaults is left in the menu only for a page whose m_nSystem is not 0.
    if (pPage == NULL || pPage->m_nSystem == 0)
        ::DeleteMenu(hPopup, kRestoreDefaults, MF_BYCOMMAND);
    return hPopup;
}

void CBidAskPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (GetBidAskModeData() == NULL)
        return;
    // The pane is made the active one before its menu opens.
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    HMENU hLoaded = NULL;
    HMENU hPopup = BuildPaneMenu(&hLoaded);
    if (hPopup != NULL)
    {
        CMenu menu;
        menu.Attach(hPopup);
        // Set for as long as the popup is tracked, and by OnSettings while the sheet is open.
        m_bMenuOpen = TRUE;
        CWnd* pOwner = GetPaneHostWnd(this);
        CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, point.x, point.y, pOwner != NULL ? pOwner : this,
                                        NULL, this);
        m_bMenuOpen = FALSE;
        // Without the detach, the CMenu destructor would destroy a popup that still belongs to
        // hLoaded.
        menu.Detach();
    }
    if (hLoaded != NULL)
        ::DestroyMenu(hLoaded);
}

// ---------------------------------------------------------------------------------------------
// Commands

void CBidAskPaneWnd::OnShowTitle()
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return;
    pMode->SetShowTitle(pMode->GetShowTitle() ? 0 : 1);
    // Showing or hiding the title changes the room left for the cells.
    PlaceSplit();
    for (int i = 0; i < m_split.GetPaneCount(); ++i)
        if (CWnd* pCell = m_split.GetPane(i))
            pCell->Invalidate(FALSE);
    Invalidate(FALSE);
    MarkPageModified(2);
}

void CBidAskPaneWnd::OnUpdateShowTitle(CCmdUI* pCmdUI)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    pCmdUI->Enable(pMode != NULL);
    pCmdUI->SetCheck(pMode != NULL && pMode->GetShowTitle() ? 1 : 0);
}

void CBidAskPaneWnd::OnFont(UINT nID)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return;
    // Command 6105 enlarges the font, 6106 reduces it and 6107 resets it. If the size did not
    // change, nothing is redrawn and the page is not marked.
    const BOOL bChanged = nID == 6105 ? pMode->IncreaseFontSize()
                          : nID == 6106 ? pMode->DecreaseFontSize()
                                        : pMode->ResetFontSize();
    if (!bChanged)
        return;
    // The title height follows the font, so the split is placed before the cells take the new
    // font.
    PlaceSplit();
    m_split.OnFontChange();
    m_split.RefreshAll();
    Invalidate(FALSE);
    UpdateWindow();
    MarkPageModified(2);
}

void CBidAskPaneWnd::OnFreq(UINT nID)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return;
    const int nFreq = nID == 8512 ? 1 : 5;
    CBidAskChart* pChart = m_split.GetChart();
    // Whether the chart holds the tool is noted before the tool ends, because the answer is needed
    // again below.
    const BOOL bTool = pChart != NULL && pChart->IsToolHere();
    if (bTool)
        pChart->EndTool();
    const BOOL bChanged = pMode->GetFreq() != nFreq;
    if (bChanged)
    {
        pMode->SetFreq(nFreq);
        m_split.RefreshAll();
        Invalidate(FALSE);
        UpdateWindow();
    }
    if (pChart != NULL)
    {
        // The tool is announced again only after the new interval has been drawn, so it does not
        // work on the old data.
        if (bTool)
            pChart->NotifyTool(1);
        pChart->Invalidate(FALSE);
    }
    if (bChanged)
        MarkPageModified(2);
}

void CBidAskPaneWnd::OnUpdateFreq(CCmdUI* pCmdUI)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    // Without settings or a page record the item is left as it is.
    if (pMode == NULL || GetPageRecord() == NULL)
        return;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pMode->GetFreq() == (pCmdUI->m_nID == 8512 ? 1 : 5) ? 1 : 0);
}

void CBidAskPaneWnd::OnStatistic(UINT nID)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return;
    // Command 8514 gives type 1 and 8523 gives type 10.
    const int nType = (int)nID - 8513;
    const BOOL bChanged = pMode->GetType() != nType;
    pMode->SetType(nType);
    // Charts are reset even if the same statistic is chosen again, but the page is marked only for
    // a real change.
    m_split.ResetCharts();
    Invalidate(FALSE);
    UpdateWindow();
    if (bChanged)
        MarkPageModified(2);
}

void CBidAskPaneWnd::OnUpdateStatistic(CCmdUI* pCmdUI)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL || GetPageRecord() == NULL)
        return;
    // The statistic concerns the chart alone, so its items are greyed while the chart is hidden.
    pCmdUI->Enable(pMode->GetShowChart() != 0);
    pCmdUI->SetCheck((int)pCmdUI->m_nID == pMode->GetType() + 8513 ? 1 : 0);
}

void CBidAskPaneWnd::OnRestoreDefaults()
{
    // Posted and not sent, so this handler does not wait for the host to act on the command.
    if (CWnd* pMain = GetPaneHostWnd(this))
        pMain->PostMessage(WM_COMMAND, kRestoreFrame, 0);
}

BOOL CBidAskPaneWnd::RunSettingsSheet(CBidAskModeData& copy)
{
    return RunModeSheetOnCopy<CBidAskModeSheet>(this, copy);
}

void CBidAskPaneWnd::OnSettings()
{
    // The sheet works on this copy, so a cancelled sheet leaves the pane's settings untouched.
    CBidAskModeData copy;
    if (EditPaneSettingsOnCopy(this, GetPageRecord(), GetBidAskModeData(), copy, [this](CBidAskModeData& c) {
            m_bMenuOpen = TRUE;
            const BOOL bOK = RunSettingsSheet(c);
            m_bMenuOpen = FALSE;
            return bOK;
        }))
        ApplyModeSettings(&copy);
}

// ---------------------------------------------------------------------------------------------
// Settings

void CBidAskPaneWnd::RebindSymbol()
{
    m_split.ReattachTools();
    // Cleared before binding, since a failed BindStockKey would otherwise leave the old symbol's
    // key in use.
    SetStockKey(NULL, FALSE);
    BindStockKey();
    m_split.OnSymbolChanged();
    Invalidate(FALSE);
}

void CBidAskPaneWnd::ApplyModeSettings(CModeData* pSettings)
{
    // Settings of another type, or NULL, fail the cast and are ignored.
    if (const CBidAskModeData* p = dynamic_cast<const CBidAskModeData*>(pSettings))
        ApplySettings(*p);
}

void CBidAskPaneWnd::ApplySettings(const CBidAskModeData& settings)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return;
    MarkPageModified(2);
    // The old values are kept because the steps below compare old and new to find out which work
    // is needed.
    CBidAskModeData old;
    old.CopyFrom(*pMode);
    pMode->CopyFrom(settings);
    // Validated before the comparisons, so they see the values that the pane will really use.
    pMode->Validate();
    if (old.GetID() != pMode->GetID())
    {
        RebindSymbol();
        MarkPageModified(1);
    }
    CUIntArray ids;
    GetOfferedCharts(pMode, ids);
    BOOL bOffered = FALSE;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        bOffered = bOffered || (int)ids[i] + 1 == pMode->GetType();
    // The shown statistic must be one of those offered. IDs count from 0 and types from 1: with 2
    // and 5 offered and type 4 set, the type becomes 2 + 1 = 3.
    if (!bOffered)
        pMode->SetType((int)ids[0] + 1);
    // Sizes are compared first. If they differ the loops below do not run, so they can index both
    // lists with the same i.
    BOOL bListChanged = old.GetSelectChartIDs().GetSize() != pMode->GetSelectChartIDs().GetSize() ||
                        old.GetChartIDs().GetSize() != pMode->GetChartIDs().GetSize();
    for (INT_PTR i = 0; !bListChanged && i < pMode->GetSelectChartIDs().GetSize(); ++i)
        bListChanged = old.GetSelectChartIDs()[i] != pMode->GetSelectChartIDs()[i];
    for (INT_PTR i = 0; !bListChanged && i < pMode->GetChartIDs().GetSize(); ++i)
        bListChanged = old.GetChartIDs()[i] != pMode->GetChartIDs()[i];
    if (old.GetShowTitle() != pMode->GetShowTitle() || old.GetFontSize() != pMode->GetFontSize())
        PlaceSplit();
    const BOOL bChart = pMode->GetShowChart() != 0, bTable = pMode->GetShowTable() != 0;
    // An old state with neither part on counts as table only, the same rule that OnCreate applies.
    const BOOL bOldChart = old.GetShowChart() != 0, bOldTable = old.GetShowTable() != 0 || !bOldChart;
    if (bChart != bOldChart || bTable != bOldTable)
    {
        // The inspect bar goes with the chart, so it is hidden before the layout removes the
        // chart.
        if (bOldChart && !bChart)
            if (IPaneHost* pHost = GetPaneHostOf(this))
                pHost->HideInspectBar(0);
        // The last two arguments tell whether the chart alone or the table alone was shown before.
        m_split.SetLayout(bChart ? 1 : 0, bTable ? 1 : 0, bOldChart && !bOldTable, bOldTable && !bOldChart);
        if (bChart)
            m_split.ReattachTools();
    }
    // Fetched after SetLayout, because the layout change can add or remove the chart.
    CBidAskChart* pChart = m_split.GetChart();
    if (pChart != NULL)
    {
        if (bListChanged)
            pChart->RebuildTabs();
        if (old.GetShowTab() != pMode->GetShowTab())
            pChart->ShowTabStrip(pMode->GetShowTab());
        if (old.GetRotate() != pMode->GetRotate() || old.GetCycleTime() != pMode->GetCycleTime())
            pChart->ApplyRotate();
    }
    if (old.GetFreq() != pMode->GetFreq())
        m_split.RefreshAll();
    // This also catches a type that was replaced above because it was no longer offered.
    if (old.GetType() != pMode->GetType())
        m_split.ResetCharts();
    if (old.GetFontSize() != pMode->GetFontSize() || old.GetTextFontFace() != pMode->GetTextFontFace() ||
        old.GetDigitFontFace() != pMode->GetDigitFontFace())
        m_split.OnFontChange();
    // Refreshes the cells whatever changed, which covers settings without a comparison of their
    // own, such as the columns and the line width.
    m_split.RefreshAll();
    for (int i = 0; i < m_split.GetPaneCount(); ++i)
        if (CWnd* pCell = m_split.GetPane(i))
            pCell->Invalidate(FALSE);
    Invalidate(FALSE);
}
