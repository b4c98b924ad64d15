// CXTPControlEdit: an edit field on a bar with its factory-made edit window.
#include "XTPControlEdit.h"

#include "XTPCommandBar.h"

// Dynamic creation is what lets CXTPControl::Clone build a fresh edit control through
// CreateObject. The edit window class needs just its type information, since CreateEditControl
// makes it with new.
IMPLEMENT_DYNCREATE(CXTPControlEdit, CXTPControl)
IMPLEMENT_DYNAMIC(CXTPControlEditCtrl, CEdit)

CString XTPEditWindowText(const CEdit* pEdit, const CString& strKept)
{
    // The live window's text wins. Without a window the kept string stands in, so callers get an
    // answer before creation and after destruction alike.
    if (pEdit == nullptr || pEdit->m_hWnd == NULL)
        return strKept;
    CString str;
    pEdit->GetWindowText(str);
    return str;
}

void XTPSetEditWindowText(CEdit* pEdit, const CString& strText)
{
    // Equal text is not written again, because SetWindowText would move the caret and send change
    // notifications for nothing.
    if (pEdit != nullptr && pEdit->m_hWnd != NULL && XTPEditWindowText(pEdit, "") != strText)
        pEdit->SetWindowText(strText);
}

BOOL XTPCreateEditWindow(CEdit* pEdit, CWnd* pParent, const CRect& rc, UINT nID, HFONT hFont, const CString& strText)
{
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc, pParent, nID))
        return FALSE;
    if (hFont != NULL)
        pEdit->SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    pEdit->SetWindowText(strText);
    return TRUE;
}

CXTPControlEditCtrl::CXTPControlEditCtrl() = default;

BOOL CXTPControlEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_pControl != nullptr && pMsg->hwnd == m_hWnd &&
        m_pControl->OnHookKeyDown((UINT)pMsg->wParam, pMsg->lParam))
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

LRESULT CXTPControlEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the focus message first, so the control's handler runs once the edit
    // window has settled its own focus state.
    if (m_pControl != nullptr && (message == WM_SETFOCUS || message == WM_KILLFOCUS))
    {
        LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (message == WM_SETFOCUS)
            m_pControl->OnSetFocus((HWND)wParam);
        else
            m_pControl->OnKillFocus((HWND)wParam);
        return lResult;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

CXTPControlEdit::CXTPControlEdit()
{
    m_type = xtpControlEdit;
    m_nWidth = 120;
}

CXTPControlEdit::~CXTPControlEdit()
{
    DestroyEditWindow();
}

CString CXTPControlEdit::GetEditText() const
{
    return XTPEditWindowText(m_pEdit, m_strEditText);
}

void CXTPControlEdit::SetEditText(LPCTSTR lpszText)
{
    m_strEditText = lpszText != NULL ? lpszText : "";
    XTPSetEditWindowText(m_pEdit, m_strEditText);
}

CXTPControlEditCtrl* CXTPControlEdit::CreateEditControl()
{
    return new CXTPControlEditCtrl;
}

BOOL CXTPControlEdit::CreateEditWindow(CWnd* pParent, const CRect& rc, HFONT hFont)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    m_rcControl = rc;
    // A window already on the same parent is moved and keeps its text; hFont is not applied again
    // on this path. Another parent means teardown and rebuild, with the text carried over in
    // m_strEditText.
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL && ::GetParent(m_pEdit->m_hWnd) == pParent->m_hWnd)
    {
        SetRect(rc);
        return TRUE;
    }
    DestroyEditWindow();
    m_pEdit = CreateEditControl();
    if (m_pEdit == nullptr)
        return FALSE;
    m_pEdit->m_pControl = this;
    if (!XTPCreateEditWindow(m_pEdit, pParent, rc, (UINT)m_nID, hFont, m_strEditText))
    {
        // On failure the object goes too, so a later call starts again from a null m_pEdit.
        delete m_pEdit;
        m_pEdit = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CXTPControlEdit::DestroyEditWindow()
{
    if (m_pEdit == nullptr)
        return;
    if (m_pEdit->m_hWnd != NULL)
    {
        // Saved before the window goes, as the user may have typed since the last SetEditText;
        // GetEditText answers from this copy afterwards.
        m_pEdit->GetWindowText(m_strEditText);
        m_pEdit->DestroyWindow();
    }
    delete m_pEdit;
    m_pEdit = nullptr;
}

void CXTPControlEdit::SetRect(const CRect& rc)
{
    CXTPControl::SetRect(rc);
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
        m_pEdit->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CXTPControlEdit::OnHookKeyDown(UINT nChar, LPARAM)
{
    // Return is consumed even while the control is disabled, so it does not reach the edit box.
    // Other keys give FALSE and go on to CEdit.
    if (nChar != VK_RETURN)
        return FALSE;
    if (m_bEnabled)
        NotifyExecute(CBN_XTP_EXECUTE);
    return TRUE;
}

void CXTPControlEdit::OnSetFocus(HWND)
{
    m_bFocused = TRUE;
}

void CXTPControlEdit::OnKillFocus(HWND)
{
    m_bFocused = FALSE;
}
