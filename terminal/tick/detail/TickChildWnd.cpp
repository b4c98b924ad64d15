/*
 * Gives the tick pane's child windows their common behaviour: access to the owner's symbol key,
 * mode settings and memory DC, default reactions to notifications, and shared measuring, scrolling
 * and painting helpers. On screen, OnPaint runs PrePaint, Draw and PostPaint, and Draw leads to
 * DrawContent, which PrintDraw also uses for other DCs. WM_GETTEXT is answered by running
 * PrintDraw into a throwaway bitmap while NotePaintedText gathers the strings through one
 * file-wide pointer. While the owner holds redraws, RepaintOrMark sets a pending flag on the pane
 * instead of invalidating.
 */
#include "TickChildWnd.h"

#include "ColorSet.h"
#include "ColumnGridWnd.h"
#include "FlatScrollbar.h"
#include "FontEntry.h"
#include "PaneHost.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <algorithm>
#include "Utility.h"

IMPLEMENT_DYNCREATE(CTickChildWnd, CToolPaneBase)

BEGIN_MESSAGE_MAP(CTickChildWnd, CToolPaneBase)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {
// The texts noted while GetPaintedText draws; null otherwise.
CString* g_pPainted = NULL;
} // namespace

// Does nothing unless GetPaintedText is collecting, so painters can call it unconditionally. Each
// text gets its own line end: "A" then "B" gives "A\nB\n".
void CTickChildWnd::NotePaintedText(const CString& strText)
{
    if (g_pPainted == NULL || strText.IsEmpty())
        return;
    *g_pPainted += strText;
    *g_pPainted += '\n';
}

CString CTickChildWnd::GetPaintedText()
{
    CString strText;
    // A non-null pointer means a collection is already running. A nested one would redirect the
    // outer one's texts and then clear its pointer, so it returns empty instead.
    if (m_hWnd == NULL || g_pPainted != NULL)
        return strText;
    CRect rc;
    GetClientRect(&rc);
    CClientDC dcWnd(this);
    CDC dc;
    CBitmap bmp;
    if (rc.IsRectEmpty() || !dc.CreateCompatibleDC(&dcWnd) ||
        !bmp.CreateCompatibleBitmap(&dcWnd, rc.Width(), rc.Height()))
        return strText;
    // A new memory DC holds a 1x1 bitmap, so one of the client's size is selected to give the
    // drawing code its full area. The pixels are thrown away.
    CBitmap* pOld = dc.SelectObject(&bmp);
    g_pPainted = &strText;
    PrintDraw(&dc, 1);
    // The pointer refers to a local string, so it must be cleared before the return, or later
    // painting would write through a dangling pointer.
    g_pPainted = NULL;
    // bmp is destroyed before dc, and GDI does not delete a bitmap that is still selected into a
    // DC.
    dc.SelectObject(pOld);
    return strText;
}

LRESULT CTickChildWnd::OnGetText(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0 || wParam == 0)
        return 0;   // no painting for nothing
    return CopyToTextBuffer(GetPaintedText(), wParam, lParam);
}

// Runs a full off-screen drawing just to count characters, so asking for the length and then the
// text draws twice. The terminating null is not counted.
LRESULT CTickChildWnd::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaintedText().GetLength();
}

namespace {

enum
{
    kColorBG = 20,
    kColorTitle = 22,
    kColorBorder = 70, // "Chart_Border"
};

// Null without mode settings, so callers must test the result before measuring or selecting.
CFontEntry* ModeFont(CTickModeData* pMode, int nKind, BOOL bSmaller)
{
    if (pMode == NULL)
        return NULL;
    return bSmaller ? pMode->GetSmallerFont(nKind) : pMode->GetFont(nKind);
}

} // namespace

CTickChildWnd::CTickChildWnd() : m_pOwner(NULL), m_nId(0)
{
}

CTickChildWnd::~CTickChildWnd()
{
}

CStockKey* CTickChildWnd::GetStockKey() const
{
    return m_pOwner != NULL ? m_pOwner->GetStockKey() : NULL;
}

CTickModeData* CTickChildWnd::GetTickModeData() const
{
    return m_pOwner != NULL ? m_pOwner->GetTickModeData() : NULL;
}

// Index 0 becomes window ID 1, which leaves 0 in m_nId for a window not yet created. DrawContent
// later looks up the caption by this number. The window starts empty and hidden, so the caller
// must size and show it. A second call on an existing window returns TRUE and changes nothing.
BOOL CTickChildWnd::CreateInPane(CWnd* pParent, int nIndex)
{
    if (m_hWnd != NULL)
        return TRUE;
    if (pParent == NULL || nIndex < 0)
        return FALSE;
    m_nId = nIndex + 1;
    return Create(NULL, "", WS_CHILD, CRect(0, 0, 0, 0), pParent, (UINT)(nIndex + 1));
}

BOOL CTickChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps this window's painting out of its child windows' areas, which would otherwise be
    // painted over.
    cs.style |= WS_CLIPCHILDREN;
    return CToolPaneBase::PreCreateWindow(cs);
}

// ---------------------------------------------------------------------------------------------
// What the pane calls

void CTickChildWnd::OnPaneBroadcast(int)
{
}

BOOL CTickChildWnd::IsPaneInitialized() const
{
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    return pPane != NULL && pPane->IsInitialised();
}

// The default reactions to notifications only invalidate and leave the drawing to the next
// WM_PAINT. FALSE asks for no background erase, as painting fills the background itself.
void CTickChildWnd::OnSymbolChanged()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChildWnd::OnDataNotify(const CQuoteNotice&, BOOL bChanged)
{
    if (bChanged && m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChildWnd::OnLayoutChange()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChildWnd::OnColorsChanged()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChildWnd::OnShow(BOOL bShown)
{
    if (bShown && m_hWnd != NULL)
        Invalidate(FALSE);
}

// Unlike the plain notifications, this paints before returning, because UpdateWindow handles the
// invalidated area at once.
void CTickChildWnd::RefreshNow()
{
    if (m_hWnd == NULL)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

BOOL CTickChildWnd::IsCursorInside()
{
    return FALSE;
}

// The scale is ignored here: the content is drawn at client size and any enlarging is left to the
// DC's mapping.
void CTickChildWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    DrawContent(pDC, rc);
}

BOOL CTickChildWnd::IsAvailable()
{
    return TRUE;
}

void CTickChildWnd::OnPageActivate(BOOL)
{
}

void CTickChildWnd::OnLineWidthChanged()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChildWnd::RedrawHeld()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

BOOL CTickChildWnd::TakesDrawingTool()
{
    return FALSE;
}

void CTickChildWnd::OnToolState(BOOL)
{
}

// ---------------------------------------------------------------------------------------------
// Painting

COLORREF CTickChildWnd::GetColor(int nEntry) const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CTickChildWnd*>(this));
    // Without a colour set, or with an entry outside 0..ColorCount - 1, the result is 0, which is
    // black.
    return pColors != NULL && nEntry >= 0 && nEntry < CColorSet::ColorCount ? pColors->m_colors[nEntry] : 0;
}

void CTickChildWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    CBrush border(GetColor(kColorBorder));
    pDC->FrameRect(rcClient, &border);
    CFontEntry* pFont = ModeFont(GetTickModeData(), 0, FALSE);
    const CString strCaption = GetTickSubWndCaption(m_nId);
    // Background and border are already drawn by now, so a window without a font or caption still
    // shows an empty frame.
    if (pFont == NULL || strCaption.IsEmpty())
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crOld = pDC->SetTextColor(GetColor(kColorTitle));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rcClient);
    rcText.DeflateRect(4, 2);
    // DT_NOPREFIX prints an ampersand as it is instead of underlining the next letter, and a
    // caption too long for the window ends in an ellipsis.
    pDC->DrawText(strCaption, rcText, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOld);
    pDC->SelectObject(pOld);
}

void CTickChildWnd::PrePaint(CDC*)
{
}

void CTickChildWnd::Draw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (!rc.IsRectEmpty())
        DrawContent(pDC, rc);
}

void CTickChildWnd::PostPaint(CDC*)
{
}

void CTickChildWnd::OnPaint()
{
    // CPaintDC validates the update region even when Draw has nothing to paint. Without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    PrePaint(&dc);
    Draw(&dc);
    PostPaint(&dc);
}

BOOL CTickChildWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // No settings, or the pane's layout 6: the default cursor alone.
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || pMode->GetActiveLayout() == 6)
        return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
}

// The DC belongs to the owner. Null means no buffer is to be had, and callers then draw straight
// to the target DC.
CDC* CTickChildWnd::GetMemDC(int cx, int cy, BOOL bForce) const
{
    return m_pOwner != NULL ? m_pOwner->GetMemDC(cx, cy, bForce) : NULL;
}

// TRUE while the owner holds redraws. A change must then be marked with SetPaneRedrawPending
// rather than painted.
BOOL CTickChildWnd::GetPaneState() const
{
    return m_pOwner != NULL && m_pOwner->IsRedrawHeld();
}

void CTickChildWnd::SetPaneRedrawPending(BOOL bPending)
{
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    if (pPane != NULL)
        pPane->SetRedrawPending(bPending ? 1 : 0);
}

void CTickChildWnd::RepaintOrMark()
{
    if (GetPaneState())
        SetPaneRedrawPending(TRUE);
    else if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChildWnd::SyncToTick(int)
{
}

// Reports the background as erased so that Windows does not clear it first, which would flicker.
// The drawing code must therefore fill the background itself.
BOOL CTickChildWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Measures

int CTickChildWnd::GetFontHeight(CDC* pDC, int nKind, BOOL bSmaller, BOOL bAddOne) const
{
    CFontEntry* pFont = ModeFont(GetTickModeData(), nKind, bSmaller);
    // Without a font the result is -1, and bAddOne is not applied to it.
    if (pFont == NULL)
        return -1;
    // Kind 0 is measured on a two-byte sample string, the other kinds on ten digits.
    const int nHeight = pFont->GetTextExtent(pDC, nKind == 0 ? "\xb0\xea" : "0000000000").cy;
    return nHeight + (bAddOne ? 1 : 0);
}

int CTickChildWnd::MeasureTextWidth(CDC* pDC, int nKind, const CString& strText, BOOL bSmaller) const
{
    CFontEntry* pFont = ModeFont(GetTickModeData(), nKind, bSmaller);
    if (pFont == NULL)
        return 10;
    return pFont->MeasureText(pDC, strText).cx;
}

// With c = 12 and t = 48 the default is 12 * 12 + 2 * 48 + 2 = 242, and types 2 and 11 give 230.
// For the types in the second branch, w = 50 asks for 6 * 12 + 4 * 50 = 272, which beats 240 and
// gives 274.
int CTickChildWnd::GetListColumnWidth(CDC* pDC) const
{
    const int c = MeasureTextWidth(pDC, 0, "\xb0\xea", FALSE);
    const int t = MeasureTextWidth(pDC, 1, "00:00:00", FALSE);
    int nWidth = 12 * c + 2 * t;
    CStockKey* pKey = GetStockKey();
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    if (nType == 2 || nType == 11)
        nWidth = 11 * c + 2 * t;
    else if (nType == 1 || nType == 6 || nType == 9 || nType == 12 || nType == 13)
    {
        const int w = std::max(MeasureTextWidth(pDC, 1, "(000000)", FALSE), MeasureTextWidth(pDC, 1, "(0000.0)", FALSE));
        nWidth = std::max(nWidth, 6 * c + 4 * w);
    }
    return nWidth + 2;
}

// The symbol type chooses how many sample characters wide the column is. With c = 12, type 1 gives
// 25 * 12 + 18 = 318. No key counts as type 0 and takes the default, 12 * 12 + 18 = 162.
int CTickChildWnd::GetQuoteColumnWidth(CDC* pDC) const
{
    const int c = MeasureTextWidth(pDC, 0, "\xb0\xea", FALSE);
    CStockKey* pKey = GetStockKey();
    int k = 12;
    switch (pKey != NULL ? pKey->GetSymbolType() : 0)
    {
    case 1: case 6: case 9: k = 25; break;
    case 2: case 13: case 15: k = 21; break;
    case 3: case 4: k = 19; break;
    case 12: case 17: k = 18; break;
    case 11: k = 16; break;
    default: break;
    }
    return k * c + 18;
}

int CTickChildWnd::GetQuoteRowsHeight(CDC* pDC) const
{
    CStockKey* pKey = GetStockKey();
    // Without a key there are no rows, so just the 5 pixels added to the other results remain.
    if (pKey == NULL)
        return 5;
    const int nText = GetFontHeight(pDC, 0, FALSE, TRUE);
    const int d = GetFontHeight(pDC, 1, FALSE, TRUE);
    // One row must hold either font, so the taller one sets the height used for the row counts
    // below.
    const int r = std::max(nText, d);
    int nHeight = 5 * r;
    switch (pKey->GetSymbolType())
    {
    case 1: case 16:
    {
        // The depth levels (extended attribute 8, five when it cannot be read) and the rows
        // above them, the inside/outside bar row unless attribute 7 says none. Every level is
        // drawn at the grid's row height, so a level counts a full row.
        int n = 5;
        // Set again so that a failed read ends with five whatever it did to n.
        if (!pKey->GetExtAttrIntField(8, "V1", n))
            n = 5;
        int nNoBar = 0;
        const int e = pKey->GetExtAttrIntField(7, "V1", nNoBar) && nNoBar == 1 ? 0 : 1;
        const int nSub = pKey->GetSubType();
        const BOOL bWide = nSub == 2 || (nSub >= 201 && nSub <= 204);
        if (n == -1)
            nHeight = 7 * r;
        else if (n == 0)
            nHeight = 6 * r;
        else if (n == 1)
            nHeight = pKey->IsMyID("TPFI.TW") ? 7 * r : 8 * r;
        else
            nHeight = n * std::max(r, d) + (e + (bWide ? 8 : 7)) * r;
        break;
    }
    case 2: case 3: case 4: case 11: nHeight = 13 * r; break;
    case 6: case 9: nHeight = 5 * d + 12 * r + 4; break;
    case 7: case 10: case 14: case 19: nHeight = 4 * r; break;
    case 8: nHeight = 7 * r; break;
    // Thirteen and a half rows. Multiplying before dividing keeps the half: r = 15 gives 202,
    // whereas 27 / 2 taken first would give 195.
    case 12: nHeight = r * 27 / 2; break;
    case 13: nHeight = 9 * r + 4; break;
    case 15: nHeight = (pKey->GetSubType() == 1 || pKey->GetSubType() == 2) ? 13 * r : 6 * r; break;
    case 17: case 18: nHeight = 8 * r; break;
    case 26: nHeight = 6 * r; break;
    case 27: nHeight = 12 * r; break;
    default: break;
    }
    return nHeight + 5;
}

int CTickChildWnd::GetInfoBlockHeight(CDC* pDC) const
{
    return GetFontHeight(pDC, 0, FALSE, TRUE) + 2 * GetFontHeight(pDC, 1, TRUE, TRUE) + 2;
}

// Prints the two child windows at the places they have on screen. Each draws from its own origin,
// so the viewport is moved to the child's corner first and put back afterwards. Viewport offsets
// are in device units, hence the factor: a grid at x = 10 with nScale 4 is shifted by 40.
void CTickChildWnd::PrintGridAndBar(CDC* pDC, int nScale, CColumnGridWnd& grid, CFlatScrollbar& bar, BOOL bBar)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, GetColor(20));
    CRect rc;
    if (grid.m_hWnd != NULL)
    {
        grid.GetWindowRect(&rc);
        ScreenToClient(&rc);
        const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
        grid.DrawAll(pDC);
        pDC->SetViewportOrg(ptOld);
    }
    if (bar.m_hWnd != NULL && bBar)
    {
        bar.GetWindowRect(&rc);
        ScreenToClient(&rc);
        const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
        bar.Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}

BOOL CTickChildWnd::IsBareFullScreen() const
{
    return CModeData::IsBareFullScreen(this);
}

int CTickChildWnd::ScrollBarStyle()
{
    CColorSet* pColors = GetFrameColorSet(this);
    return pColors != NULL ? pColors->GetStyle() : 0;
}

// The bar is created without a size and then hidden, so it stays out of sight until the caller
// places and shows it.
BOOL CTickChildWnd::CreateHiddenScrollBar(CFlatScrollbar& bar, UINT nID)
{
    if (!bar.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, nID, 0, ScrollBarStyle()))
        return FALSE;
    bar.ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CTickChildWnd::ScrollByKey(UINT nChar, CFlatScrollbar& bar)
{
    int nCode = -1;
    switch (nChar)
    {
    case VK_PRIOR: nCode = SB_PAGEUP; break;
    case VK_NEXT: nCode = SB_PAGEDOWN; break;
    case VK_UP: nCode = SB_LINEUP; break;
    case VK_DOWN: nCode = SB_LINEDOWN; break;
    default: return FALSE;
    }
    // Sent to this window with the bar's handle, as the bar itself would do, so keys and mouse
    // share one WM_VSCROLL handler. The return value tells the caller whether the key was used.
    SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), (LPARAM)bar.m_hWnd);
    return TRUE;
}

// Returns FALSE without calling body when nothing of the client area needs painting. The buffer
// has the full client size, so body uses the same coordinates whether it gets the memory DC or the
// real one.
BOOL CTickChildWnd::DrawBuffered(CDC* pDC, const std::function<void(CDC*, const CRect&, const CRect&)>& body)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    rcClip &= rcClient;
    if (rcClip.IsRectEmpty())
        return FALSE;
    CDC* pMem = GetMemDC(rcClient.Width(), rcClient.Height(), FALSE);
    CDC* pTarget = pMem != NULL ? pMem : pDC;
    pTarget->FillSolidRect(rcClip, GetColor(kColorBG));
    body(pTarget, rcClient, rcClip);
    // Copies just the clipped part, since the buffer was cleared there alone and may hold older
    // pixels elsewhere. A clip of 0..100 by 20..40 copies 100 x 20 pixels.
    if (pMem != NULL)
        pDC->BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), pMem, rcClip.left, rcClip.top, SRCCOPY);
    return TRUE;
}
