/*
 * Edits the settings of a tick pane on three property pages that share the sheet's one
 * CTickModeData by pointer. Each page fills its controls in LoadFromSettings and writes them back
 * in StoreToSettings. The general page also writes some values at once: the resolved symbol, both
 * rotation switches and the symbol ID switch. Typed symbols pass through ResolveEdit, which ties
 * the text to an ID, and m_bBusy keeps focus changes from starting that work again. The chart page
 * maps radio buttons to numbers, and the advanced page leaves its pair of lists to m_lists.
 */
#include "TickModeSheet.h"

#include "AppMessages.h"
#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "RelatedInfoOrder.h"
#include "SheetPageControls.h"
#include "SymbolInputResolver.h"
#include "TickSheetControls.h"
#include "ToolTipTools.h"
#include "Utility.h"
#include "ovSymbol.h"

#include <algorithm>

namespace
{
// Controls of page 301.
enum
{
    kSymbol = 1121,
    kOrderListName = 1122,
    kCycleTime = 1123,
    kSymbolCycleTime = 1124,
    kSearch = 1101,
    kChooseList = 1102,
    kFirstLayout = 1103,
    kLine1 = 1141,
    kLine2 = 1142,
    kLockAlways = 1161,
    kLockNot = 1162,
    kShowTab = 1181,
    kShowTitle = 1182,
    kRotate = 1183,
    kSymbolRotate = 1184,
    kShowSymbolID = 1185,
    kInfo = 1241,
    kFontSize = 1242,
    kTextFace = 1243,
    kDigitFace = 1244
};
// Controls of page 302.
enum
{
    // Control IDs are unique only within a page: 1121 is the percent box here and the symbol edit
    // on page 301. The helpers need the right page as well as the right ID.
    kPercent = 1121,
    kChartBySymbol = 1161,
    kChartSharing = 1162,
    kChartLightning = 1163,
    kScaleBySymbol = 1164,
    kScaleLimits = 1165,
    kScaleAuto = 1166,
    kScaleFixed = 1167,
    kLabelPrice = 1168,
    kLabelPercent = 1169,
    kColorOne = 1170,
    kColorUpDown = 1171,
    kVolumeChart = 1181,
    kShowInd = 1183,
    kShowBenchmark = 1184,
    kLineWidth = 1241
};
// Controls of page 303.
enum
{
    kAvailable = 1201,
    kChosen = 1202,
    kAdd = 1101,
    kRemove = 1102,
    kUp = 1103,
    kDown = 1104
};
const UINT kSearchTip = 43610;

// NULL when there is no quote data manager; OnChooseList then does nothing.
COVSymbolListMgr* ListMgr()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
}

} // namespace

// The general page.

BEGIN_MESSAGE_MAP(CTickGeneralPage, CModePropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstLayout, kFirstLayout + CTickGeneralPage::LAYOUTS - 1, OnLayout)
    ON_BN_CLICKED(kRotate, OnRotate)
    ON_BN_CLICKED(kSymbolRotate, OnSymbolRotate)
    ON_BN_CLICKED(kShowSymbolID, OnShowSymbolID)
    ON_BN_CLICKED(kChooseList, OnChooseList)
    ON_BN_CLICKED(kSearch, OnSearch)
    ON_EN_KILLFOCUS(kSymbol, OnSymbolKillFocus)
END_MESSAGE_MAP()

CTickGeneralPage::CTickGeneralPage(CTickModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_pLists(NULL), m_nCycleTime(3), m_nSymbolCycleTime(3), m_bBusy(FALSE),
      m_hImages(NULL)
{
    SetSeparators({kLine1, kLine2});
}

CTickGeneralPage::~CTickGeneralPage()
{
    // The page owns the image list that the layout icons were created with, and frees it only on
    // destruction.
    if (m_hImages != NULL)
        ImageList_Destroy(m_hImages);
}

BOOL CTickGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The layout pictures, 5 of 64 by 64 pixels; without them the sheet cannot be shown.
    m_hImages = CreateLayoutImages();
    if (m_hImages == NULL)
    {
        // Posted rather than sent, so the sheet handles the cancel after this initialization has
        // returned.
        if (CWnd* pSheet = GetParentSheet())
            pSheet->PostMessage(WM_COMMAND, IDCANCEL);
        return FALSE;
    }
    m_tips.Create(this);
    if (m_btnSearch.SubclassDlgItem(kSearch, this))
    {
        m_btnSearch.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
        m_btnSearch.SetStyle(COVIconButton::StyleHover);
        AddWindowTool(m_tips.GetSafeHwnd(), m_btnSearch.GetSafeHwnd(), LoadResText(kSearchTip));
    }
    CreateLayoutIcons(this, kFirstLayout, m_icons, m_hImages, m_tips.GetSafeHwnd());
    if (m_icons[0].GetSafeHwnd() != NULL)
        m_icons[0].SetCheck(TRUE);
    // Must come before LoadFromSettings, which passes m_pLists on to look up the list's name.
    m_pLists = ListMgr();
    LoadFromSettings();
    return TRUE;
}

void CTickGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CModePropertyPage::DoDataExchange(pDX);
    if (m_pData == NULL)
        return;
    DDX_SpinBox(pDX, kCycleTime, m_cycle, 3, 180, 0, m_nCycleTime);
    // The validation step runs only while rotation is on, since the box is disabled otherwise. The
    // symbol cycle below follows the same rule with its own switch.
    if (m_pData->GetRotate())
        DDV_MinMaxSpinBox(pDX, kCycleTime, m_cycle, 3, 180, 0, m_nCycleTime);
    DDX_SpinBox(pDX, kSymbolCycleTime, m_symbolCycle, 3, 180, 0, m_nSymbolCycleTime);
    if (m_pData->GetSymbolRotate())
        DDV_MinMaxSpinBox(pDX, kSymbolCycleTime, m_symbolCycle, 3, 180, 0, m_nSymbolCycleTime);
}

BOOL CTickGeneralPage::ExchangeCycle(BOOL bSave, UINT nID, COVSpinBox& box, int& nValue, BOOL bCheck)
{
    return ExchangeSpinBox(this, bSave, nID, box, 3, 180, nValue, bCheck);
}

void CTickGeneralPage::LoadSymbol()
{
    // m_strSymbolID and m_strSymbolText belong together: ResolveEdit accepts text equal to the
    // second as meaning the first. If there is no display text, the ID stays and the edit is
    // blank.
    m_strSymbolID = GetTickStartSymbol(*m_pData);
    if (!GetResolvedDisplayText(m_strSymbolID, m_strSymbolText))
        m_strSymbolText.Empty();
    SetDlgItemText(kSymbol, m_strSymbolText);
}

void CTickGeneralPage::ShowListName(int nType, const CString& strID)
{
    SetDlgItemText(kOrderListName, GetOrderListName(m_pLists, nType, strID));
}

void CTickGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd() || m_pData == NULL)
        return;
    // Lets OnSymbolKillFocus work again, as OnCancel leaves the flag set.
    m_bBusy = FALSE;
    LoadSymbol();
    SetBoxCheck(this, kShowSymbolID, m_pData->GetShowSymbolID());
    SetBoxCheck(this, kSymbolRotate, m_pData->GetSymbolRotate());
    m_nSymbolCycleTime = m_pData->GetSymbolCycleTime();
    ExchangeCycle(FALSE, kSymbolCycleTime, m_symbolCycle, m_nSymbolCycleTime, FALSE);
    EnableControl(this, kSymbolCycleTime, m_pData->GetSymbolRotate() != 0);
    SetBoxCheck(this, kLockAlways, m_pData->GetLockSymbol() ? 1 : 0);
    SetBoxCheck(this, kLockNot, m_pData->GetLockSymbol() ? 0 : 1);
    CString strListID;
    m_pData->GetWatchListID().GetListID(strListID);
    // A working copy of the watch list choice. OnChooseList changes only this copy, and
    // StoreToSettings hands it to the settings.
    m_orderList.Set(m_pData->GetWatchListID().m_nType, strListID);
    ShowListName(m_orderList.m_nType, strListID);
    const int nLayout = m_pData->GetActiveLayout();
    CheckLayoutIcon(m_icons, nLayout);
    // The combo has to be filled for the layout first, because the stored subchart is then
    // searched for among its items. If it isn't found, the selection is left as the fill made it.
    FillInfoCombo(nLayout, TRUE, 0);
    if (CComboBox* pInfo = (CComboBox*)GetDlgItem(kInfo))
    {
        const int n = FindComboData(pInfo, (DWORD_PTR)m_pData->GetSubchart());
        if (n != CB_ERR)
            pInfo->SetCurSel(n);
    }
    SetBoxCheck(this, kShowTab, m_pData->GetShowTab());
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle());
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    SetBoxCheck(this, kRotate, m_pData->GetRotate());
    m_nCycleTime = m_pData->GetCycleTime();
    ExchangeCycle(FALSE, kCycleTime, m_cycle, m_nCycleTime, FALSE);
    EnableControl(this, kCycleTime, m_pData->GetRotate() != 0);
}

void CTickGeneralPage::FillInfoCombo(int nLayout, BOOL bReload, int nKind)
{
    FillRelatedInfoCombo((CComboBox*)GetDlgItem(kInfo), nLayout, bReload, nKind);
}

void CTickGeneralPage::OnLayout(UINT nID)
{
    // Button IDs run from 1103 and layouts from 1, so ID 1105 gives 1105 - 1102 = layout 3.
    CheckLayoutIcon(m_icons, (int)nID - (kFirstLayout - 1));
    CComboBox* pInfo = (CComboBox*)GetDlgItem(kInfo);
    // The kind selected so far is read before the refill and passed to it; 0 stands for no
    // selection.
    const int nSel = pInfo != NULL ? pInfo->GetCurSel() : CB_ERR;
    FillInfoCombo((int)nID - (kFirstLayout - 1), FALSE, nSel != CB_ERR ? (int)pInfo->GetItemData(nSel) : 0);
}

void CTickGeneralPage::OnRotate()
{
    // Written at once rather than in StoreToSettings, because DoDataExchange asks the settings
    // whether the cycle time needs validating.
    m_pData->SetRotate(GetBoxCheck(this, kRotate));
    EnableControl(this, kCycleTime, m_pData->GetRotate() != 0);
}

void CTickGeneralPage::OnSymbolRotate()
{
    m_pData->SetSymbolRotate(GetBoxCheck(this, kSymbolRotate));
    EnableControl(this, kSymbolCycleTime, m_pData->GetSymbolRotate() != 0);
}

void CTickGeneralPage::OnShowSymbolID()
{
    m_pData->SetShowSymbolID(GetBoxCheck(this, kShowSymbolID));
}

void CTickGeneralPage::OnChooseList()
{
    if (m_pLists == NULL)
        return;
    int nType = m_orderList.m_nType;
    CString strID;
    m_orderList.GetListID(strID);
    // The dialog works on local copies of type and ID, so a FALSE return leaves m_orderList and
    // the shown name alone.
    if (!COVSymbolListMgr::DoSelectUI(m_pLists, m_pLists->m_pSymbolTable, GetSafeHwnd(), nType, strID, 0))
        return;
    m_orderList.Set(nType, strID);
    ShowListName(nType, strID);
}

BOOL CTickGeneralPage::ResolveSymbol(const CString& strText)
{
    ISymbolInputResolver* pInput = GetSymbolInputResolver();
    if (pInput == NULL)
        return FALSE;
    CString strID, strShown;
    // Both steps must succeed before any member changes. On failure the previous ID, its text and
    // the edit's content all remain.
    if (!pInput->Resolve(this, strText, strID) || !pInput->GetDisplayText(strID, strShown))
        return FALSE;
    m_strSymbolID = strID;
    m_pData->SetActiveSymbol(strID, FALSE, FALSE);
    m_strSymbolText = strShown;
    SetDlgItemText(kSymbol, strShown);
    return TRUE;
}

BOOL CTickGeneralPage::ResolveEdit()
{
    CString strText;
    GetDlgItemText(kSymbol, strText);
    strText.Trim();
    // Resolving can move the focus; without the flag OnSymbolKillFocus would enter this method a
    // second time.
    m_bBusy = TRUE;
    // the symbol shown needs no second round
    BOOL bOK = !m_strSymbolID.IsEmpty() && strText.CompareNoCase(m_strSymbolText) == 0;
    if (!bOK)
        bOK = ResolveSymbol(strText);
    // The focus goes back to the edit while m_bBusy is still set, so this move doesn't trigger
    // another attempt.
    if (!bOK)
        if (CWnd* pEdit = GetDlgItem(kSymbol))
            pEdit->SetFocus();
    m_bBusy = FALSE;
    return bOK;
}

void CTickGeneralPage::OnSearch()
{
    // Guards against the same re-entry as in ResolveEdit. The result of ResolveSymbol isn't
    // needed, since a failed search changes nothing.
    m_bBusy = TRUE;
    CString strText;
    GetDlgItemText(kSymbol, strText);
    // the symbol shown opens the search empty
    if (strText.CompareNoCase(m_strSymbolText) == 0)
        strText.Empty();
    ResolveSymbol(strText);
    m_bBusy = FALSE;
}

void CTickGeneralPage::OnSymbolKillFocus()
{
    CWnd* pSheet = GetParentSheet();
    // Cancel is a button of the sheet, not of this page, so it is looked up there.
    const HWND hCancel = pSheet != NULL ? ::GetDlgItem(pSheet->GetSafeHwnd(), IDCANCEL) : NULL;
    const HWND hFocus = ::GetFocus();
    // Text isn't resolved when the user is going to Cancel, or when no window of this thread has
    // the focus, as after switching to another program.
    if (m_bBusy || hFocus == NULL || (hCancel != NULL && hFocus == hCancel))
        return;
    CString strText;
    GetDlgItemText(kSymbol, strText);
    // Blank text may stay while the page is active: "  " is reduced to an empty edit without an
    // error. OnKillActive puts a symbol back later.
    if (strText.Trim().IsEmpty())
    {
        SetDlgItemText(kSymbol, "");
        return;
    }
    ResolveEdit();
}

BOOL CTickGeneralPage::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pEdit = GetDlgItem(kSymbol);
    // Enter in the symbol edit resolves the text and goes no further; otherwise it would reach the
    // dialog's default button handling.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pEdit != NULL &&
        pMsg->hwnd == pEdit->GetSafeHwnd())
    {
        ResolveEdit();
        return TRUE;
    }
    CWnd* pSearch = GetDlgItem(kSearch);
    // Alt+X starts the search, as long as the search button is enabled.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && pSearch != NULL && pSearch->IsWindowEnabled())
    {
        OnSearch();
        return TRUE;
    }
    return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL CTickGeneralPage::OnKillActive()
{
    CString strText;
    GetDlgItemText(kSymbol, strText);
    // Leaving the page with a blank edit restores the start symbol, whereas text that can't be
    // resolved returns FALSE and keeps the page active.
    if (strText.Trim().IsEmpty())
        LoadSymbol();
    else if (!ResolveEdit())
        return FALSE;
    return CModePropertyPage::OnKillActive();
}

void CTickGeneralPage::OnCancel()
{
    // Set before the base call and not cleared, so focus changes during closing don't resolve
    // half-typed text.
    m_bBusy = TRUE;
    CModePropertyPage::OnCancel();
}

void CTickGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd() || m_pData == NULL)
        return;
    if (!m_strSymbolID.IsEmpty())
        m_pData->SetActiveSymbol(m_strSymbolID, FALSE, FALSE);
    // The exchange runs first in either case and gets the rotation switch as its check argument;
    // the time is stored only if it succeeds and rotation is on.
    if (ExchangeCycle(TRUE, kSymbolCycleTime, m_symbolCycle, m_nSymbolCycleTime, m_pData->GetSymbolRotate()) &&
        m_pData->GetSymbolRotate())
        m_pData->SetSymbolCycleTime(m_nSymbolCycleTime);
    m_pData->SetLockSymbol(GetBoxCheck(this, kLockAlways));
    m_pData->SetWatchList(m_orderList);
    // 0 means that no layout icon is checked; the stored layout then stays.
    if (const int nLayout = GetCheckedLayout(m_icons))
        m_pData->SetLayout(nLayout);
    m_pData->SetShowTab(GetBoxCheck(this, kShowTab));
    m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
    // Without a selection the stored subchart is kept.
    if (CComboBox* pInfo = (CComboBox*)GetDlgItem(kInfo))
        if (pInfo->GetCurSel() != CB_ERR)
            m_pData->SetSubchart((int)pInfo->GetItemData(pInfo->GetCurSel()));
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    if (ExchangeCycle(TRUE, kCycleTime, m_cycle, m_nCycleTime, m_pData->GetRotate()) && m_pData->GetRotate())
        m_pData->SetCycleTime(m_nCycleTime);
}

void CTickGeneralPage::PaintPage(CDC* pDC)
{
    CModePropertyPage::PaintPage(pDC);
    PaintLayoutFrames(this, pDC, m_icons);
}

// The chart page.

BEGIN_MESSAGE_MAP(CTickChartPage, CModePropertyPage)
    ON_BN_CLICKED(kVolumeChart, OnVolume)
    ON_EN_SETFOCUS(kPercent, OnPercentFocus)
END_MESSAGE_MAP()

CTickChartPage::CTickChartPage(CTickModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_nPercent(3)
{
    SetSeparators({kLine1, kLine2});
}

BOOL CTickChartPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    m_lineWidth.SubclassDlgItem(kLineWidth, this);
    LoadFromSettings();
    return TRUE;
}

void CTickChartPage::CheckOne(std::initializer_list<int> group, int nChecked)
{
    // Every button of the group is set, not just the chosen one, because checking a radio button
    // from code doesn't clear its neighbours.
    for (int nID : group)
        SetBoxCheck(this, nID, nID == nChecked ? 1 : 0);
}

BOOL CTickChartPage::ExchangePercent(BOOL bSave)
{
    // The check argument is set only for the fixed scale, the one setting for which
    // StoreToSettings saves the percentage.
    return ExchangeSpinBox(this, bSave, kPercent, m_percent, 1, 100, m_nPercent, GetBoxCheck(this, kScaleFixed));
}

void CTickChartPage::LoadFromSettings()
{
    if (!GetSafeHwnd() || m_pData == NULL)
        return;
    const int nChart = m_pData->GetChart();
    // Values other than 1 and 2 fall to the last button. A stored 0 would show as kChartLightning
    // and be written back as 3. The scale, label and color groups below use their last button in
    // the same way.
    CheckOne({kChartBySymbol, kChartSharing, kChartLightning},
             nChart == 1 ? kChartBySymbol : nChart == 2 ? kChartSharing : kChartLightning);
    const int nScale = m_pData->GetYScale();
    CheckOne({kScaleBySymbol, kScaleLimits, kScaleAuto, kScaleFixed},
             nScale == 1 ? kScaleBySymbol : nScale == 2 ? kScaleLimits : nScale == 3 ? kScaleAuto : kScaleFixed);
    CheckOne({kLabelPrice, kLabelPercent}, m_pData->GetYLabel() == 1 ? kLabelPrice : kLabelPercent);
    CheckOne({kColorOne, kColorUpDown}, m_pData->GetLineColor() == 1 ? kColorOne : kColorUpDown);
    m_nPercent = m_pData->GetPercent();
    // MFC data exchange reports failure by throwing CUserException. It is caught and deleted here
    // so that the remaining controls still get loaded.
    try
    {
        CDataExchange dx(this, FALSE);
        DDX_SpinBox(&dx, kPercent, m_percent, 1, 100, 0, m_nPercent);
    }
    catch (CUserException* e)
    {
        e->Delete();
    }
    LoadLineWidthList(m_lineWidth, m_pData->GetLineWidth());
    SetBoxCheck(this, kShowBenchmark, m_pData->GetShowBenchmark());
    SetBoxCheck(this, kShowInd, m_pData->GetShowInd());
    m_volume.Load(this, m_pData->GetVolume(), m_pData->GetVolumeScale());
}

void CTickChartPage::OnVolume()
{
    m_volume.Toggle(this);
}

void CTickChartPage::OnPercentFocus()
{
    // Entering the percent box selects the fixed scale, so the number typed there is one that
    // StoreToSettings will save.
    CheckOne({kScaleBySymbol, kScaleLimits, kScaleAuto, kScaleFixed}, kScaleFixed);
}

BOOL CTickChartPage::ValidatePage()
{
    // A page whose window was never created has nothing to check and passes.
    return !GetSafeHwnd() || ExchangePercent(TRUE);
}

void CTickChartPage::StoreToSettings()
{
    // The exchange is repeated to bring m_nPercent up to date; if it fails, none of this page's
    // settings are written.
    if (!GetSafeHwnd() || m_pData == NULL || !ExchangePercent(TRUE))
        return;
    m_pData->SetChart(GetBoxCheck(this, kChartBySymbol) ? 1 : GetBoxCheck(this, kChartSharing) ? 2 : 3);
    // Reverses the mapping in LoadFromSettings: with none of the first three buttons checked the
    // scale is 4.
    m_pData->SetYScale(GetBoxCheck(this, kScaleBySymbol) ? 1
                       : GetBoxCheck(this, kScaleLimits) ? 2
                       : GetBoxCheck(this, kScaleAuto)   ? 3
                                                         : 4);
    m_pData->SetYLabel(GetBoxCheck(this, kLabelPrice) ? 1 : 2);
    m_pData->SetLineColor(GetBoxCheck(this, kColorOne) ? 1 : 2);
    m_pData->SetVolumeScale(CVolumeChartSwitch::GetScale(this));
    if (GetBoxCheck(this, kScaleFixed))
        m_pData->SetPercent(m_nPercent);
    m_pData->SetShowBenchmark(GetBoxCheck(this, kShowBenchmark));
    m_pData->SetVolume(CVolumeChartSwitch::GetVolume(this));
    m_pData->SetShowInd(GetBoxCheck(this, kShowInd));
    // Widths count from 1 and list rows from 0, so row 2 is stored as width 3.
    if (m_lineWidth.GetSafeHwnd() != NULL)
        m_pData->SetLineWidth(m_lineWidth.GetCurSel() + 1);
}

// The advanced page.

CTickAdvancedPage::CTickAdvancedPage(CTickModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_hToolTip(NULL),
      m_lists(this, m_available, m_chosen, kAdd, kRemove, m_up, m_down, [this] { LoadAvailable(); })
{
    m_lists.SetInsertAtTop(TRUE);
}

BOOL CTickAdvancedPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // All four controls are attached before LoadFromSettings, because m_lists works on these very
    // objects.
    m_available.SubclassDlgItem(kAvailable, this);
    m_chosen.SubclassDlgItem(kChosen, this);
    m_up.SubclassDlgItem(kUp, this);
    m_down.SubclassDlgItem(kDown, this);
    m_hToolTip = SetUpMoveButtons(this, m_up, m_down);
    LoadFromSettings();
    return TRUE;
}

void CTickAdvancedPage::LoadAvailable()
{
    FillAvailableInfo(m_available, &m_chosen);
}

void CTickAdvancedPage::LoadFromSettings()
{
    if (!GetSafeHwnd() || m_pData == NULL)
        return;
    m_lists.Load(m_pData->GetRotatePaneIDs(), m_pData->GetSelectRotatePaneIDs(),
                 [](UINT nKind) { return GetRelatedInfoName(nKind); });
    // If loading leaves no current row, the first becomes current; an empty list is left alone.
    if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
        m_chosen.SetCurSel(0);
}

void CTickAdvancedPage::StoreToSettings()
{
    if (!GetSafeHwnd() || m_pData == NULL)
        return;
    CUIntArray ids, ticks;
    // One list yields two settings, the IDs and the ticked ones. They are written together because
    // LoadFromSettings loads them together.
    m_lists.Store(ids, ticks);
    m_pData->SetRotatePaneIDs(ids);
    m_pData->SetSelectRotatePaneIDs(ticks);
}

BOOL CTickAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // m_lists sees each command first; the base page gets only those it doesn't handle.
    return m_lists.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

// The sheet.

CTickModeSheet::CTickModeSheet(CWnd* pParent)
    : CModeSheetOf("11547113-A908-4e8f-AF01-2F454F5898B0", pParent, 1), m_general(&m_data), m_chart(&m_data),
      m_advanced(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_chart);
    AddPage(&m_advanced);
    // Three keys for the three pages added above; a change to the pages needs a matching change
    // here.
    SetPageKeys({"(&D)", "(&P)", "(&T)"});
}
