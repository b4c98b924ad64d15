#include "TickHtmlFn.h"

#include "ColorSet.h"
#include "HtmlPage.h"
#include "PaneWnd.h"
#include "TickModeData.h"
#include "ovStock.h"

#include <windowsx.h>

#include <cstring>

IMPLEMENT_DYNCREATE(CTickHtmlFn, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickHtmlFn, CTickChildWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
const char kEmptyBody[] = "<body></body>";
const int kDefaultBlock = 18;
const int kDefaultFontSize = 12;
} // namespace

CTickHtmlFn::CTickHtmlFn() : m_nBlockID(kDefaultBlock)
{
}

CTickHtmlFn::~CTickHtmlFn()
{
}

CString CTickHtmlFn::BuildHead() const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CTickHtmlFn*>(this));
    CTickModeData* pMode = GetTickModeData();
    const int nSize = pMode != NULL && pMode->GetFontSize() > 0 ? pMode->GetFontSize() : kDefaultFontSize;
    return FillFontSizeMarkers(pColors != NULL ? pColors->GetStyleSheet() : CString(), nSize);
}

BOOL CTickHtmlFn::OnHtmlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPaneWnd* pPane = GetOwnerPane() != NULL ? GetOwnerPane()->GetPaneWnd() : NULL;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_CONTEXTMENU:
        // The pane handles clicks and its menu; the focus stays with it.
        if (pPane != NULL && pPane->m_hWnd != NULL)
        {
            LPARAM lPoint = lParam;
            if (message == WM_LBUTTONDOWN)
            {
                CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
                m_html.MapWindowPoints(pPane, &pt, 1);
                lPoint = MAKELPARAM(pt.x, pt.y);
            }
            pPane->PostMessage(message, message == WM_CONTEXTMENU ? (WPARAM)pPane->m_hWnd : wParam, lPoint);
            pPane->SetFocus();
        }
        return TRUE;
    case WM_KEYDOWN:
        switch (wParam)
        {
        case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
            return FALSE; // the page scrolls
        default:
            return TRUE;
        }
    default:
        return FALSE;
    }
}

BOOL CTickHtmlFn::CreateHtml()
{
    if (m_html.m_hWnd != NULL)
        return TRUE;
    if (m_hWnd == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    if (!m_html.Create(NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, rc, this, kHtmlId))
        return FALSE;
    m_html.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_html.SetMessageFilter([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnHtmlMessage(message, wParam, lParam);
    });
    return TRUE;
}

void CTickHtmlFn::ShowEmptyPage()
{
    if (m_html.m_hWnd != NULL)
        m_html.SetHTML(WrapHtml(BuildHead(), kEmptyBody));
}

void CTickHtmlFn::RebuildPage()
{
    if (m_html.m_hWnd == NULL)
        return;
    CString strBody(kEmptyBody);
    if (CStockKey* pKey = GetStockKey())
    {
        pKey->UpdateDBData(m_nBlockID);
        CString strText;
        if (pKey->GetDBBlockData(m_nBlockID, strText) && !strText.IsEmpty())
            strBody = strText;
    }
    m_html.SetHTML(WrapHtml(BuildHead(), strBody));
}

void CTickHtmlFn::OnSymbolChanged()
{
    RebuildPage();
}

void CTickHtmlFn::OnLayoutChange()
{
    RebuildPage();
}

void CTickHtmlFn::OnColorsChanged()
{
    RebuildPage();
}

void CTickHtmlFn::OnShow(BOOL bShown)
{
    if (!bShown)
    {
        ShowEmptyPage();
        return;
    }
    CreateHtml();
    RebuildPage();
}

void CTickHtmlFn::RefreshNow()
{
    if (CStockKey* pKey = GetStockKey())
        pKey->ReleaseDBData(m_nBlockID);
    ShowEmptyPage();
}

void CTickHtmlFn::OnDataNotify(int nCode, LPARAM lRecord, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL)
        return;
    if (nCode == 8)
    {
        // Only the block of this page, for this symbol.
        if (lRecord == 0)
            return;
        const BYTE* p = reinterpret_cast<const BYTE*>(lRecord);
        char szID[17];
        memcpy(szID, p, 16);
        szID[16] = '\0';
        INT16 nType = 0;
        memcpy(&nType, p + 16, sizeof(nType));
        if (!pKey->IsMyID(szID) || nType != m_nBlockID)
            return;
    }
    else if (nCode != 1 && nCode != 2)
        return;
    RebuildPage();
    if (m_html.m_hWnd != NULL)
        m_html.Invalidate(FALSE);
}

void CTickHtmlFn::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_html.m_hWnd == NULL)
        return;
    CRect rc;
    m_html.GetWindowRect(&rc);
    ScreenToClient(&rc);
    const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_html.DrawPage(pDC, CRect(0, 0, rc.Width(), rc.Height()));
    pDC->SetViewportOrg(ptOld);
}

void CTickHtmlFn::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_html.m_hWnd != NULL)
        m_html.MoveWindow(0, 0, cx, cy);
}

// ---------------------------------------------------------------------------------------------
// The pages and their blocks

#define IMPLEMENT_TICK_HTML_PAGE(name, block) \
    IMPLEMENT_DYNCREATE(name, CTickHtmlFn)    \
    name::name() { m_nBlockID = block; }

IMPLEMENT_TICK_HTML_PAGE(CTickInstWnd, 3)
IMPLEMENT_TICK_HTML_PAGE(CTickMarginWnd, 4)
IMPLEMENT_TICK_HTML_PAGE(CTickIncomeWnd, 6)
IMPLEMENT_TICK_HTML_PAGE(CTickMajorWnd, 5)
IMPLEMENT_TICK_HTML_PAGE(CTickReportWnd, 7)
IMPLEMENT_TICK_HTML_PAGE(CTickCalendarWnd, 8)
IMPLEMENT_TICK_HTML_PAGE(CTickFundWnd, 10)
IMPLEMENT_TICK_HTML_PAGE(CBenefitsWnd, 12)
IMPLEMENT_TICK_HTML_PAGE(CCapitalWnd, 13)
IMPLEMENT_TICK_HTML_PAGE(CStockPriceWnd, 14)
IMPLEMENT_TICK_HTML_PAGE(CTickBasicInfoWnd, 11)

#undef IMPLEMENT_TICK_HTML_PAGE

BOOL CTickBasicInfoWnd::IsAvailable()
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || pKey->GetSymbolType() != 16)
        return TRUE;
    switch (pKey->GetSubType())
    {
    case 101: case 102: case 201: case 203: case 204: return FALSE;
    default: return TRUE;
    }
}
