/*
 * Edits the settings of a multi-chart pane on a one-page property sheet that owns the data; the
 * page works on it through m_pData. LoadFromSettings fills the controls. Check boxes and the line
 * width go into the data as soon as they change, while rows, columns, seconds, fonts and the mark
 * symbol wait for OnOK, where StoreToSettings writes them after ValidatePage has passed. A hook
 * set with SetModalHook can stand in for the modal loop.
 */
#include "MultiChartModeSheet.h"

#include <commctrl.h>

#include <algorithm>

#include "DialogSeparator.h"
#include "PaneFontLists.h"
#include "ovCommon.h"

namespace
{
CMultiChartModeSheet::ModalHook g_pfnHook = NULL;

// Controls of page 323.
enum
{
    kListName = 1121,
    kCycleTime = 1122,
    kRows = 1123,
    kCols = 1124,
    kMarkID = 1125,
    kSearch = 1102,
    kLineSeparator = 1146,
    kShowSeparator = 1147,
    kLockSymbol = 1181,
    kMark = 1182,
    kVolChart = 1183,
    kShowSymbolID = 1184,
    kCycleMode = 1185,
    kCycleSpin = 1221,
    kRowSpin = 1223,
    kColSpin = 1222,
    kLineWidth = 1241,
    kTextFace = 1242,
    kDigitFace = 1243,
    kFontSize = 1244
};
const UINT kAskMarkSymbol = 43519;
const UINT kOutOfRange = 43520;

void Check(CWnd* pPage, int nID, int nValue)
{
    if (CButton* pButton = (CButton*)pPage->GetDlgItem(nID))
        pButton->SetCheck(nValue ? BST_CHECKED : BST_UNCHECKED);
}

int Checked(CWnd* pPage, int nID)
{
    CButton* pButton = (CButton*)pPage->GetDlgItem(nID);
    return pButton != NULL && pButton->GetCheck() == BST_CHECKED ? 1 : 0;
}

// The range goes in first because the control limits a new position to the range it has at that
// moment. The value is clamped too: 3 to 180 with 200 gives 180.
void SetSpin(CWnd* pPage, int nSpin, int nLow, int nHigh, int nValue)
{
    if (CWnd* pSpin = pPage->GetDlgItem(nSpin))
    {
        pSpin->SendMessage(UDM_SETRANGE32, nLow, nHigh);
        pSpin->SendMessage(UDM_SETPOS32, 0, std::max(nLow, std::min(nHigh, nValue)));
    }
}

// The number in an edit field when it lies in the range; otherwise the box says so, the field
// takes the focus and FALSE comes back.
BOOL ReadRanged(CWnd* pPage, int nID, int nLow, int nHigh, int& nValue)
{
    BOOL bOK = FALSE;
    // bOK turns FALSE for an empty or non-numeric field, so that case takes the same path as a
    // number out of range.
    const int n = (int)pPage->GetDlgItemInt(nID, &bOK, TRUE);
    if (bOK && n >= nLow && n <= nHigh)
    {
        nValue = n;
        return TRUE;
    }
    ovShowMessage(pPage->GetSafeHwnd(), kOutOfRange, MB_OK | MB_ICONEXCLAMATION, nLow, nHigh);
    if (CEdit* pEdit = (CEdit*)pPage->GetDlgItem(nID))
    {
        pEdit->SetFocus();
        pEdit->SetSel(0, -1);
    }
    return FALSE;
}
}

// The range entry covers IDs 1181 to 1185, so the five check boxes must keep consecutive numbers
// for OnCheckClicked to receive them all.
BEGIN_MESSAGE_MAP(CMultiChartGeneralPage, CModePropertyPage)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(BN_CLICKED, kLockSymbol, kCycleMode, OnCheckClicked)
    ON_CBN_SELCHANGE(kLineWidth, OnLineWidthChanged)
END_MESSAGE_MAP()

CMultiChartGeneralPage::CMultiChartGeneralPage(CMultiChartModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CMultiChartGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CWnd* p = GetDlgItem(kLineSeparator))
        p->ShowWindow(SW_HIDE);
    if (CWnd* p = GetDlgItem(kShowSeparator))
        p->ShowWindow(SW_HIDE);
    if (m_btnSearch.SubclassDlgItem(kSearch, this))
        m_btnSearch.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
    LoadFromSettings();
    return TRUE;
}

void CMultiChartGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    SetDlgItemText(kListName, m_pData->GetListID().m_strName.IsEmpty() ? m_pData->GetListID().m_strID
                                                                          : m_pData->GetListID().m_strName);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    Check(this, kCycleMode, m_pData->GetCycleMode());
    Check(this, kLockSymbol, m_pData->GetLockSymbol());
    SetSpin(this, kCycleSpin, 3, 180, m_pData->GetCycleTime());
    // The field is set apart from the spin with the same clamp, so a stored 0 shows as 3 in both.
    SetDlgItemInt(kCycleTime, std::max(3, std::min(180, m_pData->GetCycleTime())), FALSE);
    if (CWnd* p = GetDlgItem(kCycleTime))
        p->EnableWindow(m_pData->GetCycleMode() != 0);
    SetSpin(this, kRowSpin, 1, 5, m_pData->GetRows());
    SetSpin(this, kColSpin, 1, 5, m_pData->GetCols());
    SetDlgItemInt(kRows, std::max(1, std::min(5, m_pData->GetRows())), FALSE);
    SetDlgItemInt(kCols, std::max(1, std::min(5, m_pData->GetCols())), FALSE);
    Check(this, kMark, m_pData->GetMark());
    SetDlgItemText(kMarkID, m_pData->GetMarkID());
    Check(this, kVolChart, m_pData->GetVolChart());
    if (CComboBox* pWidth = (CComboBox*)GetDlgItem(kLineWidth))
    {
        // Filled once only, so a second load does not double the entries.
        if (pWidth->GetCount() == 0)
            for (LPCTSTR psz : {"1", "2", "3", "4", "5"})
                pWidth->AddString(psz);
        // Widths 1 to 5 sit at indexes 0 to 4; a stored width of 0 gives -1 and is raised to index
        // 0.
        pWidth->SetCurSel(std::max(0, std::min(4, m_pData->GetLineWidth() - 1)));
    }
    Check(this, kShowSymbolID, m_pData->GetShowSymbolID());
}

// Stops at the first failure, so at most one message appears and the focus goes to the field
// concerned. A page that has no window has no fields to check and passes.
BOOL CMultiChartGeneralPage::ValidatePage()
{
    if (!GetSafeHwnd())
        return TRUE;
    int n;
    if (!ReadRanged(this, kRows, 1, 5, n) || !ReadRanged(this, kCols, 1, 5, n))
        return FALSE;
    // The seconds count only while the rotation is on.
    if (m_pData->GetCycleMode() && !ReadRanged(this, kCycleTime, 3, 180, n))
        return FALSE;
    CString strMark;
    GetDlgItemText(kMarkID, strMark);
    strMark.Trim();
    if (Checked(this, kMark) && strMark.IsEmpty())
    {
        ovShowMessage(GetSafeHwnd(), kAskMarkSymbol, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* p = GetDlgItem(kMarkID))
            p->SetFocus();
        return FALSE;
    }
    return TRUE;
}

// Validates again itself, so nothing from the edit fields reaches the data unless all of them
// pass.
void CMultiChartGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd() || !ValidatePage())
        return;
    m_pData->SetRows((int)GetDlgItemInt(kRows, NULL, FALSE));
    m_pData->SetCols((int)GetDlgItemInt(kCols, NULL, FALSE));
    // With the rotation off the field was not checked, so the stored seconds stay untouched.
    if (m_pData->GetCycleMode())
        m_pData->SetCycleTime((int)GetDlgItemInt(kCycleTime, NULL, FALSE));
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    // A mark symbol typed while its box is off is not stored; the former one remains.
    if (Checked(this, kMark))
    {
        CString strMark;
        GetDlgItemText(kMarkID, strMark);
        strMark.Trim();
        m_pData->SetMarkID(strMark);
    }
}

void CMultiChartGeneralPage::OnOK()
{
    StoreToSettings();
    CModePropertyPage::OnOK();
}

// Writing at once matters for kCycleMode: ValidatePage and StoreToSettings read the mode from the
// data, not from the check box.
void CMultiChartGeneralPage::OnCheckClicked(UINT nID)
{
    const int n = Checked(this, (int)nID);
    switch (nID)
    {
    case kLockSymbol:
        m_pData->SetLockSymbol(n);
        break;
    case kMark:
        m_pData->SetMark(n);
        break;
    case kVolChart:
        m_pData->SetVolChart(n);
        break;
    case kShowSymbolID:
        m_pData->SetShowSymbolID(n);
        break;
    case kCycleMode:
        m_pData->SetCycleMode(n);
        if (CWnd* p = GetDlgItem(kCycleTime))
            p->EnableWindow(n != 0);
        break;
    default:
        break;
    }
}

void CMultiChartGeneralPage::OnLineWidthChanged()
{
    CComboBox* pWidth = (CComboBox*)GetDlgItem(kLineWidth);
    if (pWidth != NULL && pWidth->GetCurSel() >= 0)
        m_pData->SetLineWidth(pWidth->GetCurSel() + 1);
}

void CMultiChartGeneralPage::OnPaint()
{
    CPaintDC dc(this);
    DrawDialogSeparator(&dc, this, kShowSeparator);
    DrawDialogSeparator(&dc, this, kLineSeparator);
}

CMultiChartModeSheet::CMultiChartModeSheet(CWnd* pParent)
    : CModePropertySheet("CD3C1079-3857-46b2-98AD-192CD19086D0", pParent, 12), m_general(&m_data)
{
    AddPage(&m_general);
}

// Returns the former hook so that a caller can put it back. The hook is a single pointer shared by
// all sheets of this class.
CMultiChartModeSheet::ModalHook CMultiChartModeSheet::SetModalHook(ModalHook pfn)
{
    ModalHook pOld = g_pfnHook;
    g_pfnHook = pfn;
    return pOld;
}

INT_PTR CMultiChartModeSheet::DoModal()
{
    if (g_pfnHook)
        return g_pfnHook(*this);
    return CModePropertySheet::DoModal();
}
