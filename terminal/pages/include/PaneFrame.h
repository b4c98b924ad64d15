// CPaneFrame: one cell of a page's split window. It draws the cell's border, holds the pane of
// the cell's active mode (child id 100 + mode) and the cell's record (owned by the page record),
// replaces the pane when another mode is chosen and handles the commands of one cell.
#pragma once

#include <afxwin.h>

class CPaneRecord;
class CPaneWnd;
class CSymbolListRef;
class IPageCells;

// Commands of one cell.
#define ID_MODE_FIRST 6151
#define ID_MODE_LAST 6164
#define ID_FRAME_CONTENT 5022
#define ID_MODE_COMBO 5023
#define ID_LISTCTRL_FIRST 5002
#define ID_LISTCTRL_LAST 5005
#define ID_FRAME_SETTINGS 6115
#define ID_TOOL_FIRST 6231
#define ID_TOOL_LAST 6244
#define ID_TOOL_CLEARALL 6208
#define ID_SETTINGS_FIRST 7101
#define ID_SETTINGS_SHEET_FIRST 7103
#define ID_SETTINGS_LAST 7109
#define ID_COLUMNS_FIRST 9661
#define ID_COLUMNS_LAST 9665
#define PANE_ID_BASE 100

class CPaneFrame : public CWnd
{
    DECLARE_DYNCREATE(CPaneFrame)
public:
    CPaneFrame();
    ~CPaneFrame() override;

    virtual void SetActive(BOOL bActive);

    BOOL SwitchMode(int nMode, BOOL bNoCarryOver);
    void SetModeByCommand(int nMode);
    BOOL ResetToUnassigned();
    void PublishModeState();
    // The watch list of the active mode to the symbol-list manager and the main frame's control
    // bars, after a pane's settings changed it.
    void RefreshListLink();
    void LayoutPane();
    static BOOL IsActiveFrame(const CPaneFrame* pFrame);

    CPaneWnd* GetPane() const { return m_pPane; }
    CPaneRecord* GetRecord() const { return m_pRecord; }
    IPageCells* GetPageCells() const;
    // The border colours as painted: inner and outer.
    void GetBorderColors(COLORREF& crInner, COLORREF& crOuter) const;
    // The two one-pixel rectangles of the border on the client rectangle.
    void DrawBorder(CDC* pDC);
    // The border, and the inside in the scheme's background while no pane covers it.
    void Paint(CDC* pDC);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    void PostNcDestroy() override;
    CPaneWnd* CreatePane(int nMode);
    // The new pane takes the old one's place: top of the z-order, laid out; the old one goes.
    void ReplacePane(CPaneWnd* pNew);
    BOOL IsPageLocked() const;
    // The wizard's result becomes mode nMode, set up afresh, and the cell switches to it.
    void FinishWizard(int nMode, BOOL bRecreate);
    BOOL IsSystemPage() const;
    // The active mode keeps its symbol fixed (its symbol-list controls are off).
    BOOL KeepsSymbolFixed() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMode(UINT nID);
    afx_msg void OnUpdateMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateContent(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnUpdateSettings(CCmdUI* pCmdUI);
    afx_msg void OnTool(UINT nID);
    afx_msg void OnUpdateTool(CCmdUI* pCmdUI);
    afx_msg void OnClearTools();
    afx_msg void OnUpdateClearTools(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFrameWizard(CCmdUI* pCmdUI);
    afx_msg void OnFrameWizard();
    afx_msg void OnPaneKindWizard(UINT nID);
    afx_msg void OnUpdateModeCombo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSettingsItem(CCmdUI* pCmdUI);
    afx_msg void OnSettingsItem(UINT nID);
    afx_msg void OnColumns(UINT nID);
    afx_msg void OnUpdateColumns(CCmdUI* pCmdUI);
    afx_msg void OnUpdateListControls(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnModeComboExecute(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CPaneWnd* m_pPane;
    CPaneRecord* m_pRecord;
};

// The page record of the frame's page view; null when any step of the way is missing.
class CPageRecord;
CPageRecord* GetFramePageRecord(const CPaneFrame* pFrame);
// The loaded page record of the document of the page view two levels up from the window; null
// outside a page view or without a document or record.
CPageRecord* GetPageRecordOfWnd(const CWnd* pWnd);
