/*
 * Shows one button per pane kind with a description and an animated preview, and feeds the chosen
 * kind's pages to the sheet. StartSheet makes this page the first one; a click ends in
 * OnContentButton, which records the kind and sets the wizard buttons. Next swaps the sheet's
 * later pages for those of the chosen kind, while Finish only records the kind. The sheet's
 * m_nKind carries the choice to the caller, and the page objects belong to the chooser throughout.
 */
#include "WizardPage.h"

#include "AppContext.h"
#include "PageFrame.h"
#include "Utility.h"
#include "WizardStepPage.h"

namespace {

const COLORREF kButtonColour = RGB(180, 213, 241);
const COLORREF kPreviewBack = RGB(225, 244, 253);
const UINT kNothingChosen = 47054;
// String 47055 + i describes kind i, so kind 3 shows 47058.
const UINT kFirstDescription = 47055;
const int kMatchReportKind = 13;


} // namespace

IMPLEMENT_DYNAMIC(CWizardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CWizardPage, CPropertyPage)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CWizardPage::CWizardPage()
    : CPropertyPage(IDD_WIZARD_CHOOSER), m_pSheet(NULL), m_nChosen(-1), m_clrButton(kButtonColour)
{
    MakeKindPages();
}

CWizardPage::~CWizardPage()
{
    // Only m_owned is walked: m_kinds holds the same pointers, and deleting through both would
    // free a page twice.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        delete *it;
}

void CWizardPage::StartSheet(CWizardPropertySheet& sheet)
{
    // Kept because the page has no window yet, so GetSheet cannot find the sheet as its parent.
    SetSheet(&sheet);
    sheet.AddPage(this);
    sheet.SetWizardMode();
    sheet.m_psh.dwFlags |= PSH_WIZARDHASFINISH;
}

CWizardPropertySheet* CWizardPage::GetSheet()
{
    // Once the page has a window, its real parent wins; m_pSheet serves before that, or when the
    // parent is not this kind of sheet.
    if (m_hWnd != NULL)
        if (CWizardPropertySheet* pParent = dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandle(::GetParent(m_hWnd))))
            return pParent;
    return m_pSheet;
}

const std::vector<CWizardStepPage*>& CWizardPage::GetKindPages(int nIndex) const
{
    // Static, so that the returned reference stays valid for an index out of range.
    static const std::vector<CWizardStepPage*> none;
    return nIndex >= 0 && nIndex < WIZARD_KIND_COUNT ? m_kinds[nIndex] : none;
}

int CWizardPage::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPropertyPage::OnCreate(lpcs) == -1)
        return -1;
    // Made with an empty rectangle because the dialog's own controls do not exist yet during
    // WM_CREATE; OnInitDialog moves it over the frame.
    if (!m_preview.Create(WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 0, 0), this, IDC_WIZARD_PREVIEW))
        return -1;
    return 0;
}

BOOL CWizardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CWnd* pFrame = GetDlgItem(IDC_WIZARD_PREVIEWFRAME))
    {
        CRect rc;
        pFrame->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_preview.MoveWindow(&rc, TRUE);
        m_preview.SetBKColor(kPreviewBack);
        m_preview.ShowWindow(SW_HIDE);
        pFrame->ShowWindow(SW_SHOW);
    }
    m_nChosen = -1;
    if (CWizardPropertySheet* pSheet = GetSheet())
        m_nChosen = pSheet->m_nKind;
    // A kind 13 handed in by the sheet is dropped when mode 14 is not allowed, and the page then
    // opens with nothing chosen.
    if (m_nChosen == kMatchReportKind && !IsPaneModeAllowed(kMatchReportKind + 1))
        m_nChosen = -1;
    SetDlgItemText(IDC_WIZARD_DESCRIPTION, LoadResText(kNothingChosen));
    // Without an application context the mode counts as -1, which hides and disables the last
    // kind's button just as a mode other than 1 or 2 does.
    const int nAppMode = GetAppContext() != NULL ? GetAppContext()->GetAppMode() : -1;
    if (nAppMode != 1 && nAppMode != 2)
    {
        if (CWnd* pReports = GetDlgItem(IDC_WIZARD_LASTKIND))
        {
            pReports->ShowWindow(SW_HIDE);
            pReports->EnableWindow(FALSE);
        }
    }
    // With nothing chosen this is 8439 - 1 = 8438, below the first button, so the call returns at
    // once and the text for no choice stays.
    OnContentButton(IDC_WIZARD_FIRSTKIND + m_nChosen);
    return TRUE;
}

void CWizardPage::OnContentButton(UINT nID)
{
    if (nID < IDC_WIZARD_FIRSTKIND || nID > IDC_WIZARD_LASTKIND)
        return;
    // All buttons are released first, so that just the chosen one looks pressed.
    for (UINT n = IDC_WIZARD_FIRSTKIND; n <= IDC_WIZARD_LASTKIND; ++n)
        SendDlgItemMessage(n, BM_SETSTATE, FALSE, 0);
    m_nChosen = (int)(nID - IDC_WIZARD_FIRSTKIND);
    SendDlgItemMessage(nID, BM_SETSTATE, TRUE, 0);
    SetDlgItemText(IDC_WIZARD_DESCRIPTION, LoadResText(kFirstDescription + m_nChosen));
    // A kind whose pages are not there goes straight to Finish.
    const DWORD dwButtons = GetKindPages(m_nChosen).empty() ? PSWIZB_FINISH : PSWIZB_NEXT | PSWIZB_FINISH;
    if (CWnd* pSheet = GetParent())
        pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, dwButtons);
    m_preview.RemoveAll();
    HINSTANCE hRes = AfxGetResourceHandle();
    // Three numbers apart per kind: kind 4 uses 9512 + 3 * 4 = 9524. Without the resource the
    // preview stays empty.
    HRSRC hInfo = ::FindResourceA(hRes, MAKEINTRESOURCEA(IDR_WIZARD_PREVIEW + 3 * m_nChosen), (LPCSTR)RT_RCDATA);
    HGLOBAL hData = hInfo != NULL ? ::LoadResource(hRes, hInfo) : NULL;
    const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
    if (pData != NULL)
    {
        m_preview.LoadAnimatedGif(pData, ::SizeofResource(hRes, hInfo));
        m_preview.ShowWindow(SW_SHOW);
        m_preview.Invalidate();
        if (CWnd* pFrame = GetDlgItem(IDC_WIZARD_PREVIEWFRAME))
            pFrame->ShowWindow(SW_HIDE);
    }
}

BOOL CWizardPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nID >= IDC_WIZARD_FIRSTKIND && nID <= IDC_WIZARD_LASTKIND)
    {
        OnContentButton(nID);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CWizardPage::OnPaint()
{
    CPaintDC dc(this);
    CWnd* pFirst = GetDlgItem(IDC_WIZARD_FIRSTKIND);
    CWnd* pLast = GetDlgItem(IDC_WIZARD_LASTKIND);
    CWnd* pText = GetDlgItem(IDC_WIZARD_DESCRIPTION);
    if (pFirst == NULL || pLast == NULL || pText == NULL)
        return;
    CRect rcFirst, rcLast, rcText;
    pFirst->GetWindowRect(&rcFirst);
    pLast->GetWindowRect(&rcLast);
    pText->GetWindowRect(&rcText);
    ScreenToClient(&rcFirst);
    ScreenToClient(&rcLast);
    ScreenToClient(&rcText);
    dc.FillSolidRect(CRect(rcFirst.TopLeft(), rcLast.BottomRight()), m_clrButton);
    // The dividing line runs halfway through the gap between buttons and text: with the buttons
    // ending at 200 and the text starting at 220, x is 210.
    const int x = rcFirst.right + (rcText.left - rcLast.right) / 2;
    dc.MoveTo(x, 0);
    dc.LineTo(x, rcText.bottom);
    // One pixel outside the buttons on each side: with the first top at 10 and the last bottom at
    // 300, the frame starts at 9 and is 301 - 9 = 292 high.
    dc.Draw3dRect(rcFirst.left - 1, rcFirst.top - 1, rcFirst.Width() + 2, rcLast.bottom + 1 - (rcFirst.top - 1),
                  ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

BOOL CWizardPage::OnSetActive()
{
    CWnd* pSheet = GetParent();
    if (pSheet != NULL)
    {
        // Each of these messages sets the whole button state, so a later one below replaces this
        // one. They are posted to take effect after the activation is over.
        pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
        // The first page has nothing to go back to; OnKillActive shows the button again for the
        // pages that follow.
        if (CWnd* pBack = pSheet->GetDlgItem(ID_WIZARD_BACK))
            pBack->ShowWindow(SW_HIDE);
        AddWizardAccelerators(pSheet);
        if (m_nChosen < 0)
            pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_DISABLEDFINISH);
        else if (GetKindPages(m_nChosen).empty())
            pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_FINISH);
    }
    return CPropertyPage::OnSetActive();
}

BOOL CWizardPage::OnKillActive()
{
    if (CWnd* pSheet = GetParent())
        if (CWnd* pBack = pSheet->GetDlgItem(ID_WIZARD_BACK))
            pBack->ShowWindow(SW_SHOW);
    return CPropertyPage::OnKillActive();
}

LRESULT CWizardPage::OnWizardNext()
{
    CWizardPropertySheet* pSheet = GetSheet();
    if (pSheet == NULL)
        return -1;
    // Runs from the end so that removals do not shift the indexes still to come, and stops at 1 to
    // keep the chooser. Removed pages are not deleted, as m_owned still holds them for a later
    // visit.
    for (int i = pSheet->GetPageCount() - 1; i >= 1; --i)
        pSheet->RemovePage(i);
    AddKindPages(m_nChosen);
    pSheet->m_nKind = m_nChosen;
    // Only the chooser is left, so -1 keeps the wizard where it is.
    if (pSheet->GetPageCount() < 2)
        return -1;
    return CPropertyPage::OnWizardNext();
}

BOOL CWizardPage::OnWizardFinish()
{
    if (CWizardPropertySheet* pSheet = GetSheet())
        pSheet->m_nKind = m_nChosen;
    return TRUE;
}

int CWizardPage::AddKindPages(int nIndex)
{
    CWizardPropertySheet* pSheet = GetSheet();
    if (pSheet == NULL)
        return 0;
    pSheet->m_nKind = nIndex;
    if (nIndex < 0 || nIndex >= WIZARD_KIND_COUNT)
        return 0;
    // All pages are loaded before the first joins the sheet, so none enters with members left from
    // an earlier visit.
    for (CWizardStepPage* pPage : m_kinds[nIndex])
        pSheet->LoadPage(pPage);
    for (CWizardStepPage* pPage : m_kinds[nIndex])
        pSheet->AddPage(pPage);
    // Kind 13 gives 0 although its pages were added, so the result does not tell whether pages are
    // there; OnWizardNext counts the sheet's pages instead.
    return nIndex != kMatchReportKind ? 1 : 0;
}
