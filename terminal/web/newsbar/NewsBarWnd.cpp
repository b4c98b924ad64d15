/*
 * Hosts a news strip: the child m_title fills the client area, while this window owns the current
 * news list in m_pList. Notices from the quote data manager arrive as KN_NOTIFY_MESSAGE and either
 * replace the list or add announced news to it, after which m_title is told about the change.
 * Rebuilds and additions build their filter through the same ApplySettings step, so both select
 * news by the same rules. The manager knows this window by its handle, so registration has to
 * follow the window's life from OnCreate to OnDestroy.
 */
#include "NewsBarWnd.h"

#include <new>

#include "NewsCage.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"

IMPLEMENT_DYNCREATE(CNewsBarWnd, CWnd)

BEGIN_MESSAGE_MAP(CNewsBarWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND_RANGE(6105, 6107, OnFontSize)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnMarketEvent)
    ON_MESSAGE(0x604, OnRecolourMsg)
    ON_MESSAGE(0x605, OnRefreshMsg)
END_MESSAGE_MAP()

CNewsBarWnd::CNewsBarWnd() : m_pList(NULL)
{
}

CNewsBarWnd::~CNewsBarWnd()
{
    // Destroying the window here lets OnDestroy run while m_title and m_pList still exist. Left to
    // the base destructor, it would happen after the members are gone.
    if (m_hWnd != NULL)
        DestroyWindow();
    delete m_pList;
}

BOOL CNewsBarWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // CS_DBLCLKS is what makes Windows send double-click messages. A class name supplied by the
    // caller is kept.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL CNewsBarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return CWnd::Create(NULL, "", dwStyle, rect, pParent, nID);
}

int CNewsBarWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The child starts with an empty rectangle and gets its real size from OnSize. Returning -1
    // makes creation of the whole window fail.
    if (!m_title.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_TITLE))
        return -1;
    // Registration comes last, so no notice can reach a window whose m_title does not exist yet.
    // Without a manager the window still opens, but is registered nowhere.
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->AddListener(m_hWnd);
    return 0;
}

void CNewsBarWnd::OnDestroy()
{
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->RemoveListener(m_hWnd);
    CWnd::OnDestroy();
    m_title.DestroyWindow();
}

void CNewsBarWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The handle test covers sizes that arrive before the child has been created; minimised or
    // empty sizes leave the child as it was.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || m_title.GetSafeHwnd() == NULL)
        return;
    m_title.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CNewsBarWnd::OnSetFocus(CWnd*)
{
    if (m_title.GetSafeHwnd() != NULL)
        m_title.SetFocus();
}

void CNewsBarWnd::OnFontSize(UINT)
{
    m_title.Relayout();
}

// ---------------------------------------------------------------------------------------------
// Settings

CFontEntry* CNewsBarWnd::GetTextFont()
{
    return m_settings.GetFont(0);
}

int CNewsBarWnd::GetHeightForRows(int nRows)
{
    // A count below 1 means "use the setting", and a setting below 1 falls back to DefaultRows.
    // With nRows 0, a setting of 4 and a row height of 18, the result is 72.
    if (nRows < 1)
        nRows = m_settings.GetRows();
    if (nRows < 1)
        nRows = DefaultRows;
    return nRows * m_title.GetGrid().GetRowHeight();
}

void CNewsBarWnd::SetSettings(const CNewsBarModeData* pSettings)
{
    if (pSettings != NULL)
        m_settings.CopyFrom(*pSettings);
}

// Fills the caller's filter from the data manager, then lays this bar's own settings over it. On
// FALSE none of the settings have been applied.
BOOL CNewsBarWnd::ApplySettings(CNewsFilter& filter)
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    if (pData == NULL || !pData->GetNewsFilter(&filter))
        return FALSE;
    // All four switches are cleared first, and just category and provider are set again, so symbol
    // and date filtering stay off whatever the manager's filter held.
    filter.SetFilterByProvider(FALSE);
    filter.SetFilterByCategory(FALSE);
    filter.SetFilterBySymbol(FALSE);
    filter.SetFilterByDate(FALSE);
    filter.SetFilterByCategory(m_settings.GetFilterCat() != 0);
    filter.SetFilterByProvider(m_settings.GetFilterProvider() != 0);
    const CStringArray& providers = m_settings.GetProviders();
    const CStringArray& categories = m_settings.GetCategories();
    NewsProviderInfo provider;
    // A choice is written for each provider, selected or not, so selections that came with the
    // manager's filter do not survive. An empty provider list in the settings deselects them all.
    for (int i = 0; filter.GetProvider(i, &provider); ++i)
    {
        const CString strID = NewsFieldText(provider.data, 5);
        BOOL bSelected = FALSE;
        for (INT_PTR k = 0; k < providers.GetSize() && !bSelected; ++k)
            bSelected = providers[k] == strID;
        filter.SelectProvider(i, bSelected);
    }
    NewsCategoryInfo category;
    for (int i = 0; filter.GetCategory(i, &category); ++i)
    {
        // The code is taken by position, 13 bytes starting at offset 13 of the record, so a change
        // to the layout of NewsCategoryInfo breaks the match with the settings.
        const CString strCode = NewsFieldText(reinterpret_cast<const BYTE*>(&category) + 13, 13);
        BOOL bSelected = FALSE;
        for (INT_PTR k = 0; k < categories.GetSize() && !bSelected; ++k)
            bSelected = categories[k] == strCode;
        filter.SelectCategory(i, bSelected);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Lists

BOOL CNewsBarWnd::RebuildList(CNewsList** ppList)
{
    // On success the list in *ppList is deleted and replaced, and the caller owns the new one; on
    // failure *ppList is untouched. Pass a pointer set to NULL to keep the old list alive, or a
    // copy of m_pList that is stored back afterwards.
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsList* pNew = NULL;
    if (ppList == NULL || pData == NULL || !pData->NewNewsReader(&pNew) || pNew == NULL)
        return FALSE;
    CNewsFilter filter;
    ApplySettings(filter);
    CStringArray codes;
    // With category filtering on, the codes are required, so a failure to collect them discards
    // the new list instead of building it without them.
    if (filter.GetFilterByCategory() && !CNewsList::CollectCategoryCodes(&filter, codes))
    {
        delete pNew;
        return FALSE;
    }
    pNew->Build(&filter, NULL, &codes, "", "", MaxListed);
    if (*ppList != pNew)
        delete *ppList;
    *ppList = pNew;
    return TRUE;
}

int CNewsBarWnd::AddAnnouncedItem(CNewsList* pList, const CQuoteNotice& notice)
{
    if (pList == NULL)
        return 0;
    CNewsFilter filter;
    ApplySettings(filter);
    CStringArray codes;
    if (filter.GetFilterByCategory() && !CNewsList::CollectCategoryCodes(&filter, codes))
        return 0;
    return pList->AddItem(notice, &filter, NULL, &codes, "", "");
}

// Samples just the first and last visible headlines. With top row 3 and 5 visible rows it compares
// items 3 and 7. A missing list, or one that fits into the view, counts as changed.
BOOL CNewsBarWnd::ListChanged(const CNewsList* pOld, const CNewsList* pNew)
{
    if (pOld == NULL || pNew == NULL)
        return TRUE;
    CNewsBarGridWnd& grid = m_title.GetGrid();
    const int f = grid.GetTop();
    const int v = grid.GetVisibleRowCount(0);
    if (pOld->GetCount() <= v || pNew->GetCount() <= v)
        return TRUE;
    auto text = [](const CNewsList* pList, int i) {
        // An index without an item yields an empty text, so two missing items compare as equal.
        const CNewsItem* pItem = pList->GetItem(i);
        return pItem != NULL ? pItem->GetHeadlineText() : CString();
    };
    return text(pOld, f) != text(pNew, f) || text(pOld, f + v - 1) != text(pNew, f + v - 1);
}

void CNewsBarWnd::OnNewsEvent(const CQuoteNotice& notice)
{
    switch (notice.Kind())
    {
    case KNN_DIRECTORYCHANGE:
    case KNN_NEWSPROVIDERCHANGE:
    case KNN_NEWSSUNRISE:
    case KNN_NEWSTICKLIST:
    {
        // Starting from NULL keeps m_pList alive through the rebuild, because ListChanged needs
        // both lists. If the rebuild fails, the old list is still dropped and m_pList becomes
        // NULL.
        CNewsList* pNew = NULL;
        if (!RebuildList(&pNew))
            pNew = NULL;
        const BOOL bChanged = ListChanged(m_pList, pNew);
        delete m_pList;
        m_pList = pNew;
        m_title.OnListRebuilt(bChanged);
        break;
    }
    case KNN_NEWSTICK:
        if (notice.HasPayload())
        {
            const int nAdded = AddAnnouncedItem(m_pList, notice);
            // The flag is TRUE only when the grid stands at its top row and something was added; a
            // reader who has scrolled down gets FALSE.
            m_title.OnListRebuilt(m_title.GetGrid().GetTop() == 0 && nAdded > 0);
        }
        break;
    default:
        break;
    }
}

void CNewsBarWnd::Reload()
{
    // RebuildList deletes the old list through this copy, so m_pList points to freed memory until
    // the assignment below. On failure the old list stays in use.
    CNewsList* pList = m_pList;
    if (RebuildList(&pList))
        m_pList = pList;
    m_title.ResetView();
}

void CNewsBarWnd::ReloadView()
{
    CNewsList* pList = m_pList;
    if (RebuildList(&pList))
        m_pList = pList;
    // Unlike Reload, this does not call ResetView. The layout is run by hand with the current
    // client size because no size message is on its way.
    m_title.SetupColumns();
    CRect rc;
    m_title.GetClientRect(&rc);
    m_title.Layout(rc.Width(), rc.Height());
    m_title.UpdateScrollBar();
}

void CNewsBarWnd::Relayout()
{
    m_title.Relayout();
}

void CNewsBarWnd::OnRefresh()
{
    // The manager's items are cleared before the list asks for an update. The list object itself
    // is kept, so m_pList remains valid.
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->ClearNewsItems();
    if (m_pList != NULL)
        m_pList->RequestUpdate(NULL);
    m_title.OnListEmptied();
    m_title.UpdateScrollBar();
    m_title.Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Messages and drawing

LRESULT CNewsBarWnd::OnMarketEvent(WPARAM wParam, LPARAM lParam)
{
    OnNewsEvent(CQuoteNotice(wParam, lParam));
    return 0;
}

LRESULT CNewsBarWnd::OnRecolourMsg(WPARAM, LPARAM)
{
    Recolour();
    return 0;
}

LRESULT CNewsBarWnd::OnRefreshMsg(WPARAM, LPARAM)
{
    OnRefresh();
    return 0;
}

BOOL CNewsBarWnd::IsSpaceChar(const MSG* pMsg)
{
    return pMsg != NULL && pMsg->message == WM_CHAR && pMsg->wParam == ' ';
}

void CNewsBarWnd::Print(CDC* pDC, int nScale)
{
    Draw(pDC, nScale);
}

void CNewsBarWnd::Draw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_title.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    m_title.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Moves the origin to the child's place, scaled by nScale, so that DrawTo can draw from its
    // own corner. The caller's origin is put back afterwards.
    const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_title.DrawTo(pDC, nScale);
    pDC->SetViewportOrg(ptOld);
}

void CNewsBarWnd::Recolour()
{
    Invalidate(FALSE);
    m_title.Recolour();
}
