/*
 * Backs five wizard pages that edit a CTickModeData: the symbol, the layout, the price chart, the
 * volume sub-chart and the rotation list. Settings mostly travel from LoadFrom into members, from
 * there to the controls in LoadFromSettings, back through OnCommand, and out in SaveTo. Some
 * values skip the members: a resolved symbol goes into the working copy at once, and the rotation
 * lists pass directly between data and controls. Typed numbers are not followed key by key; the
 * spin boxes are read in ValidatePage or SaveTo. SetUpPage attaches the control objects that the
 * later steps use, so it has to run first.
 */
#include "TickPages.h"

#include "RelatedInfoOrder.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "SymbolInputResolver.h"
#include "ToolTipTools.h"
#include "Utility.h"

namespace {

// One range serves both rotation periods, the symbol's and the pane's.
const int kMinPeriod = 3, kMaxPeriod = 180;
const int kMinPercent = 1, kMaxPercent = 100;
const UINT kSearchTip = 43610;
const UINT kButtonStrip = 55;
const UINT kLine1 = 1141, kLine2 = 1142;

// The number of the checked radio among nFirst.. (1-based); 1 when none is.
int CheckedRadio(CWnd* pPage, UINT nFirst, int nCount)
{
    // The radios need consecutive ids: with only nFirst + 2 checked the result is 3. If several
    // are checked, the lowest id wins.
    for (int i = 0; i < nCount; ++i)
        if (GetBoxCheck(pPage, nFirst + i))
            return i + 1;
    return 1;
}

// Each radio is set or cleared explicitly, so a value outside 1 to nCount would clear the whole
// group. Callers map stored values into the range first.
void CheckRadio(CWnd* pPage, UINT nFirst, int nCount, int nValue)
{
    for (int i = 0; i < nCount; ++i)
        SetBoxCheck(pPage, nFirst + i, i + 1 == nValue ? 1 : 0);
}

// The period box's value (the member when the box says nothing).
int ReadPeriod(CWnd* pPage, int nID, COVSpinBox& box, int nValue)
{
    // nValue is this function's own copy, so the caller must store the returned number for the
    // member to change.
    ExchangeSpinBox(pPage, TRUE, nID, box, kMinPeriod, kMaxPeriod, nValue, FALSE);
    return nValue;
}

} // namespace

// ---- 250: the symbol, its rotation and lock, the order list.

BEGIN_MESSAGE_MAP(CTickSymbolPage, CWizardStepPage)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTickSymbolPage::CTickSymbolPage()
    : CWizardStepPage(IDD_WIZ_TICK_SYMBOL, 1, 1, FALSE, TRUE), m_nShowCode(1), m_nRotate(0), m_nPeriod(5),
      m_nLock(0), m_bSuppress(FALSE), m_pLists(NULL)
{
}

// Without its tooltip window the page is not created at all; SetUpPage later registers the search
// button with that window.
int CTickSymbolPage::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWizardStepPage::OnCreate(lpcs) == -1)
        return -1;
    return m_tips.Create(this) ? 0 : -1;
}

void CTickSymbolPage::OnDestroy()
{
    m_tips.DestroyWindow();
    CWizardStepPage::OnDestroy();
}

// NULL when the page has no working copy or it is of another kind, so callers test the result.
CTickModeData* CTickSymbolPage::GetTickCopy()
{
    return dynamic_cast<CTickModeData*>(GetOwnModeData());
}

// The symbol and the order list are not taken here; LoadFromSettings reads them from the working
// copy.
void CTickSymbolPage::LoadFrom(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    m_nShowCode = pTick->GetShowSymbolID();
    m_nRotate = pTick->GetSymbolRotate();
    m_nPeriod = pTick->GetSymbolCycleTime();
    m_nLock = pTick->GetLockSymbol();
}

void CTickSymbolPage::SetUpPage()
{
    // The tooltip, picture and style are applied only when the button was found and subclassed.
    if (m_search.SubclassDlgItem(IDC_WIZ_TICK_SEARCH, this))
    {
        AddWindowTool(m_tips.GetSafeHwnd(), m_search.GetSafeHwnd(), LoadResText(kSearchTip));
        m_search.SetBitmap(kButtonStrip, 16, 16, 2, RGB(192, 192, 192));
        m_search.SetStyle(COVIconButton::StyleHover);
    }
    // LoadFromSettings and the list picker use this pointer, so it is fetched before either runs.
    m_pLists = GetSheetListMgr();
}

void CTickSymbolPage::LoadFromSettings()
{
    // OnKillActive and OnCancel can leave the flag set, so each load starts by letting the symbol
    // box react to focus changes again.
    m_bSuppress = FALSE;
    CTickModeData* pCopy = GetTickCopy();
    if (pCopy != NULL)
        m_strSymbol = GetTickStartSymbol(*pCopy);
    // An unknown symbol empties the box; the shown text stays what it was.
    if (GetResolvedDisplayText(m_strSymbol, m_strShown))
        SetDlgItemText(IDC_WIZ_TICK_SYMBOL, m_strShown);
    else
        SetDlgItemText(IDC_WIZ_TICK_SYMBOL, "");
    SetBoxCheck(this, IDC_WIZ_TICK_SHOWCODE, m_nShowCode);
    SetBoxCheck(this, IDC_WIZ_TICK_SYMBOLROTATE, m_nRotate);
    LoadSpinPeriod(this, IDC_WIZ_TICK_SYMBOLPERIOD, m_period, kMinPeriod, kMaxPeriod, m_nPeriod);
    EnableControl(this, IDC_WIZ_TICK_SYMBOLPERIOD, m_nRotate != 0);
    // Only a stored 1 counts as locked; any other value checks the unlock radio.
    SetBoxCheck(this, IDC_WIZ_TICK_LOCK, m_nLock == 1);
    SetBoxCheck(this, IDC_WIZ_TICK_UNLOCK, m_nLock != 1);
    if (pCopy != NULL)
    {
        CString strListID;
        pCopy->GetWatchListID().GetListID(strListID);
        // The page holds its own reference, so a list picked later stays here until SaveTo.
        m_listRef.Set(pCopy->GetWatchListID().m_nType, strListID);
    }
    CString strListID;
    m_listRef.GetListID(strListID);
    SetDlgItemText(IDC_WIZ_TICK_LISTNAME, GetOrderListName(m_pLists, m_listRef.m_nType, strListID));
    BuildStepTab();
}

CString CTickSymbolPage::GetBoxText()
{
    CString strText;
    GetDlgItemText(IDC_WIZ_TICK_SYMBOL, strText);
    return strText;
}

// If nothing is resolved, m_strSymbol stays and its display text is put back over what was typed.
// The working copy receives the symbol immediately, without waiting for SaveTo. When no display
// text can be found, the box is left as it is.
void CTickSymbolPage::Resolve(const CString& strText)
{
    ISymbolInputResolver* pInput = GetSymbolInputResolver();
    CString strID;
    CString strTrimmed(strText);
    strTrimmed.Trim();
    if (pInput != NULL && pInput->Resolve(this, strTrimmed, strID))
        m_strSymbol = strID;
    if (CTickModeData* pCopy = GetTickCopy())
        pCopy->SetActiveSymbol(m_strSymbol, FALSE, FALSE);
    if (GetResolvedDisplayText(m_strSymbol, m_strShown))
        SetDlgItemText(IDC_WIZ_TICK_SYMBOL, m_strShown);
}

void CTickSymbolPage::OnSearch()
{
    // The flag covers the whole resolve: a window opened by the resolver would take the focus from
    // the box, and EN_KILLFOCUS would then start a second resolve.
    m_bSuppress = TRUE;
    const CString strText = GetBoxText();
    // The symbol shown opens the search empty.
    Resolve(strText.CompareNoCase(m_strShown) == 0 ? CString() : strText);
    m_bSuppress = FALSE;
}

// Resolves typed text when the focus leaves the box, unless another handler is already dealing
// with it and has set m_bSuppress.
void CTickSymbolPage::OnSymbolKillFocus()
{
    if (m_bSuppress)
        return;
    CWnd* pSheet = GetParentSheet();
    const HWND hCancel = pSheet != NULL ? ::GetDlgItem(pSheet->GetSafeHwnd(), IDCANCEL) : NULL;
    const HWND hFocus = ::GetFocus();
    // GetFocus gives NULL when the focus has gone to another thread's window, for example on
    // switching applications. Neither that nor a move to the sheet's Cancel button may start a
    // resolve.
    if (hFocus == NULL || hFocus == hCancel)
        return;
    const CString strText = GetBoxText();
    // Text that matches the shown symbol, ignoring case, needs no resolve, and an emptied box is
    // left empty.
    if (strText.CompareNoCase(m_strShown) == 0 || strText.IsEmpty())
        return;
    m_bSuppress = TRUE;
    Resolve(strText);
    // The flag is cleared only after this call, because moving the focus can raise further focus
    // notifications.
    GotoDlgCtrl(GetDlgItem(IDC_WIZ_TICK_SYMBOL));
    m_bSuppress = FALSE;
}

BOOL CTickSymbolPage::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pEdit = GetDlgItem(IDC_WIZ_TICK_SYMBOL);
    // Enter in the symbol box is consumed even when the text is unchanged; passed on, it could
    // press the dialog's default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pEdit != NULL && pMsg->hwnd == pEdit->m_hWnd)
    {
        const CString strText = GetBoxText();
        if (strText.CompareNoCase(m_strShown) != 0)
        {
            m_bSuppress = TRUE;
            Resolve(strText);
            pEdit->SetFocus();
            m_bSuppress = FALSE;
        }
        return TRUE;
    }
    CWnd* pSearch = GetDlgItem(IDC_WIZ_TICK_SEARCH);
    // WM_SYSKEYDOWN with 'X' is Alt+X. It acts as the search button, and goes on to the base class
    // while that button is missing or disabled.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && pSearch != NULL && pSearch->IsWindowEnabled())
    {
        OnSearch();
        return TRUE;
    }
    return CWizardStepPage::PreTranslateMessage(pMsg);
}

// The focus test has to stand before the BN_CLICKED filter, which hands other notifications to the
// base class. The lock becomes 0 only when unlock is checked and lock is not; any other state of
// the two radios gives 1.
BOOL CTickSymbolPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_WIZ_TICK_SYMBOL && nCode == EN_KILLFOCUS)
        OnSymbolKillFocus();
    else if (nCode != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    else if (nID == IDC_WIZ_TICK_SEARCH)
        OnSearch();
    else if (nID == IDC_WIZ_TICK_SHOWCODE)
        m_nShowCode = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_TICK_SYMBOLROTATE)
    {
        m_nRotate = GetBoxCheck(this, nID);
        EnableControl(this, IDC_WIZ_TICK_SYMBOLPERIOD, m_nRotate != 0);
    }
    else if (nID == IDC_WIZ_TICK_LOCK || nID == IDC_WIZ_TICK_UNLOCK)
        m_nLock = GetBoxCheck(this, IDC_WIZ_TICK_UNLOCK) && !GetBoxCheck(this, IDC_WIZ_TICK_LOCK) ? 0 : 1;
    else if (nID == IDC_WIZ_TICK_CHOOSELIST)
    {
        // The name box is refreshed only after the picker returns TRUE.
        if (PickSheetList(this, m_pLists, 0, m_listRef))
        {
            CString strListID;
            m_listRef.GetListID(strListID);
            SetDlgItemText(IDC_WIZ_TICK_LISTNAME, GetOrderListName(m_pLists, m_listRef.m_nType, strListID));
        }
    }
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

// Settles typed text before the page is left. Unchanged text just clears the flag. Changed text is
// resolved with the flag set, and an empty box sets the flag without resolving. The flag then
// stays set, so the focus change that follows does not resolve again.
BOOL CTickSymbolPage::OnKillActive()
{
    const CString strText = GetBoxText();
    if (!strText.IsEmpty() && strText.CompareNoCase(m_strShown) == 0)
        m_bSuppress = FALSE;
    else
    {
        m_bSuppress = TRUE;
        if (!strText.IsEmpty())
            Resolve(strText);
    }
    return CWizardStepPage::OnKillActive();
}

void CTickSymbolPage::OnCancel()
{
    // Set before the base class closes things down; otherwise losing the focus on the way out
    // could resolve a half-typed symbol.
    m_bSuppress = TRUE;
    CWizardStepPage::OnCancel();
}

BOOL CTickSymbolPage::ValidatePage()
{
    // The number read here goes into a local and is dropped; SaveTo reads the box again to update
    // m_nPeriod.
    int nValue = m_nPeriod;
    return ExchangeSpinBox(this, TRUE, IDC_WIZ_TICK_SYMBOLPERIOD, m_period, kMinPeriod, kMaxPeriod, nValue, m_nRotate);
}

void CTickSymbolPage::SaveTo(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    pTick->SetActiveSymbol(m_strSymbol, FALSE, FALSE);
    pTick->SetShowSymbolID(m_nShowCode);
    pTick->SetSymbolRotate(m_nRotate);
    // A page whose spin box was never created keeps the period taken by LoadFrom.
    if (m_period.GetSafeHwnd() != NULL)
        m_nPeriod = ReadPeriod(this, IDC_WIZ_TICK_SYMBOLPERIOD, m_period, m_nPeriod);
    // With rotation off the data keeps its stored time: a 20 left in the box is not written.
    if (m_nRotate)
        pTick->SetSymbolCycleTime(m_nPeriod);
    pTick->SetLockSymbol(m_nLock);
    // The list is changed in place through the pointer, by type and id.
    if (CSymbolListRef* pRef = pTick->GetWatchList())
    {
        CString strListID;
        m_listRef.GetListID(strListID);
        pRef->Set(m_listRef.m_nType, strListID);
    }
}

// ---- 251: the layout, its related information and rotation, fonts and title.

BEGIN_MESSAGE_MAP(CTickStylePage, CWizardDisplayPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTickStylePage::CTickStylePage()
    : CWizardDisplayPageOf(IDD_WIZ_TICK_STYLE, 1, 2, FALSE, 1242, 1243, 1244), m_nStyle(4), m_nInfo(3), m_nShowTab(1),
      m_nRotate(0), m_nPeriod(5), m_hImages(NULL)
{
    SetSeparators({kLine1, kLine2});
}

// The image list belongs to the page object, not to its window. SetUpPage reuses it if the window
// is made again, so it is released here and not in OnDestroy.
CTickStylePage::~CTickStylePage()
{
    if (m_hImages != NULL)
        ImageList_Destroy(m_hImages);
}

void CTickStylePage::OnDestroy()
{
    m_tips.DestroyWindow();
    CWizardDisplayPage::OnDestroy();
}

void CTickStylePage::LoadFrom(CModeData* pData)
{
    CWizardDisplayPage::LoadFrom(pData);
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    m_nInfo = pTick->GetSubchart();
    m_nStyle = pTick->GetActiveLayout();
    m_nRotate = pTick->GetRotate();
    m_nPeriod = pTick->GetCycleTime();
    m_nShowTab = pTick->GetShowTab();
}

void CTickStylePage::SetUpPage()
{
    // Without the layout pictures the wizard cannot show the page.
    if (m_hImages == NULL)
        m_hImages = CreateLayoutImages();
    if (m_hImages == NULL)
    {
        // The cancel is posted, not sent, so the sheet handles it after this setup has returned.
        if (CWnd* pSheet = GetParentSheet())
            pSheet->PostMessage(WM_COMMAND, IDCANCEL);
        return;
    }
    // OnDestroy removes the tooltip with the window, so a page set up again needs a new one, while
    // an existing one is reused.
    if (m_tips.GetSafeHwnd() == NULL)
        m_tips.Create(this);
    CreateLayoutIcons(this, IDC_WIZ_TICK_FIRSTSTYLE, m_icons, m_hImages, m_tips.GetSafeHwnd());
    // Layout 1 is only a starting mark; LoadFromSettings replaces it with m_nStyle.
    CheckLayoutIcon(m_icons, 1);
}

// 0 stands for no combo box or no selection. SaveTo relies on this to tell a real choice from
// none.
int CTickStylePage::GetSelectedInfo()
{
    CComboBox* pInfo = (CComboBox*)GetDlgItem(IDC_WIZ_TICK_INFO);
    const int nSel = pInfo != NULL ? pInfo->GetCurSel() : CB_ERR;
    return nSel != CB_ERR ? (int)pInfo->GetItemData(nSel) : 0;
}

void CTickStylePage::LoadFromSettings()
{
    CheckLayoutIcon(m_icons, m_nStyle);
    CComboBox* pInfo = (CComboBox*)GetDlgItem(IDC_WIZ_TICK_INFO);
    // The combo is filled for the layout before the stored kind is looked up. If that kind is not
    // among the entries, the selection left by the fill stays and m_nInfo is not changed.
    FillRelatedInfoCombo(pInfo, m_nStyle, TRUE, 0);
    const int nStored = FindComboData(pInfo, (DWORD_PTR)m_nInfo);
    if (pInfo != NULL && nStored != CB_ERR)
        pInfo->SetCurSel(nStored);
    SetBoxCheck(this, IDC_WIZ_TICK_SHOWTAB, m_nShowTab);
    SetBoxCheck(this, IDC_WIZ_TICK_ROTATE, m_nRotate);
    LoadSpinPeriod(this, IDC_WIZ_TICK_PERIOD, m_period, kMinPeriod, kMaxPeriod, m_nPeriod);
    EnableControl(this, IDC_WIZ_TICK_PERIOD, m_nRotate != 0);
    // Title, font row and the step tab.
    CWizardDisplayPage::LoadFromSettings();
}

void CTickStylePage::OnStyle(int nStyle)
{
    // Read before the refill, which replaces the entries this selection belongs to. It is handed
    // to the refill, and m_nInfo then takes whatever ends up selected.
    const int nBefore = GetSelectedInfo();
    CheckLayoutIcon(m_icons, nStyle);
    m_nStyle = nStyle;
    FillRelatedInfoCombo((CComboBox*)GetDlgItem(IDC_WIZ_TICK_INFO), nStyle, FALSE, nBefore);
    m_nInfo = GetSelectedInfo();
}

BOOL CTickStylePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    // The layout buttons have consecutive ids, so the first id plus 2 means layout 3. The upper
    // bound keeps other controls' clicks out.
    if (nCode == BN_CLICKED && nID >= IDC_WIZ_TICK_FIRSTSTYLE && nID < IDC_WIZ_TICK_FIRSTSTYLE + TICK_LAYOUTS)
        OnStyle((int)(nID - IDC_WIZ_TICK_FIRSTSTYLE) + 1);
    else if (nID == IDC_WIZ_TICK_INFO && nCode == CBN_SELCHANGE)
        m_nInfo = GetSelectedInfo();
    else if (nID == IDC_WIZ_TICK_SHOWTAB && nCode == BN_CLICKED)
        m_nShowTab = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_TICK_ROTATE && nCode == BN_CLICKED)
    {
        m_nRotate = GetBoxCheck(this, nID);
        EnableControl(this, IDC_WIZ_TICK_PERIOD, m_nRotate != 0);
    }
    else
        return CWizardDisplayPage::OnCommand(wParam, lParam);
    return TRUE;
}

BOOL CTickStylePage::ValidatePage()
{
    // As on the symbol page, this only checks the box; the member is updated in SaveTo.
    int nValue = m_nPeriod;
    return ExchangeSpinBox(this, TRUE, IDC_WIZ_TICK_PERIOD, m_period, kMinPeriod, kMaxPeriod, nValue, m_nRotate);
}

void CTickStylePage::SaveTo(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    CWizardDisplayPage::SaveTo(pData);
    pTick->SetLayout(m_nStyle);
    // The combo can be asked only while the page has a window. With nothing selected, the kind
    // held in m_nInfo is written instead of 0.
    if (GetSafeHwnd() != NULL && GetSelectedInfo() != 0)
        m_nInfo = GetSelectedInfo();
    pTick->SetSubchart(m_nInfo);
    pTick->SetShowTab(m_nShowTab);
    pTick->SetRotate(m_nRotate);
    if (m_period.GetSafeHwnd() != NULL)
        m_nPeriod = ReadPeriod(this, IDC_WIZ_TICK_PERIOD, m_period, m_nPeriod);
    // The stored time is replaced only while rotation is on.
    if (m_nRotate)
        pTick->SetCycleTime(m_nPeriod);
}

void CTickStylePage::PaintPage(CDC* pDC)
{
    CWizardDisplayPage::PaintPage(pDC);
    // The frames are drawn after the base class has painted, so its painting cannot cover them.
    PaintLayoutFrames(this, pDC, m_icons);
}

// ---- 252: the price chart.

CWizTickChartPage::CWizTickChartPage()
    : CWizardStepPage(IDD_WIZ_TICK_CHART, 1, 3, FALSE, FALSE), m_nChart(1), m_nScale(1), m_nPercent(5), m_nLabel(1),
      m_nColor(1), m_nWidth(2), m_nBenchmark(1)
{
}

void CWizTickChartPage::LoadFrom(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    m_nChart = pTick->GetChart();
    m_nScale = pTick->GetYScale();
    m_nPercent = pTick->GetPercent();
    m_nLabel = pTick->GetYLabel();
    m_nColor = pTick->GetLineColor();
    m_nWidth = pTick->GetLineWidth();
    m_nBenchmark = pTick->GetShowBenchmark();
}

void CWizTickChartPage::SetUpPage()
{
    // LoadFromSettings and the width branch of OnCommand work through this object, so it has to be
    // attached before them.
    m_lineWidth.SubclassDlgItem(IDC_WIZ_TICK_LINEWIDTH, this);
}

void CWizTickChartPage::LoadFromSettings()
{
    // Values outside the known ones fall to the last radio: a stored chart of 0 checks the third.
    // Only the display is mapped; m_nChart changes on a click.
    CheckRadio(this, IDC_WIZ_TICK_FIRSTCHART, 3, m_nChart == 1 || m_nChart == 2 ? m_nChart : 3);
    CheckRadio(this, IDC_WIZ_TICK_FIRSTSCALE, 4, m_nScale >= 1 && m_nScale <= 3 ? m_nScale : 4);
    // FALSE sends the member to the box; ValidatePage passes TRUE to read it back.
    ExchangeSpinBox(this, FALSE, IDC_WIZ_TICK_PERCENT, m_percent, kMinPercent, kMaxPercent, m_nPercent, FALSE);
    CheckRadio(this, IDC_WIZ_TICK_PRICEAXIS, 2, m_nLabel == 1 ? 1 : 2);
    CheckRadio(this, IDC_WIZ_TICK_ONECOLOR, 2, m_nColor == 1 ? 1 : 2);
    SetBoxCheck(this, IDC_WIZ_TICK_BENCHMARK, m_nBenchmark);
    if (m_lineWidth.GetSafeHwnd() != NULL)
        LoadLineWidthList(m_lineWidth, m_nWidth);
    BuildStepTab();
}

// The line width is the list index plus one, so the first entry means 1. Axis label and colour
// become 2 only when the second radio alone is checked, and otherwise 1.
BOOL CWizTickChartPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_WIZ_TICK_PERCENT && nCode == EN_SETFOCUS)
    {
        // Entering the percent box selects the fourth scale, the one that uses a percentage. The
        // member is set along with the radios because no click arrives to do it.
        CheckRadio(this, IDC_WIZ_TICK_FIRSTSCALE, 4, 4);
        m_nScale = 4;
    }
    else if (nID == IDC_WIZ_TICK_LINEWIDTH && nCode == CBN_SELCHANGE)
        m_nWidth = m_lineWidth.GetCurSel() + 1;
    else if (nCode != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    else if (nID >= IDC_WIZ_TICK_FIRSTCHART && nID < IDC_WIZ_TICK_FIRSTCHART + 3)
        m_nChart = CheckedRadio(this, IDC_WIZ_TICK_FIRSTCHART, 3);
    else if (nID >= IDC_WIZ_TICK_FIRSTSCALE && nID < IDC_WIZ_TICK_FIRSTSCALE + 4)
        m_nScale = CheckedRadio(this, IDC_WIZ_TICK_FIRSTSCALE, 4);
    else if (nID == IDC_WIZ_TICK_PRICEAXIS || nID == IDC_WIZ_TICK_CHANGEAXIS)
        m_nLabel = GetBoxCheck(this, IDC_WIZ_TICK_CHANGEAXIS) && !GetBoxCheck(this, IDC_WIZ_TICK_PRICEAXIS) ? 2 : 1;
    else if (nID == IDC_WIZ_TICK_ONECOLOR || nID == IDC_WIZ_TICK_UPDOWNCOLOR)
        m_nColor = GetBoxCheck(this, IDC_WIZ_TICK_UPDOWNCOLOR) && !GetBoxCheck(this, IDC_WIZ_TICK_ONECOLOR) ? 2 : 1;
    else if (nID == IDC_WIZ_TICK_BENCHMARK)
        m_nBenchmark = GetBoxCheck(this, nID);
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

BOOL CWizTickChartPage::ValidatePage()
{
    const BOOL bFixed = GetBoxCheck(this, IDC_WIZ_TICK_FIXED);
    int nValue = m_nPercent;
    if (!ExchangeSpinBox(this, TRUE, IDC_WIZ_TICK_PERCENT, m_percent, kMinPercent, kMaxPercent, nValue, bFixed))
        return FALSE;
    // The typed percentage is accepted only with the fixed scale checked. SaveTo does not read the
    // box, so a new number reaches the data only if this check has run before it.
    if (bFixed)
        m_nPercent = nValue;
    return TRUE;
}

void CWizTickChartPage::SaveTo(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    pTick->SetChart(m_nChart);
    pTick->SetYScale(m_nScale);
    // For scales 1 to 3 the data keeps the percentage it already had.
    if (m_nScale == 4)
        pTick->SetPercent(m_nPercent);
    pTick->SetYLabel(m_nLabel);
    pTick->SetLineColor(m_nColor);
    pTick->SetShowBenchmark(m_nBenchmark);
    pTick->SetLineWidth(m_nWidth);
}

// ---- 253: the volume sub-chart and the real-time indicator.

CTickSubchartPage::CTickSubchartPage()
    : CWizardStepPage(IDD_WIZ_TICK_SUBCHART, 1, 4, FALSE, FALSE), m_nIndicator(1), m_nVolume(2), m_bVolumeOn(TRUE)
{
    SetSeparators({kLine2});
}

void CTickSubchartPage::LoadFrom(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    m_nIndicator = pTick->GetShowInd();
    m_nVolume = pTick->GetVolume();
    // Volume 1 means off, 2 on and 3 on with overlap. A stored 3 sets both flags and a 2 clears
    // the overlap, while a 1 leaves the overlap choice as it was.
    m_bVolumeOn = m_nVolume != 1;
    if (m_bVolumeOn)
        m_volume.m_bOverlap = m_nVolume == 3;
}

void CTickSubchartPage::LoadFromSettings()
{
    SetBoxCheck(this, IDC_WIZ_TICK_INDICATOR, m_nIndicator);
    CTickModeData* pCopy = dynamic_cast<CTickModeData*>(GetOwnModeData());
    // The scale comes from the working copy at display time, since LoadFrom does not take it.
    // Without a tick working copy the switch's own scale is used.
    m_volume.Load(this, m_nVolume, pCopy != NULL ? pCopy->GetVolumeScale() : m_volume.m_nScale);
    BuildStepTab();
}

BOOL CTickSubchartPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // The switch reports its new state after toggling. SaveTo does not depend on m_bVolumeOn, as
    // it asks the controls.
    if (HIWORD(wParam) == BN_CLICKED && nID == CVolumeChartSwitch::IDC_SWITCH)
        m_bVolumeOn = m_volume.Toggle(this);
    else if (HIWORD(wParam) == BN_CLICKED && nID == IDC_WIZ_TICK_INDICATOR)
        m_nIndicator = GetBoxCheck(this, nID);
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

void CTickSubchartPage::SaveTo(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    if (pTick == NULL)
        return;
    pTick->SetShowInd(m_nIndicator);
    // Volume and scale are read from the page's controls, so m_nVolume, which holds the loaded
    // value, plays no part in saving.
    pTick->SetVolume(CVolumeChartSwitch::GetVolume(this));
    pTick->SetVolumeScale(CVolumeChartSwitch::GetScale(this));
}

// ---- 254: the related information the pane rotates through.

CTickRotationPage::CTickRotationPage()
    : CWizardStepPage(IDD_WIZ_TICK_ROTATION, 1, 5, TRUE, FALSE),
      m_lists(this, m_available, m_chosen, IDC_WIZ_TICK_ADD, IDC_WIZ_TICK_REMOVE, m_up, m_down,
              [this] { FillAvailableInfo(m_available, &m_chosen); })
{
}

// The list and button objects must be attached to their controls before m_lists loads or stores
// through them.
void CTickRotationPage::SetUpPage()
{
    m_available.SubclassDlgItem(IDC_WIZ_TICK_AVAILABLE, this);
    m_chosen.SubclassDlgItem(IDC_WIZ_TICK_CHOSEN, this);
    m_up.SubclassDlgItem(IDC_WIZ_TICK_UP, this);
    m_down.SubclassDlgItem(IDC_WIZ_TICK_DOWN, this);
    SetUpMoveButtons(this, m_up, m_down);
}

void CTickRotationPage::LoadFromSettings()
{
    // Entries and ticks come straight from the working copy, with the names looked up by kind.
    if (CTickModeData* pCopy = dynamic_cast<CTickModeData*>(GetOwnModeData()))
        m_lists.Load(pCopy->GetRotatePaneIDs(), pCopy->GetSelectRotatePaneIDs(),
                     [](UINT nKind) { return GetRelatedInfoName(nKind); });
    // If loading selected nothing, the first entry is selected; an empty list is left alone.
    if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
        m_chosen.SetCurSel(0);
    BuildStepTab();
}

BOOL CTickRotationPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The list pair gets the command first, and the base class sees it only when the pair did not
    // handle it.
    return m_lists.OnCommand(wParam) || CWizardStepPage::OnCommand(wParam, lParam);
}

void CTickRotationPage::SaveTo(CModeData* pData)
{
    CTickModeData* pTick = dynamic_cast<CTickModeData*>(pData);
    // Without its list control the page has nothing to report, and storing then would replace the
    // data's lists with empty ones.
    if (pTick == NULL || m_chosen.GetSafeHwnd() == NULL)
        return;
    CUIntArray ids, ticks;
    // Store fills both arrays from the controls, so it has to run before the setters.
    m_lists.Store(ids, ticks);
    pTick->SetRotatePaneIDs(ids);
    pTick->SetSelectRotatePaneIDs(ticks);
}
