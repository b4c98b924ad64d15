/*
 * Shows the entries of one menu node as a grid of links and posts the clicked link to the pane
 * host. Refresh parses the document's query, collects the entries allowed in the current
 * application mode into parallel lists of texts and links, and rebuilds the panel only when
 * something differs. Group notices and one kind of login message run it again. The static print
 * helpers scale a view's drawing to the printer page and add a header and footer. The derived
 * window also centres the panel, resets its scroll position and handles the command that returns
 * to the remembered page tab.
 */
#include "NavigationViewWnd.h"

#include "AppConfig.h"
#include <afxprint.h>
#include "AppContext.h"
#include "ColorSet.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "ModuleCatalog.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "ovDoc.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CNavigationViewWnd, CLinkPanelViewWnd)
IMPLEMENT_DYNCREATE(CNavigationWnd, CNavigationViewWnd)

namespace {
const UINT kLoginEvent = 0x46E;
const UINT kColorChange = 0x604;
const UINT kColorChange60B = 0x60B;
const UINT kEscape = 6490;
const UINT kSwitchTabFirst = 6460;
const int kAppMessageEvent = 3;
const int kNavigationMessage = 18;

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}
}

BEGIN_MESSAGE_MAP(CNavigationViewWnd, CLinkPanelViewWnd)
    ON_WM_CREATE()
    ON_NOTIFY(CLinkGridWnd::CodeClick, IDC_ITEMGRID, OnGridNotify)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnMarketEvent)
    ON_MESSAGE(kLoginEvent, OnLoginEvent)
END_MESSAGE_MAP()

CNavigationViewWnd::CNavigationViewWnd() : CLinkPanelViewWnd(m_panel, IDC_ITEMGRID), m_nOpenKind(OpenKindRunLink)
{
}

CNavigationViewWnd::~CNavigationViewWnd()
{
}

// Splits a query such as "12,3;x" into node 12, 3 entries per line and suffix ";x". A missing or
// negative count becomes 0, which tells Refresh to use the list's own column count. An empty query
// gives node 0.
void CNavigationViewWnd::ParseQuery(const CString& strQuery, int& nNode, int& nPerLine, CString& strSuffix)
{
    CString strHead = strQuery;
    strSuffix.Empty();
    const int nSemi = strQuery.Find(';');
    if (nSemi > 0)
    {
        strSuffix = strQuery.Mid(nSemi);
        strHead = strQuery.Left(nSemi);
    }
    nPerLine = 0;
    const int nComma = strHead.Find(',');
    if (nComma > 0)
    {
        nPerLine = atoi(strHead.Mid(nComma + 1));
        strHead = strHead.Left(nComma);
    }
    nNode = atoi(strHead);
    if (nPerLine < 0)
        nPerLine = 0;
}

CString CNavigationViewWnd::GetQuery() const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL ? pDoc->GetLinkQuery() : CString();
}

int CNavigationViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CLinkPanelViewWnd::OnCreate(lpcs) == -1)
        return -1;
    Refresh();
    return 0;
}

void CNavigationViewWnd::Refresh()
{
    int nNode = 0, nPerLine = 0;
    ParseQuery(GetQuery(), nNode, nPerLine, m_strLinkSuffix);

    CString strTitle;
    int nNodePerLine = 2;
    CStringArray arrTexts, arrLinks;
    CModuleItemList list;
    // Negative nodes are sorted out before the cast, which would turn them into huge unsigned
    // numbers.
    CModuleCatalog* pSource = nNode >= 0 ? GetAppConfig().GetMenuSource((UINT)nNode) : NULL;
    if (pSource != NULL && pSource->GetList(nNode, list))
    {
        strTitle = list.m_strCaption;
        nNodePerLine = list.m_nColumns > 0 ? list.m_nColumns : 2;
        const int nMode = GetAppContext() != NULL ? GetAppContext()->GetAppMode() : 0;
        for (int i = 0; i < list.GetCount(); i++)
        {
            const CModuleItem& item = list.GetAt(i);
            // Flag 0 shows the entry in every mode; otherwise flag and mode must share a bit. Flag
            // 6 passes in mode 2 (6 & 2 = 2) but not in mode 1. Without an application context the
            // mode is 0, so only entries with flag 0 remain.
            if (item.m_nAccFlag != 0 && (item.m_nAccFlag & nMode) == 0)
                continue;
            if (item.m_strName.IsEmpty())
                continue;
            arrTexts.Add(item.m_strName);
            arrLinks.Add(item.m_strAddress);
        }
    }
    // The query's count comes first, then the list's column count, then 2.
    if (nPerLine == 0)
        nPerLine = nNodePerLine;
    if (strTitle.IsEmpty())
        strTitle = LoadText(NoDataTextId);
    if (m_panel.GetSafeHwnd() == NULL)
        return;

    if (arrTexts.GetSize() > 0)
    {
        // the same entries: highlight and scroll position stay
        if (m_panel.IsSameContent(&arrTexts, &arrLinks) && m_panel.GetTitle() == strTitle &&
            m_panel.GetGrid().GetColumns() == nPerLine)
            return;
        m_panel.ClearItems();
        m_panel.ClearKeys();
        m_panel.SetTitle(strTitle);
        for (int i = 0; i < (int)arrTexts.GetSize(); i++)
            m_panel.AddItem(arrTexts[i]);
        // appended whole, empty links included, so that entry i keeps link i
        m_panel.AppendKeys(&arrLinks);
    }
    else
    {
        m_panel.SetTitle(strTitle);
        m_panel.ClearItems();
        m_panel.ClearKeys();
        m_panel.ShowMessage("");
    }
    m_panel.SetColumns(nPerLine);
    m_panel.ComputeRowCount();
    m_panel.SetHotItem(arrTexts.GetSize() > 0 ? 0 : -1);
    ApplyFonts();
    ApplyColors();
}

void CNavigationViewWnd::ApplyFonts()
{
    ApplyPanelFont();
}

void CNavigationViewWnd::ApplyColors()
{
    ApplyPanelColours();
}

void CNavigationViewWnd::OnGridNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLINKGRID* pNotify = reinterpret_cast<const NMLINKGRID*>(pNMHDR);
    CString strText, strLink;
    // An entry with an empty link is displayed, but clicking it does nothing.
    if (pNotify == NULL || !m_panel.GetItem(pNotify->nItem, strText, strLink) || strLink.IsEmpty())
        return;
    if (!m_strLinkSuffix.IsEmpty())
        strLink += m_strLinkSuffix;
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->PostOpenRequest(m_nOpenKind, strLink);
}

LRESULT CNavigationViewWnd::OnMarketEvent(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    switch (notice.Kind())
    {
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
        Refresh();
        break;
    default:
        break;
    }
    return 0;
}

// Reads a four-byte type at offset 72 and up to 63 bytes of text at offset 76, so lParam must
// point to at least 139 readable bytes.
LRESULT CNavigationViewWnd::OnLoginEvent(WPARAM wParam, LPARAM lParam)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
    if (wParam != kAppMessageEvent || p == NULL)
        return 0;
    INT32 nType = 0;
    memcpy(&nType, p + 72, sizeof(nType));
    if (nType != kNavigationMessage)
        return 0;
    char szText[64];
    memcpy(szText, p + 76, sizeof(szText) - 1);
    szText[sizeof(szText) - 1] = '\0';
    int nValue = 0;
    char szWord[64] = "";
    // The text must hold a number and a word: "2 abc" refreshes, while "2" alone or "5 abc" does
    // not. The width in %63s leaves room for the terminator in szWord.
    if (std::sscanf(szText, "%d %63s", &nValue, szWord) == 2 && (nValue == 2 || nValue == 3))
        Refresh();
    return 0;
}

// Maps the view's coordinates to the page so that one view unit covers nScale device pixels, then
// lets the callback draw. Kinds 1 and 2 start 200 pixels down and are centred horizontally. The
// header and footer appear only if pInfo supplies a last page above zero.
void CNavigationViewWnd::PrintScaledView(CWnd* pView, CDC* pDC, const CRect& rcView, int nKind, CPrintInfo* pInfo,
                                         const std::function<void(CDC*, int)>& draw)
{
    const int cxPage = pDC->GetDeviceCaps(HORZRES);
    const int cyPage = pDC->GetDeviceCaps(VERTRES);
    const int nScale = GetPrintScale(cxPage, cyPage, rcView.Width(), rcView.Height());
    int xOffset = 0, yOffset = 0;
    if (nKind == 1 || nKind == 2) {
        yOffset = 200;
        xOffset = (cxPage - nScale * rcView.Width()) / 2;
    }
    const int nLastPage = pInfo != NULL && pInfo->m_pPD != NULL ? (int)pInfo->m_pPD->m_pd.nToPage : 0;
    if (nLastPage > 0)
        PrintHeaderFooter(pView, pDC, cxPage, cyPage, rcView, (int)pInfo->m_nCurPage, nLastPage);
    // The mapping set for the callback is undone afterwards, so the caller gets the device context
    // back in its former state.
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(rcView.Width(), rcView.Height());
    pDC->SetViewportOrg(xOffset, yOffset);
    pDC->SetViewportExt(rcView.Width() * nScale, rcView.Height() * nScale);
    draw(pDC, nScale);
    pDC->RestoreDC(nSaved);
}

// Finds the largest whole factor for the tighter direction, keeping back 400 pixels of height or
// 300 of width. A page of 4800 by 6800 and a view of 800 by 600 are limited by width: (4800 - 300)
// / 800 gives 5. An empty view, or one too large for the page, gets 1. The products are 64-bit so
// that large sizes cannot overflow.
int CNavigationViewWnd::GetPrintScale(int cxPage, int cyPage, int cxView, int cyView)
{
    if (cxView <= 0 || cyView <= 0)
        return 1;
    int nScale;
    // ratios compared without rounding: cyPage / cyView < cxPage / cxView
    if ((long long)cyPage * cxView < (long long)cxPage * cyView)
        nScale = (cyPage - 400) / cyView;
    else
        nScale = (cxPage - 300) / cxView;
    return nScale >= 1 ? nScale : 1;
}

CString CNavigationViewWnd::FormatPrintTime(const SYSTEMTIME& st)
{
    CString str;
    // The precision pads the time to two digits, so 9:05 prints as 09:05; month and day are not
    // padded.
    str.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return str;
}

void CNavigationViewWnd::PrintHeaderFooter(CWnd* pView, CDC* pDC, int cxPage, int cyPage, const CRect& rcView, int nPage, int nLastPage)
{
    CFontEntry* pEntry = NULL;
    // Without a usable font, the header and footer are left out and the page prints without them.
    if (!GetFontMgr().GetTextFont(CFontMgr::GetMaxSize(), &pEntry) || pEntry == NULL || pEntry->GetFont() == NULL)
        return;
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(rcView.Width(), rcView.Height());
    pDC->SetViewportOrg(0, 0);
    // The view's size cancels out here, leaving two device pixels per logical unit. That is why
    // the page sizes below are halved: on a page 4800 wide, the right edge of (4800 - 150) / 2 =
    // 2325 units lies at pixel 4650, matching the 150-pixel margin on the left.
    pDC->SetViewportExt(rcView.Width() * 2, rcView.Height() * 2);
    pDC->SelectObject(pEntry->GetFont());
    pDC->SetTextColor(GetSchemeColor(GetFrameColorSet(pView), 46));
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->SetBkMode(OPAQUE);

    CString strCaption;
    if (CWnd* pFrame = GetPaneHostWnd(pView))
        pFrame->GetWindowText(strCaption);
    CRect rcHeader(75, 0, (cxPage - 150) / 2, 100);
    pDC->DrawText(strCaption, rcHeader, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    CString strPage;
    // The text resource has to contain two integer placeholders, current page first and last page
    // second.
    strPage.Format(LoadText(PageOfTextId), nPage, nLastPage);
    pDC->DrawText(strPage, rcHeader, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);

    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    CRect rcFooter(75, (cyPage - 100) / 2, (cxPage - 150) / 2, cyPage / 2);
    pDC->DrawText(FormatPrintTime(st), rcFooter, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // Also restores the previous font and colours, so nothing set here affects the view's own
    // drawing.
    pDC->RestoreDC(nSaved);
}

BEGIN_MESSAGE_MAP(CNavigationWnd, CNavigationViewWnd)
    ON_MESSAGE(kColorChange60B, OnColorChange60B)
    ON_MESSAGE(kColorChange, OnColorChangeIgnored)
    ON_COMMAND(kEscape, OnBackToPageTab)
END_MESSAGE_MAP()

void CNavigationWnd::Refresh()
{
    // The base version may return early for unchanged content and keep the scroll position;
    // centring and the scroll reset below still take place then.
    CNavigationViewWnd::Refresh();
    if (m_panel.GetSafeHwnd() != NULL)
    {
        m_panel.SetCentered();
        m_panel.ResetScroll();
        m_panel.Invalidate();
    }
}

LRESULT CNavigationWnd::OnColorChange60B(WPARAM, LPARAM)
{
    ApplyColors();
    return 0;
}

// Answering the message here keeps it from reaching the base classes; this window recolours on
// kColorChange60B instead.
LRESULT CNavigationWnd::OnColorChangeIgnored(WPARAM, LPARAM)
{
    return 0;
}

void CNavigationWnd::OnBackToPageTab()
{
    IPaneHost* pHost = GetPaneHostOf(this);
    CWnd* pFrame = GetPaneHostWnd(this);
    if (pHost == NULL || pFrame == NULL)
        return;
    const int nTab = pHost->GetRememberedPageTab();
    // The command ID is the base value plus the remembered tab, so tab 2 sends 6462. It is sent
    // only if the active tab's ID is above 3 and a tab has been remembered, -1 meaning none.
    if (pHost->GetActivePageTabID() > 3 && nTab != -1)
        pFrame->SendMessage(WM_COMMAND, kSwitchTabFirst + nTab, 0);
}
