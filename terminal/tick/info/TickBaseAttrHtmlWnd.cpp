/*
 * Puts the attribute page into a tick child window: stock and font size come from that holder
 * instead of the host interface. RebuildPage is the central path, building the head, writing an
 * empty page and then the block's text or the notice. ApplySettings goes through it, while Reload
 * releases the block and leaves an empty page until the next rebuild. Clicks and focus are steered
 * back to the pane that owns the holder.
 */
#include "TickBaseAttrHtmlWnd.h"

#include "HtmlPage.h"
#include "PageCells.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "TickChildWnd.h"
#include "TickModeData.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickBaseAttrHtmlWnd, CBaseAttrHtmlWnd)

BEGIN_MESSAGE_MAP(CTickBaseAttrHtmlWnd, CBaseAttrHtmlWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTickBaseAttrHtmlWnd::CTickBaseAttrHtmlWnd()
{
}

CTickBaseAttrHtmlWnd::~CTickBaseAttrHtmlWnd()
{
}

CTickChildWnd* CTickBaseAttrHtmlWnd::GetHolder() const
{
    return dynamic_cast<CTickChildWnd*>(GetParent());
}

CStockKey* CTickBaseAttrHtmlWnd::GetStockKey()
{
    CTickChildWnd* pHolder = GetHolder();
    return pHolder != NULL ? pHolder->GetStockKey() : NULL;
}

// The tick mode's own size comes first; without mode data or a positive size the base's fallbacks
// apply.
int CTickBaseAttrHtmlWnd::GetFontSize()
{
    CTickChildWnd* pHolder = GetHolder();
    CTickModeData* pMode = pHolder != NULL ? pHolder->GetTickModeData() : NULL;
    if (pMode != NULL && pMode->GetFontSize() > 0)
        return pMode->GetFontSize();
    return CBaseAttrHtmlWnd::GetFontSize();
}

void CTickBaseAttrHtmlWnd::BuildHead(CString& strHead)
{
    strHead = BuildBaseHead();
}

// FALSE can still come with text: an unsupported symbol leaves the notice in strText. RebuildPage
// therefore tests the text and not the result.
BOOL CTickBaseAttrHtmlWnd::GetBlockText(CString& strText)
{
    strText.Empty();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    if (!CheckSupport(pKey, strText))
        return FALSE;
    pKey->UpdateDBData(m_nBlockID);
    return pKey->GetDBBlockData(m_nBlockID, strText);
}

void CTickBaseAttrHtmlWnd::ReleaseBlock()
{
    if (CStockKey* pKey = GetStockKey())
        pKey->ReleaseDBData(m_nBlockID);
}

void CTickBaseAttrHtmlWnd::RebuildPage()
{
    if (m_html.m_hWnd == NULL)
        return;
    CString strHead;
    BuildHead(strHead);
    m_html.SetHTML(WrapHtml(strHead, "<body></body>"));
    if (GetStockKey() != NULL)
    {
        CString strText;
        GetBlockText(strText);
        if (!strText.IsEmpty())
            m_html.SetHTML(WrapHtml(strHead, strText));
    }
    // The pane keeps the focus while its frame is the active one.
    CTickChildWnd* pHolder = GetHolder();
    CPaneWnd* pPane = pHolder != NULL && pHolder->GetOwnerPane() != NULL ? pHolder->GetOwnerPane()->GetPaneWnd() : NULL;
    if (pPane != NULL && pPane->m_hWnd != NULL && pPane->IsWindowVisible())
    {
        CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(pPane->GetParent());
        // The focus is moved only if the control itself holds it, so a rebuild does not take it
        // from another window.
        if (pFrame != NULL && CPaneFrame::IsActiveFrame(pFrame) && ::GetFocus() == m_html.m_hWnd)
            pPane->SetFocus();
    }
}

void CTickBaseAttrHtmlWnd::ApplySettings()
{
    if (m_html.m_hWnd != NULL)
        m_html.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    RebuildPage();
}

void CTickBaseAttrHtmlWnd::Reload()
{
    ReleaseBlock();
    ReloadPage();
    Invalidate(FALSE);
}

BOOL CTickBaseAttrHtmlWnd::OnHtmlMessage(UINT message, WPARAM, LPARAM)
{
    if (message != WM_LBUTTONDOWN)
        return FALSE;
    // The click makes the tick pane's frame the active one; the page does not take the focus.
    CTickChildWnd* pHolder = GetHolder();
    // Each link from the holder to its pane window can be null, so the chain is tested step by
    // step.
    CPaneWnd* pPane = pHolder != NULL && pHolder->GetOwnerPane() != NULL ? pHolder->GetOwnerPane()->GetPaneWnd() : NULL;
    if (pPane != NULL && pPane->m_hWnd != NULL)
    {
        if (IPageCells* pCells = GetPageCellsOfPane(pPane))
            pCells->ActivatePaneOf(pPane);
    }
    return TRUE;
}

int CTickBaseAttrHtmlWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // CWnd's handler is called directly because the base's OnCreate would create the control
    // itself, with its own settings.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_html.Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHtmlId))
        return 0;
    // The filter captures this window's pointer, so it must not be called after the window object
    // is gone.
    m_html.SetMessageFilter([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnHtmlMessage(message, wParam, lParam);
    });
    m_html.Navigate("about:blank");
    CString strHead;
    BuildHead(strHead);
    m_html.SetHTML("<html><head>" + strHead + "</head><body></body></html>");
    m_html.ShowWindow(SW_SHOW);
    return 0;
}

void CTickBaseAttrHtmlWnd::OnSize(UINT nType, int cx, int cy)
{
    CBaseAttrHtmlWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_html.m_hWnd != NULL)
        m_html.MoveWindow(0, 0, cx, cy);
}

void CTickBaseAttrHtmlWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    // The parent expects its own client coordinates: with the panel at (0, 20), a click at (5, 8)
    // is posted as (5, 28).
    MapWindowPoints(pParent, &point, 1);
    pParent->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

BOOL CTickBaseAttrHtmlWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN)
        return TRUE;
    return CBaseAttrHtmlWnd::PreTranslateMessage(pMsg);
}
