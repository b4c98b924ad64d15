/*
 * Ties an edit field on a command bar to the window around it: certain keys hand the focus back to
 * the top-level window, and losing the focus can hide the bar. The control supplies its own edit
 * window through CreateEditControl, and that window tracks input-method composition as messages
 * pass. The free functions keep no state and work on what they are given, so other edit windows
 * can call them.
 */
#include "SymbolEditBox.h"

#include "XTPCommandBar.h"

IMPLEMENT_DYNCREATE(CSymbolEditBox, CXTPControlEdit)
IMPLEMENT_DYNAMIC(CSymbolEditCtrl, CXTPControlEditCtrl)

void HideCommandWindowBar(CXTPCommandBar* pBar)
{
    if (pBar != nullptr && pBar->GetBarID() == SYMBOL_COMMAND_WINDOW_BAR && pBar->IsVisible())
        pBar->SetVisible(FALSE);
}

void LeaveBarToFrame(CXTPCommandBar* pBar, CWnd* pOwner)
{
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != NULL)
        pOwner->SetFocus();
    if (pBar != nullptr && pBar->GetSafeHwnd() != NULL)
    {
        pBar->Invalidate();
        pBar->UpdateWindow();
    }
}

void NoteSymbolComposition(UINT message, BOOL& bComposing)
{
    if (message == WM_IME_STARTCOMPOSITION)
        bComposing = TRUE;
    else if (message == WM_IME_ENDCOMPOSITION || message == WM_KILLFOCUS)
        bComposing = FALSE;
}

void SetSymbolEditMargin(HWND hWnd)
{
    ::SendMessage(hWnd, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(6, 0));
}

LRESULT CSymbolEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Noted before the base class runs, so code called from there already sees the new state.
    NoteSymbolComposition(message, m_bComposing);
    LRESULT lResult = CXTPControlEditCtrl::WindowProc(message, wParam, lParam);
    // The margin waits for the base class to handle WM_CREATE, since the native edit sets itself
    // up there.
    if (message == WM_CREATE)
        SetSymbolEditMargin(m_hWnd);
    return lResult;
}

CSymbolEditBox::CSymbolEditBox() = default;

CXTPControlEditCtrl* CSymbolEditBox::CreateEditControl()
{
    return new CSymbolEditCtrl;
}

BOOL CSymbolEditBox::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (m_pEdit == nullptr || m_pEdit->m_hWnd == NULL || ::GetFocus() != m_pEdit->m_hWnd)
        return FALSE;
    CWnd* pOwner = GetParent() != nullptr && GetParent()->GetSafeHwnd() != NULL ? GetParent()->GetTopLevelParent() : nullptr;
    switch (nChar)
    {
    case VK_ESCAPE:
        LeaveBarToFrame(GetParent(), pOwner);
        return TRUE;
    case VK_INSERT:
    case VK_F7:
    case VK_F8:
    case VK_F9:
        LeaveBarToFrame(GetParent(), pOwner);
        return FALSE;
    }
    return CXTPControlEdit::OnHookKeyDown(nChar, lParam);
}

void CSymbolEditBox::OnSetFocus(HWND hWndOld)
{
    CXTPControlEdit::OnSetFocus(hWndOld);
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
    {
        const int nLen = m_pEdit->GetWindowTextLength();
        // An empty selection at the end: with 4 characters the caret goes to 4, so typing appends
        // instead of replacing.
        m_pEdit->SetSel(nLen, nLen);
        m_pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

void CSymbolEditBox::OnKillFocus(HWND hWndNew)
{
    CXTPControlEdit::OnKillFocus(hWndNew);
    HideCommandWindowBar(GetParent());
}
