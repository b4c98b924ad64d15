// CToolPaneBase: the chart window of a chart-like pane, the window in which the drawing tools
// work: its capture flag while a tool drags, and what the pane framework asks of it.
#pragma once

#include <afxwin.h>

// Sent to every window of a main frame: the drawn objects of a tool-data key (wParam the key
// text) changed.
#define WM_OVK_TOOLDATACHANGED 0x607

class CToolPaneBase : public CWnd
{
    DECLARE_DYNCREATE(CToolPaneBase)
public:
    CToolPaneBase();
    ~CToolPaneBase() override;

    // Non-zero while a tool drags in the window.
    int m_nCapture;

    void OnCancelMode();
    void EndTool();
    // 1 when the tools are on for this window, 0 when off.
    virtual void NotifyTool(int nOn);
    virtual BOOL CanUseTool(int nType);
    // The window takes the tool state again after a tool change.
    virtual void RefreshTool();
    int GetToolNotice() const { return m_nToolOn; }

    // Sends WM_OVK_TOOLDATACHANGED to every descendant of the main frame that holds pWnd.
    static void BroadcastToolDataChanged(CWnd* pWnd, LPCTSTR pszKey);

protected:
    int m_nToolOn;
};
