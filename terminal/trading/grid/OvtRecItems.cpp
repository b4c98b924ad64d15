// The editable cells of the order grid.
#include "OvtRecItems.h"

#include "OvtInplaceEdit.h"
#include "OvtReportCol.h"
#include "OvtReportCtrl.h"
#include "StockTradeRec.h"

#include <ColorText.h>
#include <NumSpinCtrl.h>
#include <Order.h>
#include <OvtPicker.h>
#include <StockMgr2.h>
#include <ovTrade.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

// Paints and drives the cells of an order grid: check boxes, icon and push buttons, radio and
// drop-down choices, and numbers with spin arrows. Drawing a button or drop arrow stores the
// rectangle it took, a mouse press inside that rectangle sets a pressed flag, and the later click
// or edit start consumes the flag, so drawing has to come first. Clicks that count reach the
// control's parent as notifications, and since the host may rebuild the rows in answer, some cells
// read nothing of their own afterwards. Choice texts and their data values come from the column's
// constraints. For number cells, OnBeginEdit lays the grid's edit box and spin control over the
// cell, OnValidateEdit passes the text to OnEditChanged, and OnCancelEdit puts the helpers away.
IMPLEMENT_DYNAMIC(COvtRecItemCheck, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(COvtRecItemButtons, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(COvtRecItemButtonsPost, COvtRecItemButtons)
IMPLEMENT_DYNAMIC(COvtRecItemButton, COvtRecItemButtons)
IMPLEMENT_DYNAMIC(COvtRecItemRadio, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(COvtRecItemCombo, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(COvtRecItemComboOT, COvtRecItemCombo)
IMPLEMENT_DYNAMIC(COvtRecItemComboOC, COvtRecItemCombo)
IMPLEMENT_DYNAMIC(COvtRecItemComboTIF, COvtRecItemCombo)
IMPLEMENT_DYNAMIC(COvtRecItemComboSpin, COvtRecItemCombo)
IMPLEMENT_DYNAMIC(COvtRecItemComboSpinVol, COvtRecItemComboSpin)
IMPLEMENT_DYNAMIC(COvtRecItemComboSpinRadio, COvtRecItemComboSpin)

namespace {

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// A null column counts as editable, so a TRUE here does not prove that pColumn may be
// dereferenced.
BOOL IsColumnEditable(const CXTPReportColumn* pColumn)
{
    return pColumn == NULL || pColumn->IsEditable();
}

// The column's choices; null without a column or options.
CXTPReportRecordItemConstraints* ColumnChoices(CXTPReportColumn* pColumn)
{
    if (pColumn == NULL || pColumn->GetEditOptions() == NULL)
        return NULL;
    return pColumn->GetEditOptions()->GetConstraints();
}

// Raised (or, pressed, sunken) frame of a drawn button.
void DrawButtonFrame(CDC* pDC, CRect rc, BOOL bPressed)
{
    // The pressed look is a single sunken edge; the raised look needs two nested edges, and
    // because rc is passed by value, deflating it leaves the caller's rectangle alone.
    if (bPressed)
    {
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_WINDOW));
        return;
    }
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_3DDKSHADOW));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_BTNSHADOW));
}

// Drops the trailing zeros of a formatted number: "12.500000" becomes "12.5" and "3.000000"
// becomes "3". Text without a decimal point is returned as it came, otherwise "100" would shrink
// to "1".
CString TrimZeros(CString str)
{
    // CString::Format writes the decimal point of the C locale, so the same locale is asked here;
    // a fixed '.' would leave the zeros in place under a decimal comma.
    const char* pszPoint = localeconv()->decimal_point;
    const char cPoint = pszPoint != NULL && *pszPoint != 0 ? *pszPoint : '.';
    if (str.Find(cPoint) >= 0)
    {
        str.TrimRight('0');
        str.TrimRight(cPoint);
    }
    return str;
}

// Null for a null control and for one that is not a COvtReportCtrl; callers then go without the
// spin control and focus handling that only this grid offers.
COvtReportCtrl* GridOf(CXTPReportControl* pControl)
{
    return DYNAMIC_DOWNCAST(COvtReportCtrl, pControl);
}

} // namespace

// ---- check box -------------------------------------------------------------------------------

COvtRecItemCheck::COvtRecItemCheck(BOOL bChecked, LPCTSTR lpszText) : CXTPReportRecordItemText(lpszText)
{
    HasCheckbox(TRUE);
    SetChecked(bChecked);
}

// Places a 12 by 12 glyph and remembers it in m_rcGlyph for the hit test in OnClick. With a
// caption the box sits at the left and rcItem.left, passed by reference, moves past it so the text
// starts behind the box. Without one it is centred: a cell from 100 to 140 puts it at 100 + 14 - 1
// = 113.
void COvtRecItemCheck::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem)
{
    // Both the item and its column must allow editing; if either refuses, the read-only glyph is
    // drawn.
    const BOOL bEditable = IsEditable() && IsColumnEditable(pDrawArgs->pColumn);
    const int nGlyph = bEditable ? (IsChecked() ? XTP_REPORT_GLYPH_CHECK_SET : XTP_REPORT_GLYPH_CHECK_CLEAR)
                                 : (IsChecked() ? XTP_REPORT_GLYPH_CHECK_SET_RO : XTP_REPORT_GLYPH_CHECK_CLEAR_RO);
    const BOOL bText = !m_strText.IsEmpty();
    const int x = bText ? rcItem.left + 2 : rcItem.left + (rcItem.Width() - 12) / 2 - 1;
    const int y = rcItem.top + (rcItem.Height() - 12) / 2;
    CRect rcGlyph(x, y, x + 12, y + 12);
    CXTPReportPaintManager* pPaint = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetPaintManager() : NULL;
    if (pPaint != NULL && pDrawArgs->pDC != NULL)
        pPaint->DrawGlyph(pDrawArgs->pDC, rcGlyph, nGlyph);
    m_rcGlyph = rcGlyph;
    if (bText)
        rcItem.left = rcGlyph.right + 2;
}

// Toggles only when the click lands on the glyph, but NM_CLICK goes to the parent for a click
// anywhere in the cell, after any notice about the box itself.
void COvtRecItemCheck::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CXTPReportControl* pControl = pClickArgs != NULL ? pClickArgs->pControl : NULL;
    if (pControl == NULL)
        return;
    if (IsEditable() && GetHasCheckbox() && IsColumnEditable(pClickArgs->pColumn) &&
        (m_pRecord == NULL || m_pRecord->IsEditable()))
    {
        CRect rcGlyph = m_rcGlyph;
        // In virtual mode one item stands for many rows, so the glyph rectangle belongs to
        // whichever row was drawn last. Its left and right still hold, while top and bottom are
        // taken from the clicked row.
        if (pControl->IsVirtualMode() && pClickArgs->pRow != NULL)
        {
            rcGlyph.top = pClickArgs->pRow->GetRect().top;
            rcGlyph.bottom = pClickArgs->pRow->GetRect().bottom;
        }
        if (rcGlyph.PtInRect(pClickArgs->ptClient))
        {
            if (pControl->IsAllowEdit())
                SetChecked(!IsChecked());
            pControl->RedrawControl();
            // The new state is set before the parent hears of it. A bare box reports
            // XTP_NM_REPORT_CHECKED, a box with a caption OVT_NM_CHOICECHANGED, so a host that
            // uses both kinds has to handle both codes.
            pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                          m_strText.IsEmpty() ? XTP_NM_REPORT_CHECKED : OVT_NM_CHOICECHANGED,
                                          &pClickArgs->ptClient);
        }
    }
    pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, (UINT)NM_CLICK, &pClickArgs->ptClient);
}

// ---- action buttons ---------------------------------------------------------------------------

COvtRecItemButtons::COvtRecItemButtons(const CPtrArray* pButtons, int nButtonWidth) : m_nButtonWidth(nButtonWidth)
{
    if (pButtons == NULL)
        return;
    // Each entry is copied by value, so the caller keeps ownership of the array and of what it
    // points to. Null entries are skipped, which shifts the indexes that GetButton takes.
    for (INT_PTR i = 0; i < pButtons->GetSize(); ++i)
    {
        const OVT_REC_BUTTON* p = static_cast<const OVT_REC_BUTTON*>(pButtons->GetAt(i));
        if (p == NULL)
            continue;
        OVT_REC_BUTTON b = *p;
        // Pressed state and rectangle belong to this cell: the first is set by the mouse, the
        // second by Draw, so neither is taken over from the template.
        b.bPressed = FALSE;
        b.rc.SetRectEmpty();
        m_buttons.push_back(b);
    }
}

// Returns null for an index out of range. The pointer leads into m_buttons, so it must not be kept
// beyond the life of the cell or across a change of the vector.
OVT_REC_BUTTON* COvtRecItemButtons::GetButton(int nIndex)
{
    return nIndex >= 0 && nIndex < (int)m_buttons.size() ? &m_buttons[nIndex] : NULL;
}

// Lays the buttons out from left to right, m_nButtonWidth each, and stores every rectangle in
// b.rc, which OnMouseMove tests. The clip region keeps buttons that do not fit from painting over
// the neighbouring cell.
void COvtRecItemButtons::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs->pDC;
    if (pDC == NULL)
        return;
    CRect rcCell = pDrawArgs->rcItem;
    rcCell.top -= 1;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcCell);
    pDC->FillSolidRect(&rcCell, ::GetSysColor(COLOR_BTNFACE));
    CImageList* pImages = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetImageList() : NULL;
    int x = rcCell.left;
    for (OVT_REC_BUTTON& b : m_buttons)
    {
        // Set before the icon test, so a button without an icon gets the same rectangle as the
        // button after it. With width 20 and icons 3, -1, 5 from x = 0 the rectangles are 0-20,
        // 20-40 and 20-40.
        b.rc.SetRect(x, rcCell.top, x + m_nButtonWidth, rcCell.bottom);
        CRect rcInner = b.rc;
        if (b.bFramed)
        {
            DrawButtonFrame(pDC, b.rc, b.bPressed);
            rcInner.DeflateRect(1, 1);
        }
        if (b.nIcon < 0)
            continue; // no icon: takes no room
        // An icon index beyond the image list, or no list at all, draws no picture, yet the button
        // keeps its place and can still be pressed.
        if (pImages != NULL && pImages->GetSafeHandle() != NULL && b.nIcon < pImages->GetImageCount())
        {
            IMAGEINFO info = {};
            pImages->GetImageInfo(b.nIcon, &info);
            const int cx = info.rcImage.right - info.rcImage.left, cy = info.rcImage.bottom - info.rcImage.top;
            CPoint pt(rcInner.left + (rcInner.Width() - cx) / 2, rcInner.top + (rcInner.Height() - cy) / 2);
            if (b.bPressed)
                pt.Offset(1, 1);
            pImages->Draw(pDC, b.nIcon, pt, ILD_TRANSPARENT);
        }
        x += m_nButtonWidth;
    }
    pDC->RestoreDC(nSaved);
}

// A press marks at most one button and a release clears them all. WalkPressed looks for the mark,
// so the click has to be handled before the release for a button to be reported.
void COvtRecItemButtons::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* /*pControl*/)
{
    if (nFlags & XTP_REPORT_MOUSE_PRESS)
    {
        for (OVT_REC_BUTTON& b : m_buttons)
        {
            // The icon test matters because a button without an icon shares its rectangle with its
            // right neighbour and would otherwise take the press meant for that one.
            if (b.rc.PtInRect(point) && b.nIcon >= 0)
            {
                b.bPressed = TRUE;
                break;
            }
        }
    }
    else if (nFlags & XTP_REPORT_MOUSE_RELEASE)
    {
        for (OVT_REC_BUTTON& b : m_buttons)
            b.bPressed = FALSE;
    }
}

// Sends synchronously and returns the host's answer. The button ID travels in the x of the point
// argument, so for OVT_NM_BUTTONCLICK the receiver must not read that point as a mouse position.
LRESULT COvtRecItemButtons::NotifyButton(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, int nID)
{
    CPoint pt(nID, 0);
    return pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                                     OVT_NM_BUTTONCLICK, &pt);
}

// Notifies for each pressed button until one answer is non-zero, and returns that answer, or 0 if
// nothing was pressed or no one objected.
LRESULT COvtRecItemButtons::WalkPressed(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    LRESULT lResult = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (!m_buttons[i].bPressed)
            continue;
        // Cleared before the notification, so a click that comes in again while the host is busy
        // does not report the same button twice.
        m_buttons[i].bPressed = FALSE;
        // the host may rebuild the rows: nothing of this cell is read after a non-zero answer
        lResult = NotifyButton(pClickArgs, m_buttons[i].nID);
        if (lResult != 0)
            break;
    }
    return lResult;
}

// A non-zero answer asks for the rows to be populated again; 0 only repaints. From WalkPressed on,
// only the local pControl is used, because this cell may be gone by then.
void COvtRecItemButtons::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CXTPReportControl* pControl = pClickArgs != NULL ? pClickArgs->pControl : NULL;
    if (pControl == NULL)
        return;
    const LRESULT lResult = WalkPressed(pClickArgs);
    // The host may have destroyed the grid window while handling the button, and neither Populate
    // nor a repaint makes sense without one.
    if (pControl->GetSafeHwnd() == NULL)
        return;
    if (lResult != 0)
        pControl->Populate();
    pControl->RedrawControl();
}

// Queues the notification instead of sending it, so the host acts only after the click handling
// has unwound. The details go into a heap record because pClickArgs does not outlive this call.
LRESULT COvtRecItemButtonsPost::NotifyButton(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, int nID)
{
    CXTPReportControl* pControl = pClickArgs->pControl;
    if (pControl->GetSafeHwnd() == NULL)
        return 0;
    XTP_NM_REPORTRECORDITEM* pNotify = new XTP_NM_REPORTRECORDITEM;
    // Zeroed first, so the fields not filled in below reach the receiver as 0 and not as heap
    // leftovers.
    memset(pNotify, 0, sizeof(*pNotify));
    pNotify->hdr.hwndFrom = pControl->GetSafeHwnd();
    pNotify->hdr.idFrom = (UINT_PTR)pControl->GetDlgCtrlID();
    pNotify->hdr.code = (UINT)OVT_NM_BUTTONCLICK;
    pNotify->pRow = pClickArgs->pRow;
    pNotify->pItem = this;
    pNotify->pColumn = pClickArgs->pColumn;
    pNotify->nHyperlink = -1;
    // The button ID goes into pt.x just as in the synchronous version, so a receiver can decode
    // both in the same way.
    pNotify->pt.x = nID;
    pNotify->pt.y = 0;
    CWnd* pTarget = pControl->GetOwner();
    if (pTarget == NULL)
        pTarget = pControl->GetParent();
    // the record is the receiver's once posted, and freed here when it could not be posted
    return COvtReportCtrl::PostRecordNotify(pTarget, pNotify);
}

// Leaves out the Populate and redraw of the base class: the posted message has not been handled
// yet, so there is no answer from the host to act upon.
void COvtRecItemButtonsPost::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    if (pClickArgs != NULL && pClickArgs->pControl != NULL)
        WalkPressed(pClickArgs);
}

// ---- push button ------------------------------------------------------------------------------

COvtRecItemButton::COvtRecItemButton(LPCTSTR lpszCaption, int nID)
    : COvtRecItemButtons(NULL), m_strButton(lpszCaption), m_nID(nID), m_bPressed(FALSE)
{
}

// Keeps the painted rectangle in m_rcButton, against which OnMouseMove tests the press. It is one
// pixel short of the cell at the right and bottom.
void COvtRecItemButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs->pDC;
    if (pDC == NULL)
        return;
    m_rcButton = pDrawArgs->rcItem;
    m_rcButton.right -= 1;
    m_rcButton.bottom -= 1;
    COvtButtonTheme::DrawOvtButton(pDC, m_rcButton, NULL, m_bPressed, ::GetSysColor(COLOR_BTNFACE));
    CRect rcText = m_rcButton;
    // The caption always sits one pixel low; when pressed it moves by a further (1, 1), which
    // gives (1, 2) in all, so that it sinks with the button.
    rcText.OffsetRect(0, 1);
    if (m_bPressed)
        rcText.OffsetRect(1, 1);
    CXTPReportPaintManager* pPaint = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetPaintManager() : NULL;
    CFont* pOld = pPaint != NULL ? pDC->SelectObject(pPaint->GetTextFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    {
        // The inner block ends the life of the colour helper before the background mode and font
        // are put back, so the states are undone in reverse order.
        CColorText color(pDC, ::GetSysColor(COLOR_BTNTEXT));
        pDC->DrawText(m_strButton, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// Until the first Draw m_rcButton is empty and contains no point, so a press cannot register
// earlier.
void COvtRecItemButton::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* /*pControl*/)
{
    if ((nFlags & XTP_REPORT_MOUSE_PRESS) && m_rcButton.PtInRect(point))
        m_bPressed = TRUE;
    else if (nFlags & XTP_REPORT_MOUSE_RELEASE)
        m_bPressed = FALSE;
}

// Acts only on a press that OnMouseMove accepted; a click in the cell without one is ignored.
// Unlike the icon buttons, the grid is populated again whatever the host answers.
void COvtRecItemButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CXTPReportControl* pControl = pClickArgs != NULL ? pClickArgs->pControl : NULL;
    if (pControl == NULL || !m_bPressed)
        return;
    // The flag is cleared and the ID copied before sending, because the host may rebuild the rows
    // and this cell with them; afterwards only pControl is used.
    m_bPressed = FALSE;
    CPoint pt(m_nID, 0);
    pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, OVT_NM_BUTTONCLICK, &pt);
    if (pControl->GetSafeHwnd() == NULL)
        return;
    pControl->Populate();
    pControl->RedrawControl();
}

// ---- side radio -------------------------------------------------------------------------------

COvtRecItemRadio::COvtRecItemRadio(int nIndex) : m_nIndex(nIndex) {}

// Divides the cell into equal slots, one per choice of the column, and checks the slot whose
// position equals m_nIndex. The value is a position here, not the choice's data as in the combo
// cells. The background colour follows the index too.
void COvtRecItemRadio::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs->pDC;
    if (pDC == NULL)
        return;
    const CRect rc = pDrawArgs->rcItem;
    // Kept for OnClick, which falls back to it when the click arguments bring an empty rectangle.
    m_rcLast = rc;
    // The font and background mode chosen below are never put back one by one; RestoreDC at the
    // end undoes them together with the clip region.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rc);
    pDC->FillSolidRect(&rc, GetColor(m_nIndex == 0 ? 2 : m_nIndex == 1 ? 3 : 6));
    CXTPReportRecordItemConstraints* pChoices = ColumnChoices(pDrawArgs->pColumn);
    const int nCount = pChoices != NULL ? pChoices->GetCount() : 0;
    if (nCount > 0)
    {
        CXTPReportPaintManager* pPaint = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetPaintManager() : NULL;
        if (pPaint != NULL)
            pDC->SelectObject(pPaint->GetTextFont());
        pDC->SetBkMode(TRANSPARENT);
        CColorText color(pDC, ::GetSysColor(IsColumnEditable(pDrawArgs->pColumn) && pDrawArgs->pColumn != NULL
                                                ? COLOR_BTNTEXT
                                                : COLOR_GRAYTEXT));
        // Must stay the same division as in OnClick, or clicks would hit a different slot from the
        // one drawn. A width of 100 with 3 choices gives slots of 33 and leaves the last pixel
        // over.
        const int cxSlot = rc.Width() / nCount;
        for (int i = 0; i < nCount; ++i)
        {
            const CXTPReportRecordItemConstraint* pChoice = pChoices->GetAt(i);
            CRect rcSlot(rc.left + i * cxSlot, rc.top, rc.left + (i + 1) * cxSlot, rc.bottom);
            CRect rcRadio(rcSlot.left + 2, rcSlot.top + (rcSlot.Height() - 14) / 2, rcSlot.left + 16, 0);
            rcRadio.bottom = rcRadio.top + 14;
            pDC->DrawFrameControl(&rcRadio, DFC_BUTTON, DFCS_BUTTONRADIO | (i == m_nIndex ? DFCS_CHECKED : 0));
            CRect rcText(rcRadio.right + 2, rcSlot.top + 3, rcSlot.right, rcSlot.bottom);
            pDC->DrawText(pChoice->m_strConstraint, &rcText, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    pDC->RestoreDC(nSaved);
}

// Selects the slot under the mouse. Clicking the chosen slot again does nothing, so
// OVT_NM_CHOICECHANGED means that the index really changed.
void COvtRecItemRadio::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CXTPReportControl* pControl = pClickArgs != NULL ? pClickArgs->pControl : NULL;
    if (pControl == NULL || pClickArgs->pColumn == NULL || !pClickArgs->pColumn->IsEditable())
        return;
    CXTPReportRecordItemConstraints* pChoices = ColumnChoices(pClickArgs->pColumn);
    const int nCount = pChoices != NULL ? pChoices->GetCount() : 0;
    CRect rc = pClickArgs->rcItem.IsRectEmpty() ? m_rcLast : pClickArgs->rcItem;
    if (nCount <= 0 || rc.Width() <= 0 || !rc.PtInRect(pClickArgs->ptClient))
        return;
    const int cxSlot = rc.Width() / nCount;
    // A cell with fewer pixels than choices gives a slot width of 0, which would divide by zero
    // below.
    if (cxSlot <= 0)
        return;
    const int nSlot = (pClickArgs->ptClient.x - rc.left) / cxSlot;
    // The upper bound catches the pixels left over by the division: at width 100 with 3 choices, x
    // = 99 gives 99 / 33 = 3, which is no slot.
    if (nSlot < 0 || nSlot >= nCount || nSlot == m_nIndex)
        return;
    // Stored before the notification, so the parent already finds the new choice when it reads the
    // cell.
    m_nIndex = nSlot;
    pControl->RedrawControl();
    pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, OVT_NM_CHOICECHANGED,
                                  &pClickArgs->ptClient);
}

// Sorts by position in the choice list, not by caption; a cell of another type counts as equal.
int COvtRecItemRadio::Compare(CXTPReportColumn* /*pColumn*/, CXTPReportRecordItem* pItem)
{
    const COvtRecItemRadio* pOther = DYNAMIC_DOWNCAST(COvtRecItemRadio, pItem);
    if (pOther == NULL)
        return 0;
    return m_nIndex < pOther->m_nIndex ? -1 : m_nIndex > pOther->m_nIndex ? 1 : 0;
}

// ---- choice box -------------------------------------------------------------------------------

COvtRecItemCombo::COvtRecItemCombo(int nValue) : m_nValue(nValue), m_bPressed(FALSE) {}

// Finds the text by the data value of the choice, not by its position, so the list can be
// reordered without changing stored values. A value with no matching choice shows as empty.
CString COvtRecItemCombo::GetCaption(CXTPReportColumn* pColumn)
{
    CXTPReportRecordItemConstraints* pChoices = ColumnChoices(pColumn);
    if (pChoices == NULL)
        return CString();
    for (int i = 0; i < pChoices->GetCount(); ++i)
    {
        const CXTPReportRecordItemConstraint* p = pChoices->GetAt(i);
        if (p != NULL && (int)p->m_dwData == m_nValue)
            return p->m_strConstraint;
    }
    return CString();
}

// The reverse of GetCaption: turns the chosen text back into its data value. The match is exact
// and case-sensitive, the first of two equal texts wins, and unknown text leaves the value as it
// was.
void COvtRecItemCombo::OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText)
{
    CXTPReportRecordItemConstraints* pChoices = ColumnChoices(pItemArgs != NULL ? pItemArgs->pColumn : NULL);
    if (pChoices == NULL || szText == NULL)
        return;
    for (int i = 0; i < pChoices->GetCount(); ++i)
    {
        const CXTPReportRecordItemConstraint* p = pChoices->GetAt(i);
        if (p != NULL && p->m_strConstraint == szText)
        {
            m_nValue = (int)p->m_dwData;
            return;
        }
    }
}

void COvtRecItemCombo::DrawDropButton(CDC* pDC, const CRect& rc, BOOL bPressed)
{
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    // a 7-pixel-wide triangle pointing down
    const int cx = rc.left + rc.Width() / 2 + (bPressed ? 1 : 0);
    const int cy = rc.top + rc.Height() / 2 - 1 + (bPressed ? 1 : 0);
    const COLORREF cr = ::GetSysColor(COLOR_BTNTEXT);
    // Four rows, 7, 5, 3 and 1 pixels wide, each starting one pixel further right, form the
    // triangle.
    for (int i = 0; i < 4; ++i)
        pDC->FillSolidRect(cx - 3 + i, cy + i, 7 - 2 * i, 1, cr);
    // Drawn last, since the background fill above covers the whole rectangle and would wipe out
    // the frame.
    DrawButtonFrame(pDC, rc, bPressed);
}

void COvtRecItemCombo::DrawCombo(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs->pDC;
    XTP_REPORTRECORDITEM_METRICS metrics;
    GetItemMetrics(pDrawArgs, &metrics);
    if (!IsColumnEditable(pDrawArgs->pColumn))
        metrics.clrForeground = ::GetSysColor(COLOR_GRAYTEXT);
    const CRect rc = pDrawArgs->rcItem;
    if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
        pDC->FillSolidRect(&rc, metrics.clrBackground);
    // The drop button is 17 pixels wide and reaches one past the cell: a right edge of 200 gives
    // 184 to 201. OnMouseMove tests this rectangle, and the spin cells measure their arrows from
    // it.
    m_rcDrop.SetRect(rc.right - 16, rc.top, rc.right + 1, rc.bottom - 2);
    // Works on a copy, so narrowing the caption area to end at the drop button does not alter the
    // caller's arguments.
    XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
    args.rcItem.right = m_rcDrop.left;
    args.nTextAlign = metrics.nColumnAlignment;
    CXTPReportPaintManager* pPaint = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetPaintManager() : NULL;
    if (pPaint != NULL)
        pPaint->DrawItemCaption(&args, &metrics);
    DrawDropButton(pDC, m_rcDrop, m_bPressed);
}

void COvtRecItemCombo::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    if (pDrawArgs->pDC != NULL)
        DrawCombo(pDrawArgs);
}

// Only a press on the drop arrow sets the flag; OnBeginEdit reads it to tell whether the list
// should open at once.
void COvtRecItemCombo::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* /*pControl*/)
{
    if ((nFlags & XTP_REPORT_MOUSE_PRESS) && !m_rcDrop.IsRectEmpty() && m_rcDrop.PtInRect(point))
        m_bPressed = TRUE;
    else if (nFlags & XTP_REPORT_MOUSE_RELEASE)
        m_bPressed = FALSE;
}

void COvtRecItemCombo::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CXTPReportControl* pControl = pClickArgs != NULL ? pClickArgs->pControl : NULL;
    if (pControl == NULL)
        return;
    // No edit will start on a read-only cell to consume the flag, so it is dropped here; otherwise
    // the arrow would stay drawn as pressed. On an editable cell it is left for OnBeginEdit.
    if (m_bPressed && (!IsEditable() || !IsColumnEditable(pClickArgs->pColumn)))
    {
        m_bPressed = FALSE;
        pControl->RedrawControl();
    }
    CXTPReportRecordItem::OnClick(pClickArgs);
}

// Creates the real button and edit box over the drawn ones. The column's edit options decide which
// of them appear, and a button takes its width from the edit box.
void COvtRecItemCombo::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs)
{
    CXTPReportControl* pControl = pItemArgs != NULL ? pItemArgs->pControl : NULL;
    if (pControl == NULL || !IsEditable())
        return;
    CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
    if (pOptions == NULL)
        return;
    // m_rcEdit is filled by cells that share their space with other elements, such as the price
    // cell with its choices; when it is empty the whole cell is used.
    CRect rc = m_rcEdit.IsRectEmpty() ? pItemArgs->rcItem : m_rcEdit;
    rc.top += 1;
    rc.bottom -= 1;
    CRect rcEdit = rc;
    if (pOptions->GetButtonCount() > 0)
    {
        // the choice button over the drawn drop button
        CRect rcButton(std::max(rc.left, rc.right - 17), rc.top, rc.right, rc.bottom);
        CXTPReportInplaceButton* pButton = pOptions->GetButton(0);
        pButton->Create(pItemArgs, rcButton);
        pControl->AddInplaceButton(pButton);
        rcEdit.right = rcButton.left;
        // The simulated click lands wherever the mouse is, so the button window has to exist under
        // it first. The flag is cleared so that the next edit of this cell does not open the list
        // again.
        if (m_bPressed && pButton->GetSafeHwnd() != NULL)
        {
            // editing began on the drawn drop button: open the list at once
            m_bPressed = FALSE;
            // SendInput deals in physical buttons. With the mouse buttons swapped, the right one
            // is the primary button, and a simulated left click would count as a right click.
            const BOOL bSwap = ::GetSystemMetrics(SM_SWAPBUTTON);
            INPUT in[2] = {};
            in[0].type = in[1].type = INPUT_MOUSE;
            in[0].mi.dwFlags = bSwap ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
            in[1].mi.dwFlags = bSwap ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
            ::SendInput(2, in, sizeof(INPUT));
        }
    }
    if (pOptions->m_bAllowEdit && pControl->GetInplaceEdit() != NULL)
    {
        XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
        args.rcItem = rcEdit;
        pControl->GetInplaceEdit()->Create(&args);
    }
}

// Takes the caption from string resources with consecutive IDs, one per value from 0 to 6: value 2
// loads 37155. Other values, or no column, give empty text.
CString COvtRecItemComboOT::GetCaption(CXTPReportColumn* pColumn)
{
    if (pColumn == NULL || m_nValue < 0 || m_nValue > 6)
        return CString();
    return LoadText(37153 + m_nValue);
}

// Values 0 to 2 map to 37276 through 37278. The next ID, 37279, already serves
// COvtRecItemComboTIF, so a fourth value would need a mapping of its own.
CString COvtRecItemComboOC::GetCaption(CXTPReportColumn* pColumn)
{
    if (pColumn == NULL || m_nValue < 0 || m_nValue > 2)
        return CString();
    return LoadText(37276 + m_nValue);
}

CString COvtRecItemComboTIF::GetCaption(CXTPReportColumn* pColumn)
{
    if (pColumn == NULL)
        return CString();
    // The value is a character code here and the IDs have a gap, so the mapping is spelled out; an
    // unlisted code shows as empty.
    switch (m_nValue)
    {
    case 'R':
        return LoadText(37279);
    case 'F':
        return LoadText(37282);
    case 'I':
        return LoadText(37283);
    default:
        return CString();
    }
}

// ---- number spin ------------------------------------------------------------------------------

COvtRecItemComboSpin::COvtRecItemComboSpin(double dValue, int nDataKind)
    : COvtRecItemCombo(0), m_dValue(dValue), m_nDataKind(nDataKind)
{
    SetFormatString(_T("%f"));
}

// Supplies the caption and thereby the text that OnValidateEdit compares with the edit box. "%f"
// rounds to six decimals, so 0.1234567 shows as "0.123457", while m_dValue keeps its full
// precision until the text is changed.
CString COvtRecItemComboSpin::FormatValue() const
{
    CString str;
    str.Format(m_strFormatString.IsEmpty() ? "%f" : (LPCSTR)m_strFormatString, m_dValue);
    return TrimZeros(str);
}

CString COvtRecItemComboSpin::GetCaption(CXTPReportColumn* /*pColumn*/)
{
    return FormatValue();
}

// strtod reads the leading number and ignores the rest: "12abc" gives 12, while empty or
// non-numeric text gives 0. It expects the decimal point of the same C locale that FormatValue
// writes with.
void COvtRecItemComboSpin::OnEditChanged(XTP_REPORTRECORDITEM_ARGS* /*pItemArgs*/, LPCTSTR szText)
{
    m_dValue = szText != NULL ? strtod(szText, NULL) : 0.0;
}

// Compares the numbers, not the captions, so 9 sorts before 10; a cell that holds no number of
// this kind counts as equal.
int COvtRecItemComboSpin::Compare(CXTPReportColumn* /*pColumn*/, CXTPReportRecordItem* pItem)
{
    const COvtRecItemComboSpin* pOther = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pItem);
    if (pOther == NULL)
        return 0;
    return m_dValue < pOther->m_dValue ? -1 : m_dValue > pOther->m_dValue ? 1 : 0;
}

// Only pictures of the arrows are painted here; the working spin control covers a cell only while
// it is edited. DrawCombo has to run first because it sets m_rcDrop. With a right edge of 200 the
// arrows take 162 to 183.
void COvtRecItemComboSpin::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs->pDC;
    if (pDC == NULL)
        return;
    DrawCombo(pDrawArgs);
    // the spin arrows left of the drop button
    const int nRight = m_rcDrop.right - 18;
    CRect rcSpin(nRight - 21, m_rcDrop.top, nRight, m_rcDrop.bottom);
    const int nMid = rcSpin.top + rcSpin.Height() / 2;
    CRect rcUp(rcSpin.left, rcSpin.top, rcSpin.right, nMid);
    CRect rcDown(rcSpin.left, nMid, rcSpin.right, rcSpin.bottom);
    pDC->DrawFrameControl(&rcUp, DFC_SCROLL, DFCS_SCROLLUP);
    pDC->DrawFrameControl(&rcDown, DFC_SCROLL, DFCS_SCROLLDOWN);
}

// Focus is requested after the base class has handled the click, since that may be what starts the
// edit.
void COvtRecItemComboSpin::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    COvtRecItemCombo::OnClick(pClickArgs);
    if (COvtReportCtrl* pGrid = GridOf(pClickArgs != NULL ? pClickArgs->pControl : NULL))
        pGrid->FocusInplaceEdit();
}

// Prepares the spin control, which the cells of a grid share, for this cell. FALSE means that
// there was no spin window to set up.
BOOL COvtRecItemComboSpin::SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRow)
{
    if (pSpin == NULL || pSpin->GetSafeHwnd() == NULL)
        return FALSE;
    CStockTradeRec* pTradeRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRow);
    // The cast converts to the provider base of the trade row, which need not lie at the row's own
    // address. Any other kind of row clears the provider, so none is left from the cell edited
    // before.
    pSpin->SetTableProvider(pTradeRow != NULL ? static_cast<CSpinTableProvider*>(pTradeRow) : NULL);
    pSpin->SetUserData(this);
    pSpin->SetRangeAndDelta(-32767, 32767, 1);
    return TRUE;
}

// The order matters: the base class creates the edit box, then the spin is attached and placed,
// then the box is narrowed to make room. SetupSpin comes before SetPos because a spin control
// holds its position within the range currently set.
void COvtRecItemComboSpin::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs)
{
    COvtReportCtrl* pGrid = GridOf(pItemArgs != NULL ? pItemArgs->pControl : NULL);
    CTableNumSpinCtrl* pSpin = pGrid != NULL ? pGrid->GetSpinCtrl(TRUE) : NULL;
    COvtRecItemCombo::OnBeginEdit(pItemArgs);
    // Outside a COvtReportCtrl the cell still edits like a plain combo, just without spin arrows.
    // A null pItemArgs also ends here, as it yields no grid, so it can be used below.
    if (pGrid == NULL || pSpin == NULL || pSpin->GetSafeHwnd() == NULL)
        return;
    CXTPReportInplaceEdit* pEdit = pGrid->GetInplaceEdit();
    const BOOL bEdit = pEdit != NULL && pEdit->GetSafeHwnd() != NULL;
    if (bEdit)
        pSpin->SetBuddy(pEdit);
    const CRect rc = pItemArgs->rcItem;
    // The same drop button measures as in DrawCombo. With a right edge of 200 the button takes 184
    // to 201, the spin 162 to 184, and the edit box ends at 160.
    const CRect rcDrop(rc.right - 16, rc.top, rc.right + 1, rc.bottom - 2);
    const CRect rcSpin(rcDrop.left - 22, rcDrop.top, rcDrop.left, rcDrop.bottom);
    pSpin->SetWindowPos(&CWnd::wndTop, rcSpin.left, rcSpin.top, rcSpin.Width(), rcSpin.Height(),
                        SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (bEdit)
    {
        const CRect rcEdit(rc.left + 2, rc.top + 1, rcSpin.left - 2, rc.bottom - 2);
        pEdit->MoveWindow(&rcEdit);
    }
    SetupSpin(pSpin, m_pRecord);
    pSpin->SetPos((int)(short)(int)m_dValue);
    pGrid->FocusInplaceEdit();
}

// Undoes what OnBeginEdit and OnInplaceButtonDown put on screen: the picker of the focused column
// is hidden and the spin is detached and hidden. It is not destroyed, so the next number cell can
// use it again.
void COvtRecItemComboSpin::OnCancelEdit(CXTPReportControl* pControl, BOOL bApply)
{
    COvtRecItemCombo::OnCancelEdit(pControl, bApply);
    COvtReportCtrl* pGrid = GridOf(pControl);
    if (pGrid == NULL)
        return;
    if (COvtReportCol* pCol = DYNAMIC_DOWNCAST(COvtReportCol, pGrid->GetFocusedColumn()))
    {
        if (pCol->GetPicker() != NULL)
            pCol->GetPicker()->Hide();
    }
    CTableNumSpinCtrl* pSpin = pGrid->GetSpinCtrl(FALSE);
    if (pSpin != NULL && pSpin->GetSafeHwnd() != NULL)
    {
        // The edit box must not remain the buddy once the edit is over, or later spin steps would
        // still be tied to it.
        pSpin->SendMessage(UDM_SETBUDDY, 0, 0);
        pSpin->ShowWindow(SW_HIDE);
    }
}

// Takes over the typed text and tells the parent, but only when something changed. A column
// limited to its choices is left to the base class.
void COvtRecItemComboSpin::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs)
{
    CXTPReportControl* pControl = pItemArgs != NULL ? pItemArgs->pControl : NULL;
    CXTPReportInplaceEdit* pEdit = pControl != NULL ? pControl->GetInplaceEdit() : NULL;
    // The control has one in-place edit for all its cells; if it is working for another item, its
    // text does not concern this one.
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL || pEdit->GetItem() != this)
        return;
    CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
    if (pOptions != NULL && pOptions->m_bConstraintEdit)
    {
        CXTPReportRecordItem::OnValidateEdit(pItemArgs);
        return;
    }
    CString strText;
    pEdit->GetWindowText(strText);
    const COvtInplaceEdit* pOvtEdit = DYNAMIC_DOWNCAST(COvtInplaceEdit, pEdit);
    // A value set through the spin counts as a change even if the text equals the caption, which
    // the comparison below would miss.
    BOOL bChanged = pOvtEdit != NULL && pOvtEdit->IsSetFromSpin();
    // The comparison is by text: with the caption "12.5", typing "12.50" is passed on and reported
    // although the number stays the same.
    if (strText != GetCaption(pItemArgs->pColumn))
    {
        OnEditChanged(pItemArgs, strText);
        bChanged = TRUE;
    }
    if (!bChanged)
        return;
    pControl->SendMessageToParent(pItemArgs->pRow, this, pItemArgs->pColumn, XTP_NM_REPORT_VALUECHANGED, NULL);
    pControl->RedrawControl();
}

// Opens the column's picker at the drop button. The parent is asked first, and by answering 1 it
// takes the button over entirely.
void COvtRecItemComboSpin::OnInplaceButtonDown(CXTPReportInplaceButton* pButton)
{
    if (pButton == NULL)
        return;
    XTP_REPORTRECORDITEM_ARGS* pArgs = pButton->GetItemArgs();
    CXTPReportControl* pControl = pArgs != NULL ? pArgs->pControl : NULL;
    if (pControl == NULL)
        return;
    const LRESULT lResult = pControl->SendMessageToParent(pArgs->pRow, this, pArgs->pColumn,
                                                          XTP_NM_REPORT_INPLACEBUTTONDOWN, NULL);
    if (lResult == 1 || pButton->GetID() != XTP_ID_REPORT_COMBOBUTTON)
        return;
    m_bPressed = FALSE;
    // The text comes from the edit box and not from m_dValue, so the picker is handed what the
    // user has typed even though it has not been validated yet.
    CString strText;
    CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit();
    if (pEdit != NULL && pEdit->GetSafeHwnd() != NULL)
        pEdit->GetWindowText(strText);
    COvtReportCol* pCol = DYNAMIC_DOWNCAST(COvtReportCol, pArgs->pColumn);
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, m_pRecord);
    COvtPicker* pPicker = pCol != NULL ? pCol->GetPicker() : NULL;
    if (pPicker == NULL || pRow == NULL)
        return;
    // Only these two picker kinds are given the row as their provider and opened from here; a
    // column with another kind does nothing at this point.
    if (!pPicker->IsKindOf(RUNTIME_CLASS(COvtPricePicker2)) && !pPicker->IsKindOf(RUNTIME_CLASS(COvtVolPicker)))
        return;
    pPicker->SetProvider(pRow);
    // GetWindowRect gives screen coordinates, so the rectangle handed to Popup is not relative to
    // the grid.
    CRect rc;
    pButton->GetWindowRect(&rc);
    pPicker->Popup(rc, strText);
}

COvtRecItemComboSpinVol::COvtRecItemComboSpinVol(double dValue, int nDataKind)
    : COvtRecItemComboSpin(dValue, nDataKind), m_dFirstValue(dValue)
{
}

// Checks the typed volume against the range SetupSpin gave the spin. A value outside goes back to
// the one the cell was created with, not to the nearest limit: with range 1 to 500 and first value
// 300, both 0 and 800 give 300. Without a spin window nothing is checked.
void COvtRecItemComboSpinVol::OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText)
{
    COvtRecItemComboSpin::OnEditChanged(pItemArgs, szText);
    COvtReportCtrl* pGrid = GridOf(pItemArgs != NULL ? pItemArgs->pControl : NULL);
    CTableNumSpinCtrl* pSpin = pGrid != NULL ? pGrid->GetSpinCtrl(FALSE) : NULL;
    if (pSpin == NULL || pSpin->GetSafeHwnd() == NULL)
        return;
    double dMin = 0, dMax = 0, dDelta = 0;
    pSpin->GetRangeAndDelta(dMin, dMax, dDelta);
    // The negated comparison also catches NaN, which strtod returns for the text "nan" and which
    // fails every ordered comparison.
    if (m_dValue > dMax || !(m_dValue >= dMin))
        m_dValue = m_dFirstValue;
}

// Sets the range that OnEditChanged later enforces. Returns FALSE and leaves the spin as it is
// when the row carries no order.
BOOL COvtRecItemComboSpinVol::SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRow)
{
    if (pSpin == NULL || pSpin->GetSafeHwnd() == NULL)
        return FALSE;
    CStockTradeRec* pTradeRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRow);
    COrder* pOrder = pTradeRow != NULL ? pTradeRow->GetOrder() : NULL;
    if (pOrder == NULL)
        return FALSE;
    // Volumes move by the fixed step set below, so the provider that a price cell may have left on
    // the shared spin is removed.
    pSpin->SetTableProvider(NULL);
    pSpin->SetUserData(this);
    if (pOrder->nDealKind == KR_DEAL_OVERSEA)
    {
        // For these orders the volume can only go down from its first value, in steps of the lot
        // size: 1000 with a lot of 100 moves by 100. An unknown symbol, a failed lookup or a lot
        // below 1 falls back to steps of 1.
        int nLot = 1, nFree = 0;
        CStockKey* pKey = StockMgr().GetPoolStockKey(pOrder->strSymbolID);
        if (pKey == NULL || !StockMgr().GetProdLotSize(pKey, nLot, nFree) || nLot < 1)
            nLot = 1;
        pSpin->SetRangeAndDelta(1, m_dFirstValue, nLot);
    }
    else
        pSpin->SetRangeAndDelta(1, pOrder->GetMaxVol(), 1);
    return TRUE;
}

// ---- price with choices -----------------------------------------------------------------------

COvtRecItemComboSpinRadio::COvtRecItemComboSpinRadio(double dPrice, int nPriceType, BOOL bExclusive, int nDataKind)
    : COvtRecItemComboSpin(dPrice, nDataKind), m_nPriceType(nPriceType), m_bExclusive(bExclusive),
      m_bHideChoices(FALSE)
{
}

CString COvtRecItemComboSpinRadio::GetCaption(CXTPReportColumn* pColumn)
{
    // Price type 4 shows no number, though m_dValue is kept and reappears when the type changes.
    // As OnValidateEdit compares with this empty caption, an edit box left empty does not
    // overwrite the price with 0.
    if (m_nPriceType == 4)
        return CString();
    return COvtRecItemComboSpin::GetCaption(pColumn);
}

BOOL COvtRecItemComboSpinRadio::SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRow)
{
    return COvtRecItemComboSpin::SetupSpin(pSpin, pRow);
}

// Lays the choices out from the right edge inwards and gives the price what is left. For a right
// edge of 300 and text widths 30 and 20, the last choice takes 262 to 296, the first 214 to 258,
// and the price ends at 210.
void COvtRecItemComboSpinRadio::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs->pDC;
    if (pDC == NULL)
        return;
    const CRect rc = pDrawArgs->rcItem;
    CRect rcEdit = rc;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    CXTPReportRecordItemConstraints* pChoices = ColumnChoices(pDrawArgs->pColumn);
    const int nCount = pChoices != NULL ? pChoices->GetCount() : 0;
    if (nCount > 0)
    {
        CXTPReportPaintManager* pPaint = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetPaintManager() : NULL;
        const int nSaved = pDC->SaveDC();
        if (pPaint != NULL)
            pDC->SelectObject(pPaint->GetTextFont());
        pDC->SetBkMode(TRANSPARENT);
        const int nTextSys = IsColumnEditable(pDrawArgs->pColumn) ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
        int nRight = rc.right - 4;
        int nLeftGlyph = nRight;
        for (int i = nCount - 1; i >= 0; --i)
        {
            const CXTPReportRecordItemConstraint* p = pChoices->GetAt(i);
            const int cx = pDC->GetTextExtent(p->m_strConstraint).cx;
            const CRect rcText(nRight - cx, rc.top + 3, nRight, rc.bottom);
            const CRect rcGlyph(rcText.left - 14, rc.top + (rc.Height() - 14) / 2, rcText.left,
                                rc.top + (rc.Height() - 14) / 2 + 14);
            // Hidden choices are measured all the same, so the price area keeps its width whether
            // they are shown or not.
            if (!m_bHideChoices)
            {
                const int nData = (int)p->m_dwData;
                pDC->SetTextColor(nTextSys == COLOR_GRAYTEXT ? ::GetSysColor(COLOR_GRAYTEXT)
                                                               : GetColor(nData == 1 ? 0 : nData == 2 ? 1 : 5));
                CRect rcDraw = rcText;
                pDC->DrawText(p->m_strConstraint, &rcDraw, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
                CRect rcG = rcGlyph;
                const UINT nState = (m_bExclusive ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                                    (nData == m_nPriceType ? DFCS_CHECKED : 0);
                pDC->DrawFrameControl(&rcG, DFC_BUTTON, nState);
            }
            nLeftGlyph = rcGlyph.left;
            nRight = rcGlyph.left - 4;
        }
        pDC->RestoreDC(nSaved);
        rcEdit.right = nLeftGlyph - 4;
    }
    // OnBeginEdit places the edit box and drop button by this rectangle, which keeps them off the
    // choices.
    m_rcEdit = rcEdit;
    XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
    // With the narrowed rectangle the base class puts the drop button and arrows at the end of the
    // price area and not under the choices.
    args.rcItem = rcEdit;
    COvtRecItemComboSpin::Draw(&args);
}

// A click on a choice changes the price type; other clicks, and those the host answers with 0, go
// on to the base class, which handles the number part.
void COvtRecItemComboSpinRadio::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CXTPReportControl* pControl = pClickArgs != NULL ? pClickArgs->pControl : NULL;
    if (pControl == NULL)
        return;
    CXTPReportRecordItemConstraints* pChoices = ColumnChoices(pClickArgs->pColumn);
    const int nCount = pChoices != NULL ? pChoices->GetCount() : 0;
    // Choices exist only if there is a column, so pColumn can be dereferenced after the count
    // test. Hidden choices take no clicks even though their room is kept.
    if (nCount > 0 && !m_bHideChoices && pClickArgs->pColumn->IsEditable())
    {
        CClientDC dc(pControl);
        CXTPReportPaintManager* pPaint = pControl->GetPaintManager();
        // Must be the font that Draw uses, since the click zones are computed from the text widths
        // again and would otherwise drift away from what is on screen.
        CFont* pOld = pPaint != NULL ? dc.SelectObject(pPaint->GetTextFont()) : NULL;
        const CRect rc = pClickArgs->rcItem;
        int nRight = rc.right;
        for (int i = nCount - 1; i >= 0; --i)
        {
            const CXTPReportRecordItemConstraint* p = pChoices->GetAt(i);
            const int cx = dc.GetTextExtent(p->m_strConstraint).cx;
            // Each zone covers text, glyph and the gaps on both sides, and moves on by cx + 18 as
            // in Draw. With a right edge of 300 and widths 30 and 20 the zones are 258-300 and
            // 210-262; in the overlap the right-hand choice wins, being tested first.
            const CRect rcHit(nRight - cx - 22, rc.top, nRight, rc.bottom);
            nRight -= cx + 18;
            if (!rcHit.PtInRect(pClickArgs->ptClient))
                continue;
            const int nData = (int)p->m_dwData;
            BOOL bChanged = FALSE;
            if (m_bExclusive)
            {
                // As with radio buttons, clicking the chosen type again neither changes nor
                // reports anything.
                if (nData != m_nPriceType)
                {
                    m_nPriceType = nData;
                    bChanged = TRUE;
                }
            }
            else
            {
                // As with check boxes, a second click on the same type clears it to 0, so every
                // click here is a change.
                m_nPriceType = m_nPriceType == nData ? 0 : nData;
                bChanged = TRUE;
            }
            if (bChanged)
            {
                // The font is put back before the host runs its handler, and pOld is then cleared
                // so that the code after the loop does not restore it a second time.
                if (pOld != NULL)
                    dc.SelectObject(pOld);
                pOld = NULL;
                // A non-zero answer ends the handling here: the base class never sees the click,
                // and this cell, which the host may have replaced, is not touched again.
                if (pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, OVT_NM_CHOICECHANGED,
                                                  &pClickArgs->ptClient) != 0)
                {
                    pControl->RedrawControl();
                    return;
                }
            }
            break;
        }
        // Reached with pOld still set when no choice was hit or the chosen one was clicked again.
        if (pOld != NULL)
            dc.SelectObject(pOld);
    }
    COvtRecItemComboSpin::OnClick(pClickArgs);
}
