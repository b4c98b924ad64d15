/*
 * Hosts an HTML control that fills the window and shows the text of one database block for the
 * current symbol. BuildPage blanks the page, fetches block m_nBlockID and passes its text to
 * ShowPage, which puts it under a head made from the frame's style sheet. The page classes at the
 * end set their own block number in the constructor and share the rest. Focus and mouse presses
 * are passed on to the pane, while arrow and page keys become scroll messages for the control.
 */
#include "TickHtmlFn.h"

#include "ColorSet.h"
#include "FontMgr.h"
#include "HtmlPage.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickHtmlFn, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickHtmlFn, CTickChildWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {
const char kEmptyBody[] = "<body></body>";
const int kDefaultBlock = 18;
const int kColorBG = 20;
} // namespace

CTickHtmlFn::CTickHtmlFn() : m_nBlockID(kDefaultBlock)
{
}

CTickHtmlFn::~CTickHtmlFn()
{
}

BOOL CTickHtmlFn::PreCreateWindow(CREATESTRUCT& cs)
{
    // Painting of this window is clipped around its children, so it does not draw over the HTML
    // control.
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(0);
    return CTickChildWnd::PreCreateWindow(cs);
}

// Returns the owner's pane window only while it has a window handle, so callers need no more than
// a null test before posting messages or setting focus.
CPaneWnd* CTickHtmlFn::GetPane() const
{
    CPaneWnd* pPane = GetOwnerPane() != NULL ? GetOwnerPane()->GetPaneWnd() : NULL;
    return pPane != NULL && pPane->m_hWnd != NULL ? pPane : NULL;
}

// Style 0 is used when the frame has no color set.
int CTickHtmlFn::StyleIndex() const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CTickHtmlFn*>(this));
    return pColors != NULL ? pColors->GetStyle() : 0;
}

// Takes the style sheet and puts font sizes in place of its markers. Without mode data or its font
// 0, the fixed sizes 9, 12 and 14 are used; otherwise the mode's font size decides. Without a
// color set the sheet is empty.
CString CTickHtmlFn::BuildHead() const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CTickHtmlFn*>(this));
    const CString strSheet = pColors != NULL ? pColors->GetStyleSheet() : CString();
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || pMode->GetFont(0) == NULL)
    {
        CString strHead(strSheet);
        strHead.Replace("[FONTSIZE_SMALL]", "9");
        strHead.Replace("[FONTSIZE_NORMAL]", "12");
        strHead.Replace("[FONTSIZE_LARGE]", "14");
        return strHead;
    }
    return FillFontSizeMarkers(strSheet, pMode->GetFontSize());
}

// Creates the control once: if it already has a window, the call returns TRUE and changes nothing.
// This window must exist first because it becomes the parent.
BOOL CTickHtmlFn::CreateControl()
{
    if (m_html.m_hWnd != NULL)
        return TRUE;
    if (m_hWnd == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    const int nStyle = StyleIndex();
    if (!m_html.Create(rc, this, kHtmlId, 3, nStyle, WS_CHILD | WS_VISIBLE, NULL))
        return FALSE;
    m_html.Remove3DBorder();
    m_html.SetContextMenu(0);
    m_html.SetSelection(0);
    m_html.Navigate2("about:blank");
    // The head without a mode's sizes: the control is made before the page is known.
    CColorSet* pColors = GetFrameColorSet(this);
    CString strHead = pColors != NULL ? pColors->GetStyleSheet() : CString();
    strHead.Replace("[FONTSIZE_SMALL]", "9");
    strHead.Replace("[FONTSIZE_NORMAL]", "12");
    strHead.Replace("[FONTSIZE_LARGE]", "14");
    m_html.SetHTML(WrapHtml(strHead, kEmptyBody), 1);
    m_html.ShowWindow(SW_SHOW);
    m_html.SetNoFocus(1);
    m_html.SetNoKeyDown(1);
    m_html.SetContextMenu(0);
    m_html.Set3DBorder(1);
    m_html.SetMustHaveScroll(1, 1);
    m_html.UseHostUIHander(1);
    m_html.SetScrollBarColor(nStyle);
    return TRUE;
}

// Empties strText first, so a caller never sees old text when there is no stock key. The update
// request precedes the read of the same block.
int CTickHtmlFn::FetchBlock(CString& strText)
{
    strText.Empty();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return 0;
    pKey->UpdateDBData(m_nBlockID);
    return pKey->GetDBBlockData(m_nBlockID, strText);
}

// Lets go of the block that FetchBlock requested; the next BuildPage requests it again.
void CTickHtmlFn::ReleaseBlock()
{
    if (CStockKey* pKey = GetStockKey())
        pKey->ReleaseDBData(m_nBlockID);
}

// The control's window must exist, which both callers check. The scroll bar color is set again
// with each page, so it follows the current style.
void CTickHtmlFn::ShowPage(const CString& strBody)
{
    m_html.SetHTML(WrapHtml(BuildHead(), strBody), 1);
    m_html.SetScrollBarColor(StyleIndex());
}

// Moves the focus to the pane only if the pane is visible and its frame is the active one. A page
// rebuilt in a background frame therefore does not pull the focus away from the user's place.
void CTickHtmlFn::FocusPaneWhenActive()
{
    CPaneWnd* pPane = GetPane();
    if (pPane == NULL || !pPane->IsWindowVisible())
        return;
    CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(pPane->GetParent());
    if (pFrame != NULL && CPaneFrame::IsActiveFrame(pFrame))
        pPane->SetFocus();
}

void CTickHtmlFn::ShowBlank()
{
    if (m_html.m_hWnd != NULL)
        ShowPage(kEmptyBody);
    FocusPaneWhenActive();
}

void CTickHtmlFn::BuildPage()
{
    if (m_html.m_hWnd == NULL)
        return;
    // The empty page goes first, so the previous symbol's text does not remain when there is no
    // key or the block has no text yet.
    ShowPage(kEmptyBody);
    if (GetStockKey() != NULL)
    {
        // The block's text brings its own body.
        CString strText;
        FetchBlock(strText);
        if (!strText.IsEmpty())
            ShowPage(strText);
    }
    FocusPaneWhenActive();
}

void CTickHtmlFn::OnSymbolChanged()
{
    BuildPage();
    Invalidate(FALSE);
}

void CTickHtmlFn::OnLayoutChange()
{
    BuildPage();
    Invalidate(FALSE);
}

// Colors and font sizes are written into the page's head, so a repaint alone would not change
// them; the page has to be built again.
void CTickHtmlFn::OnColorsChanged()
{
    BuildPage();
    Invalidate(FALSE);
}

void CTickHtmlFn::OnShow(BOOL bShown)
{
    if (!bShown)
    {
        // The block stays loaded.
        ShowBlank();
        return;
    }
    // The control is made the first time the window is shown. If that fails, BuildPage finds no
    // control window and returns.
    if (m_html.m_hWnd == NULL)
        CreateControl();
    BuildPage();
}

// Drops the block and leaves the page blank. The text comes back with the next BuildPage, for
// instance after a matching KNN_DBDATACHANGE.
void CTickHtmlFn::RefreshNow()
{
    ReleaseBlock();
    ShowBlank();
    Invalidate(FALSE);
}

void CTickHtmlFn::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL)
        return;
    switch (notice.Kind())
    {
    case KNN_DBDATACHANGE:
    {
        // Only the block of this page, for this symbol.
        char szKey[OVSTOCK_MAXID + 1] = "";
        // The buffer has one byte more than OVSTOCK_MAXID, which leaves room for the closing zero.
        pKey->GetID(szKey);
        if (!notice.IsFor(szKey) || notice.DataType() != m_nBlockID)
            return;
        break;
    }
    // Exchange notices are not matched against the symbol or the block; the page is simply fetched
    // and built again.
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        break;
    default:
        return;
    }
    BuildPage();
    Invalidate(FALSE);
}

void CTickHtmlFn::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || GetTickModeData() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, GetColor(kColorBG));
    if (m_html.m_hWnd == NULL)
        return;
    CRect rc;
    m_html.GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, and the offset below needs the control's place
    // inside this window.
    ScreenToClient(&rc);
    // The origin is shifted by the control's scaled position: a control at 5, 10 with scale 2
    // moves it by 10, 20. The old origin is restored after printing.
    const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_html.Printing(pDC, nScale);
    pDC->SetViewportOrg(ptOld);
}

void CTickHtmlFn::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // Minimizing or an empty size is ignored, so the control keeps its last usable size.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_html.m_hWnd != NULL)
        m_html.MoveWindow(0, 0, cx, cy);
}

void CTickHtmlFn::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (CPaneWnd* pPane = GetPane())
    {
        // The point is relative to this window and must be converted to the pane's coordinates
        // before it is posted there.
        MapWindowPoints(pPane, &point, 1);
        pPane->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    }
    CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CTickHtmlFn::OnContextMenu(CWnd*, CPoint pos)
{
    if (CPaneWnd* pPane = GetPane())
    {
        // WM_CONTEXTMENU carries screen coordinates, so unlike the point of a button press this
        // one is passed on unconverted.
        pPane->PostMessage(WM_CONTEXTMENU, 0, MAKELPARAM(pos.x, pos.y));
        pPane->SetFocus();
    }
}

void CTickHtmlFn::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Nothing reaches the page before its control exists.
    if (m_html.m_hWnd == NULL)
        return;
    // The control does not keep the focus, so the keys arrive here and are turned into the scroll
    // messages it understands. The base class still gets the key afterwards.
    switch (nChar)
    {
    case VK_PRIOR: m_html.SendMessage(WM_VSCROLL, SB_PAGEUP, 0); break;
    case VK_NEXT: m_html.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); break;
    case VK_UP: m_html.SendMessage(WM_VSCROLL, SB_LINEUP, 0); break;
    case VK_DOWN: m_html.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); break;
    case VK_LEFT: m_html.SendMessage(WM_HSCROLL, SB_LINELEFT, 0); break;
    case VK_RIGHT: m_html.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); break;
    default: break;
    }
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Last link of the focus chain: the control gives the focus to this window, and this window gives
// it to the pane.
void CTickHtmlFn::OnSetFocus(CWnd*)
{
    if (CPaneWnd* pPane = GetPane())
        pPane->SetFocus();
}

// ---------------------------------------------------------------------------------------------
// The pages and their blocks

#define IMPLEMENT_TICK_HTML_PAGE(name, block) \
    IMPLEMENT_DYNCREATE(name, CTickHtmlFn)    \
    name::name() { m_nBlockID = block; }

// Each constructor body runs after the base constructor, so its block number replaces
// kDefaultBlock before any page is fetched.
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
    // Without a key, or for a symbol type other than 16, the page is available. For type 16 the
    // listed subtypes turn it off: subtype 201 gives FALSE, subtype 202 gives TRUE.
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || pKey->GetSymbolType() != 16)
        return TRUE;
    switch (pKey->GetSubType())
    {
    case 101: case 102: case 201: case 203: case 204: return FALSE;
    default: return TRUE;
    }
}
