// CToolPaneBase: the chart window of a chart-like pane, the window in which the drawing tools
// work: its capture flag while a tool drags, and what the pane framework asks of it.
#pragma once

#include <afxwin.h>

#include <vector>

class CToolMgr;

// A point of a drawing tool in chart terms: the panel, the date (yyyymmdd), the entry index as its
// time, the value, and the series values stored with it.
struct CToolPoint
{
    int nPanel = 0;
    int nDate = 0;
    int nIndex = 0;
    double dValue = 0;
    INT32 nValues[4] = {0, 0, 0, 0};
};

// One line of the inspector: caption, text and text colour.
struct CInspectLine
{
    CString strCaption;
    CString strText;
    COLORREF clrText = 0;
};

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

public:
    // Chart operations the tools ask of the window; the defaults have no plot and no panels.
    virtual int GetToolFlags() { return 0; }
    virtual BOOL GetPlotRect(CRect& rc, int /*nPanel*/)
    {
        rc.SetRectEmpty();
        return FALSE;
    }
    virtual int GetPanelCount() { return 0; }
    // The panel's name; -1 for an index without one.
    virtual int GetPanelName(int /*nIndex*/, CString& /*strName*/) { return -1; }
    virtual int FindPanel(LPCTSTR /*pszName*/) { return -1; }
    virtual int HitTestPanel(CPoint /*pt*/, CToolPoint* /*pInfo*/) { return -1; }
    // Screen to chart and back; FALSE when the window cannot map the point.
    virtual BOOL GetInspectData(int /*nPanel*/, CPoint /*pt*/, CToolPoint& /*rec*/) { return FALSE; }
    virtual BOOL ChartToScreen(int /*nPanel*/, const CToolPoint& /*rec*/, CPoint& /*pt*/) { return FALSE; }
    // The inspector's lines for a point; their number.
    virtual int GetInspectContent(const CToolPoint& /*rec*/, std::vector<CInspectLine>& /*lines*/) { return 0; }
    virtual void GetInspectText(int /*nPanel*/, const CToolPoint& /*rec*/, CString& /*strText*/) {}
    virtual void ShowValueTip(int /*nPanel*/, const CToolPoint* /*pRec*/, BOOL /*bShow*/) {}

    // The tool's point changed (panel, flag, value, date, index) and the tool's notices; the
    // window keeps the last of each for the current tool.
    void ToolValueChanged(int nPanel, int nFlag, double dValue, int nDate, int nIndex);
    void ToolNotify(int nCode, int nFlag);
    const CToolPoint& GetToolValue() const { return m_toolValue; }
    int GetToolValueFlag() const { return m_nToolValueFlag; }
    int GetLastToolNotice() const { return m_nToolNotice; }
    // The drawing tools of the main frame holding the window; null without one.
    CToolMgr* GetToolMgr() const;
    // The current tool works in this window.
    BOOL IsToolHere() const;
    // Set while the inspector stands on the newest entry (it then moves with new data).
    BOOL m_bFollowNewest = FALSE;

protected:
    CToolPoint m_toolValue;
    int m_nToolValueFlag = 0;
    int m_nToolNotice = 0;
};
