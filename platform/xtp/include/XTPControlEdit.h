#pragma once
// The kit's edit control: an edit field on a bar. Its edit window comes from the control's
// factory (CreateEditControl); while it has the focus its keys reach the control
// (OnHookKeyDown) before the frame sees them.
#include "XTPControls.h"

// What the edit controls of a bar share: the text of the edit window, or the kept text while it
// has none; making the window (a bordered child with the control's id, its font and text).
CString XTPEditWindowText(const CEdit* pEdit, const CString& strKept);
void XTPSetEditWindowText(CEdit* pEdit, const CString& strText);
BOOL XTPCreateEditWindow(CEdit* pEdit, CWnd* pParent, const CRect& rc, UINT nID, HFONT hFont, const CString& strText);

// The kit's edit control: an edit field on a bar, made by the control's factory.
class CXTPControlEditCtrl : public CEdit
{
    DECLARE_DYNAMIC(CXTPControlEditCtrl)
public:
    CXTPControlEditCtrl();
    class CXTPControlEdit* GetControl() const { return m_pControl; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    class CXTPControlEdit* m_pControl = nullptr;
    friend class CXTPControlEdit;
};

class CXTPControlEdit : public CXTPControl
{
    DECLARE_DYNCREATE(CXTPControlEdit)
public:
    CXTPControlEdit();
    ~CXTPControlEdit() override;
    CXTPControlEditCtrl* GetEditCtrl() const { return m_pEdit; }
    CString GetEditText() const;
    void SetEditText(LPCTSTR lpszText);
    // Makes the edit window in pParent (a second call only moves it).
    BOOL CreateEditWindow(CWnd* pParent, const CRect& rc, HFONT hFont = NULL);
    void DestroyEditWindow();
    void SetRect(const CRect& rc) override;

    virtual CXTPControlEditCtrl* CreateEditControl();
    // Keys while the edit has the focus: Enter executes; TRUE when handled.
    virtual BOOL OnHookKeyDown(UINT nChar, LPARAM lParam);
    virtual void OnSetFocus(HWND hWndOld);
    virtual void OnKillFocus(HWND hWndNew);
    BOOL IsFocused() const { return m_bFocused; }

protected:
    CXTPControlEditCtrl* m_pEdit = nullptr;
    CString m_strEditText;
    BOOL m_bFocused = FALSE;
};
