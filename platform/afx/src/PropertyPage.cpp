// CPropertyPage: one page of a property sheet.
#include "afxdlgs.h"

// Connects a page of a property sheet to a dialog object. CommonConstruct fills a PROPSHEETPAGE
// whose lParam holds this, and the system hands it back to AfxPropPageCallback when the page's
// dialog is about to be created. From then on the sheet's PSN_ notifications arrive in OnNotify,
// which calls virtuals such as OnSetActive, OnKillActive or OnApply and translates their answers
// into the codes the sheet expects. Data moves with activation: the controls are reloaded when the
// page is entered again and saved when it is left.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

// The page's dialog is about to be created: attach it to its object from the start.
UINT CALLBACK AfxPropPageCallback(HWND, UINT message, LPPROPSHEETPAGE pPropPage)
{
    if (message == PSPCB_CREATE)
    {
        CPropertyPage* pPage = reinterpret_cast<CPropertyPage*>(pPropPage->lParam);
        if (pPage != NULL)
        {
            // A page object can get a new dialog each time its sheet opens, so the flag is set
            // again here, not just in CommonConstruct.
            pPage->m_bFirstSetActive = TRUE;
            AfxHookWindowCreate(pPage);
        }
        return TRUE;
    }
    return 0;
}

CPropertyPage::CPropertyPage()
{
    CommonConstruct(NULL, 0);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD)
{
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage()
{
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    memset(&m_psp, 0, sizeof(m_psp));
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_USECALLBACK;
    if (lpszTemplateName != NULL)
        m_psp.hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = AfxDlgProc;
    // The sheet works on copies of m_psp, but those still point at this object, so the page must
    // not move or die while the sheet is open.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_psp.pfnCallback = AfxPropPageCallback;
    if (nIDCaption != 0)
    {
        m_strCaption.LoadString(nIDCaption);
        // pszTitle points into the buffer of m_strCaption, so the caption must be loaded first and
        // not changed later without resetting the pointer.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    m_lpszTemplateName = lpszTemplateName;
    if (lpszTemplateName != NULL && IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    m_bFirstSetActive = TRUE;
}

CPropertySheet* CPropertyPage::GetParentSheet()
{
    // NULL when the parent window has no permanent C++ object or that object is not a
    // CPropertySheet.
    return DYNAMIC_DOWNCAST(CPropertySheet, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void CPropertyPage::CancelToClose()
{
    ::SendMessage(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    ::SendMessage(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

BOOL CPropertyPage::OnApply()
{
    // The sheet sends PSN_KILLACTIVE before PSN_APPLY, so OnKillActive has already saved the
    // active page's controls.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which has loaded the controls.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

LRESULT CPropertyPage::MapWizardResult(LRESULT lToMap)
{
    return lToMap;   // -1 stays, 0 goes on, a template id names the page
}

BOOL CPropertyPage::CheckAutoCenter()
{
    return FALSE;   // the sheet places its pages
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE;   // the sheet translates the keys of its pages
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;

    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Only notifications from this page or its sheet go on; a child control could send a code
    // equal to a PSN_ value.
    if (pNMHDR->hwndFrom != m_hWnd && pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;

    LRESULT lResult = 0;
    switch (pNMHDR->code)
    {
    case PSN_SETACTIVE:
    {
        CPropertySheet* pSheet = GetParentSheet();
        // DoModal sets WF_CONTINUEMODAL before the sheet is created, so the first activation gets
        // past this test.
        if (pSheet != NULL && !(pSheet->m_nFlags & WF_CONTINUEMODAL) && !pSheet->m_bModeless)
            lResult = -1;   // the modal sheet is closing
        else
            lResult = OnSetActive() ? 0 : -1;
        break;
    }
    case PSN_KILLACTIVE:
        // The sheet takes nonzero as a refusal, hence the negation: when UpdateData(TRUE) fails,
        // lResult is 1 and the page stays active. PSN_QUERYCANCEL and PSN_WIZFINISH are negated
        // for the same reason.
        lResult = !OnKillActive();
        break;
    case PSN_APPLY:
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        lResult = !OnQueryCancel();
        break;
    case PSN_WIZNEXT:
        lResult = MapWizardResult(OnWizardNext());
        break;
    case PSN_WIZBACK:
        lResult = MapWizardResult(OnWizardBack());
        break;
    case PSN_WIZFINISH:
        lResult = !OnWizardFinish();
        break;
    case PSN_HELP:
        SendMessage(WM_COMMAND, ID_HELP);
        break;
    default:
        return FALSE;
    }
    *pResult = lResult;
    // The sheet may read the answer from the dialog's message result as well.
    ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, lResult);
    return TRUE;
}
