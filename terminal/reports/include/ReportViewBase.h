#pragma once
// CReportViewBase: the base of the report page views (modules 8 to 11) and the report windows' and
// views' shared helpers. Each helper takes the asking window and works on the main frame that
// holds it.
#include <afxwin.h>

#include "ChildViewWnd.h"

class CAccountVerifyPanel;
class CPaneWnd;

#define WM_REPORT_LOGIN_NOTIFY 0x46E
#define WM_REPORT_VIEW_SYMBOL 0x601

class CReportViewBase : public CChildViewWnd
{
    DECLARE_DYNCREATE(CReportViewBase)
public:
    enum
    {
        ID_SWITCH_MODE = 6204, ID_NEXT_REPORT = 6205, ID_TOGGLE_SPLIT = 6252, ID_ESCAPE = 6490,
        ID_MENU_NEXT_REPORT = 7121, ID_MENU_SWITCH_MODE = 7122, ID_MENU_SPLIT = 7123,
        kLoginRecordSize = 520, kLoginKindOffset = 72, kLoginTextOffset = 76
    };
    // The children's ids and the title of a view.
    struct ViewIds
    {
        UINT nTitle;
        UINT nPanel;
        UINT nReport;
        UINT nIndexPane;
        UINT nSymbolPane;
    };

    CReportViewBase();
    ~CReportViewBase() override;

    // The verified order account of the main frame, then the order-report service's server text
    // and record text (the record's own for key 0, else the entry of that key) while logged in;
    // 0 without a main frame or quote-data manager, else 1 (the texts stay when unread).
    static int GetAccountInfo(CWnd* pWnd, CString& strServerText, CString& strRecordText, CString& strAccount,
                              CString& strPassword, int nKey);
    // The message of a failed query: the type's (1, 2, 5), then the code's (7-11, answer 0);
    // any other code answers 1.
    static int ShowQueryError(CWnd* pWnd, int nType, int nCode);
    static void LoadFontFaces(CString& strText, CString& strDigits);
    static int GetFontSize() { return 15; }
    // The main frame's flags and report symbol (0 and empty without a main frame).
    static int IsVerified(CWnd* pWnd);
    static void SetVerified(CWnd* pWnd, int nFlag);
    static int IsSplit(CWnd* pWnd);
    static void SetSplit(CWnd* pWnd, int nFlag);
    static int GetReportSymbol(CWnd* pWnd, CString& strSymbol);
    // A symbol a report cell may hand to the panes: kinds 1-3 and 5-12, kind 4 unless its sub-kind
    // is 1 or 2.
    static BOOL IsReportSymbol(LPCTSTR pszCode);
    // Modules 8-11 follow the match-report application modes, module 12 only mode 1.
    static BOOL IsModuleAllowed(int nModule, int nAppMode);
    static BOOL AcceptsSymbolInput() { return TRUE; }

    // The page framework's operations.
    void OnInitView() override;
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL AcceptsTypedSymbol() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The view's own operations, in this order.
    virtual void SwitchDisplayMode();
    virtual void BroadcastSymbol(WPARAM wParam, LPARAM lParam);
    virtual void Layout();
    virtual void ResetPanel(int nFull);
    virtual void ResetPanelTitle();
    virtual void ResetReportWindow();
    virtual void RequestRefresh();

    void ToggleSplit();
    void DropVerification();
    void OpenNextReport();

    // The children (null in the base).
    virtual CAccountVerifyPanel* GetPanel() { return NULL; }
    virtual CWnd* GetReportWnd() { return NULL; }
    CPaneWnd* GetIndexPane() const { return m_pIndexPane; }
    CPaneWnd* GetSymbolPane() const { return m_pSymbolPane; }
    virtual const ViewIds* GetViewIds() const { return NULL; }
    CString GetTitle() const { return m_strTitle; }

protected:
    // The report window's creation (hidden, empty), start and reset.
    virtual BOOL CreateReportWnd(UINT /*nID*/) { return FALSE; }
    virtual void InitReportWnd() {}
    // Where 0x482 goes while verified (null: nowhere).
    virtual CWnd* GetVerifiedReplyTarget() { return GetReportWnd(); }
    void StartReport();
    CPaneWnd* CreatePane(LPCSTR pszClass, UINT nID);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSwitchMode();
    afx_msg void OnNextReport();
    afx_msg void OnToggleSplit();
    afx_msg void OnEscape();
    afx_msg void OnUpdateNextReportMenu(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSwitchModeMenu(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSplitMenu(CCmdUI* pCmdUI);
    afx_msg void OnMenuCommand(UINT nID);
    afx_msg LRESULT OnViewSymbol(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVerified(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStockNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgReply(WPARAM wParam, LPARAM lParam);
    LRESULT ForwardToReport(UINT nMsg, WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlxReply(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CPaneWnd* m_pIndexPane;
    CPaneWnd* m_pSymbolPane;
    CString m_strTitle;
};
