#pragma once
// CXTPStatusBar: the kit's status bar, a control bar along the frame's bottom edge on the
// common-controls status window. Its panes (indicators) have an id, a width, the standard pane
// style bits (SBPS_*), a text, an icon by command id from an image manager, and may carry a
// child window laid over the pane.
#include <afxext.h>

#include <memory>
#include <vector>

class CXTPImageManager;
class CXTPStatusBar;

class CXTPStatusBarPane : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPStatusBarPane)
public:
    explicit CXTPStatusBarPane(CXTPStatusBar* pBar = nullptr, UINT nID = 0) : m_pBar(pBar), m_nID(nID) {}

    UINT GetID() const { return m_nID; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int cx);
    UINT GetStyle() const { return m_nStyle; }
    void SetStyle(UINT nStyle);
    BOOL IsEnabled() const { return (m_nStyle & SBPS_DISABLED) == 0; }
    void SetEnabled(BOOL bEnabled);
    CString GetText() const { return m_strText; }
    void SetText(LPCTSTR lpszText);
    // The command id whose icon the pane shows (−1: none).
    int GetIconIndex() const { return m_nIconIndex; }
    void SetIconIndex(int nIndex);
    CString GetTooltip() const { return m_strTooltip; }
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }
    HWND GetChild() const { return m_hWndChild; }
    int GetIndex() const;

private:
    friend class CXTPStatusBar;
    CXTPStatusBar* m_pBar;
    UINT m_nID;
    int m_nWidth = 0;
    UINT m_nStyle = 0;
    int m_nIconIndex = -1;
    CString m_strText;
    CString m_strTooltip;
    HWND m_hWndChild = NULL;
    BOOL m_bAutoDelete = FALSE;
    CWnd* m_pChild = nullptr;
};

class CXTPStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CXTPStatusBar)
public:
    CXTPStatusBar();
    ~CXTPStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);

    // Replaces the panes; a nonzero id takes its text from the string of that id. Width of
    // each pane: its text's extent (at least 16).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    // Inserts a pane before nIndex (−1: at the end); null when the id is taken.
    CXTPStatusBarPane* AddIndicator(UINT nID, int nIndex = -1);
    BOOL RemoveIndicator(UINT nID);
    int GetPaneCount() const { return (int)m_panes.size(); }
    CXTPStatusBarPane* GetPane(int nIndex) const;
    CXTPStatusBarPane* FindPane(UINT nID) const;
    int CommandToIndex(UINT nID) const;
    UINT GetItemID(int nIndex) const;

    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    void SetPaneWidth(int nIndex, int cxWidth);
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    // Rectangle of pane nIndex in the bar's client area (empty out of range).
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    // Lays a window over pane nID (it becomes the bar's child); with bAutoDelete the bar
    // deletes the object when the pane goes.
    BOOL AddControl(CWnd* pWnd, UINT nID, BOOL bAutoDelete = FALSE);

    void SetMinHeight(int cyMin);
    int GetMinHeight() const { return m_nMinHeight; }

    // The icons that icon panes show (not owned).
    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }

    // Recomputes the parts, texts, icons and the attached windows' places.
    void UpdateAllPanes(BOOL bUpdateRects = TRUE, BOOL bUpdateText = TRUE);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Runs the command-state update of every pane with an id against pTarget: enabling
    // clears the pane's disabled bit, a text replaces its text.
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    // The pane under the point (id, rectangle, the bar as window); −1 over no pane with an id.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The pane index under a client point, −1 when none.
    int HitTestPane(CPoint point) const;
    // Width of a text in the bar's font.
    int MeasureText(LPCTSTR lpszText) const;

protected:
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<CXTPStatusBarPane>> m_panes;
    int m_nMinHeight = 0;
    CXTPImageManager* m_pImageManager = nullptr;
    std::vector<HICON> m_partIcons;
};
