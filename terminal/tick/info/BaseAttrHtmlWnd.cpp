/*
 * Shows one database block of a stock as an HTML page inside a child control that fills the
 * window. The stock and the font setting are asked of the parent, through IBaseAttrHost, each time
 * they are needed. RebuildHtml writes an empty page, lets GetAttributeBody fetch the block and
 * writes the body if there is one; ReleaseAttributeBlock gives the block back. ReloadPage and
 * OnColorChange write only an empty body under a new head. The control may be absent, so its
 * window handle is tested before a page is written.
 */
#include "BaseAttrHtmlWnd.h"

#include "ColorSet.h"
#include "HtmlPage.h"
#include "TickQuoteCells.h"
#include "FontSetting.h"
#include "SysParam.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CBaseAttrHtmlWnd, CWnd)
// The control class has no run-time record of its own: the window class is the nearest.
IMPLEMENT_DYNCREATE(CBaseAttrOVHtmlCtrl, CWnd)

BEGIN_MESSAGE_MAP(CBaseAttrHtmlWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {
const int kDefaultFontSize = 12;
const UINT kNotSupported = 42068; // "本商品不支援基本分析頁面！"
} // namespace

// Fetch and release both go by m_nBlockID, so a change between the two would release a different
// block from the one asked for.
CBaseAttrHtmlWnd::CBaseAttrHtmlWnd() : m_nBlockID(kBlockID)
{
}

CBaseAttrHtmlWnd::~CBaseAttrHtmlWnd()
{
}

CStockKey* CBaseAttrHtmlWnd::GetStockKey()
{
    IBaseAttrHost* pHost = dynamic_cast<IBaseAttrHost*>(GetParent());
    return pHost != NULL ? pHost->GetAttrStockKey() : NULL;
}

// The first positive size wins: the host's font setting, then the system default, then 12. A host
// size of 0 with a system default of 14 gives 14.
int CBaseAttrHtmlWnd::GetFontSize()
{
    IBaseAttrHost* pHost = dynamic_cast<IBaseAttrHost*>(GetParent());
    CFontSetting* pFont = pHost != NULL ? pHost->GetAttrFontSetting() : NULL;
    if (pFont != NULL && pFont->GetSize() > 0)
        return pFont->GetSize();
    return GetSysParam().m_nDefaultFont > 0 ? GetSysParam().m_nDefaultFont : kDefaultFontSize;
}

// On TRUE strText is left untouched; on FALSE it holds a complete body with the notice, ready to
// be shown. A null key counts as type 0 and so gets the notice. Type 16 with subtype 2 passes,
// with subtype 3 it does not.
BOOL CBaseAttrHtmlWnd::CheckSupport(CStockKey* pKey, CString& strText)
{
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    const int nSub = pKey != NULL ? pKey->GetSubType() : 0;
    if (nType == 1 || nType == 12 || (nType == 16 && (nSub == 1 || nSub == 2)))
        return TRUE;
    strText = "<body><P class=\"t10\">" + TickString(kNotSupported) + "</P></body>";
    return FALSE;
}

CString CBaseAttrHtmlWnd::BuildBaseHead()
{
    CColorSet* pColors = GetFrameColorSet(this);
    return FillFontSizeMarkers(pColors != NULL ? pColors->GetStyleSheet() : CString(), GetFontSize());
}

void CBaseAttrHtmlWnd::ReloadPage()
{
    if (m_html.m_hWnd != NULL)
        m_html.SetHTML(WrapHtml(BuildBaseHead(), "<body></body>"));
}

void CBaseAttrHtmlWnd::OnColorChange()
{
    ReloadPage();
}

void CBaseAttrHtmlWnd::Print(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_html.m_hWnd == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetWindowRect(&rc);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(&rc);
    // The origin moves by the window's place in its parent, scaled: at (10, 30) with nScale 4 it
    // shifts by (40, 120). The old origin is put back afterwards, so later drawing on the same DC
    // is not displaced.
    const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_html.DrawPage(pDC, CRect(0, 0, rc.Width(), rc.Height()));
    pDC->SetViewportOrg(ptOld);
}

int CBaseAttrHtmlWnd::StyleIndex()
{
    CColorSet* pColors = GetFrameColorSet(this);
    return pColors != NULL ? pColors->GetStyle() : 0;
}

int CBaseAttrHtmlWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // Without its control the panel stays empty; it is made all the same.
    if (!m_html.Create(CRect(0, 0, 0, 0), this, kHtmlId, 3, StyleIndex(), WS_CHILD | WS_VISIBLE))
        return 0;
    m_html.Remove3DBorder();
    m_html.SetContextMenu(0);
    m_html.SetSelection(0);
    m_html.Navigate("about:blank");
    m_html.SetHTML("<html><head>" + BuildStyleSheet() + "</head><body></body></html>", 1);
    m_html.ShowWindow(SW_SHOW);
    return 0;
}

void CBaseAttrHtmlWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_html.m_hWnd != NULL)
        m_html.MoveWindow(0, 0, cx, cy);
}

void CBaseAttrHtmlWnd::OnPaint()
{
    // The paint DC validates the update region; without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    dc.FillSolidRect(&rc, pColors != NULL ? pColors->GetColor(20) : RGB(0, 0, 0));
}

void CBaseAttrHtmlWnd::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // The panel does not hold the focus; keys go to the parent, and ScrollByKey lets the page be
    // scrolled from outside.
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
}

BOOL CBaseAttrHtmlWnd::PreTranslateMessage(MSG* pMsg)
{
    // MFC offers a queued message to the target window and then to its parents, so a click on the
    // HTML control is swallowed here too, before it is dispatched.
    if (pMsg->message == WM_LBUTTONDOWN)
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// Turns a navigation key into the matching vertical scroll message for the control. Other keys
// return early, so the initial -1 is never sent.
void CBaseAttrHtmlWnd::ScrollByKey(UINT nKey)
{
    int nCode = -1;
    switch (nKey)
    {
    case VK_PRIOR: nCode = SB_PAGEUP; break;
    case VK_NEXT: nCode = SB_PAGEDOWN; break;
    case VK_UP: nCode = SB_LINEUP; break;
    case VK_DOWN: nCode = SB_LINEDOWN; break;
    default: return;
    }
    if (m_html.m_hWnd != NULL)
        m_html.SendMessage(WM_VSCROLL, nCode, 0);
}

BOOL CBaseAttrHtmlWnd::InitHtml()
{
    m_html.SetNoFocus(1);
    m_html.SetNoKeyDown(1);
    m_html.SetContextMenu(0);
    if (m_html.m_hWnd != NULL)
    {
        m_html.Set3DBorder(1);
        m_html.SetMustHaveScroll(1, 1);
    }
    m_html.UseHostUIHander(1);
    if (m_html.m_hWnd != NULL)
        m_html.SetScrollBarColor(StyleIndex());
    RebuildHtml();
    return TRUE;
}

void CBaseAttrHtmlWnd::ShowEmptyPage()
{
    if (m_html.m_hWnd == NULL)
        return;
    m_html.SetScrollBarColor(StyleIndex());
    m_html.SetHTML(WrapHtml(BuildStyleSheet(), "<body></body>"), 1);
}

// FALSE does not mean that strBody is empty: for an unsupported symbol it carries the notice. Only
// a missing key is sure to leave it empty.
BOOL CBaseAttrHtmlWnd::GetAttributeBody(CString& strBody)
{
    strBody.Empty();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || !CheckSupport(pKey, strBody))
        return FALSE;
    // The block is requested before it is read; ReleaseAttributeBlock is the counterpart.
    pKey->UpdateDBData(m_nBlockID);
    return pKey->GetDBBlockData(m_nBlockID, strBody);
}

void CBaseAttrHtmlWnd::RebuildHtml()
{
    if (m_html.m_hWnd == NULL)
        return;
    const CString strSheet = BuildStyleSheet();
    // The empty page goes in first, so the previous stock's text does not stay when there is no
    // key or no body.
    m_html.SetHTML(WrapHtml(strSheet, "<body></body>"), 1);
    m_html.SetScrollBarColor(StyleIndex());
    if (GetStockKey() == NULL)
        return;
    CString strBody;
    // The result is ignored on purpose: the text decides, which lets the notice for unsupported
    // symbols through.
    GetAttributeBody(strBody);
    if (!strBody.IsEmpty())
    {
        m_html.SetHTML(WrapHtml(strSheet, strBody), 1);
        m_html.SetScrollBarColor(StyleIndex());
    }
}

void CBaseAttrHtmlWnd::RefreshHtml()
{
    RebuildHtml();
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
}

void CBaseAttrHtmlWnd::ReleaseAttributeBlock()
{
    if (CStockKey* pKey = GetStockKey())
        pKey->ReleaseDBData(m_nBlockID);
}

// Drops the block and leaves the page empty. Nothing is fetched here; the body comes back with the
// next RebuildHtml.
void CBaseAttrHtmlWnd::ReloadHtml()
{
    ReleaseAttributeBlock();
    ShowEmptyPage();
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
}

void CBaseAttrHtmlWnd::PrintTo(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_html.m_hWnd == NULL)
        return;
    CRect rc;
    m_html.GetWindowRect(&rc);
    // Unlike Print, the offset here is the control's place within this window, not the window's
    // place in its parent.
    ScreenToClient(&rc);
    const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_html.Printing(pDC, nScale);
    pDC->SetViewportOrg(ptOld);
}
