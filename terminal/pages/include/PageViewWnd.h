// CPageViewWnd: the page view, the content window of a page address. It lays the page record
// out as a split window of pane frames, keeps the active cell, routes commands to it first,
// spreads symbols and symbol lists through the sync groups, splits, deletes and zooms cells,
// undoes splitter moves, takes typed star codes and prints the page or its active pane.
#pragma once

#include "ChildViewWnd.h"
#include "PageCells.h"
#include "PageSplitWnd.h"

class CPageLink;
class CPageRecord;
class CPaneFrame;
class CPaneWnd;
class CStarCodeMap;

// Symbol change (wParam, lParam as the sender gives them) and symbol request, sent by the view.
#define WM_OVK_SYMBOLCHANGE WM_OVK_SHOWSYMBOL
#define WM_OVK_SYMBOLREQUEST WM_OVK_TAKESYMBOLLIST

// Page commands.
#define ID_PAGE_UNDO 6101
#define ID_PAGE_SYNC 6103
#define ID_PAGE_UNSYNC 6104
#define ID_PAGE_DELETECELL 6108
#define ID_PAGE_SPLIT_H 6109
#define ID_PAGE_SPLIT_H3 6110
#define ID_PAGE_SPLIT_V 6111
#define ID_PAGE_SPLIT_V3 6112
#define ID_PAGE_COPY 6113
#define ID_PAGE_LOCK 6116
#define ID_PAGE_RESTORE 6122
#define ID_PAGE_REFRESH 6203
#define ID_PAGE_ZOOM 6206
#define ID_PAGE_SHOWSYNC 6209
// Status indicators: sync group, zoom, lock.
#define ID_INDICATOR_SYNC 5062
#define ID_INDICATOR_ZOOM 5063
#define ID_INDICATOR_LOCK 5064

class CPageViewWnd : public CChildViewWnd, public IPageCells
{
    DECLARE_DYNCREATE(CPageViewWnd)
public:
    CPageViewWnd();
    ~CPageViewWnd() override;

    // In this order after the child view's own.
    void OnSplitAction(int nAction) override;
    void EraseSplitBackground(CDC* pDC) override;
    void DrawPaneBorder(CDC* pDC, CWnd* pCell, const CRect& rect) override;

    // The page record of the document, or null.
    CPageRecord* GetPageRecord() const override;
    void SetModifiedLevel(int nLevel) override;
    // The frame and pane of the active cell; null while the page shows none.
    virtual CWnd* GetActiveCellFrame() const;
    virtual CWnd* GetActivePane() const;
    // With bAskPane, the active pane's answer; without, whether there is an active pane.
    virtual BOOL AcceptSymbol(LPCTSTR pszSymbol, BOOL bAskPane);
    // The active pane's answer; TRUE without one.
    virtual BOOL ResolveTypedCode(LPCTSTR pszText, BOOL& bHandled);
    // The active cell's record belongs to a sync group.
    BOOL IsActiveCellSynced() const;
    BOOL IsZoomed() const override;
    // The page record's lock.
    BOOL IsLocked() const;
    // 1 while the sync dialog picks cells.
    int GetFrameLinkMode() const { return m_nFrameLinkMode; }
    void SetFrameLinkMode(int nMode) { m_nFrameLinkMode = nMode; }
    // While cells are being linked: the link cursor of the colour style (996 to 998, the hand
    // when the resource is missing) and TRUE; otherwise FALSE. Panes show it on WM_SETCURSOR.
    BOOL GetModeCursor(HCURSOR* pCursor) const;
    // The nearest page view above a window (a pane or one of its children); NULL outside one.
    static CPageViewWnd* GetViewAbove(const CWnd* pWnd);
    // The mode cursor of the page view above the window is set and TRUE; FALSE when there is
    // none to show.
    static BOOL SetModeCursorOver(const CWnd* pWnd);
    // The document's link query handed to the active cell (and its sync group); the part from
    // ";PG," on is the page's own.
    virtual void ApplyPageParam();
    // The query as the cells take it: without its ";PG," page part; on a page that inherits the
    // symbol of the page that opened it, that symbol (the page part up to "|") goes in front, or
    // in place of the query's own symbol (the text before its first "|").
    static CString ResolveLinkQuery(const CString& strQuery, BOOL bInherit);
    // Hands a link query to the active cell record, or to every record of its sync group.
    static void ApplyLinkQuery(CPageRecord* pPage, const CString& strQuery);

    // IPageCells
    CPaneFrame* GetActiveFrame() const override { return m_pActiveFrame; }
    BOOL ActivatePaneFrame(CWnd* pFrame) override;
    BOOL ActivatePaneOf(CWnd* pPane) override;
    void OnPaneFrameDestroyed(CPaneFrame* pFrame) override;
    void SetSymbol(LPCTSTR pszSymbol, CPaneWnd* pSender, BOOL bViaMainFrame) override;
    void SpreadSymbol(CPaneWnd* pSender, int nSyncID, LPCTSTR pszSymbol) override;
    void SpreadSymbolList(CPaneWnd* pSender, int nSyncID, CSymbolListRef* pRef) override;
    void PublishActiveMode(int nMode, CSymbolListRef* pRef) override;
    int IsSplitterDragging() const override { return m_split.IsTracking(); }
    void OpenMenuScope(CWnd* pPane) override;
    void CloseMenuScope() override;
    // The frame a menu scope shows as active; null without an open scope.
    CPaneFrame* GetMenuScopeFrame() const { return m_pScopeFrame; }

    // The child view's operations.
    void OnInitView() override;
    void OnPrint(CDC* pDC, int nRange, int nOrientation, CPrintInfo* pInfo) override;
    int CancelTool(int nKey) override;
    int NotifyPanes(int nCode) override;
    void OnActivate(BOOL bActivate) override;
    BOOL RunQuickCode(LPCTSTR pszText) override;
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL GetActiveWatchList(CString& strList) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL LayoutPage();
    BOOL ActivateCell(int nIndex);
    BOOL CanZoom() const;
    BOOL ZoomActive(BOOL bOn);
    void ClearLayoutUndo() { m_split.ClearUndo(); }
    void CancelActiveTool();
    // Takes "還原系統預設值" (6121) out of a pane's context menu unless the page is a system page.
    void RemoveRestoreDefaultsItem(CMenu* pMenu) const;
    BOOL CanAcceptSymbol(LPCTSTR pszSymbol, BOOL bAsk);
    BOOL ActiveHasSyncGroup() const { return IsActiveCellSynced(); }
    CPageSplitWnd& GetSplitWnd() { return m_split; }
    CPaneFrame* GetCellFrame(int i) const;
    CPaneWnd* GetActivePaneWnd() const;
    // Copy: 0 when nothing was copied, or the active pane's own copy result. Paste: whether
    // the clipboard's pane was applied to the active cell.
    int CopyActivePane();
    BOOL PasteToActivePane();

    // Printing: the scale of a view of cx x cy on a page of nHorz x nVert (at least 1).
    static int ComputePrintScale(int nHorz, int nVert, int cx, int cy);
    // The footer's date and time (24-hour clock).
    static CString FormatPrintTime(const SYSTEMTIME& st);

protected:
    void PrintPage(CDC* pDC, int nOrientation, int nPage, int nPageCount);
    void PrintActivePane(CDC* pDC, int nOrientation, int nPage, int nPageCount, BOOL bPreview);
    void DrawHeaderFooter(CDC* pDC, int nHorz, int nVert, int nPage, int nPageCount);
    void ClearLoneSyncGroups();
    // Sends the message to the pane of every cell of the group but the two named; nothing for
    // no group.
    void SendToGroup(CPaneWnd* pSkip1, CPaneWnd* pSkip2, int nSyncID, UINT nMsg, WPARAM wParam);
    void SplitActive(int nType);
    void DeleteActive();
    BOOL CanSplitActive(int nType) const;
    BOOL CanDeleteActive() const;
    virtual BOOL IsPageLink() const;
    // The document's link; null without a document.
    virtual const CPageLink* GetDocLink() const;
    BOOL IsSystemPage() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnSymbolChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSymbolRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaintAll(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUndo();
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnSync();
    afx_msg void OnUpdateSync(CCmdUI* pCmdUI);
    afx_msg void OnUnsync();
    afx_msg void OnUpdateUnsync(CCmdUI* pCmdUI);
    afx_msg void OnDeleteCell();
    afx_msg void OnUpdateDeleteCell(CCmdUI* pCmdUI);
    afx_msg void OnSplit(UINT nID);
    afx_msg void OnUpdateSplit(CCmdUI* pCmdUI);
    afx_msg void OnCopyPane();
    afx_msg void OnUpdateCopyPane(CCmdUI* pCmdUI);
    afx_msg void OnPastePane();
    afx_msg void OnUpdatePastePane(CCmdUI* pCmdUI);
    afx_msg void OnLock();
    afx_msg void OnUpdateLock(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRefresh(CCmdUI* pCmdUI);
    afx_msg void OnRestoreSystem();
    afx_msg void OnUpdateRestoreSystem(CCmdUI* pCmdUI);
    afx_msg void OnZoom();
    afx_msg void OnUpdateZoom(CCmdUI* pCmdUI);
    afx_msg void OnShowSync();
    afx_msg void OnUpdateShowSync(CCmdUI* pCmdUI);
    afx_msg void OnUpdateIndicator(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CPageSplitWnd m_split;
    CPaneFrame* m_pActiveFrame;
    // The open menu scope: the frame it shows as active and the frame that was active before.
    CPaneFrame* m_pScopeFrame;
    CPaneFrame* m_pScopeSaved;
    CRect m_rcRemembered;
    int m_nFrameLinkMode;
    CStarCodeMap* m_pStarCodes;
};
