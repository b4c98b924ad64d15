/*
 * Draws the one-line header of the attribute view: the stock's name, then a row of values and
 * their labels. It holds no stock data; the parent view is asked for the key and font when they
 * are needed. LayoutItems measures the texts, and both drawing and hit testing use its rectangles,
 * so they agree as values change width. OnPaint and PrintTo share Paint and one back buffer. The
 * name also serves as a button, with hover underline, click and context menu.
 */
#include "BaseAttrWnd.h"

#include "BackBuffer.h"
#include "BaseAttrViewWnd.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "DrawPrimitives.h"
#include "FieldColor.h"
#include "Lookups.h"
#include "PageFrame.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "StockFields.h"
#include "SymbolListRef.h"
#include "ValueFormat.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <XTPCommandBars.h>

IMPLEMENT_DYNCREATE(CBaseAttrWnd, CWnd)

namespace {
enum
{
    kBG = 20,
    kText = 21,
    kPriceUp = 28,
    kPriceDown = 29,
    kPriceUpLimitBK = 31,
    kPriceDownLimitBK = 33
};
const UINT kFirstLabel = 42060;
const UINT kAddToGroupText = 40031;
// Indexed by GetItemField, so the order here is the order of the values on screen.
const int kItemFields[6] = {47, 48, 78, 79, 51, 52};

// The one back buffer of the header panels, freed at exit.
CBackBuffer& HeaderBackBuffer()
{
    // Shared by the header panels, so its contents hold only from a Paint to the copy that follows
    // it directly.
    static CBackBuffer s_buffer;
    return s_buffer;
}
} // namespace

BEGIN_MESSAGE_MAP(CBaseAttrWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CBaseAttrWnd::CBaseAttrWnd() : m_bHover(FALSE)
{
}

CBaseAttrWnd::~CBaseAttrWnd()
{
}

CBaseAttrViewWnd* CBaseAttrWnd::GetView() const
{
    // A parent of another class gives NULL, and the callers then do without font and stock.
    return dynamic_cast<CBaseAttrViewWnd*>(GetParent());
}

CStockKey* CBaseAttrWnd::GetStockKey() const
{
    // The key is fetched anew on each call and must not be stored in this class, because the view
    // deletes and replaces it when the symbol changes.
    CBaseAttrViewWnd* pView = GetView();
    return pView != NULL ? pView->GetStockKey() : NULL;
}

CColorSet* CBaseAttrWnd::GetColors()
{
    return GetFrameColorSet(this);
}

int CBaseAttrWnd::GetItemField(int nItem)
{
    if (nItem < 1 || nItem >= ItemCount)
        return 0;
    // Item 0 is the name, odd items are values and even items are labels for the value after them.
    // Item 3 gives (3 - 1) / 2 = 1, field 48; item 9 gives 4, field 51. Raising ItemCount needs
    // the field array to grow with it, since the highest index is (ItemCount - 2) / 2.
    return kItemFields[(nItem - 1) / 2];
}

CString CBaseAttrWnd::GetItemText(int nItem)
{
    // Without a stock the name and the values are empty strings, while the labels still load: item
    // 4 takes string 42060 + 2.
    CString strText;
    CStockKey* pKey = GetStockKey();
    if (nItem == 0)
    {
        if (pKey != NULL)
        {
            char szID[32] = {0};
            pKey->GetID(szID);
            GetSymbolDisplayName(strText, szID, TRUE);
        }
    }
    else if (nItem % 2 == 0)
        strText.LoadString(kFirstLabel + nItem / 2);
    else if (pKey != NULL)
    {
        pKey->GetFieldString(GetItemField(nItem), strText, 0);
        // These two items, fields 51 and 52, carry the volume unit after the number, so the unit
        // counts in the measured width too.
        if (nItem == 9 || nItem == 11)
        {
            CString strUnit;
            GetVolumeUnitText(pKey, strUnit);
            strText += strUnit;
        }
    }
    return strText;
}

// Fills ItemCount rectangles, so pRects must have room for that many. The DC gets the panel font
// for measuring and its former font back.
void CBaseAttrWnd::LayoutItems(CDC* pDC, CRect* pRects)
{
    CBaseAttrViewWnd* pView = GetView();
    CFont* pFont = pView != NULL ? pView->GetPanelFont(0) : NULL;
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    // One full-width character sets the height for the whole line, so the items align whatever
    // their text.
    const int h = pDC->GetTextExtent("國").cy;
    int x = 3;
    for (int i = 0; i < ItemCount; i++)
    {
        // With a name 40 wide, item 0 spans 3 to 43 and item 1 starts at 46, after the small gap.
        // If that is 50 wide, item 2 starts at 106, after the larger one.
        if (i == 1)
            x += 3;
        else if (i > 1)
            x += 10;
        const int w = pDC->GetTextExtent(GetItemText(i)).cx;
        pRects[i].SetRect(x, 3, x + w, h + 3);
        x += w;
    }
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

CRect CBaseAttrWnd::GetNameRect(CDC* pDC)
{
    CRect rects[ItemCount];
    LayoutItems(pDC, rects);
    return rects[0];
}

BOOL CBaseAttrWnd::HitName(CPoint pt)
{
    // The line is measured again for each test, so the sensitive area follows the name now shown.
    CClientDC dc(this);
    return GetNameRect(&dc).PtInRect(pt);
}

// Takes a field number, not an item number. Without colours or a stock it falls back to the plain
// text colour, or to black.
COLORREF CBaseAttrWnd::GetItemColor(int nField)
{
    CColorSet* pColors = GetColors();
    const COLORREF crText = pColors != NULL ? pColors->GetColor(kText) : RGB(0, 0, 0);
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || pColors == NULL)
        return crText;
    CStockKeyFields fields(pKey);
    switch (nField)
    {
    case 48:
        return GetPriceCompareColor(this, pColors, &fields, pKey->GetField(48), 0, FALSE, FALSE);
    case 78: {
        const INT32 n = pKey->GetField(78);
        // The no-value marker is tested before the sign, or it would be coloured as a real rise or
        // fall. Zero stays neutral.
        if (n == OVSTOCK_NOVALUE || n == 0)
            return crText;
        return pColors->GetColor(n > 0 ? kPriceUp : kPriceDown);
    }
    case 79:
        return GetChangeColor(&fields, pColors);
    default:
        return crText;
    }
}

void CBaseAttrWnd::DrawNameItem(CDC* pDC, const CRect& rc)
{
    CColorSet* pColors = GetColors();
    CStockKey* pKey = GetStockKey();
    char szID[32] = {0};
    if (pKey != NULL)
        pKey->GetID(szID);
    const COLORREF crName = pColors != NULL ? GetSymbolColor(szID, pColors) : RGB(0, 0, 0);
    pDC->SetTextColor(crName);
    CRect rcText(rc);
    pDC->DrawText(GetItemText(0), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The underline lies inside the name's rectangle, so invalidating that rectangle is enough to
    // show or remove it.
    if (m_bHover)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, crName);
    pDC->SetTextColor(pColors != NULL ? pColors->GetColor(kText) : RGB(0, 0, 0));
}

void CBaseAttrWnd::DrawValueItem(CDC* pDC, int nItem, const CRect& rc)
{
    CColorSet* pColors = GetColors();
    COLORREF crBack = pColors != NULL ? pColors->GetColor(kBG) : RGB(255, 255, 255);
    COLORREF crText = pColors != NULL ? pColors->GetColor(kText) : RGB(0, 0, 0);
    const CString strText = GetItemText(nItem);
    CStockKey* pKey = GetStockKey();
    if (nItem % 2 == 1)
    {
        const int nField = GetItemField(nItem);
        if (nField == 48 && strText != "--" && pKey != NULL && pColors != NULL)
        {
            const INT32 nLast = pKey->GetField(48);
            const INT32 nUp = pKey->GetField(10);
            const INT32 nDown = pKey->GetField(11);
            // If last price and upper limit are both 1100, the value gets the up-limit background.
            // The no-value test keeps a missing limit from matching a missing price. Should both
            // limits match, the lower one wins because it is tested second.
            if (nUp != OVSTOCK_NOVALUE && nUp == nLast)
                crBack = pColors->GetColor(kPriceUpLimitBK);
            if (nDown != OVSTOCK_NOVALUE && nDown == nLast)
                crBack = pColors->GetColor(kPriceDownLimitBK);
        }
        crText = GetItemColor(nField);
    }
    pDC->FillSolidRect(&rc, crBack);
    pDC->SetBkColor(crBack);
    pDC->SetTextColor(crText);
    CRect rcText(rc);
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CBaseAttrWnd::DrawItems(CDC* pDC)
{
    CRect rects[ItemCount];
    LayoutItems(pDC, rects);
    CBaseAttrViewWnd* pView = GetView();
    // The drawing font must be the one LayoutItems measured with, or the texts would not fit their
    // rectangles.
    CFont* pFont = pView != NULL ? pView->GetPanelFont(0) : NULL;
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    DrawNameItem(pDC, rects[0]);
    for (int i = 1; i < ItemCount; i++)
        DrawValueItem(pDC, i, rects[i]);
    pDC->SetBkMode(nOldMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CBaseAttrWnd::Paint(CDC* pDC, const CRect& rcClient)
{
    CColorSet* pColors = GetColors();
    pDC->FillSolidRect(&rcClient, pColors != NULL ? pColors->GetColor(kBG) : RGB(255, 255, 255));
    // The background is filled even without a stock, which removes the previous stock's text.
    if (GetStockKey() != NULL)
        DrawItems(pDC);
}

void CBaseAttrWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClip;
    // With nothing to draw, leaving early is enough: CPaintDC has already validated the window.
    if (dc.GetClipBox(&rcClip) == NULLREGION || rcClip.IsRectEmpty())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Drawn off screen, then copied: the line does not flicker as values change.
    CDC* pMem = HeaderBackBuffer().GetDC(rcClient.Width(), rcClient.Height(), !CBaseAttrViewWnd::IsPreviewing(this));
    if (pMem == NULL)
    {
        Paint(&dc, rcClient);
        return;
    }
    Paint(pMem, rcClient);
    // The whole line is painted into the buffer, but only the clipped part is copied to the
    // screen.
    dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), pMem, rcClip.left, rcClip.top, SRCCOPY);
}

BOOL CBaseAttrWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased, because Paint fills the whole client area; erasing first
    // would make the line flicker.
    return TRUE;
}

void CBaseAttrWnd::PrintTo(CDC* pDC)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const BOOL bPreview = CBaseAttrViewWnd::IsPreviewing(this);
    CDC* pMem = rcClient.IsRectEmpty() ? NULL : HeaderBackBuffer().GetDC(rcClient.Width(), rcClient.Height(), !bPreview);
    if (pMem == NULL)
    {
        Paint(pDC, rcClient);
        return;
    }
    Paint(pMem, rcClient);
    // Copies to 0, 0 because DrawPanels has already moved the origin to the header's place.
    BlitRect(pDC, pMem, 0, 0, rcClient.Width(), rcClient.Height(), bPreview);
}

void CBaseAttrWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // Leave tracking ends once WM_MOUSELEAVE is delivered, so it is requested again on each move;
    // without it the hover line would stay after the pointer left.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 1};
    ::TrackMouseEvent(&tme);
    m_bHover = HitName(point);
    CClientDC dc(this);
    CRect rcName = GetNameRect(&dc);
    InvalidateRect(&rcName, TRUE);
    CWnd::OnMouseMove(nFlags, point);
}

LRESULT CBaseAttrWnd::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = FALSE;
    CClientDC dc(this);
    CRect rcName = GetNameRect(&dc);
    InvalidateRect(&rcName, TRUE);
    return 1;
}

void CBaseAttrWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CStockKey* pKey = GetStockKey();
    if (pKey != NULL && HitName(point))
    {
        // A click on the name hands the stock's id to the page frame; clicks elsewhere go only to
        // the base class.
        if (IPageFrame* pFrame = GetPageFrameOf(this))
        {
            char szID[32] = {0};
            pKey->GetID(szID);
            pFrame->PutSymbolText(szID, FALSE);
        }
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CBaseAttrWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    CPoint pt(point);
    // The message brings screen coordinates, while HitName expects client coordinates.
    ScreenToClient(&pt);
    CStockKey* pKey = GetStockKey();
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pKey == NULL || pHost == NULL || !HitName(pt))
        return;
    char szID[32] = {0};
    pKey->GetID(szID);
    CMenu* pMenu = pHost->CreateSymbolMenu(pKey->GetSymbolType(), pKey->GetSubType(), szID);
    if (pMenu == NULL)
        return;
    pHost->SetSymbolContextText(szID);
    CString strAdd;
    strAdd.LoadString(kAddToGroupText);
    // The added command is handled by the view's OnAddToGroup, which calls AddToGroup on this
    // window.
    pMenu->AppendMenu(MF_STRING, CmdAddToGroup, strAdd);
    CClientDC dc(this);
    CRect rcName = GetNameRect(&dc);
    // The menu opens at the lower left corner of the name, not at the pointer.
    CPoint ptMenu(rcName.left, rcName.bottom);
    ClientToScreen(&ptMenu);
    CXTPCommandBars::TrackPopupMenu(pMenu, TPM_RIGHTBUTTON, ptMenu.x, ptMenu.y, GetPaneHostWnd(this));
    // This method owns the menu from CreateSymbolMenu: after tracking ends, the handle is
    // destroyed and then the object deleted.
    pMenu->DestroyMenu();
    delete pMenu;
}

void CBaseAttrWnd::AddToGroup()
{
    CStockKey* pKey = GetStockKey();
    CBaseAttrViewWnd* pView = GetView();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pKey == NULL || pView == NULL || pMgr == NULL || pMgr->GetSymbolListMgr() == NULL)
        return;
    // The guard is a local object, so it stays in place until the dialog call at the end returns.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    char szID[32] = {0};
    pKey->GetID(szID);
    CSymbolListRef ref;
    CString strListID;
    // A link without a list leaves the id empty, and the dialog is called all the same.
    if (pView->GetLinkSymbolList(ref))
        ref.GetListID(strListID);
    pMgr->GetSymbolListMgr()->DoSymbolAddUI(pMgr->GetSymbolTable(), m_hWnd, szID, strListID);
}
