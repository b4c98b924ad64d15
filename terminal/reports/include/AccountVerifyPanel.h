/*
 * Declares a panel window that owns its edits, buttons and static controls as members, together
 * with the messages it exchanges with the windows around it. The host creates the panel, chooses a
 * mode and title, and forwards to it whatever arrives at the host instead. Getters expose the
 * focus, the busy state and the field texts without giving write access to them. The request
 * structures and the pending handle are members too, so they outlive the call that fills them.
 */
#pragma once
// CAccountVerifyPanel: the keyboard form that proves the order account (mode 0) or changes its
// password (mode 1) through the account-verification client. Enter finishes, Tab cycles, '*' on
// the keypad resets, Esc returns from busy to idle or cancels. A success stores the account in
// the main frame and posts 0x5F8 to the host view.
#include <afxwin.h>

#include <PLXProxyApi.h>

#include "FontSetting.h"

class CAccountVerifyPanel;

// These numbers lie in the WM_USER range, which has no system-wide meaning, so sender and receiver
// must both take them from this header.
#define WM_PANEL_RESTOREFOCUS 0x5F6
#define WM_PANEL_ESCAPE 0x5F7
#define WM_PANEL_VERIFIED 0x5F8
#define WM_PANEL_INVALIDATE 0x609
#define WM_PANEL_COLORS 0x60B

class CPanelButton : public CButton
{
public:
    CPanelButton();
    int GetDrawState() const { return m_nState; }
    BOOL IsPressed() const { return m_bPressed; }

protected:
    // Windows asks for this only when the button has the BS_OWNERDRAW style, so the button must be
    // created with it.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    CFontSetting m_font;
    CFontEntry* m_pFont;
    BOOL m_bPressed;
    BOOL m_bFocused;
    int m_nState;
};

class CPanelEdit : public CEdit
{
protected:
    // Overrides the entry point itself, so it sees each message before the message map does.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CAccountVerifyPanel* GetPanel() const;
};

class CAccountVerifyPanel : public CWnd
{
    friend class CPanelEdit;

public:
    enum
    {
        IDC_FINISH = 1101, IDC_CANCEL = 1102, IDC_RESET = 1103,
        IDC_ACCOUNT = 1121, IDC_PASSWORD = 1122, IDC_NEWPASSWORD = 1123, IDC_CONFIRM = 1124,
        IDC_FRAME1 = 1141,
        // CLoginChDataView handles this command by sending WM_PANEL_ESCAPE to the panel, so a
        // command that reaches the host still ends up here.
        ID_ESCAPE = 6490,
        kAccountLimit = 7, kPasswordLimit = 10, kFieldLimit = 10
    };
    // Counts from 1 because FocusIndexOf returns 0 for a window outside the panel. The edits take
    // 1 to 4 and the buttons 5 to 7, whereas GetEdit and GetButton each count from 0.
    enum { FocusAccount = 1, FocusPassword, FocusNewPassword, FocusConfirm, FocusFinish, FocusCancel, FocusReset };

    CAccountVerifyPanel();
    ~CAccountVerifyPanel() override;

    BOOL Create(CWnd* pParent, UINT nID, DWORD dwStyle);
    // Only stores the value; nothing is laid out or redrawn here. CLoginChDataView calls it after
    // Create, so creation must not depend on the final mode.
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void SetTitle(LPCTSTR pszTitle);
    CString GetTitle() const { return m_strTitle; }
    void ResetFields();
    void ClearFields();
    void FocusField(int n);
    // CLoginChDataView also calls this directly for messages aimed outside the panel, so
    // pMsg->hwnd need not belong to it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetFocusIndex() const { return m_nFocus; }
    BOOL IsBusy() const { return m_bBusy; }
    BOOL IsTyped() const { return m_bTyped; }
    unsigned long GetPendingHandle() const { return m_hPending; }
    CString GetAccountField() const { return m_strAccount; }
    CString GetPasswordField() const { return m_strPassword; }
    CString GetNewPasswordField() const { return m_strNewPassword; }
    CString GetConfirmField() const { return m_strConfirm; }
    // An index outside 0 to 3 gives NULL; the pointer otherwise leads into the panel's own array
    // and must not be deleted.
    CEdit* GetEdit(int nIndex) { return nIndex >= 0 && nIndex < 4 ? &m_edits[nIndex] : NULL; }
    CPanelButton* GetButton(int nIndex) { return nIndex >= 0 && nIndex < 3 ? &m_buttons[nIndex] : NULL; }
    // The index must be 0 to 3, the bounds of m_rcEdit.
    CRect GetEditRect(int nIndex) const { return m_rcEdit[nIndex]; }
    CRect GetFrameRect() const { return m_rcFrame; }
    // The panel's font: the default text face at the largest size step.
    CFontEntry* GetPanelFont();
    // The focus index of a window of the panel, 0 for any other.
    int FocusIndexOf(HWND hWnd) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnAccountChange();
    afx_msg void OnFinish();
    afx_msg void OnCancel();
    afx_msg void OnReset();
    afx_msg void OnEscape();
    afx_msg LRESULT OnColors(WPARAM, LPARAM);
    afx_msg LRESULT OnInvalidatePanel(WPARAM, LPARAM);
    afx_msg LRESULT OnReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEscapeMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnRestoreFocus(WPARAM, LPARAM);
    afx_msg void OnEditKillFocus(UINT nID);
    DECLARE_MESSAGE_MAP()

    void ReadFields();
    void FinishVerify();
    void FinishChange();
    BOOL SendRequest();
    void ShowBusy();
    void SetIdleText();
    void EnableButtons(BOOL bEnable);
    void ReleasePending();
    void Layout();
    void SyncEdits();
    // Returns a reference, so the caller can change the stored text as well as read it.
    CString& FieldOf(int nIndex);

    CPanelButton m_buttons[3];
    CPanelEdit m_edits[4];
    CWnd m_statics[4];
    CFontSetting m_font;
    CFontEntry* m_pFont;
    CString m_strTitle;
    CString m_strPrompts[4];
    CString m_strAccount, m_strPassword, m_strNewPassword, m_strConfirm;
    int m_nRowHeight;
    int m_nHelpTop = 0;
    CRect m_rcPrompt[4];
    CRect m_rcEdit[4];
    CRect m_rcFrame;
    int m_nMode;
    PLXParamVerify m_verify;
    PLXParamChangePwd m_change;
    unsigned long m_hPending;
    BOOL m_bTyped;
    BOOL m_bBusy;
    BOOL m_bSyncing;
    int m_nFocus;
};
