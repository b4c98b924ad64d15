// CPropertySheet on comctl32's PropertySheet: modal and modeless sheets and their pages.
#include "afxdlgs.h"
#include "afxcmn.h"

// Drives the system property sheet from a list of CPropertyPage objects. m_psh holds the settings
// made before the window exists; BuildPropPageArray adds the pages' structures to it, and DoModal
// and Create pass a copy to PropertySheet under a hook that attaches the new window to this
// object. Both create a modeless sheet: DoModal disables the owner and runs the framework's modal
// loop until ContinueModal says stop, then works out the result and destroys the window. Several
// methods act on the window when there is one and on m_psh or m_pages otherwise.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() : m_pPageArray(NULL), m_bModalEndedByCall(FALSE)
{
    CommonConstruct(NULL, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pPageArray(NULL), m_bModalEndedByCall(FALSE)
{
    m_strCaption.LoadString(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pPageArray(NULL), m_bModalEndedByCall(FALSE)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    delete[] m_pPageArray;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    // Clears earlier flags, so SetWizardMode has to come after Construct. m_strCaption must
    // already be set, as pszCaption below points into it; m_pages is left alone.
    memset(&m_psh, 0, sizeof(m_psh));
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
    m_bStacked = TRUE;
    m_bModeless = FALSE;
}

void CPropertySheet::BuildPropPageArray()
{
    delete[] m_pPageArray;
    m_pPageArray = NULL;
    INT_PTR nCount = m_pages.GetSize();
    if (nCount > 0)
    {
        m_pPageArray = new PROPSHEETPAGE[static_cast<size_t>(nCount)];
        // The structures are copied by value, so changes to a page's m_psp after this point are
        // not seen until the array is rebuilt.
        for (INT_PTR i = 0; i < nCount; ++i)
            m_pPageArray[i] = GetPage(static_cast<int>(i))->m_psp;
    }
    m_psh.ppsp = m_pPageArray;
    m_psh.nPages = static_cast<UINT>(nCount);
    m_psh.dwFlags |= PSH_PROPSHEETPAGE;
    m_psh.pszCaption = m_strCaption;
    // SetActivePage stores its index unchecked before the window exists. With three pages a stored
    // 5 becomes 0 here, and so does -1, which is a huge UINT.
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
}

INT_PTR CPropertySheet::DoModal()
{
    ASSERT(m_hWnd == NULL);
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    BuildPropPageArray();

    HWND hWndTop = NULL;
    HWND hWndParent = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop)->GetSafeHwnd();
    // Works on a copy so that the parent and PSH_MODELESS do not stay in m_psh.
    PROPSHEETHEADER psh = m_psh;
    psh.hwndParent = hWndParent;
    psh.dwFlags |= PSH_MODELESS;

    HWND hWndCapture = ::GetCapture();
    if (hWndCapture != NULL)
        ::SendMessage(hWndCapture, WM_CANCELMODE, 0, 0);

    // The sheet runs modeless with its owner disabled, through our modal loop.
    BOOL bEnableParent = FALSE;
    if (hWndParent != NULL && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        // Remembers that the owner was enabled: one that was already disabled must stay so
        // afterwards.
        bEnableParent = TRUE;
    }

    m_nModalResult = 0;
    m_bModalEndedByCall = FALSE;
    m_bModeless = FALSE;
    // Pages refuse PSN_SETACTIVE when neither this flag nor m_bModeless is set, and the first one
    // arrives while PropertySheet runs, so the flag must be set before the call.
    m_nFlags |= WF_CONTINUEMODAL;
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheet(&psh);
    AfxUnhookWindowCreate();
    if (hWnd == NULL || hWnd == (HWND)-1)
        m_nFlags &= ~WF_CONTINUEMODAL;

    INT_PTR nResult = IDCANCEL;
    if (hWnd != NULL && hWnd != (HWND)-1)
    {
        // The sheet may already have been ended during its creation, for example by EndDialog in
        // OnInitDialog; the loop is then skipped.
        if (ContinueModal())
        {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        if (m_bModalEndedByCall)
        {
            nResult = m_nModalResult;
        }
        else
        {
            // Closed by its buttons: OK (or Finish) leaves a positive result.
            LRESULT lSheetResult = ::SendMessage(hWnd, PSM_GETRESULT, 0, 0);
            if (lSheetResult > 0)
                nResult = IsWizard() ? ID_WIZFINISH : IDOK;
            else
                nResult = IDCANCEL;
        }
        if (m_hWnd != NULL)
            SetWindowPos(NULL, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    else
    {
        nResult = -1;
    }

    // The owner is enabled before the sheet is destroyed; while it is disabled Windows cannot
    // activate it and would pass the activation to another window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);

    if (m_hWnd != NULL)
        DestroyWindow();
    else if (hWnd != NULL && hWnd != (HWND)-1 && ::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
    m_nFlags &= ~WF_CONTINUEMODAL;
    m_nModalResult = static_cast<int>(nResult);
    return nResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    ASSERT(m_hWnd == NULL);
    (void)dwStyle;
    (void)dwExStyle;
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    // Must precede PropertySheet for the same reason as WF_CONTINUEMODAL in DoModal: pages test it
    // on their first activation.
    m_bModeless = TRUE;
    BuildPropPageArray();
    PROPSHEETHEADER psh = m_psh;
    psh.hwndParent = m_pParentWnd->GetSafeHwnd();
    psh.dwFlags |= PSH_MODELESS;
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheet(&psh);
    AfxUnhookWindowCreate();
    if (hWnd == NULL || hWnd == (HWND)-1)
    {
        // The hook may have attached a window that was destroyed again during the failed creation;
        // detaching lets Create be called again.
        if (m_hWnd != NULL && !::IsWindow(m_hWnd))
            Detach();
        return FALSE;
    }
    ASSERT(hWnd == m_hWnd);
    return TRUE;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    // The system's own initialisation of the sheet.
    BOOL bResult = (BOOL)Default();
    // Without stacking, the tab control loses its multiline style and shows one row of tabs with
    // scroll arrows.
    if (!m_bStacked)
    {
        HWND hWndTab = (HWND)SendMessage(PSM_GETTABCONTROL);
        if (hWndTab != NULL)
            CWnd::ModifyStyle(hWndTab, TCS_MULTILINE, TCS_SINGLELINE, 0);
    }
    return bResult;
}

BOOL CPropertySheet::ContinueModal()
{
    // The loop ends either through EndModalLoop, which clears WF_CONTINUEMODAL, or when a button
    // has closed the sheet and the current page handle is NULL.
    if (!CWnd::ContinueModal())
        return FALSE;
    // The sheet has closed itself when it has no current page.
    return SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // A push button clicked is remembered as the result.
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl != NULL && HIWORD(wParam) == BN_CLICKED &&
        (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    {
        // The low four bits are the button type, so check boxes, radio buttons and group boxes are
        // left out. FALSE is returned below so that the sheet still handles the click.
        LONG lStyle = ::GetWindowLong(hWndCtrl, GWL_STYLE) & 0x0F;
        if (lStyle == BS_PUSHBUTTON || lStyle == BS_DEFPUSHBUTTON || lStyle == BS_USERBUTTON || lStyle == BS_OWNERDRAW)
            m_nModalResult = LOWORD(wParam);
    }
    return FALSE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard and mouse messages can be dialog navigation; others skip the round trip to the
    // sheet.
    if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
        (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
        return FALSE;
    return (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}

/////////////////////////////////////////////////////////////////////////////
// Pages

int CPropertySheet::GetPageCount() const
{
    if (m_hWnd == NULL)
        return static_cast<int>(m_pages.GetSize());
    HWND hWndTab = (HWND)SendMessage(PSM_GETTABCONTROL);
    return hWndTab != NULL ? (int)::SendMessage(hWndTab, TCM_GETITEMCOUNT, 0, 0) : static_cast<int>(m_pages.GetSize());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return static_cast<CPropertyPage*>(m_pages.GetAt(nPage));
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage)
{
    for (int i = 0; i < static_cast<int>(m_pages.GetSize()); ++i)
    {
        if (GetPage(i) == pPage)
            return i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL)
        return static_cast<int>(m_psh.nStartPage);
    HWND hWndTab = (HWND)SendMessage(PSM_GETTABCONTROL);
    return (int)::SendMessage(hWndTab, TCM_GETCURSEL, 0, 0);
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd != NULL)
    {
        HWND hWndPage = (HWND)SendMessage(PSM_GETCURRENTPAGEHWND);
        return DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(hWndPage));
    }
    int nIndex = GetActiveIndex();
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.GetSize()))
        return NULL;
    return GetPage(nIndex);
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == NULL)
    {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return (BOOL)SendMessage(PSM_SETCURSEL, (WPARAM)nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage < 0)
        return FALSE;
    return SetActivePage(nPage);
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    ASSERT(pPage != NULL);
    m_pages.Add(pPage);
    if (m_hWnd != NULL)
    {
        PROPSHEETPAGE psp = pPage->m_psp;
        HPROPSHEETPAGE hPSP = ::CreatePropertySheetPage(&psp);
        if (hPSP == NULL)
            AfxThrowMemoryException();
        // A successful PSM_ADDPAGE hands hPSP over to the sheet; on failure it is still ours and
        // must be destroyed here.
        if (!SendMessage(PSM_ADDPAGE, 0, (LPARAM)hPSP))
        {
            ::DestroyPropertySheetPage(hPSP);
            AfxThrowMemoryException();
        }
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    // The same index serves the window and m_pages, so the tabs and the list must stay in the same
    // order.
    if (m_hWnd != NULL)
        SendMessage(PSM_REMOVEPAGE, (WPARAM)nPage);
    m_pages.RemoveAt(nPage);
}

/////////////////////////////////////////////////////////////////////////////
// Appearance and operations

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    if (m_hWnd != NULL)
    {
        SendMessage(PSM_SETTITLE, nStyle, (LPARAM)lpszText);
        return;
    }
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    m_strCaption = lpszText;
    // Assigning to m_strCaption can move its buffer, so the pointer is taken again.
    m_psh.pszCaption = m_strCaption;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return static_cast<CTabCtrl*>(CWnd::FromHandle((HWND)SendMessage(PSM_GETTABCONTROL)));
}

void CPropertySheet::SetWizardMode()
{
    // Only changes m_psh, which is read when the sheet is opened, so it has no effect on an
    // existing window.
    m_psh.dwFlags |= PSH_WIZARD;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    SendMessage(PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags);
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    SendMessage(PSM_SETFINISHTEXT, 0, (LPARAM)lpszText);
}

void CPropertySheet::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    // Posted, not sent: the button acts after the current message has been handled, and TRUE means
    // only that the request was queued.
    return ::PostMessage(m_hWnd, PSM_PRESSBUTTON, (WPARAM)nButton, 0);
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Tells DoModal to return nEndID instead of asking the sheet with PSM_GETRESULT.
    m_bModalEndedByCall = TRUE;
    CWnd::EndModalLoop(nEndID);
    // A modal sheet is left to DoModal, which still has to hide it and enable the owner before
    // destroying it.
    if (m_bModeless)
        DestroyWindow();
}
