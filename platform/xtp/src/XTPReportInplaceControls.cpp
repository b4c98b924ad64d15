/*
 * Supplies the three child windows that appear over a report cell while it is edited: a text box,
 * a small button and a drop-down list. Each window is created on the first Create call, then
 * moved, shown and hidden again for later cells. Create copies the cell's arguments into m_args,
 * which the message handlers use to reach the item and the control. For the text box and the list,
 * an emptied m_args means that no cell is being served. Edits are ended through the control's
 * EditItem(NULL), and a choice from the list is written to the item by Apply.
 */
#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportInplaceEdit, CEdit)
IMPLEMENT_DYNAMIC(CXTPReportInplaceButton, CWnd)
IMPLEMENT_DYNAMIC(CXTPReportInplaceList, CListBox)

// ---- the in-place edit

BEGIN_MESSAGE_MAP(CXTPReportInplaceEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEnChange)
END_MESSAGE_MAP()

CXTPReportInplaceEdit::CXTPReportInplaceEdit() : m_bSetting(FALSE) {}

CXTPReportInplaceEdit::~CXTPReportInplaceEdit()
{
    // The window is destroyed while this class is still intact, so messages sent during
    // destruction reach its own handlers. In a base destructor they would be dispatched as for the
    // base class.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

void CXTPReportInplaceEdit::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs)
{
    if (pItemArgs == NULL || pItemArgs->pControl == NULL || pItemArgs->pItem == NULL ||
        pItemArgs->pControl->GetSafeHwnd() == NULL)
        return;
    m_args = *pItemArgs;
    CXTPReportControl* pControl = pItemArgs->pControl;
    CRect rc = pItemArgs->rcItem;
    rc.DeflateRect(1, 1);
    if (GetSafeHwnd() == NULL)
    {
        if (!CEdit::Create(WS_CHILD | ES_AUTOHSCROLL, rc, pControl, 0))
        {
            // Without a window there is nothing to edit in, so the cell copied above is forgotten
            // again.
            m_args = XTP_REPORTRECORDITEM_ARGS();
            return;
        }
    }
    if (pControl->GetPaintManager() != NULL)
        SetFont(pControl->GetPaintManager()->GetTextFont(), FALSE);
    // The cell's extra edit styles (ES_NUMBER ...) hold for this cell only.
    CXTPReportRecordItemEditOptions* pOptions = m_args.pItem->GetEditOptions(m_args.pColumn);
    const DWORD dwExtra = pOptions != NULL ? pOptions->m_dwEditStyle : 0;
    if (dwExtra != m_dwExtraStyle)
    {
        // Removes the bits that only the previous cell asked for and adds the new ones: going from
        // an ES_NUMBER cell to a plain one takes ES_NUMBER off.
        ModifyStyle(m_dwExtraStyle & ~dwExtra, dwExtra);
        m_dwExtraStyle = dwExtra;
    }
    const CString strCaption = m_args.pItem->GetCaption(m_args.pColumn);
    // SetWindowText raises EN_CHANGE before it returns. The flag makes OnEnChange ignore it, so
    // loading a caption is not taken for typing; m_strText_prev is set directly instead.
    m_bSetting = TRUE;
    SetWindowText(strCaption);
    m_bSetting = FALSE;
    m_strText_prev = strCaption;
    MoveWindow(rc, FALSE);
    ShowWindow(SW_SHOW);
    SetFocus();
    // With no options, or when they ask for it, the whole text is selected and typing replaces it.
    // Otherwise the caret goes to the end.
    if (pOptions == NULL || pOptions->m_bSelectTextOnEdit)
        SetSel(0, -1);
    else
        SetSel(strCaption.GetLength(), strCaption.GetLength());
}

void CXTPReportInplaceEdit::HideWindow()
{
    // Emptied before the window is hidden, so that a focus loss arriving from here on finds no
    // control in OnKillFocus and does not end the edit a second time.
    m_args = XTP_REPORTRECORDITEM_ARGS();
    if (GetSafeHwnd() != NULL && (GetStyle() & WS_VISIBLE))
        ShowWindow(SW_HIDE);
}

void CXTPReportInplaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Read up front because HideWindow empties m_args, while the control is still needed after
    // EditItem(NULL) to take the focus.
    CXTPReportControl* pControl = m_args.pControl;
    if (nChar == VK_RETURN || nChar == VK_ESCAPE)
    {
        if (pControl == NULL)
            return;
        // Escape tells the item about the cancel before the edit is closed; Enter goes straight to
        // closing. Neither key is passed on to the edit window.
        if (nChar == VK_ESCAPE && m_args.pItem != NULL)
            m_args.pItem->OnCancelEdit(pControl, FALSE);
        pControl->EditItem(NULL);
        pControl->SetFocus();
        return;
    }
    Default();
    (void)nRepCnt;
    (void)nFlags;
}

void CXTPReportInplaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar;
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

UINT CXTPReportInplaceEdit::OnGetDlgCode()
{
    // Claims every key, so that dialog keyboard handling does not consume Enter, Escape or Tab
    // before OnChar sees them.
    return DLGC_WANTALLKEYS;
}

void CXTPReportInplaceEdit::OnEnChange()
{
    if (m_bSetting)
        return;
    // Keeps m_strText_prev equal to the text on screen. Text that the list's Apply puts into the
    // window comes through here too, as m_bSetting is not set then.
    GetWindowText(m_strText_prev);
}

void CXTPReportInplaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    CXTPReportControl* pControl = m_args.pControl;
    if (pControl == NULL || m_args.pItem == NULL)
        return;
    HWND hNew = pNewWnd != NULL ? pNewWnd->GetSafeHwnd() : NULL;
    // Focus moving to the control or one of its children, such as the drop-down list, keeps the
    // edit open. Any other target ends it, including none at all, as when another application
    // takes over.
    if (hNew != NULL && (hNew == pControl->GetSafeHwnd() || ::IsChild(pControl->GetSafeHwnd(), hNew)))
        return;
    pControl->EditItem(NULL);
}

// ---- the in-place button

BEGIN_MESSAGE_MAP(CXTPReportInplaceButton, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CXTPReportInplaceButton::CXTPReportInplaceButton(UINT nID) : m_nID(nID), m_bPressed(FALSE) {}

CXTPReportInplaceButton::~CXTPReportInplaceButton()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

void CXTPReportInplaceButton::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect rc)
{
    if (pItemArgs == NULL || pItemArgs->pControl == NULL || pItemArgs->pControl->GetSafeHwnd() == NULL)
        return;
    m_args = *pItemArgs;
    if (GetSafeHwnd() == NULL &&
        !CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD, rc, pItemArgs->pControl, m_nID))
        return;
    MoveWindow(rc, FALSE);
    ShowWindow(SW_SHOW);
}

void CXTPReportInplaceButton::HideWindow()
{
    m_bPressed = FALSE;
    if (GetSafeHwnd() != NULL && (GetStyle() & WS_VISIBLE))
        ShowWindow(SW_HIDE);
}

void CXTPReportInplaceButton::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(rc);
    dc.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    if (m_bPressed)
        dc.Draw3dRect(rc, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHIGHLIGHT));
    else
        dc.Draw3dRect(rc, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    const COLORREF clr = ::GetSysColor(COLOR_BTNTEXT);
    // The symbol shifts one pixel right and down while pressed, to go with the swapped edge
    // colours.
    const int cx = rc.left + rc.Width() / 2 + (m_bPressed ? 1 : 0), cy = rc.top + rc.Height() / 2 + (m_bPressed ? 1 : 0);
    if (m_nID == XTP_ID_REPORT_COMBOBUTTON)
        for (int i = 0; i < 4; ++i)
            dc.FillSolidRect(cx - 3 + i, cy - 2 + i, 7 - 2 * i, 1, clr);
    else
        for (int i = -1; i <= 1; ++i)
            dc.FillSolidRect(cx + 3 * i - 1, cy + 2, 2, 2, clr);
}

void CXTPReportInplaceButton::OnLButtonDown(UINT, CPoint)
{
    m_bPressed = TRUE;
    Invalidate(FALSE);
    CXTPReportRecordItem* pItem = m_args.pItem;
    if (pItem != NULL)
        pItem->OnInplaceButtonDown(this);
}

void CXTPReportInplaceButton::OnLButtonUp(UINT, CPoint)
{
    m_bPressed = FALSE;
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

// ---- the drop-down list of choices

BEGIN_MESSAGE_MAP(CXTPReportInplaceList, CListBox)
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CXTPReportInplaceList::CXTPReportInplaceList() {}

CXTPReportInplaceList::~CXTPReportInplaceList()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

void CXTPReportInplaceList::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect rcCell)
{
    if (pItemArgs == NULL || pItemArgs->pControl == NULL || pItemArgs->pItem == NULL ||
        pItemArgs->pControl->GetSafeHwnd() == NULL)
        return;
    CXTPReportRecordItemEditOptions* pOptions = pItemArgs->pItem->GetEditOptions(pItemArgs->pColumn);
    // An item without choices opens no list, and m_args is left as it was.
    if (pOptions == NULL || pOptions->GetConstraints()->GetCount() == 0)
        return;
    m_args = *pItemArgs;
    CXTPReportControl* pControl = pItemArgs->pControl;
    if (GetSafeHwnd() == NULL &&
        !CListBox::Create(WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, rcCell, pControl, 0))
        return;
    if (pControl->GetPaintManager() != NULL)
        SetFont(pControl->GetPaintManager()->GetTextFont(), FALSE);
    // Also drops the old selection. If no choice equals the caption, nothing is selected and Apply
    // changes nothing.
    ResetContent();
    CXTPReportRecordItemConstraints* pChoices = pOptions->GetConstraints();
    const CString strCaption = m_args.pItem->GetCaption(m_args.pColumn);
    for (int i = 0; i < pChoices->GetCount(); ++i)
    {
        // The list is created without LBS_SORT, so AddString appends and position i in the window
        // is choice i, as SetCurSel needs.
        AddString(pChoices->GetAt(i)->m_strConstraint);
        if (pChoices->GetAt(i)->m_strConstraint == strCaption)
            SetCurSel(i);
    }
    // below the cell, or above it when the control has no room below
    CRect rcClient;
    pControl->GetClientRect(rcClient);
    const int cyItem = std::max(16, (int)SendMessage(LB_GETITEMHEIGHT, 0, 0));
    // At most eight rows show and the rest scroll: with 16 pixel items, 3 choices give 50 pixels
    // and 20 choices give 130.
    const int cy = std::min(pChoices->GetCount(), 8) * cyItem + 2;
    CRect rc(rcCell.left, rcCell.bottom, std::max(rcCell.right, rcCell.left + 60), rcCell.bottom + cy);
    // For a cell from 200 to 218, a list 50 high and a client area ending at 240, the bottom would
    // be 268, so the list moves to 150 to 200. If it fits on neither side, it stays below.
    if (rc.bottom > rcClient.bottom && rcCell.top - cy >= rcClient.top)
        rc.OffsetRect(0, rcCell.top - cy - rc.top);
    SetWindowPos(&CWnd::wndTop, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW);
    SetFocus();
}

void CXTPReportInplaceList::HideWindow()
{
    m_args = XTP_REPORTRECORDITEM_ARGS();
    if (GetSafeHwnd() != NULL && (GetStyle() & WS_VISIBLE))
        ShowWindow(SW_HIDE);
}

void CXTPReportInplaceList::Apply()
{
    // The arguments and the selection are taken before HideWindow, which empties m_args. The
    // window is only hidden, so its text can still be read afterwards.
    XTP_REPORTRECORDITEM_ARGS args = m_args;
    const int nSel = GetSafeHwnd() != NULL ? GetCurSel() : LB_ERR;
    HideWindow();
    if (args.pItem == NULL || args.pControl == NULL || nSel == LB_ERR)
        return;
    CString strChoice;
    GetText(nSel, strChoice);
    CXTPReportControl* pControl = args.pControl;
    // Picking the present value again causes no change call and no notification, but still ends
    // the edit.
    if (strChoice != args.pItem->GetCaption(args.pColumn))
    {
        CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit();
        if (pEdit != NULL && pEdit->GetItem() == args.pItem && pEdit->GetSafeHwnd() != NULL)
            pEdit->SetWindowText(strChoice);
        args.pItem->OnEditChanged(&args, strChoice);
        pControl->SendMessageToParent(args.pRow, args.pItem, args.pColumn, XTP_NM_REPORT_VALUECHANGED, NULL);
    }
    pControl->EditItem(NULL);
    pControl->SetFocus();
    pControl->RedrawControl();
}

void CXTPReportInplaceList::OnLButtonUp(UINT, CPoint)
{
    // The list box must finish its own mouse handling first, so that Apply reads the final
    // selection.
    Default();
    Apply();
}

void CXTPReportInplaceList::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_RETURN)
        Apply();
    else if (nChar == VK_ESCAPE)
    {
        // Saved before HideWindow empties m_args. Escape closes only the list and applies nothing;
        // it does not call EditItem.
        CXTPReportControl* pControl = m_args.pControl;
        HideWindow();
        if (pControl != NULL)
            pControl->SetFocus();
    }
    else
        Default();
}

void CXTPReportInplaceList::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    (void)pNewWnd;
    // Losing the focus in any way closes the list without applying the highlighted choice.
    HideWindow();
}
