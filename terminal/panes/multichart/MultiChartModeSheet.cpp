/*
 * Shows the settings of one multi-chart pane in a dialog page and writes the user's edits back to
 * the same settings object, which the sheet hands to the page. Check boxes, line width and the
 * chosen list are written as soon as they change. Rows, columns, seconds, fonts and the Mark
 * symbol wait in their controls until StoreToSettings, which first runs ValidatePage.
 */
#include "MultiChartModeSheet.h"

#include <commctrl.h>

#include <algorithm>

#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "SymbolInputResolver.h"
#include "ovSymbol.h"
#include "ovCommon.h"

namespace
{
// Controls of page 323.
enum
{
    kListName = 1121,
    kCycleTime = 1122,
    kRows = 1123,
    kCols = 1124,
    kMarkID = 1125,
    kChooseList = 1101,
    kSearch = 1102,
    kLineSeparator = 1146,
    kShowSeparator = 1147,
    // The message map sends 1181 to 1185 to OnCheckClicked as one range, so these five ids must
    // stay consecutive, with kLockSymbol first and kCycleMode last.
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

COVSymbolListMgr* ListMgr()
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL ? pData->GetSymbolListMgr() : NULL;
}

}

BEGIN_MESSAGE_MAP(CMultiChartGeneralPage, CModePropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, kLockSymbol, kCycleMode, OnCheckClicked)
    ON_CBN_SELCHANGE(kLineWidth, OnLineWidthChanged)
    ON_BN_CLICKED(kChooseList, OnChooseList)
    ON_BN_CLICKED(kSearch, OnSearchMark)
    ON_EN_KILLFOCUS(kMarkID, OnMarkKillFocus)
END_MESSAGE_MAP()

CMultiChartGeneralPage::CMultiChartGeneralPage(CMultiChartModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_mark(kMarkID, kSearch)
{
    SetSeparators({kShowSeparator, kLineSeparator});
}

// When the lookup fails the old text stays, which is why LoadFromSettings first writes the stored
// name, or the list ID if that name is empty.
void CMultiChartGeneralPage::ShowListName(int nType, const CString& strID)
{
    CString strName;
    if (GetPageListName(ListMgr(), nType, strID, strName))
        SetDlgItemText(kListName, strName);
}

void CMultiChartGeneralPage::OnChooseList()
{
    // Works on a copy, so a cancelled choice leaves the settings as they were.
    CSymbolListRef ref = m_pData->GetListID();
    if (!PickSheetList(this, ListMgr(), 1, ref))
        return;
    CString strID;
    ref.GetListID(strID);
    ShowListName(ref.m_nType, strID);
    m_pData->SetWatchList(ref);
}

void CMultiChartGeneralPage::OnSearchMark()
{
    m_mark.Search();
}

void CMultiChartGeneralPage::OnMarkKillFocus()
{
    m_mark.OnKillFocus();
}

BOOL CMultiChartGeneralPage::PreTranslateMessage(MSG* pMsg)
{
    return m_mark.Translate(pMsg) || CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL CMultiChartGeneralPage::OnKillActive()
{
    // FALSE keeps this page active until the Mark field can be left.
    if (!m_mark.Leave(m_pData->GetMarkID()))
        return FALSE;
    return CModePropertyPage::OnKillActive();
}

BOOL CMultiChartGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // Must come before LoadFromSettings, which already shows the Mark symbol through m_mark.
    m_mark.Attach(this);
    if (m_btnSearch.SubclassDlgItem(kSearch, this))
        m_btnSearch.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
    m_lineWidth.SubclassDlgItem(kLineWidth, this);
    LoadFromSettings();
    return TRUE;
}

void CMultiChartGeneralPage::LoadFromSettings()
{
    // A property page has no window until it is first opened, so there may be no controls to fill.
    if (!GetSafeHwnd())
        return;
    EnableControl(this, kListName, FALSE);
    CString strID;
    m_pData->GetListID().GetListID(strID);
    SetDlgItemText(kListName, m_pData->GetListID().m_strName.IsEmpty() ? strID : m_pData->GetListID().m_strName);
    ShowListName(m_pData->GetListID().m_nType, strID);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    SetBoxCheck(this, kCycleMode, m_pData->GetCycleMode());
    SetBoxCheck(this, kLockSymbol, m_pData->GetLockSymbol());
    // Only the shown value is limited: a stored 1 appears as 3 and 500 as 180, while the setting
    // itself changes no earlier than StoreToSettings.
    int nSeconds = std::max(3, std::min(180, m_pData->GetCycleTime()));
    ExchangeCycleTime(FALSE, nSeconds);
    EnableControl(this, kCycleTime, m_pData->GetCycleMode() != 0);
    SetSpinRange(this, kRowSpin, 1, 5, m_pData->GetRows());
    SetSpinRange(this, kColSpin, 1, 5, m_pData->GetCols());
    // Five by five is the most the grid can hold, as its kMaxCells is 25.
    SetDlgItemInt(kRows, std::max(1, std::min(5, m_pData->GetRows())), FALSE);
    SetDlgItemInt(kCols, std::max(1, std::min(5, m_pData->GetCols())), FALSE);
    SetBoxCheck(this, kMark, m_pData->GetMark());
    m_mark.Show(m_pData->GetMarkID());
    SetBoxCheck(this, kVolChart, m_pData->GetVolChart());
    if (CComboBox* pWidth = (CComboBox*)GetDlgItem(kLineWidth))
    {
        // A repeated load finds the entries in place and must not add them twice.
        if (pWidth->GetCount() == 0)
            for (LPCTSTR psz : {"1", "2", "3", "4", "5"})
                pWidth->AddString(psz);
        // The index is the width less one: width 3 selects index 2, and width 9 is held at index
        // 4, shown as 5.
        pWidth->SetCurSel(std::max(0, std::min(4, m_pData->GetLineWidth() - 1)));
    }
    SetBoxCheck(this, kShowSymbolID, m_pData->GetShowSymbolID());
}

BOOL CMultiChartGeneralPage::ValidatePage()
{
    if (!GetSafeHwnd())
        return TRUE;
    if (!CheckNumberBox(this, kRows, 1, 5) || !CheckNumberBox(this, kCols, 1, 5))
        return FALSE;
    // The seconds count only while the rotation is on.
    int nSeconds = 0;
    // The mode comes from the settings, which OnCheckClicked keeps in step with the box.
    if (m_pData->GetCycleMode() && !ExchangeCycleTime(TRUE, nSeconds))
        return FALSE;
    CString strMark;
    GetDlgItemText(kMarkID, strMark);
    strMark.Trim();
    if (!GetBoxCheck(this, kMark))
        return TRUE;
    if (strMark.IsEmpty())
    {
        ovShowMessage(GetSafeHwnd(), kAskMarkSymbol, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* p = GetDlgItem(kMarkID))
            p->SetFocus();
        return FALSE;
    }
    return m_mark.ResolveField();
}

void CMultiChartGeneralPage::StoreToSettings()
{
    // Validation runs first, so a rejected field stops all the writes below, not just its own.
    if (!GetSafeHwnd() || !ValidatePage())
        return;
    m_pData->SetRows(ReadNumberBox(this, kRows, 1, 5));
    m_pData->SetCols(ReadNumberBox(this, kCols, 1, 5));
    int nSeconds = 0;
    if (m_pData->GetCycleMode() && ExchangeCycleTime(TRUE, nSeconds))
        m_pData->SetCycleTime(nSeconds);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    // With the box off the stored Mark symbol is kept. With it on, ValidatePage has just resolved
    // the field that GetID reads.
    if (GetBoxCheck(this, kMark))
        m_pData->SetMarkID(m_mark.GetID());
}

void CMultiChartGeneralPage::OnCheckClicked(UINT nID)
{
    const int n = GetBoxCheck(this, (int)nID);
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
        EnableControl(this, kCycleTime, n != 0);
        break;
    default:
        break;
    }
}

// Moves the seconds to the spin box, or back when bSave is TRUE. A failed MFC exchange throws
// CUserException, which is turned into FALSE here because these calls run outside UpdateData,
// which would otherwise catch it.
BOOL CMultiChartGeneralPage::ExchangeCycleTime(BOOL bSave, int& nSeconds)
{
    try
    {
        CDataExchange dx(this, bSave);
        DDX_SpinBox(&dx, kCycleTime, m_cycle, 3, 180, 0, nSeconds);
        DDV_MinMaxSpinBox(&dx, kCycleTime, m_cycle, 3, 180, 0, nSeconds);
    }
    catch (CUserException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CMultiChartGeneralPage::OnLineWidthChanged()
{
    CComboBox* pWidth = (CComboBox*)GetDlgItem(kLineWidth);
    // GetCurSel gives -1 when nothing is selected, which would otherwise be stored as width 0.
    if (pWidth != NULL && pWidth->GetCurSel() >= 0)
        m_pData->SetLineWidth(pWidth->GetCurSel() + 1);
}

CMultiChartModeSheet::CMultiChartModeSheet(CWnd* pParent)
    : CModeSheetOf("CD3C1079-3857-46b2-98AD-192CD19086D0", pParent, 12), m_general(&m_data)
{
    AddPage(&m_general);
}
