/*
 * Gives the wizard's setup pages their step tab, their button layout, the finishing pass and the
 * font row. The tab's headers come from consecutive string ids worked out from the step counts,
 * and a click on one is passed to the parent sheet, which changes the page. A last page rearranges
 * Back and Next when it becomes active and undoes that when it is left, so the two handlers must
 * stay paired. Finishing walks over the sheet's pages and saves each one that was shown, while the
 * font row keeps its values in members and uses a temporary CModeData to exchange them with the
 * lists.
 */
#include "WizardStepPage.h"

#include "FontMgr.h"
#include "ModeData.h"
#include "PaneFontLists.h"
#include "Utility.h"
#include "WizardPropertySheet.h"

namespace {

const UINT kKindNames = 36001;
const UINT kDone = 47100;
const UINT kFirstStep = 47101;
// The counts below add up to 40, so titles run from 47101 to 47140 and descriptions from 47200 to
// 47239 without meeting. Changing a count shifts the ids of every later mode.
const UINT kDescriptionOffset = 99;
// Pages per kind, modes 1-14.
const int kStepCounts[WIZARD_KIND_COUNT] = {5, 2, 2, 3, 3, 3, 4, 3, 3, 5, 2, 2, 1, 2};

void AppendUnlessHeld(CWnd* pButton, LPCTSTR pszKey, LPCTSTR pszSuffix)
{
    if (pButton == NULL)
        return;
    CString strText;
    pButton->GetWindowText(strText);
    // A page can be entered many times, and without this test each visit would append the suffix
    // again.
    if (strText.Find(pszKey) < 0)
        pButton->SetWindowText(strText + pszSuffix);
}

} // namespace

void AddWizardAccelerators(CWnd* pSheet)
{
    if (pSheet == NULL)
        return;
    AppendUnlessHeld(pSheet->GetDlgItem(ID_WIZARD_FINISH), "&K", "(&K)");
    AppendUnlessHeld(pSheet->GetDlgItem(IDCANCEL), "&C", "(&C)");
}

int GetWizardStepTitles(int nMode, UINT* pFirst)
{
    if (nMode < 1 || nMode > WIZARD_KIND_COUNT)
        return 0;
    // The titles of earlier modes come first: for mode 3 the counts 5 and 2 are skipped, giving
    // 47108 as its first id. For a mode out of range the function returns 0 and leaves *pFirst
    // untouched.
    UINT nFirst = kFirstStep;
    for (int m = 1; m < nMode; ++m)
        nFirst += kStepCounts[m - 1];
    if (pFirst != NULL)
        *pFirst = nFirst;
    return kStepCounts[nMode - 1];
}

IMPLEMENT_DYNAMIC(CWizardStepPage, CModePropertyPage)

BEGIN_MESSAGE_MAP(CWizardStepPage, CModePropertyPage)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CWizardStepPage::CWizardStepPage(UINT nIDTemplate, int nMode, int nPosition, BOOL bLast, BOOL bRelabel)
    : CModePropertyPage(nIDTemplate), m_nFontSize(0), m_nMode(nMode), m_nPosition(nPosition), m_bLast(bLast),
      m_bRelabel(bRelabel), m_rcBack(0, 0, 0, 0), m_bBackMoved(FALSE)
{
}

CWizardPropertySheet* CWizardStepPage::GetWizardSheet()
{
    return m_hWnd != NULL ? dynamic_cast<CWizardPropertySheet*>(GetParentSheet()) : NULL;
}

CModeData* CWizardStepPage::GetOwnModeData()
{
    // Looks up the page's own mode, not the sheet's current kind. The result is NULL when the page
    // has no window or its parent is not a wizard sheet, so callers have to check it.
    CWizardPropertySheet* pSheet = GetWizardSheet();
    return pSheet != NULL ? pSheet->GetModeData(m_nMode) : NULL;
}

BOOL CWizardStepPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    SetUpPage();
    // The static only marks a place; PaintPage still reads its rectangle while it is hidden.
    if (CWnd* pLine = GetDlgItem(IDC_WIZARD_LINEPLACE))
        pLine->ShowWindow(SW_HIDE);
    LoadFromSettings();
    return TRUE;
}

void CWizardStepPage::BuildStepTab()
{
    CWnd* pPlace = GetDlgItem(IDC_WIZARD_TABPLACE);
    if (pPlace == NULL)
        return;
    pPlace->ShowWindow(SW_HIDE);
    CRect rc;
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The window is created once; a later call reuses it and rebuilds the headers after RemoveAll,
    // so they don't double.
    if (m_tab.GetSafeHwnd() == NULL && !m_tab.Create("HII", WS_CHILD | WS_VISIBLE, rc, this, IDC_WIZARD_TAB))
        return;
    m_tab.RemoveAll();
    m_tab.AddHeader(LoadResText(kKindNames + m_nMode), "");
    UINT nFirst = 0;
    const int nSteps = GetWizardStepTitles(m_nMode, &nFirst);
    for (int i = 0; i < nSteps; ++i)
        m_tab.AddHeader(LoadResText(nFirst + i), LoadResText(nFirst + i + kDescriptionOffset));
    m_tab.AddHeader(LoadResText(kDone), "");
    // The 1-based position is also the header index, because header 0 holds the kind's name.
    m_tab.SetActiveTab(m_nPosition);
    m_tab.SetFixedTab(1);
}

void CWizardStepPage::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (nFlags == 0)
    {
        // Zero flags mean a header click from the step tab, with the header index in x. The sheet
        // decides whether it changes the page or finishes.
        if (CWnd* pSheet = GetParentSheet())
            pSheet->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
        return;
    }
    CModePropertyPage::OnLButtonDown(nFlags, point);
}

void CWizardStepPage::PaintPage(CDC* pDC)
{
    CModePropertyPage::PaintPage(pDC);
    CWnd* pPlace = GetDlgItem(IDC_WIZARD_LINEPLACE);
    if (pPlace == NULL)
        return;
    CRect rc;
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    const int x = rc.CenterPoint().x;
    pDC->MoveTo(x, rc.top);
    pDC->LineTo(x, rc.bottom);
}

BOOL CWizardStepPage::OnSetActive()
{
    CWnd* pSheet = GetParentSheet();
    if (pSheet == NULL)
        return CModePropertyPage::OnSetActive();
    if (!m_bLast)
    {
        // Posted rather than sent, so the buttons are set after this activation has been handled.
        pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
        if (m_bRelabel)
            AddWizardAccelerators(pSheet);
        return CModePropertyPage::OnSetActive();
    }
    pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    // Repeated here because a kind with a single step, such as mode 13, has a page that is both
    // first and last.
    if (m_bRelabel)
        AddWizardAccelerators(pSheet);
    CWnd* pNext = pSheet->GetDlgItem(ID_WIZARD_NEXT);
    CWnd* pBack = pSheet->GetDlgItem(ID_WIZARD_BACK);
    if (pNext != NULL)
    {
        pNext->ShowWindow(SW_HIDE);
        CRect rcNext;
        pNext->GetWindowRect(&rcNext);
        pSheet->ScreenToClient(&rcNext);
        if (pBack != NULL)
        {
            // Back's place is stored before the move, in the sheet's client coordinates that
            // MoveWindow expects; RestoreWizardButtons needs it to put the button back.
            pBack->GetWindowRect(&m_rcBack);
            pSheet->ScreenToClient(&m_rcBack);
            m_bBackMoved = TRUE;
            pBack->MoveWindow(&rcNext);
        }
    }
    return CModePropertyPage::OnSetActive();
}

void CWizardStepPage::RestoreWizardButtons()
{
    CWnd* pSheet = GetParentSheet();
    if (pSheet == NULL)
        return;
    if (CWnd* pNext = pSheet->GetDlgItem(ID_WIZARD_NEXT))
        pNext->ShowWindow(SW_SHOW);
    CWnd* pBack = pSheet->GetDlgItem(ID_WIZARD_BACK);
    // Without the flag, a Back button that was never moved would be given the empty rectangle from
    // the constructor.
    if (pBack != NULL && m_bBackMoved)
        pBack->MoveWindow(&m_rcBack);
    m_bBackMoved = FALSE;
}

BOOL CWizardStepPage::OnKillActive()
{
    if (m_bLast)
        RestoreWizardButtons();
    return CModePropertyPage::OnKillActive();
}

BOOL CWizardStepPage::OnWizardFinish()
{
    CWizardPropertySheet* pSheet = GetWizardSheet();
    if (pSheet == NULL)
        return CModePropertyPage::OnWizardFinish();
    // Starts at 1 to leave out the chooser. Pages that were never initialized are skipped, so
    // their part of the working copy stays as loaded. If page 3 refuses, pages 1 and 2 are already
    // saved, but only into the working copy.
    for (int i = 1; i < pSheet->GetPageCount(); ++i)
    {
        CModePropertyPage* pPage = dynamic_cast<CModePropertyPage*>(pSheet->GetPage(i));
        if (pPage == NULL || !pPage->IsInitialized())
            continue;
        if (!pPage->ValidatePage())
        {
            if (pSheet->GetActiveIndex() != i)
                pSheet->SetActivePage(i);
            return FALSE;
        }
        pSheet->SavePage(pPage);
    }
    return TRUE;
}

void CWizardStepPage::LoadFontSet(const CModeData& data)
{
    m_nFontSize = data.GetFontSize();
    m_strTextFace = data.GetTextFontFace();
    m_strDigitFace = data.GetDigitFontFace();
}

void CWizardStepPage::SaveFontSet(CModeData& data) const
{
    data.SetFontSize(m_nFontSize);
    data.SetTextFontFace(m_strTextFace);
    data.SetDigitFontFace(m_strDigitFace);
}

void CWizardStepPage::FillFontRow()
{
    // The settings pages' lists: a face that is not installed selects the built-in one, which
    // the member then takes.
    CModeData shown;
    SaveFontSet(shown);
    LoadPaneFontLists(this, m_nSizeList, m_nTextList, m_nDigitList, shown);
    SavePaneFontLists(this, m_nSizeList, m_nTextList, m_nDigitList, shown);
    // The size is put back after the round trip, so filling the row can replace the faces but not
    // the size.
    const int nSize = m_nFontSize;
    LoadFontSet(shown);
    m_nFontSize = nSize;
    if (m_strTextFace.IsEmpty())
        m_strTextFace = CFontMgr::GetBuiltInTextFace();
    if (m_strDigitFace.IsEmpty())
        m_strDigitFace = CFontMgr::GetBuiltInDigitFace();
}

BOOL CWizardStepPage::OnFontRowCommand(WPARAM wParam)
{
    const UINT nID = LOWORD(wParam);
    // The test for 0 is needed because an absent list has id 0 and would otherwise match a command
    // with that id.
    if (HIWORD(wParam) != CBN_SELCHANGE || nID == 0 || (nID != m_nSizeList && nID != m_nTextList && nID != m_nDigitList))
        return FALSE;
    CModeData shown;
    // Seeded from the members so that whatever SavePaneFontLists leaves alone comes back
    // unchanged.
    SaveFontSet(shown);
    SavePaneFontLists(this, m_nSizeList, m_nTextList, m_nDigitList, shown);
    LoadFontSet(shown);
    return TRUE;
}

BOOL CWizardStepPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return OnFontRowCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}
