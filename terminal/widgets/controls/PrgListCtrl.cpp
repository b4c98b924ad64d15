// Report list with per-row progress bars and buttons.
#include "PrgListCtrl.h"

#include <commctrl.h>

CPrgListCtrl::CPrgListCtrl() : m_hBitmap(NULL), m_nProgressCol(1), m_nButtonCol(0) {}

// The buttons show m_hBitmap, so they go before it is deleted.
CPrgListCtrl::~CPrgListCtrl()
{
    DeleteRowControls();
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
}

// Makes a bar and a button for each row present now, up to MaxRows, and returns how many rows were
// served. Rows inserted later have none until this is called again, and a new call starts all bars
// from 0.
int CPrgListCtrl::CreateRowControls()
{
    DeleteRowControls();
    if (GetSafeHwnd() == NULL)
        return 0;
    // Loaded once and kept until the destructor, so the button face colour mapped in is the one
    // from the first call.
    if (m_hBitmap == NULL) {
        // Pure green is the picture's transparent colour: it becomes the button face.
        COLORMAP map = {RGB(0, 255, 0), ::GetSysColor(COLOR_BTNFACE)};
        m_hBitmap = ::CreateMappedBitmap(AfxGetResourceHandle(), ButtonBitmap, 0, &map, 1);
    }
    // The cap keeps the button ids below ButtonBase + MaxRows, the range that WindowProc forwards.
    const int nRows = GetItemCount() < MaxRows ? GetItemCount() : MaxRows;
    for (int i = 0; i < nRows; ++i) {
        CProgressCtrl* pBar = new CProgressCtrl;
        // The size is provisional; PositionRowControls puts the controls in place once they all
        // exist.
        pBar->Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(0, 0, 1, 1), this, ProgressBase + i);
        pBar->SetRange32(0, 100);
        pBar->SetPos(0);
        m_progress.push_back(pBar);
        CButton* pButton = new CButton;
        // If the bitmap could not be loaded, the button is created as an ordinary one with an
        // empty caption.
        pButton->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | (m_hBitmap != NULL ? BS_BITMAP : 0),
                        CRect(0, 0, 1, 1), this, ButtonBase + i);
        if (m_hBitmap != NULL)
            pButton->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)m_hBitmap);
        m_buttons.push_back(pButton);
    }
    PositionRowControls();
    return nRows;
}

void CPrgListCtrl::DeleteRowControls()
{
    for (CProgressCtrl* p : m_progress) {
        // A control whose window has already gone with the list has no handle, and then only the
        // object is left to delete.
        if (p->GetSafeHwnd() != NULL)
            p->DestroyWindow();
        delete p;
    }
    for (CButton* p : m_buttons) {
        if (p->GetSafeHwnd() != NULL)
            p->DestroyWindow();
        delete p;
    }
    m_progress.clear();
    m_buttons.clear();
}

BOOL CPrgListCtrl::DeleteAllItems()
{
    // Bars and buttons are tied to row numbers, so they must not outlast the rows.
    DeleteRowControls();
    return (BOOL)SendMessage(LVM_DELETEALLITEMS);
}

// Returns NULL for a row without a bar, including rows past MaxRows. The list owns the pointer,
// which becomes invalid with the next CreateRowControls or DeleteAllItems.
CProgressCtrl* CPrgListCtrl::GetProgress(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_progress.size() ? m_progress[nRow] : NULL;
}

CButton* CPrgListCtrl::GetButton(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_buttons.size() ? m_buttons[nRow] : NULL;
}

void CPrgListCtrl::PositionRowControls()
{
    // Both vectors are filled and cleared together, so one index serves for bar and button.
    for (size_t i = 0; i < m_progress.size(); ++i) {
        CRect rcBar, rcButton;
        const BOOL bBar = ListView_GetSubItemRect(m_hWnd, (int)i, m_nProgressCol, LVIR_BOUNDS, &rcBar);
        const BOOL bButton = ListView_GetSubItemRect(m_hWnd, (int)i, m_nButtonCol, LVIR_BOUNDS, &rcButton);
        CRect rcHeader;
        HWND hHeader = ListView_GetHeader(m_hWnd);
        // The rectangle is in screen coordinates, but just its height is used, so no conversion is
        // needed. With a header 20 pixels high, a control whose top is at 18 is hidden.
        if (hHeader != NULL)
            ::GetWindowRect(hHeader, &rcHeader);
        // Rows scrolled under the header are hidden with it.
        const int top = rcHeader.Height();
        if (bBar) {
            rcBar.DeflateRect(1, 1);
            m_progress[i]->SetWindowPos(NULL, rcBar.left, rcBar.top, rcBar.Width(), rcBar.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE | (rcBar.top < top ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
        }
        if (bButton) {
            // At most 30 pixels wide and centred in rcButton: a rectangle from 10 to 110 gives a
            // button from 45 to 75.
            const int w = rcButton.Width() < 30 ? rcButton.Width() : 30;
            rcButton = CRect(rcButton.left + (rcButton.Width() - w) / 2, rcButton.top, rcButton.left + (rcButton.Width() - w) / 2 + w,
                             rcButton.bottom);
            m_buttons[i]->SetWindowPos(NULL, rcButton.left, rcButton.top, rcButton.Width(), rcButton.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE | (rcButton.top < top ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
        }
    }
}

LRESULT CPrgListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The buttons are children of the list, so their commands arrive here and not at the dialog.
    // They are passed on unchanged, and the receiver can get the row by subtracting ButtonBase
    // from the id.
    if (message == WM_COMMAND && LOWORD(wParam) >= ButtonBase && LOWORD(wParam) < ButtonBase + MaxRows) {
        CWnd* pParent = GetParent();
        return pParent != NULL ? pParent->SendMessage(WM_COMMAND, wParam, lParam) : 0;
    }
    if (message == WM_NOTIFY && lParam != 0) {
        // A heading click does not sort: the row controls stay with the rows they were made for.
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr->code == HDN_ITEMCLICKA || pHdr->code == HDN_ITEMCLICKW)
            return 0;
    }
    // The base class goes first, so that scrolling or resizing has taken effect before the cell
    // rectangles are read.
    const LRESULT result = CSizedListCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_SIZE:
    case WM_KEYDOWN:
        PositionRowControls();
        break;
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // A changed column width moves the cells, and the controls do not follow by themselves.
        if (pHdr != NULL && (pHdr->code == HDN_ITEMCHANGEDA || pHdr->code == HDN_ITEMCHANGEDW || pHdr->code == HDN_ENDTRACKA ||
                             pHdr->code == HDN_ENDTRACKW))
            PositionRowControls();
        break;
    }
    }
    return result;
}
