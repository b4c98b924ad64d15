// What the cells of a page need of the main frame that holds them: the sync-group display, the
// screen mode, the price-inspect bar, the control bars, the symbol entry and routing, the drawing
// tools and the symbol context. The pages layer owns this interface; the main frame implements it.
#pragma once

#include <afxwin.h>

#include <functional>

class CSymbolListRef;
class CToolMgr;
class CToolPaneBase;
struct ChartPos;
struct InspectItem;

// Sent to the main frame and on to the active pane: the price inspector's state (wParam the
// tool type, lParam the flag).
#define WM_OVK_INSPECTSTATE 0x603

class IPaneHost
{
public:
    virtual BOOL IsSyncShown() const = 0;
    virtual void SetSyncShown(BOOL bShow) = 0;
    // The screen mode is full screen without the frame's bar.
    virtual BOOL IsFullScreenNoBar() const = 0;
    virtual void HideInspectBar(int nFlag) = 0;
    // The active cell's mode and symbol list (or null) for the control bars.
    virtual void UpdateControlBars(int nMode, CSymbolListRef* pRef) = 0;
    virtual void RouteSymbol(LPCTSTR pszSymbol, int nFlag) = 0;
    // Kind 1 the symbol's trend page, 0 its technical-analysis page.
    virtual void OpenSystemPage(LPCTSTR pszContext, int nKind, int nReserved) = 0;
    virtual CToolMgr* GetToolMgr() = 0;
    // The frame's symbol-context record.
    virtual void SetSymbolContextText(LPCTSTR pszText) = 0;
    // Around a print preview: FALSE hides the menu and control bars, TRUE shows them again.
    virtual void SetPreviewMode(BOOL /*bLeave*/) {}

    // The symbol menu of a symbol type (the caller deletes it); null without one.
    virtual CMenu* CreateSymbolMenu(int, int, LPCTSTR) { return NULL; }
    // The text of the frame's symbol entry box.
    virtual CString GetSymbolEntryText() const { return CString(); }
    // A typed text resolved to a symbol ID; FALSE when it names none.
    virtual BOOL ResolveSymbolText(LPCTSTR, CString&) { return FALSE; }
    // Asks the frame to open a text of an open-request kind (50: run a link).
    virtual void PostOpenRequest(int, LPCTSTR) {}
    // The active page tab's id and the page-tab index the frame remembers (-1: none).
    virtual int GetActivePageTabID() const { return -1; }
    // Values a web page keeps per page tab, keyed by the active page tab, a kind ('s' numbered
    // slots, 'n' named values) and a name; a missing one reads as empty.
    virtual void SetTabValue(TCHAR /*chKind*/, LPCTSTR /*pszName*/, LPCTSTR /*pszValue*/) {}
    virtual CString GetTabValue(TCHAR /*chKind*/, LPCTSTR /*pszName*/) { return CString(); }
    void SetTabSlot(int nSlot, LPCTSTR pszValue)
    {
        CString strName;
        strName.Format("%d", nSlot);
        SetTabValue('s', strName, pszValue);
    }
    CString GetTabSlot(int nSlot)
    {
        CString strName;
        strName.Format("%d", nSlot);
        return GetTabValue('s', strName);
    }
    virtual int GetRememberedPageTab() const { return -1; }

    // The pane window of the active pane frame of the active page (the parent of the chart window
    // the tools work in), or null.
    virtual CWnd* GetActiveToolWnd();
    // A drawing tool's text for the message bar; the status bar is repainted.
    virtual void SetMessageBarText(LPCTSTR /*pszText*/) {}
    // The price-inspect bar shows the rows of a chart window's bar (at pos in the panel, at the
    // frequency) and places itself beside the window; bFollow lets it move off the bar's point.
    // FALSE when the frame has no bar.
    // Runs the pane-setup wizard over a pane (the only child of its pane frame) modally: nKind the
    // kind index (mode - 1) it starts on, -1 for none; bOnKind opens straight on that kind's pages
    // over the default settings. After a Finish the chosen mode's settings go into the frame's
    // record once accept(mode) allows it. The mode stored; 0 when nothing was (the base runs none).
    virtual int RunPaneWizard(CWnd* /*pPane*/, int /*nKind*/, BOOL /*bOnKind*/,
                              const std::function<BOOL(int)>& /*accept*/)
    {
        return 0;
    }
    virtual BOOL ShowInspectRows(CToolPaneBase* /*pSource*/, const ChartPos& /*pos*/, int /*nFreq*/, int /*nPanel*/,
                                 int /*nCount*/, const InspectItem* /*pItems*/, BOOL /*bFollow*/)
    {
        return FALSE;
    }

protected:
    ~IPaneHost() = default;
};

// The main frame (top-level window) that holds the window, when it serves cells; else null.
IPaneHost* GetPaneHostOf(const CWnd* pWnd);
// The main frame window itself, or null.
CWnd* GetPaneHostWnd(const CWnd* pWnd);
// Whether the window lies in its main frame's active page; outside a main frame with pages
// (tests, showcases) it counts as shown.
BOOL IsPaneOnActivePage(const CWnd* pWnd);
