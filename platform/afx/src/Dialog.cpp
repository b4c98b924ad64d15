// CDialog: modal and modeless dialogs from templates.
#include "afxwin.h"
#include "afxwndstate_.h"

// Creates dialogs from templates given by resource name, memory pointer or global handle, and runs
// them modeless or modal. Both ways meet in CreateDlgIndirect, which attaches the object while the
// window is being created; WM_INITDIALOG then passes through HandleInitDialog to AfxDlgProc and on
// to OnInitDialog. DoModal builds the same kind of window, disables the owner and runs its own
// message loop until EndDialog stores a result. WF_CONTINUEMODAL and m_nModalResult carry that
// outcome between the methods.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

namespace {

#pragma pack(push, 1)
// Leading fields of an extended dialog template (DLGTEMPLATEEX has no header declaration).
struct DlgTemplateExHead
{
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)

bool IsDialogEx(LPCDLGTEMPLATE lpTemplate)
{
    // In a plain template these two bytes are the high word of the style; WS_POPUP with WS_CAPTION
    // gives 0x80C0 there, while an extended template holds 0xFFFF.
    return reinterpret_cast<const DlgTemplateExHead*>(lpTemplate)->signature == 0xFFFF;
}

// Style and position of a template, plain or extended.
void GetTemplateStyle(LPCDLGTEMPLATE lpTemplate, DWORD& dwStyle, short& x, short& y)
{
    if (IsDialogEx(lpTemplate))
    {
        const DlgTemplateExHead* p = reinterpret_cast<const DlgTemplateExHead*>(lpTemplate);
        dwStyle = p->style;
        x = p->x;
        y = p->y;
    }
    else
    {
        dwStyle = lpTemplate->style;
        x = lpTemplate->x;
        y = lpTemplate->y;
    }
}

LPCDLGTEMPLATE LoadDialogTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst)
{
    // hInst is also a result: the caller creates the dialog with the module in which the template
    // was found.
    hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, lpszTemplateName, RT_DIALOG);
    if (hResource == NULL)
        return NULL;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    if (hTemplate == NULL)
        return NULL;
    return static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate));
}

} // namespace

/////////////////////////////////////////////////////////////////////////////
// Construction

void CDialog::CommonConstruct()
{
    m_nIDHelp = 0;
    m_lpszTemplateName = NULL;
    m_hDialogTemplate = NULL;
    m_lpDialogTemplate = NULL;
    m_lpDialogInit = NULL;
    m_pParentWnd = NULL;
    m_hWndTop = NULL;
}

CDialog::CDialog()
{
    CommonConstruct();
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    CommonConstruct();
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = lpszTemplateName;
    // A template named by a string has no number to offer, so its help ID stays 0.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
{
    CommonConstruct();
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
}

CDialog::~CDialog()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

/////////////////////////////////////////////////////////////////////////////
// Modeless creation

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    // Stored before creation, because OnInitDialog and CheckAutoCenter read the name while the
    // window is being created.
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    HINSTANCE hInst = NULL;
    LPCDLGTEMPLATE lpTemplate = LoadDialogTemplate(lpszTemplateName, hInst);
    if (lpTemplate == NULL)
        return FALSE;
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    // Must be set before the window is created, since OnInitDialog runs inside that call and reads
    // it.
    m_lpDialogInit = lpDialogInit;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, NULL);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    LPCDLGTEMPLATE lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
    if (lpTemplate == NULL)
        return FALSE;
    // The lock has to last through creation only, as the window does not use the template memory
    // afterwards.
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd, NULL);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

// Creates the dialog window attached to this object from its creation on.  EndDialog
// called during OnInitDialog destroys the window again and makes creation fail.
BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    ASSERT(lpDialogTemplate != NULL);
    if (hInst == NULL)
        hInst = AfxGetResourceHandle();
    // Both are set before the window exists, because OnInitDialog may already call EndDialog,
    // which stores a result and clears the flag. If nothing does, -1 remains as the failure
    // result.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    // Templates may hold any of the common controls.
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);

    // The hook ties the new window to this object before WM_INITDIALOG arrives; without it
    // AfxDlgProc would find no CDialog and OnInitDialog would not run.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(),
                                            AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate() && hWnd == NULL)
        return FALSE;

    if (hWnd != NULL && !(m_nFlags & WF_CONTINUEMODAL))
    {
        ::DestroyWindow(hWnd);
        hWnd = NULL;
    }
    if (hWnd == NULL)
    {
        // The window can be gone while the object still holds its handle. Detach drops it, so that
        // the destructor does not try to destroy a dead window.
        if (m_hWnd != NULL && !::IsWindow(m_hWnd))
            Detach();
        return FALSE;
    }
    ASSERT(hWnd == m_hWnd);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Modal dialogs

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    // Only the pointers are stored, so the caller must keep the template and init data alive until
    // DoModal returns.
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpDialogInit = lpDialogInit;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::PreModal()
{
    AfxUnhookWindowCreate();
    // The search also fills m_hWndTop, which PostModal enables again if that window still exists.
    CWnd* pWnd = CWnd::GetSafeOwner(m_pParentWnd, &m_hWndTop);
    return pWnd->GetSafeHwnd();
}

void CDialog::PostModal()
{
    AfxUnhookWindowCreate();
    if (::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = NULL;
}

INT_PTR CDialog::DoModal()
{
    // A template name takes precedence over a global handle, and a handle over a direct pointer.
    // Finding none of them returns -1 before any window is disabled.
    LPCDLGTEMPLATE lpDialogTemplate = m_lpDialogTemplate;
    HGLOBAL hDialogTemplate = m_hDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_lpszTemplateName != NULL)
        lpDialogTemplate = LoadDialogTemplate(m_lpszTemplateName, hInst);
    else if (hDialogTemplate != NULL)
        lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
    if (lpDialogTemplate == NULL)
        return -1;

    // The owner is disabled while the dialog runs.
    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    if (hWndParent != NULL && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        // Recorded so that only an owner disabled here is enabled again; one that was already
        // disabled stays so.
        bEnableParent = TRUE;
    }

    try
    {
        if (CreateDlgIndirect(lpDialogTemplate, CWnd::FromHandle(hWndParent), hInst))
        {
            if (m_nFlags & WF_CONTINUEMODAL)
            {
                // MLF_SHOWONIDLE lets the loop show a dialog whose template lacks WS_VISIBLE once
                // its first messages are handled.
                DWORD dwFlags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
            // Hidden before the owner comes back, so activation goes to the owner.
            if (m_hWnd != NULL)
                SetWindowPos(NULL, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    catch (CException* e)
    {
        // The exception stops here, so the steps below still enable the owner and remove the
        // window, and the caller sees -1.
        e->Delete();
        m_nModalResult = -1;
    }

    // The owner has to be enabled before the dialog is destroyed: Windows does not activate a
    // disabled window and would pick some other one.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);

    DestroyWindow();
    PostModal();

    // Repeats the condition under which the handle was locked above. The lock lasts this long
    // because the template is in use during creation.
    if (m_lpszTemplateName == NULL && hDialogTemplate != NULL)
        ::GlobalUnlock(hDialogTemplate);
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    ASSERT(::IsWindow(m_hWnd));
    // WF_CONTINUEMODAL covers a call from OnInitDialog, when the loop has not started yet.
    // EndModalLoop keeps nResult for DoModal to return.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

/////////////////////////////////////////////////////////////////////////////
// Operations

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// With a last argument of 1 the message takes a window handle; NextDlgCtrl and PrevDlgCtrl pass 0
// there, which makes the first argument a direction.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    // The low word is the button's ID and the high word is DC_HASDEFID, so IDOK comes back as
    // 0x534B0001. The result is 0 if there is no default button.
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

/////////////////////////////////////////////////////////////////////////////
// Overridables and handlers

void CDialog::PreInitDialog()
{
}

BOOL CDialog::OnInitDialog()
{
    BOOL bDlgInit;
    // Init data handed over in memory wins over the resource that shares the template's name. This
    // step fills list and combo boxes, so it must come before UpdateData selects entries in them.
    if (m_lpDialogInit != NULL)
        bDlgInit = ExecuteDlgInit(m_lpDialogInit);
    else
        bDlgInit = ExecuteDlgInit(m_lpszTemplateName);
    if (!bDlgInit)
    {
        // Ending the dialog at this point makes CreateDlgIndirect destroy the window and return
        // FALSE, so DoModal gives -1.
        EndDialog(-1);
        return FALSE;
    }
    if (!UpdateData(FALSE))
    {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;   // focus to the first control
}

void CDialog::OnSetFont(CFont* /*pFont*/)
{
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;   // the exchange told the user and kept the focus on the field
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No UpdateData call is made, so the members keep the values they had before the user's edits.
    EndDialog(IDCANCEL);
}

// A template at (0, 0) without its own placement is centred on its owner.
BOOL CDialog::CheckAutoCenter()
{
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    HINSTANCE hInst = NULL;
    if (m_lpszTemplateName != NULL)
        lpTemplate = LoadDialogTemplate(m_lpszTemplateName, hInst);
    else if (lpTemplate == NULL && m_hDialogTemplate != NULL)
        lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(m_hDialogTemplate));
    if (lpTemplate == NULL)
        return FALSE;
    DWORD dwStyle = 0;
    short x = 0, y = 0;
    GetTemplateStyle(lpTemplate, dwStyle, x, y);
    // Unlocks only in the case that locked above, and only after the style and position have been
    // copied out.
    if (m_lpszTemplateName == NULL && m_lpDialogTemplate == NULL && m_hDialogTemplate != NULL)
        ::GlobalUnlock(m_hDialogTemplate);
    // A child, or a template that asks for its own centring or for screen coordinates, already has
    // its placement decided.
    if (dwStyle & (WS_CHILD | DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN))
        return FALSE;
    return x == 0 && y == 0;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    CRect rcBefore;
    ::GetWindowRect(m_hWnd, &rcBefore);
    // The dialog procedure runs OnInitDialog.
    LRESULT lResult = Default();
    // A dialog that placed itself in OnInitDialog is not centred.
    CRect rcAfter;
    // Only the top left corner is compared. A dialog moved from (100, 100) to (120, 100) stays
    // where it is, while one that was merely resized can still be centred.
    if (::IsWindow(m_hWnd) && ::GetWindowRect(m_hWnd, &rcAfter) && rcAfter.TopLeft() == rcBefore.TopLeft() &&
        CheckAutoCenter())
        CenterWindow();
    return lResult;
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;

    // Escape in a multi-line edit would otherwise be eaten by the edit.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        (::GetWindowLong(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE))
    {
        // The ES_MULTILINE bit means something else in other window classes, so the class name has
        // to confirm that this is an edit.
        char szClass[16];
        if (::GetClassName(pMsg->hwnd, szClass, sizeof(szClass)) && lstrcmpiA(szClass, "Edit") == 0 &&
            ::IsChild(m_hWnd, pMsg->hwnd))
        {
            HWND hItem = ::GetDlgItem(m_hWnd, IDCANCEL);
            // A dialog without a Cancel button can still be cancelled by key, but a disabled
            // button blocks it and the key goes on to the dialog manager.
            if (hItem == NULL || ::IsWindowEnabled(hItem))
            {
                SendMessage(WM_COMMAND, IDCANCEL, 0);
                return TRUE;
            }
        }
    }

    // Keyboard and mouse input of the dialog and its controls goes to the dialog manager.
    if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
        (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
        return FALSE;
    // Tab, arrow keys and Enter are worked out here. Messages outside both ranges, such as
    // WM_TIMER, returned FALSE above and are dispatched normally.
    return IsDialogMessage(pMsg);
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
    {
        // The permanent map holds only attached objects, so a window without a CDialog gives NULL
        // and takes the default answer of 1, which lets Windows set the focus.
        CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        if (pDlg != NULL)
            return pDlg->OnInitDialog();
        return 1;
    }
    // Zero leaves every other message to the default dialog handling; commands reach the object
    // through its message map instead.
    return 0;
}
