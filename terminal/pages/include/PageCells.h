// What the cells of a page (split window, pane frames, panes) ask of the page view that holds
// them. The page view implements it; from a pane it is the parent of the parent of its parent.
#pragma once

#include <afxwin.h>

class CPageRecord;
class CPaneFrame;
class CPaneWnd;
class CSymbolListRef;

// Sent to panes: show a symbol (wParam the text) and take a symbol list (wParam the reference).
#define WM_OVK_SHOWSYMBOL 0x601
#define WM_OVK_TAKESYMBOLLIST 0x602
// Broadcast by the main frame: repaint after a colour-scheme change, settings changed.
#define WM_OVK_REPAINTALL 0x604
#define WM_OVK_SETTINGSCHANGED 0x609

class IPageCells
{
public:
    // The document's page record, or null.
    virtual CPageRecord* GetPageRecord() const = 0;
    // Marks the document modified (levels 0, 1, 2), with a title update.
    virtual void SetModifiedLevel(int nLevel) = 0;
    virtual CPaneFrame* GetActiveFrame() const = 0;
    virtual BOOL ActivatePaneFrame(CWnd* pFrame) = 0;
    virtual BOOL ActivatePaneOf(CWnd* pPane) = 0;
    // A frame is being destroyed: the page forgets it as the active frame.
    virtual void OnPaneFrameDestroyed(CPaneFrame* pFrame) = 0;
    virtual void SetSymbol(LPCTSTR pszSymbol, CPaneWnd* pSender, BOOL bViaMainFrame) = 0;
    virtual void SpreadSymbol(CPaneWnd* pSender, int nSyncID, LPCTSTR pszSymbol) = 0;
    virtual void SpreadSymbolList(CPaneWnd* pSender, int nSyncID, CSymbolListRef* pRef) = 0;
    virtual void PublishActiveMode(int nMode, CSymbolListRef* pRef) = 0;
    virtual int IsSplitterDragging() const = 0;
    virtual BOOL IsZoomed() const = 0;
    // The split window's reports.
    virtual void OnSplitAction(int nAction) = 0;
    virtual void EraseSplitBackground(CDC* pDC) = 0;
    virtual void DrawPaneBorder(CDC* pDC, CWnd* pCell, const CRect& rect) = 0;
    // While a pane's context menu is open its frame shows as the active one (commands chosen in
    // the menu reach that pane); closing gives the activation back to the frame that had it.
    virtual void OpenMenuScope(CWnd* /*pPane*/) {}
    virtual void CloseMenuScope() {}

protected:
    ~IPageCells() = default;
};

// The page view of a pane (its frame's grandparent), of a pane frame (its grandparent) or of
// the split window (its parent); null when the window is not in a page.
IPageCells* GetPageCellsOfPane(const CWnd* pPane);
IPageCells* GetPageCellsOfFrame(const CWnd* pFrame);

// The menu scope of the page view above a pane, open for the helper's lifetime.
class CPaneMenuScope
{
public:
    explicit CPaneMenuScope(CWnd* pPane)
        : m_pCells(GetPageCellsOfPane(pPane)), m_pView(dynamic_cast<CWnd*>(m_pCells)), m_hView(NULL)
    {
        m_hView = m_pView != NULL ? m_pView->GetSafeHwnd() : NULL;
        if (m_pCells != NULL)
            m_pCells->OpenMenuScope(pPane);
    }
    ~CPaneMenuScope()
    {
        // A page view closed by a command of the menu is not reached again.
        if (m_pCells == NULL)
            return;
        if (m_hView != NULL && (!::IsWindow(m_hView) ||
                                CWnd::FromHandlePermanent(m_hView) != m_pView))
            return;
        m_pCells->CloseMenuScope();
    }
    CPaneMenuScope(const CPaneMenuScope&) = delete;
    CPaneMenuScope& operator=(const CPaneMenuScope&) = delete;

private:
    IPageCells* m_pCells;
    CWnd* m_pView;
    HWND m_hView;
};
