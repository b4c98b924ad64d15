/*
 * Shows the body of one news item in an HTML control below a title strip with mail, pin and close
 * buttons. ShowItem sets m_nIndex, and Render then fetches the body and headline from the list the
 * host supplies. m_record keeps a copy of that headline so the item can be found again when the
 * list changes and its index moves. Many steps depend on the host found through the parent chain
 * and do less or nothing without it. Strip colours follow the focus flag and the state of the pane
 * frame.
 */
#include "NewsDetailWnd.h"

#include <algorithm>
#include <cstring>

#include "ColorSet.h"
#include "FontEntry.h"
#include "NewsCage.h"
#include "NewsChildHost.h"
#include "NewsModeData.h"
#include "NewsSplitWnd.h"
#include "NewsStyleSheet.h"
#include "NewsTitleWnd.h"
#include "ToolTipTools.h"
#include "XTPCommandBars.h"

namespace {

enum
{
    kColorBG = 20,
    kColorText = 21,
    kColorTitle = 203,
    kColorFocus = 204,
    kColorNoFocus = 205,
    kColorContentBG = 206,
};

const char kEmptyPage[] = "<html><body></body></html>";

CString LoadText(UINT nID, LPCSTR pszDefault)
{
    // The default text is used when the string resource cannot be loaded.
    CString str;
    if (!str.LoadString(nID))
        str = pszDefault;
    return str;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CNewsHtml

IMPLEMENT_DYNCREATE(CNewsHtml, CWnd)

CNewsHtml::CNewsHtml()
{
}

CNewsHtml::~CNewsHtml()
{
}

BOOL CNewsHtml::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return COVHtmlCtrl::PreCreateWindow(cs);
}

BOOL CNewsHtml::PreTranslateMessage(MSG* pMsg)
{
    // Escape is consumed here even without a host, so it does not reach the HTML control.
    if (pMsg != NULL && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        if (INewsChildHost* pHost = FindNewsChildHost(this))
        {
            pHost->FocusNewsChild(1);
            pHost->SetShowDetail(TRUE);
        }
        return TRUE;
    }
    if (pMsg != NULL && pMsg->message == WM_LBUTTONDOWN && GetParent() != NULL)
    {
        // The casts to short keep negative coordinates negative. The click usually belongs to a
        // window inside the control, so the point is mapped to this control first.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        if (pMsg->hwnd != m_hWnd)
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
        // Posted, not sent, so the pane's OnLButtonDown runs after this click has been dispatched.
        // That is how a click in the text also activates the frame.
        GetParent()->PostMessage(WM_LBUTTONDOWN, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
    }
    return COVHtmlCtrl::PreTranslateMessage(pMsg);
}

namespace {

void ScrollHtml(CWnd* pHtml, int nCode)
{
    if (pHtml == NULL || pHtml->GetSafeHwnd() == NULL)
        return;
    // Looks for the scrollbar among the direct children by its C++ type and sends the scroll code
    // with its handle, as a real scrollbar would. With no such child, nothing scrolls.
    for (HWND h = ::GetWindow(pHtml->GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        if (dynamic_cast<CFlatScrollbar*>(CWnd::FromHandlePermanent(h)) != NULL)
        {
            pHtml->SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), (LPARAM)h);
            return;
        }
}

} // namespace

void CNewsHtml::LineUp()
{
    ScrollHtml(this, SB_LINEUP);
}

void CNewsHtml::LineDown()
{
    ScrollHtml(this, SB_LINEDOWN);
}

void CNewsHtml::PageUp()
{
    ScrollHtml(this, SB_PAGEUP);
}

void CNewsHtml::PageDown()
{
    ScrollHtml(this, SB_PAGEDOWN);
}

// ---------------------------------------------------------------------------------------------
// CNewsPinButton

CNewsPinButton::CNewsPinButton()
{
}

CNewsPinButton::~CNewsPinButton()
{
}

BOOL CNewsPinButton::CreatePin(CWnd* pParent, UINT nID)
{
    if (!Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW, CRect(0, 0, 16, 16), pParent, nID))
        return FALSE;
    // A failed load does not fail creation; DrawItem then fills the button with plain grey.
    m_bitmap.LoadBitmap(kBitmapID);
    return TRUE;
}

CPoint CNewsPinButton::GetCell()
{
    CColorSet* pColors = GetFrameColorSet(this);
    // The remainder keeps the column within three styles, so style 4 uses column 1.
    const int nStyle = (pColors != NULL ? pColors->GetStyle() : 0) % 3;
    if (!IsWindowEnabled())
        return CPoint((nStyle + 1) * kCell, kCell);
    CNewsDetailWnd* pDetail = dynamic_cast<CNewsDetailWnd*>(GetParent());
    INewsChildHost* pHost = FindNewsChildHost(this);
    // The row adds two parts: kCell when pinned, and an offset when the pane lacks focus, 64 if
    // the host's frame is inactive and 32 otherwise. Pinned, unfocused and in an active frame
    // gives kCell + 32.
    int y = pDetail != NULL && pDetail->IsPinned() ? kCell : 0;
    if (pDetail == NULL || !pDetail->HasFocus())
        y += pHost != NULL && !pHost->IsActivePaneFrame() ? 64 : 32;
    return CPoint(nStyle * kCell, y);
}

void CNewsPinButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == NULL)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rc(lpDIS->rcItem);
    if (m_bitmap.GetSafeHandle() == NULL)
    {
        pDC->FillSolidRect(&rc, RGB(0xC0, 0xC0, 0xC0));
        return;
    }
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&m_bitmap);
    const CPoint cell = GetCell();
    pDC->BitBlt(rc.left, rc.top, kCell, kCell, &mem, cell.x, cell.y, SRCCOPY);
    // The old bitmap goes back before mem is destroyed, so m_bitmap is free to be selected again
    // at the next draw.
    mem.SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// CNewsDetailWnd

IMPLEMENT_DYNCREATE(CNewsDetailWnd, CNewsChildWnd)

BEGIN_MESSAGE_MAP(CNewsDetailWnd, CNewsChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CNewsDetailWnd::CNewsDetailWnd()
    : m_nPrintWidth(0), m_nPrintHeight(0), m_nIndex(-1), m_bFocusFlag(FALSE), m_bPinned(FALSE)
{
    memset(&m_record, 0, sizeof(m_record));
    m_szTip[0] = 0;
    m_wszTip[0] = 0;
}

CNewsDetailWnd::~CNewsDetailWnd()
{
}

BOOL CNewsDetailWnd::HasHeadline() const
{
    // An index alone is not enough: the first byte of the stored text must be nonzero too, which
    // it is not after the record has been cleared.
    return m_nIndex >= 0 && m_record.rest[0] != 0;
}

// Builds the buttons, then tooltips, then the HTML control. A failure of any button or of the HTML
// control aborts creation, while missing tooltips are tolerated.
int CNewsDetailWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CNewsChildWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_close.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 16, 16), this, kCloseID))
        return -1;
    if (!m_pin.CreatePin(this, kPinID))
        return -1;
    if (!m_mail.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 16), this, kMailID))
        return -1;
    m_mail.SetStyle(1);
    m_mail.SetBitmap(kMailBitmap, 16, 16, 0, RGB(0xC0, 0xC0, 0xC0));
    // Without mode data or a font entry the button keeps its default font.
    if (CNewsModeData* pMode = GetModeData())
        if (CFontEntry* pFont = pMode->GetFont(0))
            m_mail.SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);
    if (m_tip.Create(this))
    {
        m_tip.AddTool(&m_pin, LoadText(43691, "\xA9\x54\xA9\x77\xA4\xBA\xA4\xE5"));
        m_tip.AddTool(&m_mail, LoadText(47351, "\xB1\x48\xB5\xB9\xAA\x42\xA4\xCD"));
    }
    CColorSet* pColors = GetFrameColorSet(this);
    if (!m_html.Create(CRect(0, 0, 0, 0), this, kHtmlID, 3, pColors != NULL ? pColors->GetStyle() : 0))
        return -1;
    m_html.SetNoKeyDown(1);
    m_html.SetContextMenu(0);
    m_html.Set3DBorder(1);
    // A blank page is loaded before Render writes content into the control.
    m_html.Navigate("about:blank");
    m_html.SetMustHaveScroll(1, 1);
    m_html.UseHostUIHander(1);
    Render(TRUE);
    if (m_tip.GetSafeHwnd() != NULL)
        m_tip.Activate(TRUE);
    EnableToolTips(TRUE);
    // Paired with the Unload in OnDestroy.
    m_mapi.Load();
    return 0;
}

void CNewsDetailWnd::OnDestroy()
{
    if (m_close.GetSafeHwnd() != NULL)
        m_close.DestroyWindow();
    if (m_html.GetSafeHwnd() != NULL)
        m_html.DestroyWindow();
    m_mapi.Unload();
    CNewsChildWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Layout

int CNewsDetailWnd::GetStripHeight()
{
    CNewsModeData* pMode = GetModeData();
    const int nSize = pMode != NULL ? pMode->GetFontSize() : 12;
    // The floor of 16 leaves room for the buttons: font size 12 gives a strip of 20, size 6 gives
    // 16 and not 14.
    return std::max(16, nSize + 8);
}

CRect CNewsDetailWnd::GetStripRect()
{
    CRect rc;
    GetClientRect(&rc);
    rc.bottom = rc.top + GetStripHeight();
    return rc;
}

int CNewsDetailWnd::GetMinHeight()
{
    return GetStripHeight();
}

// Puts the HTML control below the strip and the buttons at its right end. With mode data, W = 400
// and S = 20, the buttons sit at y = 2: close at 383, pin at 367 and mail at 347, each next to the
// other without overlap.
void CNewsDetailWnd::Relayout()
{
    if (m_html.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int W = rc.Width(), H = rc.Height(), S = GetStripHeight();
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    // The height is held at zero when the pane is shorter than its strip.
    m_html.SetWindowPos(NULL, 0, S, W, std::max(0, H - S), nFlags);
    const int y = (S - 16) / 2;
    m_close.SetWindowPos(NULL, W - 17, y, 16, 16, nFlags);
    m_pin.SetWindowPos(NULL, W - 33, y, 16, 16, nFlags);
    // The mail button is narrow when the pane has mode data and wide when it stands without it;
    // its right edge stays at W - 33 in both cases.
    const int w = GetModeData() != NULL ? 20 : 112;
    m_mail.SetWindowPos(NULL, W - w - 33, y, w, 16, nFlags);
}

void CNewsDetailWnd::RecalcLayout()
{
}

void CNewsDetailWnd::OnSize(UINT nType, int cx, int cy)
{
    CNewsChildWnd::OnSize(nType, cx, cy);
    Relayout();
}

// ---------------------------------------------------------------------------------------------
// Items

CString CNewsDetailWnd::BuildStyle()
{
    // Starts from fixed defaults, so a page can be styled without mode data. An empty face name in
    // the mode data also keeps the default face, while its size is always taken.
    CNewsModeData* pMode = GetModeData();
    CString strFace = "\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9";  // the default Ming face
    int nSize = 12;
    if (pMode != NULL)
    {
        if (!pMode->GetTextFontFace().IsEmpty())
            strFace = pMode->GetTextFontFace();
        nSize = pMode->GetFontSize();
    }
    return BuildNewsStyleSheet(SchemeColor(kColorContentBG), SchemeColor(kColorText), strFace, nSize);
}

// Loads the item at m_nIndex and writes it to the HTML control, or an empty page when there is no
// list, index or body. m_record is renewed or zeroed along the way, so it matches what is shown.
// With bOwn set, the scrollbar colour is also refreshed and the control repainted.
void CNewsDetailWnd::Render(BOOL bOwn)
{
    CNewsList* pList = GetList();
    BYTE* pBody = NULL;
    int nLength = 0;
    CString strPage = kEmptyPage;
    if (pList != NULL && m_nIndex >= 0 && pList->GetDetail(m_nIndex, &pBody, &nLength) && pBody != NULL)
    {
        if (!pList->GetHeadline(m_nIndex, &m_record))
            memset(&m_record, 0, sizeof(m_record));
        // The body is copied by length, so it needs no terminating zero, and a negative length
        // counts as empty. The copy has to be made before the buffer is freed below.
        strPage = "<html><body>" + CString(reinterpret_cast<const char*>(pBody), std::max(0, nLength)) + "</body></html>";
    }
    else
        memset(&m_record, 0, sizeof(m_record));
    ::CoTaskMemFree(pBody);
    // Tested only now, so that m_record is brought up to date even when there is no HTML control
    // to write to.
    if (m_html.GetSafeHwnd() == NULL)
        return;
    m_html.SetHTML(BuildStyle() + strPage);
    if (bOwn)
    {
        CColorSet* pColors = GetFrameColorSet(this);
        m_html.SetScrollBarColor(pColors != NULL ? pColors->GetStyle() : 0);
        m_html.Invalidate();
    }
}

void CNewsDetailWnd::ShowItem(int nIndex)
{
    // The focus is remembered and given back if rendering moved it, so stepping through a list
    // keeps the keyboard where it was. IsWindow guards against the window having gone in the
    // meantime.
    HWND hFocus = ::GetFocus();
    m_nIndex = nIndex;
    Render(FALSE);
    if (hFocus != NULL && ::IsWindow(hFocus) && ::GetFocus() != hFocus)
        ::SetFocus(hFocus);
    Relayout();
    Invalidate();
}

void CNewsDetailWnd::GetCurrentHeadline(NewsHeadline* pRecord) const
{
    if (pRecord != NULL)
        memcpy(pRecord, &m_record, sizeof(m_record));
}

void CNewsDetailWnd::SetFocusFlag(BOOL bFocus)
{
    m_bFocusFlag = bFocus ? TRUE : FALSE;
    // Repainting covers the strip and its buttons but leaves the HTML control alone.
    RepaintStrip();
}

void CNewsDetailWnd::RepaintStrip()
{
    if (m_hWnd == NULL)
        return;
    CRect rc = GetStripRect();
    InvalidateRect(&rc, FALSE);
    if (m_pin.GetSafeHwnd() != NULL)
        m_pin.Invalidate(FALSE);
    if (m_close.GetSafeHwnd() != NULL)
        m_close.Invalidate(FALSE);
    if (m_mail.GetSafeHwnd() != NULL)
        m_mail.Invalidate(FALSE);
}

void CNewsDetailWnd::Refresh()
{
    Relayout();
    Render(FALSE);
    Invalidate();
}

// Indexes may shift when the list changes, so the item is looked up again by its stored headline.
// Without a list or headline the index becomes -1. The page is not rendered again here.
void CNewsDetailWnd::OnNewsUpdated(BOOL)
{
    CNewsList* pList = GetList();
    m_nIndex = pList != NULL && HasHeadline() ? pList->FindHeadline(&m_record) : -1;
}

void CNewsDetailWnd::ClearNews()
{
    // The index is reset first, so Render takes its empty branch and does not load the old item
    // again.
    m_nIndex = -1;
    memset(&m_record, 0, sizeof(m_record));
    Render(TRUE);
    Invalidate();
}

void CNewsDetailWnd::OnColorChange()
{
    Invalidate();
    Render(TRUE);
    RepaintStrip();
}

// Shows an empty page in the current style. m_nIndex and m_record keep their values, so a later
// Render brings the item back.
void CNewsDetailWnd::ResetStyle()
{
    if (m_html.GetSafeHwnd() != NULL)
        m_html.SetHTML(BuildStyle() + kEmptyPage);
    Relayout();
    Invalidate();
}

void CNewsDetailWnd::GetHtmlText(CString& strHtml)
{
    strHtml.Empty();
    if (m_html.GetSafeHwnd() != NULL)
        m_html.GetHtmlDocContent(strHtml);
}

BOOL CNewsDetailWnd::CopySelection()
{
    // Returns FALSE when nothing is selected, so the caller can tell that no copy was made.
    if (m_html.GetSafeHwnd() == NULL || !m_html.IsSelectedNow())
        return FALSE;
    return m_html.Copy();
}

// Adds two table rows, headline and document; without a current item the headline row is left out.
// The headline is plain text and is escaped, whereas the document is already HTML and goes in
// unchanged.
void CNewsDetailWnd::AppendHtmlRows(CString& strHtml)
{
    NewsHeadline record;
    CNewsList* pList = GetList();
    if (m_nIndex >= 0 && pList != NULL && pList->GetHeadline(m_nIndex, &record))
    {
        CString strTitle = NewsFieldText(record.rest, 84);
        strTitle.TrimRight();
        strHtml += "<tr><td>" + EscapeHtmlText(strTitle) + "</td></tr>";
    }
    CString strDoc;
    GetHtmlText(strDoc);
    strHtml += "<tr><td>" + strDoc + "</td></tr>";
}

// ---------------------------------------------------------------------------------------------
// Drawing

BOOL CNewsDetailWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only cause flicker.
    return TRUE;
}

void CNewsDetailWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DrawBackground(&dc, rc);
    DrawTitleStrip(&dc);
}

void CNewsDetailWnd::DrawTitleStrip(CDC* pDC)
{
    if (pDC == NULL)
        return;
    INewsChildHost* pHost = GetHost();
    const CRect rc = GetStripRect();
    int nEntry = kColorTitle;
    // An inactive frame outranks the focus flag: a pane with the flag set still gets the
    // kColorNoFocus entry when its frame is not active.
    if (pHost != NULL && !pHost->IsActivePaneFrame())
        nEntry = kColorNoFocus;
    else if (m_bFocusFlag)
        nEntry = kColorFocus;
    pDC->FillSolidRect(&rc, SchemeColor(nEntry));
    NewsHeadline record;
    CNewsList* pList = GetList();
    // The strip is already filled at this point, so without an item it stays coloured but has no
    // text.
    if (m_nIndex < 0 || pList == NULL || !pList->GetHeadline(m_nIndex, &record))
        return;
    CString strTitle = NewsFieldText(record.rest, 84);
    strTitle.TrimRight();
    CRect rcText(rc);
    if (m_mail.GetSafeHwnd() != NULL)
    {
        CRect rcMail;
        m_mail.GetWindowRect(&rcMail);
        ScreenToClient(&rcMail);
        // The text ends where the mail button begins. The maximum keeps the rectangle from turning
        // inside out when the pane is very narrow.
        rcText.right = std::max(rcText.left, rcMail.left);
    }
    CNewsModeData* pMode = GetModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    // pOld stays NULL when no font was selected, and the restore at the end relies on that.
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(SchemeColor(kColorText));
    // DT_NOPREFIX shows an ampersand in a headline as it is instead of underlining the next
    // letter.
    pDC->DrawText(strTitle, &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CNewsDetailWnd::DrawClose(CDC* pDC, const CRect& rcButton, BOOL bPressed)
{
    const COLORREF clrText = SchemeColor(kColorText);
    CRect rc(rcButton);
    // In a 16 by 16 button the frame spans 1 to 15 and the glyph 2 to 14; pressing moves both by
    // one pixel right and down.
    rc.DeflateRect(1, 1);
    if (bPressed)
        rc.OffsetRect(1, 1);
    pDC->FillSolidRect(&rc, SchemeColor(kColorTitle));
    CPen pen(PS_SOLID, 1, clrText);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    pDC->Rectangle(&rc);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rcGlyph(rcButton);
    rcGlyph.DeflateRect(2, 2);
    if (bPressed)
        rcGlyph.OffsetRect(1, 1);
    // In the Marlett symbol font the letter r is drawn as the closing cross.
    pDC->DrawText("r", &rcGlyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    // The local font, like the pen above, must be out of the device context before it is destroyed
    // at the end of the method.
    pDC->SelectObject(pOldFont);
}

// Owner-drawn buttons ask their parent to paint, so both requests are routed from here by control
// id; others go to the base class.
void CNewsDetailWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (nIDCtl == kCloseID && lpDIS != NULL)
    {
        DrawClose(CDC::FromHandle(lpDIS->hDC), CRect(lpDIS->rcItem), (lpDIS->itemState & ODS_SELECTED) != 0);
        return;
    }
    if (nIDCtl == kPinID && lpDIS != NULL)
    {
        m_pin.DrawItem(lpDIS);
        return;
    }
    CNewsChildWnd::OnDrawItem(nIDCtl, lpDIS);
}

void CNewsDetailWnd::Print(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    DrawBackground(pDC, rc);
    DrawTitleStrip(pDC);
    // The mail button is not in this list, so it does not appear in print.
    CWnd* pParts[] = {&m_close, &m_pin, &m_html};
    for (CWnd* pPart : pParts)
    {
        if (pPart->GetSafeHwnd() == NULL)
            continue;
        CRect rcPart;
        pPart->GetWindowRect(&rcPart);
        ScreenToClient(&rcPart);
        // Each part draws from its own corner, so the origin is moved to its place times nScale
        // and moved back afterwards. A part at y = 20 with nScale 3 is shifted by 60.
        const CPoint off(rcPart.left * nScale, rcPart.top * nScale);
        pDC->OffsetViewportOrg(off.x, off.y);
        if (pPart == &m_close)
            DrawClose(pDC, CRect(0, 0, rcPart.Width(), rcPart.Height()), FALSE);
        else if (pPart == &m_pin)
        {
            // DrawItem reads just the device context and the rectangle, so the other fields can
            // stay zero.
            DRAWITEMSTRUCT dis = {};
            dis.hDC = pDC->GetSafeHdc();
            dis.rcItem = CRect(0, 0, rcPart.Width(), rcPart.Height());
            m_pin.DrawItem(&dis);
        }
        else
            m_html.Printing(pDC, nScale);
        pDC->OffsetViewportOrg(-off.x, -off.y);
    }
}

// Returns the document size plus 16 each way, or an empty rectangle when the control is missing or
// either measurement reports a nonzero result. In that case the stored print sizes keep their
// earlier values.
void CNewsDetailWnd::MeasureDocument(CRect& rect)
{
    int nWidth = 0, nHeight = 0;
    if (m_html.GetSafeHwnd() == NULL || m_html.GetHtmlDocHeight(nHeight) != 0 || m_html.GetHtmlDocWidth(nWidth) != 0)
    {
        rect.SetRectEmpty();
        return;
    }
    rect.SetRect(0, 0, nWidth + 16, nHeight + 16);
    CRect rcOld;
    GetWindowRect(&rcOld);
    // The pane is enlarged for a moment so that the view is captured at document size. Resizing
    // reaches the HTML control through OnSize and Relayout.
    SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_html.SaveViewToImage();
    // The print sizes are read after the capture and before the pane returns to its old size.
    m_nPrintWidth = m_html.m_nPrintWidth;
    m_nPrintHeight = m_html.m_nPrintHeight;
    SetWindowPos(NULL, 0, 0, rcOld.Width(), rcOld.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_html.MoveScrollBar(0, 1);
}

// ---------------------------------------------------------------------------------------------
// Commands and input

BOOL CNewsDetailWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Commands are told apart by id alone; the notification code in the high word is ignored.
    // Choices from the popup menu in OnContextMenu arrive here as well, since this window is its
    // owner.
    switch (LOWORD(wParam))
    {
    case kCloseID:
        OnClose9077();
        return TRUE;
    case kPinID:
        OnPin();
        return TRUE;
    case kMailID:
        OnMailNews();
        return TRUE;
    case kCopyID:
        m_html.Copy();
        return TRUE;
    case kSelectAllID:
        m_html.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
        return TRUE;
    default:
        return CNewsChildWnd::OnCommand(wParam, lParam);
    }
}

void CNewsDetailWnd::OnClose9077()
{
    INewsChildHost* pHost = GetHost();
    if (pHost == NULL)
        return;
    // The host is asked to hide the pane; nothing is destroyed here.
    pHost->SetShowDetail(FALSE);
    pHost->MarkPageModified(2);
}

void CNewsDetailWnd::OnPin()
{
    INewsChildHost* pHost = GetHost();
    // Without a host and its mode data the pin does not toggle.
    if (pHost == NULL || pHost->GetNewsModeData() == NULL)
        return;
    m_bPinned = !m_bPinned;
    if (m_pin.GetSafeHwnd() != NULL)
        m_pin.Invalidate(FALSE);
    pHost->FocusNewsChild(1);
}

// Sends the current document with the headline as subject. TRUE means the library reported
// sendDone; any other outcome gives FALSE.
BOOL CNewsDetailWnd::OnMailNews()
{
    CString strDoc;
    GetHtmlText(strDoc);
    // The stored headline is the starting value, so there is a subject even when the list can no
    // longer be reached.
    NewsHeadline record = m_record;
    CNewsList* pList = GetList();
    if (m_nIndex >= 0 && pList != NULL)
        pList->GetHeadline(m_nIndex, &record);
    CString strSubject = NewsFieldText(record.rest, 84);
    strSubject.TrimRight();
    return m_mapi.SendHtml(m_hWnd, strDoc, strSubject) == CMapiLibrary::sendDone;
}

void CNewsDetailWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // A right click on the HTML control with text selected opens the pane's own menu; other cases
    // go to the host's menu, which needs mode data.
    if (pWnd != NULL && pWnd->GetSafeHwnd() == m_html.GetSafeHwnd() && m_html.IsSelectedNow())
    {
        CMenu menu;
        if (menu.LoadMenu(kMenuID) && menu.GetSubMenu(0) != NULL)
            CXTPCommandBars::TrackPopupMenu(menu.GetSubMenu(0), TPM_RIGHTBUTTON, point.x, point.y, this);
        return;
    }
    INewsChildHost* pHost = GetHost();
    if (pHost != NULL && pHost->GetNewsModeData() != NULL)
        pHost->ShowContextMenu(this, point.x, point.y);
}

UINT CNewsDetailWnd::OnGetDlgCode()
{
    // Claims arrows and other keys, which dialog navigation would otherwise take before OnKeyDown
    // sees them.
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CNewsDetailWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar)
    {
    case VK_SPACE:
    {
        // Saved before the toggle, because the old state decides what Space does. The first press
        // sets the flag; the next clears it and moves the focus to pane 0 of the split window.
        const BOOL bWasSet = m_bFocusFlag;
        SetFocusFlag(!m_bFocusFlag);
        if (bWasSet)
        {
            CNewsSplitWnd* pSplit = dynamic_cast<CNewsSplitWnd*>(GetParent());
            if (CWnd* pFirst = pSplit != NULL ? pSplit->GetPane(0) : NULL)
                pFirst->SetFocus();
            // Moving the focus can run handlers that touch the flag, so it is cleared once more at
            // the end.
            SetFocusFlag(FALSE);
        }
        return;
    }
    case VK_PRIOR: m_html.PageUp(); return;
    case VK_NEXT: m_html.PageDown(); return;
    case VK_UP: m_html.LineUp(); return;
    case VK_DOWN: m_html.LineDown(); return;
    default: CNewsChildWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
}

void CNewsDetailWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Clicks on the strip and those posted by CNewsHtml both end up here. The frame is activated
    // first, since the strip colour depends on it.
    if (INewsChildHost* pHost = GetHost())
        pHost->ActivatePaneFrame();
    SetFocus();
    CNewsChildWnd::OnLButtonDown(nFlags, point);
}

BOOL CNewsDetailWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return m_html.GetSafeHwnd() != NULL ? m_html.DoMouseWheel(nFlags, zDelta, pt) : FALSE;
}

void CNewsDetailWnd::OnSetFocus(CWnd* pOldWnd)
{
    CNewsChildWnd::OnSetFocus(pOldWnd);
    CNewsModeData* pMode = GetModeData();
    // Without mode data, or with font size 0, gaining focus leaves the flag alone. OnKillFocus
    // applies the same test, so both directions stay in step.
    if (pMode != NULL && pMode->GetFontSize() != 0)
    {
        m_bFocusFlag = TRUE;
        RepaintStrip();
        // Paints at once instead of waiting for the queue to run empty.
        UpdateWindow();
    }
}

void CNewsDetailWnd::OnKillFocus(CWnd* pNewWnd)
{
    CNewsChildWnd::OnKillFocus(pNewWnd);
    CNewsModeData* pMode = GetModeData();
    if (pMode != NULL && pMode->GetFontSize() != 0)
    {
        m_bFocusFlag = FALSE;
        RepaintStrip();
        UpdateWindow();
    }
}

CString CNewsDetailWnd::GetTipText()
{
    // Reads the headline from the list again and cuts it to kTipMax characters. The return value
    // copies the local buffer before it goes out of scope.
    NewsHeadline record;
    CNewsList* pList = GetList();
    if (m_nIndex < 0 || pList == NULL || !pList->GetHeadline(m_nIndex, &record))
        return CString();
    CString strTitle = NewsFieldText(record.rest, 84);
    strTitle.TrimRight();
    char sz[kTipMax + 1];
    CopyToolTipText(strTitle, sz, sizeof(sz));
    return sz;
}

INT_PTR CNewsDetailWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // GetStripRect is not const, but the hit test has to be.
    CNewsDetailWnd* pThis = const_cast<CNewsDetailWnd*>(this);
    const CRect rc = pThis->GetStripRect();
    if (!rc.PtInRect(point) || pTI == NULL || m_nIndex < 0)
        return -1;
    pTI->hwnd = m_hWnd;
    // The item index serves as the tool id, and OnToolTipText compares it with m_nIndex. With
    // LPSTR_TEXTCALLBACK the text is not built until the tooltip asks for it.
    pTI->uId = (UINT_PTR)m_nIndex;
    pTI->rect = rc;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return m_nIndex;
}

BOOL CNewsDetailWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // A request made for an item that is no longer current, or for another tool, does not match
    // and is left unhandled.
    if (pNMHDR == NULL || (int)pNMHDR->idFrom != m_nIndex)
        return FALSE;
    const CString strTip = GetTipText();
    if (pNMHDR->code == TTN_NEEDTEXTW)
    {
        // The tooltip reads the text after this handler has returned, so it must live in a member
        // buffer and not in a local. Both the ANSI and the wide request are mapped here, each with
        // its own buffer.
        CopyToolTipTextW(strTip, m_wszTip, kTipMax + 1);
        reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = m_wszTip;
    }
    else
    {
        CopyToolTipText(strTip, m_szTip, sizeof(m_szTip));
        reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = m_szTip;
    }
    if (pNMHDR->hwndFrom != NULL)
        ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CNewsDetailWnd::PreTranslateMessage(MSG* pMsg)
{
    // m_tip does not see the buttons' mouse messages by itself, so each message is relayed to it
    // before the base class handles the click.
    if (m_tip.GetSafeHwnd() != NULL && pMsg != NULL)
        m_tip.RelayEvent(pMsg);
    return CNewsChildWnd::PreTranslateMessage(pMsg);
}
