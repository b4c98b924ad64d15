/*
 * Draws the option pane's child controls: step buttons, the arrow buttons beside the rows and a
 * flat selector. Colours and the style number are asked from the frame's colour set at each paint,
 * so a scheme change needs no more than an invalidation. Both button classes paint through one
 * DrawFace, which DrawItem calls for the screen and DrawInto calls for a DC whose origin the
 * caller has placed on the control; the selector shares DrawCombo in a similar way. Focus is
 * handed back to the parent after a step click or a closed list, so that keys keep reaching the
 * pane.
 */
#include "OptionPaneControls.h"

#include "ColorSet.h"
#include "Lookups.h"
#include "XTAuxData.h"
#include "XTMemDC.h"

namespace {

COLORREF SchemeColor(CWnd* pWnd, int nEntry)
{
    return GetSchemeColor(GetFrameColorSet(pWnd), nEntry);
}

// Folds the style number into 0 to 2, since the cells are laid out for three styles. The second
// addition and remainder are for negative numbers: -1 % 3 is -1 in C++, then -1 + 3 = 2. Without a
// colour set the style is 0.
int SchemeStyle(CWnd* pWnd)
{
    CColorSet* pColors = GetFrameColorSet(pWnd);
    const int n = pColors != NULL ? pColors->GetStyle() : 0;
    return ((n % 3) + 3) % 3;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Step buttons

BEGIN_MESSAGE_MAP(COptionStepButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

COptionStepButton::COptionStepButton()
{
}

COptionStepButton::~COptionStepButton()
{
    // The window goes while the object is still of this class and m_bitmap still exists. By the
    // time the base destructor ran, messages sent during destruction would no longer reach this
    // class.
    DestroyWindow();
}

BOOL COptionStepButton::LoadBitmap(UINT nID)
{
    // A CBitmap can hold one handle at a time, so the earlier bitmap is deleted before another is
    // loaded. If loading fails the handle stays NULL and DrawFace fills the button with a plain
    // colour instead.
    if (m_bitmap.GetSafeHandle() != NULL)
        m_bitmap.DeleteObject();
    return m_bitmap.LoadBitmap(nID);
}

// Cells are 16 x 9 pixels. For id 1103, style 2, disabled: d = 1, k = 2, so x = (2 * 2 + 1) * 16 =
// 80 and y = 9, which gives the rectangle (80, 9, 96, 18).
CRect COptionStepButton::GetCell(UINT nID, int nStyle, BOOL bEnabled)
{
    const int d = nID == 1102 || nID == 1103 ? 1 : 0;
    const int k = ((nStyle % 3) + 3) % 3;
    const int x = (2 * k + d) * 16, y = bEnabled ? 0 : 9;
    return CRect(x, y, x + 16, y + 9);
}

// Stretches the cell to the button, whose height follows the pane's title band and not the 9
// pixels of the bitmap. The edge is drawn last, over the cell, and only on an enabled button.
void COptionStepButton::DrawFace(CDC* pDC, const CRect& rc, BOOL bEnabled)
{
    CDC mem;
    if (m_bitmap.GetSafeHandle() != NULL && mem.CreateCompatibleDC(pDC))
    {
        CBitmap* pOld = mem.SelectObject(&m_bitmap);
        const CRect cell = GetCell(GetDlgCtrlID(), SchemeStyle(this), bEnabled);
        pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, cell.left, cell.top, cell.Width(),
                        cell.Height(), SRCCOPY);
        // m_bitmap outlives this DC. Left selected, it could be neither deleted nor selected into
        // another DC for the next paint.
        mem.SelectObject(pOld);
    }
    else
        pDC->FillSolidRect(&rc, SchemeColor(this, 50));
    if (bEnabled)
        pDC->Draw3dRect(&rc, SchemeColor(this, 52), SchemeColor(this, 53));
}

void COptionStepButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    DrawFace(CDC::FromHandle(lpDIS->hDC), CRect(lpDIS->rcItem), IsWindowEnabled());
}

void COptionStepButton::DrawInto(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    DrawFace(pDC, rc, IsWindowEnabled());
}

BOOL COptionStepButton::OnEraseBkgnd(CDC*)
{
    // DrawFace covers the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void COptionStepButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base handler comes first because it repaints the button in its pressed state through
    // DrawItem, which draws the raised edge. The sunken edge, the same two colours swapped, must
    // go on top of that.
    CButton::OnLButtonDown(nFlags, point);
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.Draw3dRect(&rc, SchemeColor(this, 53), SchemeColor(this, 52));
}

void COptionStepButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CButton::OnLButtonUp(nFlags, point);
    // The base handler sends BN_CLICKED to the parent before it returns, and the parent's handling
    // may have destroyed this window. Nothing below may touch a window that is gone.
    if (m_hWnd == NULL)
        return;
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.Draw3dRect(&rc, SchemeColor(this, 52), SchemeColor(this, 53));
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
}

// ---------------------------------------------------------------------------------------------
// Row buttons

BEGIN_MESSAGE_MAP(COptionRowButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

COptionRowButton::COptionRowButton(BOOL bCallSide, int nRow)
    : m_bCallSide(bCallSide), m_nRow(nRow), m_nHover(0), m_bPolygon(FALSE)
{
}

COptionRowButton::~COptionRowButton()
{
    DestroyWindow();
}

BOOL COptionRowButton::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps a button from painting over sibling windows that overlap it.
    cs.style |= WS_CLIPSIBLINGS;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(0);
    return CButton::PreCreateWindow(cs);
}

// Two pixels stay free above and below the glyph: a button 20 high gets 16. At a height of 4 or
// less the result is 0, and DrawFace then draws no glyph.
int COptionRowButton::GetGlyphHeight(int nButtonHeight)
{
    return nButtonHeight > 4 ? nButtonHeight - 4 : 0;
}

// Paints background, arrow and edges in that order. m_nRow is the button's place on the screen and
// not the contract's row, so the alternating bands stand still while the list scrolls. Call
// buttons point left and put buttons right.
void COptionRowButton::DrawFace(CDC* pDC, const CRect& rc, BOOL bPressed)
{
    // The background matches the centre label of the row: even and odd rows alternate.
    pDC->FillSolidRect(&rc, SchemeColor(this, m_nRow % 2 == 0 ? 212 : 213));
    const int h = GetGlyphHeight(rc.Height());
    CRect glyph(rc);
    // Both sides move by 2, so the call arrow keeps the full width but sits two pixels right of
    // the middle. The put arrow stays centred.
    if (m_bCallSide)
        glyph = CRect(rc.left + 2, rc.top + 2, rc.right + 2, rc.bottom - 2);
    else
        glyph.DeflateRect(2, 2);
    const COLORREF clrText = SchemeColor(this, 21);
    CFont font;
    m_bPolygon = FALSE;
    // A negative height asks for the character height without internal leading, so the glyph fills
    // the h pixels.
    if (h > 0 && font.CreateFont(-h, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Marlett"))
    {
        CFont* pOld = pDC->SelectObject(&font);
        char szFace[LF_FACESIZE] = "";
        ::GetTextFaceA(pDC->GetSafeHdc(), LF_FACESIZE, szFace);
        // CreateFont succeeds even when the face is not installed, because GDI substitutes
        // another. The name of the face really selected is the only sign of it.
        if (lstrcmpiA(szFace, "Marlett") == 0)
        {
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(clrText);
            pDC->DrawText(m_bCallSide ? "3" : "4", &glyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        else
        {
            // Another face would draw a digit: the triangle as a polygon, h pixels high.
            m_bPolygon = TRUE;
            const int cx = (glyph.left + glyph.right) / 2, top = rc.top + (rc.Height() - h) / 2;
            // For h = 11 and cx = 20 the width is 6. The call triangle then has its upright side
            // at x = 23, from top to top + 10, and its tip at x = 17, top + 5. The put triangle is
            // the mirror image.
            const int w = (h + 1) / 2;
            POINT pts[3];
            if (m_bCallSide)
            {
                pts[0] = {cx + w / 2, top};
                pts[1] = {cx + w / 2, top + h - 1};
                pts[2] = {cx + w / 2 - w, top + (h - 1) / 2};
            }
            else
            {
                pts[0] = {cx - w / 2, top};
                pts[1] = {cx - w / 2, top + h - 1};
                pts[2] = {cx - w / 2 + w, top + (h - 1) / 2};
            }
            CBrush brush(clrText);
            CPen pen(PS_SOLID, 1, clrText);
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            CPen* pOldPen = pDC->SelectObject(&pen);
            pDC->Polygon(pts, 3);
            // The pen and brush are local, so they must leave the DC before their destructors
            // delete them.
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
        }
        pDC->SelectObject(pOld);
    }
    CRect frame(rc);
    frame.DeflateRect(1, 1);
    if (m_nHover)
        pDC->Draw3dRect(&frame, SchemeColor(this, 52), SchemeColor(this, 53));
    // Drawn after the hover edge on the same frame, so a button that is both hovered and pressed
    // looks pressed.
    if (bPressed)
        pDC->Draw3dRect(&frame, SchemeColor(this, 53), SchemeColor(this, 52));
}

void COptionRowButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    DrawFace(CDC::FromHandle(lpDIS->hDC), CRect(lpDIS->rcItem), (lpDIS->itemState & ODS_SELECTED) != 0);
}

void COptionRowButton::DrawInto(CDC* pDC)
{
    CWnd* pParent = GetParent();
    CRect mine, parent;
    GetWindowRect(&mine);
    if (pParent != NULL)
    {
        pParent->GetWindowRect(&parent);
        // A button lying wholly outside the parent's rectangle is not on the screen and is left
        // out of the output as well.
        if (!CRect().IntersectRect(&mine, &parent))
            return;
    }
    CRect rc;
    GetClientRect(&rc);
    DrawFace(pDC, rc, (SendMessage(BM_GETSTATE) & 1) != 0);
}

BOOL COptionRowButton::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, SchemeColor(this, 20));
    return TRUE;
}

void COptionRowButton::OnRButtonUp(UINT, CPoint)
{
    // No default handling: it raises WM_CONTEXTMENU, which reaches the pane and opens its own
    // menu after the contract's. The button's window goes along so that the pane tells sides
    // and rows apart by the button.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(0x5AB, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
}

// ---------------------------------------------------------------------------------------------
// Selector

BEGIN_MESSAGE_MAP(COptionSelectCombo, CXTFlatComboBox)
    ON_WM_ERASEBKGND()
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

COptionSelectCombo::COptionSelectCombo()
{
}

COptionSelectCombo::~COptionSelectCombo()
{
    // Members are destroyed after this body, so the window goes first and never outlives m_font,
    // which it uses.
    DestroyWindow();
}

COLORREF COptionSelectCombo::Color(int nEntry)
{
    return SchemeColor(this, nEntry);
}

// Entry 50 is also the fill colour in DrawCombo, so in state 1 the frame merges with the
// background and only the arrow and the text are seen.
int COptionSelectCombo::GetFrameColorEntry(int nState)
{
    return nState == 1 ? 50 : 52;
}

void COptionSelectCombo::SetSelectorFont(const LOGFONT& lf, int nItemHeight)
{
    if (m_font.GetSafeHandle() != NULL)
        m_font.DeleteObject();
    if (m_font.CreateFontIndirect(&lf) && m_hWnd != NULL)
        SetFont(&m_font, FALSE);
    if (m_hWnd != NULL)
    {
        // Index -1 sets the height of the edit part and index 0 that of the list items.
        // MeasureItem reports 0, so the real heights come from here.
        SendMessage(CB_SETITEMHEIGHT, (WPARAM)-1, nItemHeight);
        SendMessage(CB_SETITEMHEIGHT, 0, nItemHeight);
    }
}

BOOL COptionSelectCombo::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS;
    return CXTFlatComboBox::PreCreateWindow(cs);
}

void COptionSelectCombo::DrawCombo(CDC* pDC, int nState)
{
    CRect rc;
    GetClientRect(&rc);
    const COLORREF clrBack = Color(50), clrText = Color(56);
    const COLORREF clrFrame = Color(GetFrameColorEntry(nState));
    CRect frame(rc);
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, clrFrame, clrFrame);
    // The drop button takes the system's width plus 2 pixels for its own frame, which shares the
    // outer frame's right edge.
    CRect box(frame.right - XTAuxData().cxDropButton - 2, frame.top, frame.right, frame.bottom);
    pDC->Draw3dRect(&box, clrFrame, clrFrame);
    CRect inner(box);
    inner.DeflateRect(1, 1);
    pDC->FillSolidRect(&inner, clrBack);
    // The arrow: rows 0x83, 0xC7, 0xEF of a monochrome 8 x 3 pattern (the triangle in columns 1-5).
    static const WORD kPattern[3] = {0x83, 0xC7, 0xEF};
    CBitmap arrow;
    CDC mem;
    if (arrow.CreateBitmap(8, 3, 1, 1, kPattern) && mem.CreateCompatibleDC(pDC))
    {
        CBitmap* pOld = mem.SelectObject(&arrow);
        const COLORREF clrOldText = pDC->SetTextColor(clrText);
        const COLORREF clrOldBk = pDC->SetBkColor(clrBack);
        const int x = inner.left + (inner.Width() - 5) / 2, y = inner.top + (inner.Height() - 3) / 2;
        // set bits take the background colour, clear ones the text colour
        pDC->BitBlt(x, y, 5, 3, &mem, 1, 0, SRCCOPY);
        pDC->SetTextColor(clrOldText);
        pDC->SetBkColor(clrOldBk);
        mem.SelectObject(pOld);
    }
    CString strText;
    const int nSel = GetCurSel();
    // With nothing selected the index is negative and there is no text to fetch; an empty string
    // is drawn.
    if (nSel >= 0)
        GetLBText(nSel, strText);
    CRect text(frame.left + 1, frame.top + 1, box.left, frame.bottom - 1);
    CFont* pOld = pDC->SelectObject(m_font.GetSafeHandle() != NULL ? &m_font : GetFont());
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBack);
    pDC->SetBkMode(OPAQUE);
    pDC->DrawText(strText, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void COptionSelectCombo::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The edit part is more than the item's rectangle: frame and arrow belong to it. The whole
    // control is therefore painted through a DC of its own, and the list code below is skipped.
    if (lpDIS->itemState & ODS_COMBOBOXEDIT)
    {
        CClientDC dc(this);
        DoPaint(&dc);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const COLORREF clrBack = Color(bSelected ? 56 : 50), clrText = Color(bSelected ? 50 : 56);
    CRect rc(lpDIS->rcItem);
    pDC->FillSolidRect(&rc, clrBack);
    // An empty list asks for item -1, which has a background but no text.
    if ((int)lpDIS->itemID < 0)
        return;
    CString strText;
    GetLBText((int)lpDIS->itemID, strText);
    CFont* pOld = pDC->SelectObject(m_font.GetSafeHandle() != NULL ? &m_font : GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    pDC->DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void COptionSelectCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = 0;
}

void COptionSelectCombo::DrawInto(CDC* pDC, int h)
{
    CRect rc;
    GetClientRect(&rc);
    if (h > 0)
        rc.bottom = rc.top + h;
    // The memory DC copies itself to pDC when it goes out of scope, after DrawCombo has finished.
    CXTMemDC mem(pDC, rc, Color(50));
    DrawCombo(&mem, 1);
}

BOOL COptionSelectCombo::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, Color(50));
    return TRUE;
}

BOOL COptionSelectCombo::OnCloseUp()
{
    // With the focus left on the combo, the arrow keys would change the selection instead of
    // scrolling the pane.
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    Invalidate(FALSE);
    // FALSE lets the reflected notification go on to the parent as well.
    return FALSE;
}
