/*
 * Shows news either as a split of headline table and detail window or as a running marquee, and
 * keeps the news list behind them. The settings of the cell record decide the view: ApplyNewsView
 * shows one child window, hides the other and starts or stops the marquee. Content flows from the
 * settings through FillFilter and CollectCodes into BuildNewsList, and ReplaceNews then swaps the
 * list in. When filtering by symbol, the watch list must be rebuilt before the news list, which
 * reads its symbols. Notifications, list switches and the settings sheet all end in these same
 * steps.
 */
#include "NewsPaneWnd.h"

#include <algorithm>
#include <cstring>

#include "ColorSet.h"
#include "MarqueeItem.h"
#include "ModeData.h"
#include "ModePropertySheet.h"
#include "NewsCage.h"
#include "NewsDetailWnd.h"
#include "NewsModeData.h"
#include "NewsModeSheet.h"
#include "NewsTitleWnd.h"
#include "OVHtmlCtrl.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "XTPCommandBars.h"
#include "ovViewPrint.h"

IMPLEMENT_DYNCREATE(CNewsPaneWnd, CPaneWnd)

namespace {

// This has to be a variable, since ON_REGISTERED_MESSAGE stores its address in the message map and
// the number is known only at run time.
UINT s_nSelfPrint = GetSelfPrintMessage();

enum
{
    ID_SETTINGS = 6115,
    ID_RESTORE_DEFAULTS = 6121,
    ID_RESTORE_SYSTEM_PAGES = 6122,
    ID_SHOW_TITLE = 7502,
    ID_SPEED_FAST = 9052,
    ID_SPEED_SLOW = 9054,
};

BOOL SameArrays(const CStringArray& a, const CStringArray& b)
{
    // The comparison depends on order: {A, B} and {B, A} count as different, and ApplyNewsSettings
    // then rebuilds the list.
    if (a.GetSize() != b.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return FALSE;
    return TRUE;
}

BOOL SameRef(const CSymbolListRef& a, const CSymbolListRef& b)
{
    return a.m_nType == b.m_nType && a.m_strID == b.m_strID;
}

CString HeadlineOf(const CNewsList* pList, int nIndex)
{
    // A missing list, a negative index and an unreadable row all give an empty string, so two
    // missing rows compare as equal in CompareShownRows.
    NewsHeadline record;
    if (pList == NULL || nIndex < 0 || !pList->GetHeadline(nIndex, &record))
        return CString();
    return NewsFieldText(record.rest, 84);
}

} // namespace

BEGIN_MESSAGE_MAP(CNewsPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnNewsNotify)
    ON_MESSAGE(CNewsPaneWnd::kLoginNotify, OnLoginNotify)
    ON_MESSAGE(CNewsPaneWnd::kListSwitch, OnListSwitch)
    ON_MESSAGE(CNewsPaneWnd::kRepaintAll, OnRepaintAll)
    ON_MESSAGE(CNewsPaneWnd::kNewsRefresh, OnNewsRefresh)
    ON_MESSAGE(CNewsPaneWnd::kProviderSwitch, OnProviderSwitch)
    ON_REGISTERED_MESSAGE(s_nSelfPrint, OnSelfPrint)
    ON_COMMAND_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnFontCommand)
    ON_COMMAND_RANGE(ID_SPEED_FAST, ID_SPEED_SLOW, OnSpeed)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SPEED_FAST, ID_SPEED_SLOW, OnUpdateSpeed)
    ON_COMMAND(ID_SHOW_TITLE, OnShowTitle)
    ON_UPDATE_COMMAND_UI(ID_SHOW_TITLE, OnUpdateShowTitle)
    ON_COMMAND(ID_SETTINGS, OnSettings)
    ON_COMMAND(ID_RESTORE_DEFAULTS, OnRestoreDefaults)
END_MESSAGE_MAP()

CNewsPaneWnd::CNewsPaneWnd()
    : m_pNews(NULL), m_pWatchList(NULL), m_bMenuOpen(FALSE), m_nOwnPrints(0), m_nOwnPreviews(0)
{
    m_pCellClasses[0] = RUNTIME_CLASS(CNewsTitleWnd);
    m_pCellClasses[1] = RUNTIME_CLASS(CNewsDetailWnd);
    // An empty first byte of rest means that no headline is saved; ShowNewsItem tests exactly
    // that.
    memset(&m_savedHeadline, 0, sizeof(m_savedHeadline));
}

CNewsPaneWnd::~CNewsPaneWnd()
{
    // The news list is owned outright and deleted, while the watch list is given back with
    // Release.
    delete m_pNews;
    if (m_pWatchList != NULL)
        m_pWatchList->Release();
}

// ---------------------------------------------------------------------------------------------
// Settings and the services of the children

CModeData* CNewsPaneWnd::GetModeDataOfMode(int nMode)
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? pRecord->GetModeData(nMode) : NULL;
}

CNewsModeData* CNewsPaneWnd::GetNewsModeData()
{
    // NULL when the pane has no record or its data is of another class. It can be NULL at any
    // call, so each handler tests it.
    return dynamic_cast<CNewsModeData*>(GetModeDataOfMode(kPaneMode));
}

BOOL CNewsPaneWnd::HasNewsModeData()
{
    return GetNewsModeData() != NULL;
}

CFontEntry* CNewsPaneWnd::GetNewsFont(int nKind)
{
    CNewsModeData* pMode = GetNewsModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

int CNewsPaneWnd::GetNewsSpeed()
{
    CNewsModeData* pMode = GetNewsModeData();
    // Without settings the result is 0, which is none of the speeds 1 to 3 that the commands set.
    return pMode != NULL ? pMode->GetSpeed() : 0;
}

CNewsTitleWnd* CNewsPaneWnd::GetTitleWnd()
{
    return m_split.GetSafeHwnd() != NULL ? m_split.GetTitleWnd() : NULL;
}

CNewsDetailWnd* CNewsPaneWnd::GetDetailWnd()
{
    // The detail window is the second cell and exists only while the split shows two, so callers
    // must expect NULL.
    return m_split.GetSafeHwnd() != NULL && m_split.GetPaneCount() >= 2 ? dynamic_cast<CNewsDetailWnd*>(m_split.GetPane(1))
                                                                         : NULL;
}

void CNewsPaneWnd::MarkPageModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

BOOL CNewsPaneWnd::IsActivePaneFrame()
{
    // A pane outside a pane frame or a page has no rivals and counts as active.
    CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(GetParentWnd(this));
    if (pFrame == NULL || GetPageCells() == NULL)
        return TRUE;
    return CPaneFrame::IsActiveFrame(pFrame);
}

void CNewsPaneWnd::ActivatePaneFrame()
{
    IPageCells* pCells = GetPageCells();
    CWnd* pFrame = GetParentWnd(this);
    if (pCells != NULL && pFrame != NULL)
        pCells->ActivatePaneFrame(pFrame);
}

void CNewsPaneWnd::ShowNewsItem(int nIndex, BOOL bForce)
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pMode == NULL || m_split.GetSafeHwnd() == NULL)
        return;
    if (m_split.GetPaneCount() <= 1)
    {
        // With one cell the detail flag is switched on and the view rebuilt. ApplyNewsView makes a
        // second cell only for type 2, so for a plain table GetDetailWnd still returns NULL and
        // nothing is shown. For type 2 it calls back into this method, which relies on SetLayout
        // having created the cell first.
        pMode->SetShowDetailWnd(1);
        ApplyNewsView();
    }
    CNewsDetailWnd* pDetail = GetDetailWnd();
    if (pDetail == NULL)
        return;
    // A forced call overrides both a pinned item and the saved headline.
    if (bForce)
    {
        pDetail->ShowItem(nIndex);
        return;
    }
    // A negative index means that the detail window shows nothing yet, as after a refresh. Pinning
    // is not asked about in this case.
    if (pDetail->GetCurrentIndex() < 0)
    {
        // The item shown before a refresh comes back when the new list holds it.
        if (m_savedHeadline.rest[0] != 0 && m_pNews != NULL)
        {
            const int nFound = m_pNews->FindHeadline(&m_savedHeadline);
            if (nFound >= 0)
            {
                pDetail->ShowItem(nFound);
                // The saved headline is used up once found; otherwise it would take the place of a
                // later choice whenever the detail window is empty.
                memset(&m_savedHeadline, 0, sizeof(m_savedHeadline));
                return;
            }
        }
        pDetail->ShowItem(nIndex);
        return;
    }
    // A pinned item stays in view while the selection moves through the table.
    if (!pDetail->IsPinned())
        pDetail->ShowItem(nIndex);
}

BOOL CNewsPaneWnd::FocusNewsChild(int nWhich)
{
    if (m_split.GetSafeHwnd() == NULL)
        return FALSE;
    if (nWhich == 1)
    {
        CNewsTitleWnd* pTitle = dynamic_cast<CNewsTitleWnd*>(m_split.GetPane(0));
        if (pTitle == NULL)
            return FALSE;
        pTitle->SetFocus();
        // The detail window is repainted as well, because the focus has moved to its neighbour.
        if (CNewsDetailWnd* pDetail = GetDetailWnd())
            pDetail->Invalidate();
        return TRUE;
    }
    if (nWhich == 4)
    {
        CNewsDetailWnd* pDetail = GetDetailWnd();
        if (pDetail == NULL)
            return FALSE;
        pDetail->SetFocus();
        return TRUE;
    }
    return FALSE;
}

BOOL CNewsPaneWnd::SetShowDetail(BOOL bShow)
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pMode == NULL)
        return FALSE;
    pMode->SetShowDetailWnd(bShow ? 1 : 0);
    ApplyNewsView();
    return TRUE;
}

void CNewsPaneWnd::ClearDetailFocus(int nValue)
{
    if (CNewsDetailWnd* pDetail = GetDetailWnd())
        pDetail->SetFocusFlag(nValue);
}

void CNewsPaneWnd::RecolorDetail()
{
    if (m_split.GetSafeHwnd() != NULL)
        m_split.RecolorDetail();
}

void CNewsPaneWnd::CloseDetail()
{
    if (CNewsDetailWnd* pDetail = GetDetailWnd())
        pDetail->OnClose9077();
}

void CNewsPaneWnd::InvalidateDetail(BOOL bErase)
{
    if (CNewsDetailWnd* pDetail = GetDetailWnd())
        pDetail->Invalidate(bErase);
}

void CNewsPaneWnd::ReloadDetails()
{
    if (CNewsDetailWnd* pDetail = GetDetailWnd())
        pDetail->ResetStyle();
}

// ---------------------------------------------------------------------------------------------
// Creation and layout

BOOL CNewsPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    // CS_DBLCLKS is needed for the window to receive double-click messages at all.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    return CPaneWnd::PreCreateWindow(cs);
}

BOOL CNewsPaneWnd::CreateSplit(int cx, int cy)
{
    CNewsModeData* pMode = GetNewsModeData();
    int nTop = 1, nDown = 1;
    if (pMode != NULL)
        pMode->GetSizes(nTop, nDown);
    // Stored sizes that cannot divide split in equal shares.
    if (nTop < 0 || nDown < 0 || nTop + nDown <= 0)
        nTop = nDown = 1;
    // The pane may be created with no size yet, so the split is laid out on at least 40 by 40. The
    // SetWindowPos below then fits it to the real client area.
    CRect rcArea(0, 0, std::max(cx, 40), std::max(cy, 40));
    CNewsSplitArea area;
    area.Layout(pMode != NULL && pMode->GetType() == 2, &rcArea, nTop, nDown);
    if (!m_split.Create(NULL, "", WS_CHILD | WS_VISIBLE, rcArea, this, kSplitID))
        return FALSE;
    if (!m_split.CreateCells(area, m_pCellClasses[0], m_pCellClasses[1]))
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    m_split.SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER);
    return TRUE;
}

int CNewsPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateSplit(lpcs->cx, lpcs->cy))
        return -1;
    if (!m_marquee.Create(this, 0, kMarqueeID))
        return -1;
    return 0;
}

void CNewsPaneWnd::OnDestroy()
{
    CPaneWnd::OnDestroy();
    if (m_split.GetSafeHwnd() != NULL)
        m_split.DestroyWindow();
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.DestroyWindow();
}

void CNewsPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // Minimising must not shrink the children to nothing, so the last layout is kept.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    CNewsModeData* pMode = GetNewsModeData();
    // Without settings the type is 0, which takes the last branch and hides both children.
    const int nType2 = pMode != NULL ? pMode->GetType() : 0;
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (nType2 == 1 || nType2 == 2)
    {
        if (m_split.GetSafeHwnd() != NULL)
            m_split.SetWindowPos(NULL, 0, 0, cx, cy, nFlags | SWP_SHOWWINDOW);
        if (m_marquee.GetSafeHwnd() != NULL)
            m_marquee.ShowWindow(SW_HIDE);
    }
    else if (nType2 == 3)
    {
        if (m_marquee.GetSafeHwnd() != NULL)
            m_marquee.SetWindowPos(NULL, 0, 0, cx, cy, nFlags | SWP_SHOWWINDOW);
        if (m_split.GetSafeHwnd() != NULL)
            m_split.ShowWindow(SW_HIDE);
    }
    else
    {
        if (m_split.GetSafeHwnd() != NULL)
            m_split.ShowWindow(SW_HIDE);
        if (m_marquee.GetSafeHwnd() != NULL)
            m_marquee.ShowWindow(SW_HIDE);
    }
}

void CNewsPaneWnd::ApplyRunning()
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pMode == NULL || m_marquee.GetSafeHwnd() == NULL)
        return;
    // Only type 3 lets the marquee run; for the other types it is paused while hidden.
    m_marquee.Pause(pMode->GetType() != 3);
}

void CNewsPaneWnd::ApplyNewsView()
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pMode == NULL || m_split.GetSafeHwnd() == NULL || m_marquee.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    const int nType = pMode->GetType();
    if (nType == 3)
    {
        m_split.ShowWindow(SW_HIDE);
        m_marquee.SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), nFlags);
        m_marquee.SetRunning(1);
    }
    else
    {
        m_marquee.ShowWindow(SW_HIDE);
        m_marquee.SetRunning(0);
        // Both conditions are needed: type 1 with the detail flag set still shows the table alone,
        // and so does type 2 with the flag cleared.
        const BOOL bBoth = nType == 2 && pMode->GetShowDetailWnd();
        m_split.SetLayout(CNewsSplitWnd::kLayoutCode, bBoth);
        m_split.SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), nFlags);
        if (bBoth)
        {
            CNewsTitleWnd* pTitle = GetTitleWnd();
            // The selected row is taken if there is one, else the first item of a list that has
            // any. With an empty list -1 goes on to the detail window.
            int nSel = pTitle != NULL ? pTitle->GetSelectedFromRecord() : -1;
            if (nSel < 0 && m_pNews != NULL && m_pNews->GetCount() > 0)
                nSel = 0;
            ShowNewsItem(nSel, TRUE);
            // The focus is set last, so the keyboard stays with the table once the item is shown.
            if (pTitle != NULL)
                pTitle->SetFocus();
        }
    }
    ApplyRunning();
}

void CNewsPaneWnd::OnSetFocus(CWnd* pOldWnd)
{
    CPaneWnd::OnSetFocus(pOldWnd);
    CNewsModeData* pMode = GetNewsModeData();
    const int nType = pMode != NULL ? pMode->GetType() : 0;
    // The split passes for the keyboard target in the table types. For the marquee the pane keeps
    // the focus itself.
    if ((nType == 1 || nType == 2 || nType == 4) && m_split.GetSafeHwnd() != NULL)
        m_split.SetFocus();
}

BOOL CNewsPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPageViewWnd* pView = dynamic_cast<CPageViewWnd*>(GetGreatGrandParentWnd(this));
    HCURSOR hCursor = NULL;
    // A cursor set by the page's current mode goes before the pane's own. Returning TRUE stops
    // further processing, which would set another cursor.
    if (pView != NULL && pView->GetModeCursor(&hCursor) && hCursor != NULL)
    {
        ::SetCursor(hCursor);
        return TRUE;
    }
    return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CNewsPaneWnd::InitialUpdate()
{
    CNewsModeData* pMode = GetNewsModeData();
    // This block runs on the first update only. The watch list comes first because the news list
    // collects its symbols from it, and the children are reloaded only when the news list stands.
    if (!IsInitialised() && pMode != NULL)
    {
        if (pMode->GetFilterSymbol())
            RebuildWatchList();
        RebuildNewsList();
        m_split.ReloadAll();
        m_marquee.ApplySpeed(pMode->GetSpeed());
        ApplyNewsView();
        ApplyRunning();
        pMode->SyncWatchList();
    }
    CPaneWnd::InitialUpdate();
}

void CNewsPaneWnd::Refresh()
{
    Invalidate();
    if (m_split.GetSafeHwnd() != NULL)
        for (int i = 0; i < m_split.GetPaneCount(); ++i)
            if (CWnd* p = m_split.GetPane(i))
                p->Invalidate();
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.Invalidate();
}

// ---------------------------------------------------------------------------------------------
// The news list

void CNewsPaneWnd::FillFilter(CNewsFilter& filter)
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsModeData* pMode = GetNewsModeData();
    // The quote-data manager fills the filter first. The loops below can tick only entries that it
    // put there, so a stored provider or category it no longer has is passed over.
    if (pData != NULL)
        pData->IsNewsAuthorized(&filter);
    if (pMode == NULL)
        return;
    filter.SetFilterByCategory(pMode->GetFilterCat() != 0);
    filter.SetFilterByProvider(pMode->GetFilterProvider() != 0);
    filter.SetFilterBySymbol(pMode->GetFilterSymbol() != 0);
    const CStringArray& providers = pMode->GetProviders();
    for (int i = 0; i < filter.GetProviderCount(); ++i)
    {
        NewsProviderInfo record;
        if (!filter.GetProvider(i, &record))
            continue;
        // The provider key is the first 5 bytes of the record, compared as text with the stored
        // keys.
        const CString strKey = NewsFieldText(record.data, 5);
        for (INT_PTR k = 0; k < providers.GetSize(); ++k)
            if (providers[k] == strKey)
                filter.SelectProvider(i, TRUE);
    }
    const CStringArray& cats = pMode->GetCategories();
    for (int i = 0; i < filter.GetCategoryCount(); ++i)
    {
        NewsCategoryInfo record;
        if (!filter.GetCategory(i, &record))
            continue;
        // The category key is the 13 bytes that start at offset 13. Trailing blanks are trimmed,
        // since a padded key would not equal a stored one without them.
        CString strKey = NewsFieldText(record.data + 13, 13);
        strKey.TrimRight(' ');
        for (INT_PTR k = 0; k < cats.GetSize(); ++k)
            if (cats[k] == strKey)
                filter.SelectCategory(i, TRUE);
    }
}

BOOL CNewsPaneWnd::CollectCodes(CNewsList* pList, const CNewsFilter& filter, CStringArray& symbols, CStringArray& cats)
{
    // A filter that is switched off cannot fail and leaves its array empty. One that is switched
    // on but yields no codes makes the whole call fail, so the caller does not go on with a
    // half-applied filter.
    if (filter.GetFilterBySymbol() && (pList == NULL || !pList->CollectSymbols(m_pWatchList, NULL, symbols)))
        return FALSE;
    if (filter.GetFilterByCategory() && !CNewsList::CollectCategoryCodes(&filter, cats))
        return FALSE;
    return TRUE;
}

CNewsList* CNewsPaneWnd::BuildNewsList()
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsList* pList = NULL;
    // The caller owns the list that comes back. NULL means that there was no data manager or
    // reader, or that collecting or building failed.
    if (pData == NULL || !pData->NewNewsReader(&pList) || pList == NULL)
        return NULL;
    CNewsFilter filter;
    FillFilter(filter);
    CStringArray symbols, cats;
    if (!CollectCodes(pList, filter, symbols, cats) || !pList->Build(&filter, &symbols, &cats, "", "", -1))
    {
        // The reader has already handed over the list, so it must be deleted on this path or it
        // would leak.
        delete pList;
        return NULL;
    }
    return pList;
}

void CNewsPaneWnd::ReplaceNews(CNewsList* pNew)
{
    // A failed build arrives as NULL and keeps the current list, so the pane goes on showing the
    // old headlines. Otherwise the method takes ownership of pNew.
    if (pNew == NULL)
        return;
    delete m_pNews;
    m_pNews = pNew;
    // The old list is gone at this point, so the marquee gets the new one at once. The split is
    // not told here; callers refresh it themselves.
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.ReloadHeadlines(m_pNews);
}

void CNewsPaneWnd::RebuildNewsList()
{
    ReplaceNews(BuildNewsList());
}

void CNewsPaneWnd::RebuildWatchList()
{
    CNewsModeData* pMode = GetNewsModeData();
    if (m_pWatchList != NULL)
    {
        // The old list is released first, so after any failure below m_pWatchList is NULL and not
        // a stale pointer.
        m_pWatchList->Release();
        m_pWatchList = NULL;
    }
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    if (pMode == NULL || pData == NULL)
        return;
    CSymbolListRef ref = pMode->GetWatchListID();
    CStockList* pList = NULL;
    if (pData->CreateSymbolList(&ref, &pList))
        m_pWatchList = pList;
}

int CNewsPaneWnd::CompareShownRows(const CNewsList* pOld, const CNewsList* pNew)
{
    CNewsTitleWnd* pTitle = GetTitleWnd();
    if (pTitle == NULL)
        return 0;
    // Only the first and last visible rows are compared. With first row 10 and 5 visible rows
    // these are 10 and 14; with no visible rows both are the first row. The result is 0 for no
    // difference and also when there is no title window.
    const int f = std::max(0, pTitle->GetFirstShown());
    const int l = f + std::max(0, pTitle->GetVisibleRows() - 1);
    return HeadlineOf(pOld, f) == HeadlineOf(pNew, f) && HeadlineOf(pOld, l) == HeadlineOf(pNew, l) ? 0 : 1;
}

LRESULT CNewsPaneWnd::OnNewsNotify(WPARAM wParam, LPARAM lParam)
{
    CNewsModeData* pMode = GetNewsModeData();
    const CQuoteNotice notice(wParam, lParam);
    const int nCode = notice.Kind();
    // Notices outside this range of kinds are not about news and are dropped before the payload is
    // read.
    if (pMode == NULL || nCode < KNN_DIRECTORYCHANGE || nCode > KNN_NEWSDETAIL)
        return 0;
    const void* pPayload = notice.Payload();
    switch (nCode)
    {
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
        // The group changes matter only when filtering by symbol, and only if the watch list is
        // missing or out of date.
        if (pMode->GetFilterSymbol() && (m_pWatchList == NULL || !m_pWatchList->IsUpToDate()))
        {
            m_marquee.Clear();
            RebuildWatchList();
            RebuildNewsList();
            m_split.RefreshAll();
            ApplyNewsView();
        }
        break;
    case KNN_NEWSTICK:
    {
        if (m_pNews == NULL || pPayload == NULL)
            break;
        CNewsFilter filter;
        FillFilter(filter);
        CStringArray symbols, cats;
        // The codes are collected again for each tick, so a new item is judged by the current
        // settings and not by those the list was built with.
        if (!CollectCodes(m_pNews, filter, symbols, cats))
            break;
        const int nAdded = m_pNews->AddItem(CQuoteNotice(wParam, lParam), &filter, &symbols, &cats, "", "");
        m_marquee.ReloadHeadlines(m_pNews);
        // The marquee is reloaded either way, but the table and the detail window hear of the tick
        // only when the item passed the filter.
        if (nAdded > 0)
        {
            m_split.NewItems(m_pNews);
            if (CNewsDetailWnd* pDetail = GetDetailWnd())
                pDetail->OnNewsUpdated(TRUE);
        }
        break;
    }
    case KNN_NEWSDETAIL:
    {
        CNewsDetailWnd* pDetail = GetDetailWnd();
        // The detail is shown again only if the notice concerns the item on display; other bodies
        // leave the reading position alone.
        if (pDetail != NULL && m_pNews != NULL && pPayload != NULL &&
            m_pNews->IsNotifiedItem(pDetail->GetCurrentIndex(), CQuoteNotice(wParam, lParam)))
            pDetail->ShowItem(pDetail->GetCurrentIndex());
        break;
    }
    case KNN_DIRECTORYCHANGE:
    case KNN_NEWSPROVIDERCHANGE:
    case KNN_NEWSSUNRISE:
    case KNN_NEWSTICKLIST:
    {
        if (pMode->GetFilterSymbol())
            RebuildWatchList();
        CNewsList* pNew = BuildNewsList();
        if (pNew == NULL)
            break;
        if (m_pNews != NULL && pNew->GetCount() == m_pNews->GetCount())
        {
            // The new list was never handed to ReplaceNews, so it is still owned here and must be
            // deleted.
            delete pNew;
            break;
        }
        // The comparison has to come before ReplaceNews, which deletes the old list.
        const int nChanged = CompareShownRows(m_pNews, pNew);
        ReplaceNews(pNew);
        m_split.NewsUpdatedAll(nChanged);
        break;
    }
    default:
        break;
    }
    return 0;
}

LRESULT CNewsPaneWnd::OnNewsRefresh(WPARAM, LPARAM)
{
    CNewsModeData* pMode = GetNewsModeData();
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    if (pMode == NULL)
        return 0;
    const CStringArray& providers = pMode->GetProviders();
    CNewsCage* pCage = pData != NULL ? pData->GetNewsCage() : NULL;
    // With chosen providers only those are reloaded; with none the manager refreshes its news as a
    // whole.
    if (providers.GetSize() > 0)
    {
        for (INT_PTR i = 0; i < providers.GetSize() && pCage != NULL; ++i)
            pCage->ReloadProviders(providers[i]);
        if (m_pNews != NULL)
            m_pNews->RequestUpdate(&providers);
    }
    else
    {
        if (pData != NULL)
            pData->RefreshNews();
        if (m_pNews != NULL)
            m_pNews->RequestUpdate(NULL);
    }
    memset(&m_savedHeadline, 0, sizeof(m_savedHeadline));
    CNewsDetailWnd* pDetail = GetDetailWnd();
    // The headline on display is saved before ClearAll empties the windows. ShowNewsItem looks it
    // up in the later list, so the reader gets the same item back. For other types the record
    // stays zeroed.
    if (pMode->GetType() == 2 && pDetail != NULL)
        pDetail->GetCurrentHeadline(&m_savedHeadline);
    m_split.ClearAll();
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.ReloadHeadlines(m_pNews);
    return 0;
}

LRESULT CNewsPaneWnd::OnProviderSwitch(WPARAM wParam, LPARAM)
{
    CNewsModeData* pMode = GetNewsModeData();
    LPCSTR pszKey = reinterpret_cast<LPCSTR>(wParam);
    if (pMode == NULL || pszKey == NULL)
        return 0;
    // The switch replaces the whole provider choice by this one key; earlier choices are not kept.
    CStringArray one;
    one.Add(pszKey);
    pMode->SetProviders(one);
    if (pMode->GetProviders().GetSize() > 0)
        pMode->SetFilterProvider(1);
    if (pMode->GetFilterSymbol())
        RebuildWatchList();
    pMode->SyncWatchList();
    RebuildNewsList();
    m_split.ReloadAll();
    ApplyNewsView();
    return 0;
}

LRESULT CNewsPaneWnd::OnListSwitch(WPARAM wParam, LPARAM)
{
    CNewsModeData* pMode = GetNewsModeData();
    const CSymbolListRef* pRef = reinterpret_cast<const CSymbolListRef*>(wParam);
    // The switch counts only for a pane that filters by symbol, and references of type 3 are
    // ignored.
    if (pMode == NULL || !pMode->GetFilterSymbol() || pRef == NULL || pRef->m_nType == 3)
        return 0;
    if (SameRef(pMode->GetWatchListID(), *pRef))
        return 0;
    pMode->SetWatchList(*pRef);
    pMode->SyncWatchList();
    // The marquee is cleared before the lists behind its headlines are replaced. The settings
    // already hold the new reference, which RebuildWatchList reads.
    m_marquee.Clear();
    RebuildWatchList();
    RebuildNewsList();
    m_split.RefreshAll();
    ApplyNewsView();
    MarkPageModified(1);
    return 0;
}

LRESULT CNewsPaneWnd::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    CNewsModeData* pMode = GetNewsModeData();
    const BYTE* pRecord = reinterpret_cast<const BYTE*>(lParam);
    if (pMode == NULL || wParam != 3 || pRecord == NULL)
        return 0;
    // The record is 520 bytes: its kind is the 32-bit field at 72.
    static_assert(kLoginKindOffset + sizeof(INT32) <= kLoginRecordSize, "login kind inside its record");
    INT32 nKind = 0;
    // The field is copied out byte by byte because a raw byte record does not promise the
    // alignment an INT32 needs.
    memcpy(&nKind, pRecord + kLoginKindOffset, sizeof(nKind));
    // Only kind 4 matters, and only while a watch list exists that is no longer up to date.
    if (nKind != 4 || m_pWatchList == NULL || m_pWatchList->IsUpToDate())
        return 0;
    // This must be a copy and not a reference, since RebuildWatchList releases the list it comes
    // from.
    const CSymbolListRef oldRef = m_pWatchList->GetResolvedRef();
    m_marquee.Clear();
    RebuildWatchList();
    RebuildNewsList();
    m_split.RefreshAll();
    Refresh();
    // After the login the same request may resolve to another list. The settings then follow it
    // and the page is marked; if it resolves as before, they stay untouched.
    if (m_pWatchList != NULL && !SameRef(m_pWatchList->GetResolvedRef(), oldRef))
    {
        pMode->SetWatchList(m_pWatchList->GetResolvedRef());
        pMode->SyncWatchList();
        MarkPageModified(1);
    }
    return 0;
}

LRESULT CNewsPaneWnd::OnRepaintAll(WPARAM, LPARAM)
{
    Refresh();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Commands

void CNewsPaneWnd::OnFontCommand(UINT nID)
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pMode == NULL)
        return;
    if (nID == ID_FONT_LARGER)
        pMode->IncreaseFontSize();
    else if (nID == ID_FONT_SMALLER)
        pMode->DecreaseFontSize();
    else
        pMode->ResetFontSize();
    // Sizes are worked out before repainting, and the marquee measures its headlines again because
    // their widths depend on the font.
    m_split.RecalcAll();
    m_split.RefreshAll();
    m_marquee.RemeasureAll();
    m_marquee.Invalidate();
    ApplyNewsView();
    MarkPageModified(2);
}

void CNewsPaneWnd::OnSpeed(UINT nID)
{
    CNewsModeData* pMode = GetNewsModeData();
    // The three command IDs are consecutive and map to speeds 1 to 3: 9053 gives 9053 - 9052 + 1 =
    // 2. Choosing the speed already set does not mark the page.
    const int nSpeed = (int)(nID - ID_SPEED_FAST) + 1;
    if (pMode == NULL || pMode->GetSpeed() == nSpeed)
        return;
    pMode->SetSpeed(nSpeed);
    m_marquee.ApplySpeed(nSpeed);
    MarkPageModified(2);
}

void CNewsPaneWnd::OnUpdateSpeed(CCmdUI* pCmdUI)
{
    CNewsModeData* pMode = GetNewsModeData();
    CPageRecord* pPage = GetPageRecord();
    if (pMode == NULL || pPage == NULL)
        return;
    const BOOL bMarquee = pMode->GetType() == 3;
    pCmdUI->Enable(bMarquee);
    // This is the reverse mapping: speed 3 ticks 3 + 9052 - 1 = 9054.
    pCmdUI->SetCheck((int)pCmdUI->m_nID == pMode->GetSpeed() + ID_SPEED_FAST - 1 ? 1 : 0);
}

void CNewsPaneWnd::OnShowTitle()
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pMode == NULL)
        return;
    pMode->SetShowTitle(pMode->GetShowTitle() ? 0 : 1);
    m_split.RefreshAll();
    ApplyNewsView();
    MarkPageModified(2);
}

void CNewsPaneWnd::OnUpdateShowTitle(CCmdUI* pCmdUI)
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pMode != NULL)
    {
        const BOOL bMarquee = pMode->GetType() == 3;
        // The marquee has no title row to switch, so the item is greyed and shown unticked
        // whatever the stored flag says.
        pCmdUI->SetCheck(!bMarquee && pMode->GetShowTitle() ? 1 : 0);
        pCmdUI->Enable(!bMarquee);
    }
    AfterUpdateUI(pCmdUI);
}

void CNewsPaneWnd::OnRestoreDefaults()
{
    // Posting lets this handler finish before the frame acts on the command.
    if (CWnd* pFrame = GetTopLevelParent())
        pFrame->PostMessage(WM_COMMAND, ID_RESTORE_SYSTEM_PAGES);
}

BOOL CNewsPaneWnd::RunSettingsSheet(CNewsModeData& copy)
{
    return RunModeSheetOnCopy<CNewsModeSheet>(this, copy);
}

void CNewsPaneWnd::OnSettings()
{
    CNewsModeData* pMode = GetNewsModeData();
    CNewsModeData copy;
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), pMode, copy, [this](CNewsModeData& c) { return RunSettingsSheet(c); }))
        return;
    ApplyNewsSettings(copy);
    Invalidate();
}

BOOL CNewsPaneWnd::ApplyNewsSettings(CNewsModeData& n)
{
    CNewsModeData* m = GetNewsModeData();
    if (m == NULL)
        return FALSE;
    MarkPageModified(2);
    // The old flag is read, and all the differences are worked out, before CopyFrom overwrites the
    // live settings. After it nothing would be left to compare.
    const int nOldShowTitle = m->GetShowTitle();
    const BOOL bLook = n.GetType() != m->GetType() || n.GetShowDetailWnd() != m->GetShowDetailWnd() ||
                       n.GetFontSize() != m->GetFontSize() || n.GetTextFontFace() != m->GetTextFontFace() ||
                       n.GetDigitFontFace() != m->GetDigitFontFace();
    const BOOL bFilter = n.GetFilterSymbol() != m->GetFilterSymbol() || n.GetFilterCat() != m->GetFilterCat() ||
                         n.GetFilterProvider() != m->GetFilterProvider() ||
                         !SameArrays(n.GetProviders(), m->GetProviders()) ||
                         !SameArrays(n.GetCategories(), m->GetCategories());
    const BOOL bList = !SameRef(n.GetWatchListID(), m->GetWatchListID());
    m->CopyFrom(n);
    m_marquee.ApplySpeed(m->GetSpeed());
    // The branches run from the most work to the least. A changed filter or list rebuilds
    // everything, a changed look only measures again, and a changed title flag only refreshes. A
    // change of speed alone enters none of them, as ApplySpeed has already dealt with it.
    if (bFilter || bList)
    {
        m_marquee.Clear();
        RebuildWatchList();
        RebuildNewsList();
        m_split.RefreshAll();
        m->SyncWatchList();
    }
    else if (bLook)
    {
        m_split.RecalcAll();
        m_marquee.RemeasureAll();
    }
    else if (m->GetShowTitle() != nOldShowTitle)
        m_split.RefreshAll();
    ApplyNewsView();
    ApplyRunning();
    CPaneRecord* pRecord = GetRecord();
    IPageCells* pCells = GetPageCells();
    if (pRecord != NULL && pCells != NULL)
    {
        CSymbolListRef* pRef = const_cast<CSymbolListRef*>(&m->GetWatchListID());
        // A pane in a sync group passes its list on to the others of that group. PANE_SYNC_NONE
        // marks a pane that belongs to none.
        if (pRecord->m_nSyncID != PANE_SYNC_NONE)
            pCells->SpreadSymbolList(this, pRecord->m_nSyncID, pRef);
        pCells->PublishActiveMode(kPaneMode, pRef);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Menu, keys, activation, copy

void CNewsPaneWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CPaneRecord* pRecord = GetRecord();
    if (pRecord != NULL && pRecord->m_nMode == kPaneMode)
        ShowContextMenu(pWnd, point.x, point.y);
}

void CNewsPaneWnd::ShowContextMenu(CWnd*, int x, int y)
{
    if (GetNewsModeData() == NULL)
        return;
    CMenu menu;
    if (!menu.LoadMenu(kMenuID) || menu.GetSubMenu(0) == NULL)
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CPageRecord* pPage = GetPageRecord();
    // Restoring defaults is offered only on a system page, so the entry is taken out for others
    // and when the page is unknown.
    if (pPage == NULL || !pPage->m_nSystem)
        pPopup->RemoveMenu(ID_RESTORE_DEFAULTS, MF_BYCOMMAND);
    ActivatePaneFrame();
    // The former state is kept and put back after the menu, so a marquee that was already
    // suspended does not start moving.
    const BOOL bOld = m_marquee.GetSafeHwnd() != NULL ? m_marquee.SetSuspended(TRUE) : FALSE;
    m_bMenuOpen = TRUE;
    CXTPCommandBars::TrackPopupMenu(pPopup, 0, x, y, GetTopLevelParent() != NULL ? GetTopLevelParent() : this);
    m_bMenuOpen = FALSE;
    if (m_marquee.GetSafeHwnd() != NULL)
    {
        m_marquee.SetSuspended(bOld);
        m_marquee.Invalidate();
    }
    menu.DestroyMenu();
}

BOOL CNewsPaneWnd::WantsKey(UINT nMsg)
{
    return nMsg == WM_CHAR;
}

void CNewsPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    if (m_marquee.GetSafeHwnd() == NULL)
        return;
    m_marquee.SetSuspended(bSuspend);
    // Nothing is painted while suspended, so the marquee needs a repaint once it is released.
    if (!bSuspend)
        m_marquee.Invalidate();
}

void CNewsPaneWnd::OnViewActivate(BOOL bActive)
{
    CNewsModeData* pMode = GetNewsModeData();
    // The marquee runs only while its view is active. The type is checked so that a hidden marquee
    // is not started.
    if (pMode != NULL && pMode->GetType() == 3 && m_marquee.GetSafeHwnd() != NULL)
        m_marquee.Pause(!bActive);
}

BOOL CNewsPaneWnd::CopySelection()
{
    BOOL bResult = FALSE;
    for (int i = 0; m_split.GetSafeHwnd() != NULL && i < m_split.GetPaneCount(); ++i)
        if (CNewsDetailWnd* pDetail = dynamic_cast<CNewsDetailWnd*>(m_split.GetPane(i)))
            bResult = pDetail->CopySelection();
    return bResult;
}

int CNewsPaneWnd::HandleCopy()
{
    return CopySelection() ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Output and printing

int CNewsPaneWnd::DrawForOutput(CDC* pDC, int nScale, int, int, int, int, int)
{
    return DrawTo(pDC, nScale);
}

int CNewsPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    CNewsModeData* pMode = GetNewsModeData();
    if (pDC == NULL || pMode == NULL)
        return 0;
    if (pMode->GetType() == 3)
    {
        // The marquee is held still while it draws into the other device context, and its former
        // state is then restored.
        const BOOL bOld = m_marquee.SetSuspended(TRUE);
        m_marquee.DrawTo(pDC);
        m_marquee.SetSuspended(bOld);
        return 1;
    }
    for (int i = 0; m_split.GetSafeHwnd() != NULL && i < m_split.GetPaneCount(); ++i)
    {
        CWnd* pCell = m_split.GetPane(i);
        if (pCell == NULL)
            continue;
        CRect rc;
        pCell->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // Each cell draws from its own origin, so the viewport is moved to the cell's scaled
        // position. A cell at top 120 with scale 3 is shifted down by 360, and the shift is undone
        // after it so that the next cell starts from the same base.
        const CPoint off(rc.left * nScale, rc.top * nScale);
        pDC->OffsetViewportOrg(off.x, off.y);
        if (CNewsTitleWnd* pTitle = dynamic_cast<CNewsTitleWnd*>(pCell))
            pTitle->Print(pDC, nScale);
        else if (CNewsDetailWnd* pDetail = dynamic_cast<CNewsDetailWnd*>(pCell))
            pDetail->Print(pDC, nScale);
        pDC->OffsetViewportOrg(-off.x, -off.y);
    }
    return 1;
}

int CNewsPaneWnd::GetOutputPageCount(int nScale, int nTop, int nBottom, BOOL bCount)
{
    int h = 0;
    for (int i = 0; m_split.GetSafeHwnd() != NULL && i < m_split.GetPaneCount(); ++i)
        if (CNewsDetailWnd* pDetail = dynamic_cast<CNewsDetailWnd*>(m_split.GetPane(i)))
        {
            int nHeight = 0;
            // GetHtmlDocHeight reports success as 0. The 16 is added only to a height that was
            // really read; without a document the height counts as 0.
            h = pDetail->GetHtml().GetSafeHwnd() != NULL && pDetail->GetHtml().GetHtmlDocHeight(nHeight) == 0
                    ? nHeight + 16
                    : 0;
        }
    // This also guards the division below against an empty or reversed page range.
    if (!bCount || nBottom <= nTop)
        return 1;
    // The division rounds down and 2 is added. A height of 1016 at scale 2 on a range of 800 gives
    // 2032 / 800 = 2, so 4 pages; with no detail text the result is 2.
    return h * nScale / (nBottom - nTop) + 2;
}

int CNewsPaneWnd::CountPrintPages(int nScale, int, int nTop, int, int nHeight, BOOL, int)
{
    // This caller passes a height, which is turned into a bottom edge; the range is then nTop to
    // nTop + nHeight.
    return GetOutputPageCount(nScale, nTop, nTop + nHeight, TRUE);
}

CString CNewsPaneWnd::BuildPrintHtml()
{
    // The cells are stacked in one outer table in split order: the title window adds its heading
    // and rows, the detail window a bordered box with its text.
    CString t = "<Table border = 0><tr><td>";
    for (int i = 0; m_split.GetSafeHwnd() != NULL && i < m_split.GetPaneCount(); ++i)
    {
        CWnd* pCell = m_split.GetPane(i);
        if (CNewsTitleWnd* pTitle = dynamic_cast<CNewsTitleWnd*>(pCell))
        {
            t += "<Table width = 100% border = 0>";
            pTitle->AppendTitleHtml(t);
            t += "</Table><Table width = 100% border = 0>";
            pTitle->AppendRowsHtml(t);
            t += "</Table>";
        }
        else if (CNewsDetailWnd* pDetail = dynamic_cast<CNewsDetailWnd*>(pCell))
        {
            t += "<Table width = 100% border = 1><tr><td>";
            pDetail->AppendHtmlRows(t);
            t += "</td></tr></Table>";
        }
    }
    t += "</td></tr></Table><br><br>";
    return "<html><body>" + t + "</body></html>";
}

void CNewsPaneWnd::GetPrintHeaderFooter(CString& strHeader, CString& strFooter)
{
    CString strFormat, strTitle;
    if (!strFormat.LoadString(47022))
        strFormat = "%s &b &p/&P";
    if (!strFooter.LoadString(47023))
        strFooter = "&b &d &t";
    if (CWnd* pMain = GetTopLevelParent())
        pMain->GetWindowText(strTitle);
    strHeader.Format(strFormat, (LPCSTR)strTitle);
}

void CNewsPaneWnd::RunPrint(BOOL bPreview)
{
    const CString t = BuildPrintHtml();
    COVHtmlCtrl html;
    // A control of zero size serves as an unseen print engine for this one job and is destroyed at
    // the end. If it cannot be created, nothing is printed.
    if (!html.Create(CRect(0, 0, 0, 0), this, kPrintCtrlID, 3, 1))
        return;
    html.SetNoFocus(1);
    html.Set3DBorder(1);
    html.SetContextMenu(0);
    html.SetSelection(0);
    // The blank page gives the control a document, which SetHTML then fills.
    html.Navigate("about:blank");
    html.SetHTML(t, 1);
    CString strHeader, strFooter;
    GetPrintHeaderFooter(strHeader, strFooter);
    if (bPreview)
        html.IEDefaultPrintPreview(strHeader, strFooter);
    else
        html.IEDefaultPrint(strHeader, strFooter);
    html.DestroyWindow();
}

void CNewsPaneWnd::PrintContent()
{
    ++m_nOwnPrints;
    RunPrint(FALSE);
}

void CNewsPaneWnd::PreviewContent()
{
    ++m_nOwnPreviews;
    RunPrint(TRUE);
}

LRESULT CNewsPaneWnd::OnSelfPrint(WPARAM wParam, LPARAM)
{
    // A nonzero wParam asks for the preview, zero for printing. The result is 1 in both cases,
    // whether or not the print control could be created.
    if (wParam)
        PreviewContent();
    else
        PrintContent();
    return 1;
}
