/*
 * Puts two radio buttons, for the whole range or one cell, into the common file dialog in place of
 * its file type box. OnInitDialog adds the buttons, shifts the dialog's own controls to make room
 * and then subclasses the outer window. The buttons are children of that outer window, so their
 * clicks arrive there and come back through OnRange to SetRange, which keeps the choice in
 * m_nRange. Two helpers at the end complete file names with an extension.
 */
#include "OVImageFileDialog.h"

#include "Utility.h"

#include <stdlib.h>

namespace {
const UINT kTypeCaption = 1089;   // stc2
const UINT kTypeCombo = 1136;     // cmb1
const UINT kFileList = 1120;      // lst1
}

BEGIN_MESSAGE_MAP(CImageDialogOuterWnd, CWnd)
    ON_COMMAND_RANGE(IDC_IMAGE_RANGE_ALL, IDC_IMAGE_RANGE_CELL, OnRange)
END_MESSAGE_MAP()

void CImageDialogOuterWnd::OnRange(UINT nID)
{
    if (m_pOwner != NULL)
        m_pOwner->SetRange(nID);
}

IMPLEMENT_DYNAMIC(COVImageFileDialog, CFileDialog)

BEGIN_MESSAGE_MAP(COVImageFileDialog, CFileDialog)
END_MESSAGE_MAP()

COVImageFileDialog::COVImageFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                       DWORD dwFlags, LPCTSTR lpszFilter, int nRange, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd), m_nRange(nRange)
{
}

COVImageFileDialog::~COVImageFileDialog()
{
    // The window gets its former procedure back while m_outer still exists, so no message can
    // reach a destroyed object.
    if (m_outer.GetSafeHwnd() != NULL)
        m_outer.UnsubclassWindow();
}

CWnd* COVImageFileDialog::GetOuterWnd() const
{
    // m_hWnd is a child of the real dialog, and the standard controls belong to that parent.
    // FromHandle may return a temporary object, so the pointer is fetched anew in each method and
    // not kept.
    HWND hOuter = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    return hOuter != NULL ? CWnd::FromHandle(hOuter) : NULL;
}

BOOL COVImageFileDialog::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    CWnd* pOuter = GetOuterWnd();
    if (pOuter != NULL)
        pOuter->SetWindowText(LoadResText(47247));
    if (AddRangeControls())
        MakeRoomForRange();
    // A handle that already has a permanent CWnd cannot be attached to a second one. The owner is
    // set first because messages may arrive as soon as the window is subclassed.
    if (pOuter != NULL && CWnd::FromHandlePermanent(pOuter->GetSafeHwnd()) == NULL)
    {
        m_outer.m_pOwner = this;
        m_outer.SubclassWindow(pOuter->GetSafeHwnd());
    }
    return TRUE;
}

void COVImageFileDialog::MeasureText(LPCTSTR pszText, CRect& rect)
{
    rect.SetRectEmpty();
    CWnd* pOuter = GetOuterWnd();
    if (pOuter == NULL)
        return;
    CClientDC dc(pOuter);
    CFont* pOld = m_font.GetSafeHandle() != NULL ? dc.SelectObject(&m_font) : NULL;
    // DT_CALCRECT only sizes the rectangle and draws nothing.
    dc.DrawText(pszText, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    if (pOld != NULL)
        dc.SelectObject(pOld);
}

BOOL COVImageFileDialog::AddRangeControls()
{
    CWnd* pOuter = GetOuterWnd();
    if (pOuter == NULL)
        return FALSE;
    pOuter->SetDlgItemText(kTypeCaption, LoadResText(47248));
    CWnd* pCombo = pOuter->GetDlgItem(kTypeCombo);
    if (pCombo != NULL)
        pCombo->ShowWindow(SW_HIDE);
    // BS_RADIOBUTTON does not check itself on a click; SetRange does that. The buttons start
    // hidden and empty, and are shown only if the type box exists to lend its place.
    const DWORD dwStyle = WS_CHILD | BS_RADIOBUTTON;
    CString strAll = LoadResText(47249), strCell = LoadResText(47250);
    if (!m_btnAll.Create(strAll, dwStyle, CRect(0, 0, 0, 0), pOuter, IDC_IMAGE_RANGE_ALL))
        return FALSE;
    if (!m_btnCell.Create(strCell, dwStyle, CRect(0, 0, 0, 0), pOuter, IDC_IMAGE_RANGE_CELL))
        return FALSE;
    // The size is in tenths of a point, so 90 is 9 points. The font is a member because the
    // buttons go on using it, and it must exist before MeasureText runs.
    m_font.CreatePointFont(90, LoadResText(47251));
    if (pCombo != NULL)
    {
        CRect r;
        pCombo->GetWindowRect(&r);
        pOuter->ScreenToClient(&r);
        CRect rAll, rCell;
        MeasureText(strAll, rAll);
        MeasureText(strCell, rCell);
        // The measured text does not include the radio mark, hence the extra 20. A text 40 wide
        // gives a button of 60, and the second button starts 65 from the left.
        const int cxAll = rAll.Width() + 20, cxCell = rCell.Width() + 20;
        m_btnAll.SetWindowPos(NULL, r.left, r.top, cxAll, r.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
        m_btnCell.SetWindowPos(NULL, r.left + cxAll + 5, r.top, cxCell, r.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    if (m_font.GetSafeHandle() != NULL)
    {
        m_btnAll.SetFont(&m_font, TRUE);
        m_btnCell.SetFont(&m_font, TRUE);
    }
    // Any other range leaves both buttons unchecked.
    if (m_nRange == 1)
        m_btnAll.SetCheck(BST_CHECKED);
    else if (m_nRange == 2)
        m_btnCell.SetCheck(BST_CHECKED);
    return TRUE;
}

void COVImageFileDialog::MakeRoomForRange()
{
    CWnd* pOuter = GetOuterWnd();
    if (pOuter == NULL || m_btnCell.GetSafeHwnd() == NULL)
        return;
    auto rectOf = [pOuter](CWnd* pWnd) {
        CRect r;
        pWnd->GetWindowRect(&r);
        pOuter->ScreenToClient(&r);
        return r;
    };
    // The cell button is the rightmost of the two, so its right edge is the one the other controls
    // must clear.
    const CRect b = rectOf(&m_btnCell);
    int nShift = 0;
    if (CWnd* pList = pOuter->GetDlgItem(kFileList))
    {
        CRect r = rectOf(pList);
        if (r.right < b.right)
        {
            nShift = b.right - r.right;
            pList->SetWindowPos(NULL, 0, 0, r.Width() + nShift, r.Height(), SWP_NOZORDER | SWP_NOMOVE);
        }
    }
    if (CWnd* pOK = pOuter->GetDlgItem(IDOK))
    {
        nShift = 0;
        CRect r = rectOf(pOK);
        const int nGap = r.left - b.right;
        if (nGap < 5)
        {
            // With the button's edge at 300 and OK at 290 the gap is -10, the shift 15, and OK
            // moves to 305, 5 clear of the edge.
            nShift = abs(nGap) + 5;
            pOK->SetWindowPos(NULL, r.left + nShift, r.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        }
    }
    if (CWnd* pCancel = pOuter->GetDlgItem(IDCANCEL))
    {
        CRect r = rectOf(pCancel);
        const int nGap = r.left - b.right;
        if (nGap >= 5)
            return;
        nShift = abs(nGap) + 5;
        pCancel->SetWindowPos(NULL, r.left + nShift, r.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    }
    // The window grows by the last shift worked out, which is that of Cancel when it was moved.
    if (nShift > 0)
    {
        CRect r;
        pOuter->GetWindowRect(&r);
        pOuter->SetWindowPos(NULL, 0, 0, r.Width() + nShift, r.Height(), SWP_NOZORDER | SWP_NOMOVE);
    }
}

void COVImageFileDialog::SetRange(UINT nID)
{
    m_btnAll.SetCheck(BST_UNCHECKED);
    m_btnCell.SetCheck(BST_UNCHECKED);
    // Range 1 is the whole and 2 the cell, as in AddRangeControls, so the two button ids must stay
    // 9505 and 9506.
    m_nRange = (int)nID - 9504;
    if (nID == IDC_IMAGE_RANGE_ALL)
        m_btnAll.SetCheck(BST_CHECKED);
    else if (nID == IDC_IMAGE_RANGE_CELL)
        m_btnCell.SetCheck(BST_CHECKED);
}

// Only the name is lowered, so pszExt must be given in lower case. The tail is no longer than
// pszExt, so finding it there means they are equal: "A.BMP" matches ".bmp".
BOOL EndsWithExtension(const CString& strName, LPCTSTR pszExt)
{
    const int n = lstrlen(pszExt);
    CString strTail = strName.Right(n);
    strTail.MakeLower();
    return strTail.Find(pszExt) >= 0;
}

// Another extension is kept, not replaced: "a.png" with ".bmp" becomes "a.png.bmp".
void EnsureFileExtension(CString& strName, LPCTSTR pszExt)
{
    if (!EndsWithExtension(strName, pszExt))
        strName += pszExt;
}
