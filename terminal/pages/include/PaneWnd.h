// CPaneWnd: the base of every pane, the window a page cell shows for its mode. A pane is the
// only child of its CPaneFrame; its record is the frame's cell record and its page view is its
// frame's grandparent. The virtual operations below are the contract between the page, the
// frame, printing and the drawing tools and every pane kind; the base gives the defaults.
#pragma once

#include <afxwin.h>

class CModeData;
class CPaneRecord;
class CPageRecord;
class CStockList;
class CStockAttr;
class CToolMgr;
class IPageCells;
class IPaneHost;

// Commands the pane handles or updates.
#define ID_PANE_ADDTOLIST 6118
#define ID_PANE_WIZARD_FIRST 8476
#define ID_PANE_WIZARD_LAST 8489
#define ID_PANE_TRENDPAGE 6477
#define ID_PANE_TAPAGE 6478
#define ID_FRAME_WIZARD 6102
#define ID_PANE_PASTE 6114
#define IDR_PANE_CONTEXT 8475

class CPaneWnd : public CWnd
{
    DECLARE_DYNCREATE(CPaneWnd)
public:
    CPaneWnd();
    ~CPaneWnd() override;

    // In this order after the window's own; every pane kind keeps it.
    virtual void InitialUpdate();
    virtual int OnPageNotify(int nCode);
    virtual int CancelTool(int nCode);
    virtual void PrePaint(CDC* pDC);
    virtual void PostPaint(CDC* pDC);
    virtual void Draw(CDC* pDC);
    virtual int DrawForOutput(CDC* pDC, int nScale, int nPage, int nLeft, int nTop, int nWidth, int nHeight);
    virtual int DrawTo(CDC* pDC, int nScale);
    virtual void PrintContent();
    virtual int CountPrintPages(int nScale, int nLeft, int nTop, int nWidth, int nHeight, BOOL bPreview,
                                int nFontSize);
    virtual BOOL GetPrintScale(int* pScale);
    virtual void SpareHook();
    virtual BOOL FindSymbolTarget(LPCTSTR pszSymbol, CWnd** ppTarget);
    virtual int HandleCopy();
    virtual BOOL CanEditSettings(BOOL bHasModeSettings);
    virtual void ApplyModeSettings(CModeData* pSettings);
    virtual void ActivateTool(BOOL bActive);
    virtual void OnViewActivate(BOOL bActive);
    virtual BOOL GetSymbol(CString& strSymbol);
    virtual CStockList* GetSymbolList();
    virtual BOOL GetSymbolListText(CString& strText);
    virtual BOOL WantsKey(UINT nMsg);
    virtual LRESULT AcceptSymbol(LPCTSTR pszSymbol);
    virtual CWnd* GetChartWnd();
    virtual void SuspendRedraw(BOOL bSuspend);
    virtual BOOL RunQuickCode(LPCTSTR pszCode);
    // The pane's own sheet for a settings tool of its frame (pParent): on copy, the settings of
    // the pane's mode, without the default-value buttons; nKind the pages a K-line pane shows
    // (0 the main chart's, 1 the indicators'). TRUE when copy took the sheet's values for the
    // pane to apply (the base opens nothing).
    virtual BOOL RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int nKind);

    void SetPageSymbol(LPCTSTR pszSymbol, BOOL bViaMainFrame);
    void SyncSymbol(LPCTSTR pszSymbol);
    void SyncSymbolList();
    int IsRedrawPending() const { return m_nRedrawPending; }
    int SetRedrawPending(int nPending);
    int IsInitialised() const { return m_nInitialised; }
    CToolMgr* GetToolMgr() const;
    BOOL GetSymbolContext(CString& strText);
    static void ComposeSymbolContext(CString& strText, CStockAttr* pAttr, CStockList* pList);
    void PublishSymbolContext(CStockAttr* pAttr, CStockList* pList);
    BOOL TranslateTypedText(CString& strText, int* pReplaced);
    BOOL AfterUpdateUI(CCmdUI* pCmdUI);

    // The cell record, its page record and the page view; null when missing.
    CPaneRecord* GetRecord() const;
    CPageRecord* GetPageRecord() const;
    IPageCells* GetPageCells() const;
    // The pane context menu's popup as it will be shown (the caller destroys the returned menu).
    HMENU BuildContextMenu() const;
    // Posts the frame setup wizard to the frame when the unassigned cell is the active one.
    void OpenFrameWizard();
    // Runs the symbol-list manager's dialog that adds a symbol to one of the user's lists (one
    // dialog at a time; pszListID the list it offers first); after OK every pane showing a list
    // learns of the change. TRUE when added.
    BOOL AddSymbolToWatchList(LPCTSTR pszSymbol, LPCTSTR pszListID = "");
    // Tells the panes of every main frame that the user's lists changed.
    virtual void AnnounceListChange();

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    // What WM_PAINT draws, into the DC of the message (PrintWindow, a picture of the page).
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnUpdateAddToList(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWizardKinds(CCmdUI* pCmdUI);
    afx_msg void OnSystemPage(UINT nID);
    DECLARE_MESSAGE_MAP()

    int m_nInitialised;
    int m_nRedrawPending;
};

// The pane class of a mode 0..14 (created by class name), null outside.
CRuntimeClass* GetPaneClass(int nMode);
// Walks up the window tree (page view, split window, pane frame, pane, the pane's children);
// each step maps the parent's handle to its window object afresh. Null where a parent is missing.
// The window object of the window's parent.
CWnd* GetParentWnd(const CWnd* pWnd);
// The parent's parent: from a pane frame the page view, from a pane's child the pane frame.
CWnd* GetGrandParentWnd(const CWnd* pWnd);
// The parent's grandparent: from a pane the page view.
CWnd* GetGreatGrandParentWnd(const CWnd* pWnd);
// The cell record of the pane frame that is the window's parent; null when the parent is not a
// pane frame or holds no record.
CPaneRecord* GetPaneInfo(const CWnd* pWnd);
// The object has a window that still exists.
BOOL IsLiveWnd(const CWnd* pWnd);
// Mode 14 is hidden unless the application mode is 1 or 2.
BOOL IsPaneModeHidden(int nMode);
// A watch list's symbol after (or before) the given one, wrapping round; its first symbol when
// the given one is not listed; the given one for an empty list.
CString StepListSymbol(CStockList* pList, const CString& strCurrent, BOOL bForward);
