/*
 * Runs a dialog with a statistics list, a list of curve colours and the controls for
 * recalculating. It calculates nothing itself: the button, the timer and a colour choice each post
 * WM_STRATEGY_PANEL to m_pTarget. With the automatic box checked, a non-zero interval runs a
 * timer, while an interval of 0 runs none and makes IsAutoOnQuote true for callers to query. The
 * colour of a row is kept as its item data, which both the drawing and the colour popup read.
 */
#include "StrategySummaryDlg.h"

#include <XTColorPopup.h>

#include <commctrl.h>

#include "AppGlobals.h"

IMPLEMENT_DYNAMIC(CStrategySummaryDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CStrategySummaryDlg, CXTResizeDialog)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_EN_CHANGE(IDC_SS_INTERVAL, OnIntervalChange)
    ON_BN_CLICKED(IDC_SS_AUTO, OnAutoClicked)
    ON_BN_CLICKED(IDC_SS_RECALC, OnRecalc)
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_SS_STATS, OnItemChanging)
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_SS_COLORS, OnItemChanging)
    ON_NOTIFY(NM_RCLICK, IDC_SS_COLORS, OnColorRightClick)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_SS_COLORS, OnColorCustomDraw)
    ON_MESSAGE(XTWM_COLORSELENDOK, OnColorChosen)
END_MESSAGE_MAP()

namespace {
const UINT_PTR kTimer = 2;
// The captions of the ten statistics rows are string resources with consecutive numbers, 38153 to
// 38162, in row order.
const UINT kFirstCaption = 38153;
} // namespace

// A colour row of -1 means none has been picked; ChooseColor ignores it.
CStrategySummaryDlg::CStrategySummaryDlg()
    : CXTResizeDialog(IDD_STRATEGY_SUMMARY), m_pTarget(NULL), m_nColorRow(-1), m_bTimer(FALSE), m_bFixingInterval(FALSE)
{
}

BOOL CStrategySummaryDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    SetResize(IDC_SS_STATS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_SS_COLORS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_SS_RECALC, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    m_wndStats.SubclassDlgItem(IDC_SS_STATS, this);
    m_wndColors.SubclassDlgItem(IDC_SS_COLORS, this);
    // Owner drawing is switched off so that the control draws the rows itself and takes the
    // colours set in OnColorCustomDraw.
    m_wndColors.ModifyStyle(LVS_OWNERDRAWFIXED, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    m_wndStats.SetExtendedStyle(0x421);
    m_wndColors.SetExtendedStyle(0x421);
    m_wndStats.InsertColumn(0, "", LVCFMT_LEFT, 100);
    m_wndStats.InsertColumn(1, "", LVCFMT_RIGHT, 100);
    m_wndColors.InsertColumn(0, "", LVCFMT_LEFT, 200);
    // Rows 1.6 times a wide character high.
    {
        CClientDC dc(this);
        // A new device context has the system font, so the dialog's font is selected to measure
        // the real text height.
        CFont* pOld = dc.SelectObject(GetFont());
        const int cy = dc.GetTextExtent("國").cy * 16 / 10;
        dc.SelectObject(pOld);
        // A report list makes its rows at least as high as its small images, so an image list
        // without pictures sets the height. A text height of 15 gives 15 * 16 / 10 = 24.
        m_rowImages.Create(1, cy, ILC_COLOR, 0, 0);
    }
    m_wndColors.SetImageList(&m_rowImages, LVSIL_SMALL);
    for (int i = 0; i < 10; ++i)
        m_wndStats.InsertItem(i, LoadAppString(kFirstCaption + i));
    CSpinButtonCtrl* pSpin = (CSpinButtonCtrl*)GetDlgItem(IDC_SS_SPIN);
    pSpin->SetBuddy(GetDlgItem(IDC_SS_INTERVAL));
    pSpin->SetRange32(0, 300);
    // Setting the text sends EN_CHANGE and so reaches RestartTimer, which starts nothing for 0.
    // With the box checked below, the dialog opens in the mode that IsAutoOnQuote reports.
    SetDlgItemInt(IDC_SS_INTERVAL, 0, FALSE);
    CheckDlgButton(IDC_SS_AUTO, BST_CHECKED);
    FitColumns();
    return TRUE;
}

// Size messages can come before OnInitDialog has attached the lists; FitColumns checks their
// handles for that reason.
void CStrategySummaryDlg::OnSize(UINT nType, int cx, int cy)
{
    CXTResizeDialog::OnSize(nType, cx, cy);
    FitColumns();
}

void CStrategySummaryDlg::FitColumns()
{
    const int nBorder = ::GetSystemMetrics(SM_CXBORDER);
    if (m_wndStats.GetSafeHwnd() != NULL)
    {
        CRect rc;
        m_wndStats.GetClientRect(&rc);
        // Two equal columns share the width inside the borders: 202 pixels with a border of 1 give
        // 100 each.
        const int w = (rc.Width() - 2 * nBorder) / 2;
        m_wndStats.SetColumnWidth(0, w);
        m_wndStats.SetColumnWidth(1, w);
    }
    if (m_wndColors.GetSafeHwnd() != NULL)
    {
        CRect rc;
        m_wndColors.GetClientRect(&rc);
        m_wndColors.SetColumnWidth(0, rc.Width() - 2 * nBorder);
    }
}

// An empty or unreadable interval also reads as 0, and bOk tells it from a typed 0. Such a field
// gives neither this mode nor a timer.
BOOL CStrategySummaryDlg::IsAutoOnQuote() const
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    BOOL bOk = FALSE;
    const UINT n = GetDlgItemInt(IDC_SS_INTERVAL, &bOk, FALSE);
    return IsDlgButtonChecked(IDC_SS_AUTO) == BST_CHECKED && bOk && n == 0;
}

void CStrategySummaryDlg::RestartTimer()
{
    // The old timer is always stopped first, so unchecking the box or entering 0 ends it.
    // Otherwise the interval counts in seconds: 5 gives 5000 milliseconds.
    KillTimer(kTimer);
    m_bTimer = FALSE;
    BOOL bOk = FALSE;
    const UINT n = GetDlgItemInt(IDC_SS_INTERVAL, &bOk, FALSE);
    if (bOk && n != 0 && IsDlgButtonChecked(IDC_SS_AUTO) == BST_CHECKED)
        m_bTimer = SetTimer(kTimer, n * 1000, NULL) != 0;
}

void CStrategySummaryDlg::OnIntervalChange()
{
    // The edit field can report changes before the lists are attached, and those are ignored. The
    // flag ignores the change that the correction below causes itself.
    if (m_bFixingInterval || m_wndStats.GetSafeHwnd() == NULL)
        return;
    BOOL bOk = FALSE;
    const UINT n = GetDlgItemInt(IDC_SS_INTERVAL, &bOk, FALSE);
    if (bOk && n > 300)
    {
        m_bFixingInterval = TRUE;
        // A typed 450 becomes 300 and the caret goes behind its last digit. The nested
        // notification returns at once, so the timer is restarted once, with the corrected value.
        SetDlgItemText(IDC_SS_INTERVAL, "300");
        ((CEdit*)GetDlgItem(IDC_SS_INTERVAL))->SetSel(3, 3);
        m_bFixingInterval = FALSE;
    }
    RestartTimer();
}

void CStrategySummaryDlg::OnAutoClicked()
{
    RestartTimer();
}

// Serves both the button and the timer. The message is posted, not sent, so the handler returns
// before the target starts to calculate.
void CStrategySummaryDlg::OnRecalc()
{
    if (m_pTarget != NULL && m_pTarget->GetSafeHwnd() != NULL)
        m_pTarget->PostMessage(WM_STRATEGY_PANEL, STRATEGY_PANEL_RECALC, 0);
}

void CStrategySummaryDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimer)
        OnRecalc();
}

void CStrategySummaryDlg::OnDestroy()
{
    KillTimer(kTimer);
    m_bTimer = FALSE;
    // A list view destroys its image list along with itself unless it is marked as shared.
    // Detaching it first leaves m_rowImages as the sole owner, which then deletes it.
    if (m_wndColors.GetSafeHwnd() != NULL)
        m_wndColors.SetImageList(NULL, LVSIL_SMALL);
    m_rowImages.DeleteImageList();
    CXTResizeDialog::OnDestroy();
}

// A result of 1 makes the list refuse the change. State changes cover selection and focus, while
// changes of text or item data pass.
void CStrategySummaryDlg::OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Rows are not selected (their texts and colours may change).
    const NMLISTVIEW* pItem = (const NMLISTVIEW*)pNMHDR;
    *pResult = (pItem->uChanged & LVIF_STATE) != 0 ? 1 : 0;
}

void CStrategySummaryDlg::ClearColors()
{
    if (m_wndColors.GetSafeHwnd() != NULL)
        m_wndColors.DeleteAllItems();
}

void CStrategySummaryDlg::AddColorRow(LPCTSTR pszText, COLORREF cr)
{
    if (m_wndColors.GetSafeHwnd() == NULL)
        return;
    const int n = m_wndColors.InsertItem(m_wndColors.GetItemCount(), pszText);
    // The colour travels with the row as item data, so no separate table has to be kept in step.
    m_wndColors.SetItemData(n, (DWORD_PTR)cr);
}

// A row outside the list gives CLR_NONE instead of a query for a missing item.
COLORREF CStrategySummaryDlg::GetRowColor(int nRow) const
{
    return nRow >= 0 && nRow < m_wndColors.GetItemCount() ? (COLORREF)m_wndColors.GetItemData(nRow) : CLR_NONE;
}

// The row's own colour is not changed here; the target gets the row in wParam, the field in which
// OnRecalc sends its command, and the colour in lParam.
void CStrategySummaryDlg::ChooseColor(int nRow, COLORREF cr)
{
    if (m_pTarget != NULL && m_pTarget->GetSafeHwnd() != NULL && nRow >= 0)
        m_pTarget->PostMessage(WM_STRATEGY_PANEL, (WPARAM)(nRow & 0xFFFF), (LPARAM)cr);
}

void CStrategySummaryDlg::OnColorRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMITEMACTIVATE* pItem = (const NMITEMACTIVATE*)pNMHDR;
    LVHITTESTINFO hit = {};
    hit.pt = pItem->ptAction;
    const int nRow = m_wndColors.HitTest(&hit);
    if (nRow < 0)
        return;
    // The choice arrives later as a message that carries the colour but not the row, so the row is
    // remembered for OnColorChosen.
    m_nColorRow = nRow;
    CPoint pt;
    ::GetCursorPos(&pt);
    static const COLORREF kColors[] = {RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                       RGB(255, 255, 0),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 128, 0),
                                       RGB(128, 128, 255), RGB(128, 255, 128), RGB(255, 128, 128), RGB(192, 192, 192)};
    // The popup outlives this handler, so it is allocated with new and deleted here only when its
    // window could not be created. The count of 12 must match the entries of kColors.
    CXTColorPopup* pPopup = new CXTColorPopup(TRUE, 0);
    if (!pPopup->Create(CRect(pt, pt), this, 12, kColors, GetRowColor(nRow), GetRowColor(nRow), 0))
        delete pPopup;
}

LRESULT CStrategySummaryDlg::OnColorChosen(WPARAM wParam, LPARAM)
{
    ChooseColor(m_nColorRow, (COLORREF)wParam);
    return 0;
}

// Works in two steps: at the start of a paint cycle it asks for a notification per row, and for a
// row it sets the colours and lets the list draw the text by default. Without the first answer the
// row step would never come.
void CStrategySummaryDlg::OnColorCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pDraw = (NMLVCUSTOMDRAW*)pNMHDR;
    *pResult = CDRF_DODEFAULT;
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT)
        *pResult = CDRF_NOTIFYITEMDRAW;
    else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
    {
        // The row shows its curve's colour on black.
        pDraw->clrText = GetRowColor((int)pDraw->nmcd.dwItemSpec);
        pDraw->clrTextBk = RGB(0, 0, 0);
    }
}
