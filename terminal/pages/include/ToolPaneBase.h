// CToolPaneBase: the window base of every chart-like window. It routes mouse, keys, cancel mode
// and cursor to the current drawing tool of the main frame's CToolMgr, drives the mouse capture by
// the tools' result codes, paints the stored tool objects per panel and keeps the windows of one
// store key in step. Its virtual operations are the chart geometry the tools convert through.
#pragma once

#include <afxwin.h>

#include <vector>

class CFontSetting;
class CPaneRecord;
class CToolMgr;

// A chart position: bar offset from the first bar shown, value at the point (prices in integer
// price units), the bar's date and time and its prices.
struct ChartPos
{
    INT32 bar;
    double value;
    INT32 date;
    INT32 time;
    INT32 open;
    INT32 high;
    INT32 low;
    INT32 close;
};

// A panel: its plot rectangle, the bar span (x of the first bar shown, top, x after the last bar
// shown, bottom) and its current frequency.
struct PanelInfo
{
    RECT rect;
    RECT barSpan;
    INT32 freq;
};

// One row of the price inspector: label, value text and text colour.
struct InspectItem
{
    CString label;
    CString text;
    COLORREF colour = 0;
};

// Sent to every window of a main frame: the drawn objects of a store key changed (wParam the key
// text, lParam the sending window, or the text "Y" from windows that draw no tools).
#define WM_OVK_TOOLDATACHANGED 0x607

// Flag words of the chart windows (GetToolFlags); the low byte is the kind of window.
enum
{
    TOOLWND_TICKDETAIL = 0x1008,
    TOOLWND_TICKCHART = 0x1001,
    TOOLWND_PNF = 0x1006,
    TOOLWND_KLINE = 0x3002,
    TOOLWND_MULTICHART = 0x0410
};

class CToolPaneBase : public CWnd
{
    DECLARE_DYNCREATE(CToolPaneBase)
public:
    CToolPaneBase();
    ~CToolPaneBase() override;

    // 1 while a tool owns the mouse capture of this window.
    int m_nCapture;
    // Set while the tool's point sits on the latest bar (the window keeps following new data).
    BOOL m_bFollowNewest;

    // The drawing tools of the main frame holding the window; null without one.
    CToolMgr* GetToolMgr() const;
    void AttachTool();
    // Ends the tool's work here and the capture.
    void EndTool();
    // Whether the tool of the type (-1: the current one) may work in this window.
    BOOL CanUseTool(int nType);
    int DispatchMouse(UINT nMsg, UINT nFlags, int x, int y);
    // WM_MOUSEMOVE through the tools for windows that handle moves themselves; whether handled.
    BOOL RouteMouseMove(UINT nFlags, int x, int y);
    int DispatchKey(UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags);
    int ApplyMouseResult(int nCode);
    // Cancels the tool and releases the capture.
    afx_msg void OnCancelMode();
    // The window starts (1) or stops (0) being tracked, when the current tool works in it.
    void NotifyTool(int nStart);
    // Paints the objects of the panel's raw key at the frequency, and those of every panel.
    void DrawToolObjects(CDC* pDC, int nFreq, LPCTSTR pszKey, CRgn* pClip);
    void DrawGlobalToolObjects(CDC* pDC, int nFreq, LPCTSTR pszKey, CRgn* pClip);
    // Removes the objects under the point in the panel; the number removed.
    int EraseToolObjects(int nPanel, CPoint pt);
    int GetActivePanel();
    // A chart value for the current tool (index, flag, value, date, time) and its notices.
    void ToolValueChanged(int nIndex, int nFlag, double dValue, int a, int b);
    void ToolNotify(int nCode, int nFlag = 0);
    int GetLastToolNotice() const { return m_nToolNotice; }
    void RefreshInspector();
    // Tells the other windows of the main frame that the objects of the key changed.
    void BroadcastToolDataChanged(LPCTSTR pszKey);
    // Whether the pane's record holds an object of the tool type at the frequency under the key.
    BOOL HasToolObject(int nType, int nFreq, LPCTSTR pszKey);
    static void BroadcastToolDataChanged(CWnd* pSender, LPCTSTR pszKey);
    // The window's parent is the active pane frame's tool window.
    BOOL IsActivePane();
    // The current tool works in this window.
    BOOL IsToolHere() const;
    // The window takes the tool state (colours, cursor) again after a change.
    virtual void RefreshTool();

    // The chart geometry the tools convert through; the base has no panels.
    virtual int GetToolFlags() { return 0; }
    // Plot rectangle of a panel, of the whole chart for -1.
    virtual BOOL GetPlotRect(CRect& rc, int nPanel);
    virtual int GetPanelCount() { return 0; }
    // The panel's key text; -1 when the panel does not exist.
    virtual int GetPanelKey(int /*nPanel*/, CString& /*strKey*/) { return 0; }
    virtual int GetDefaultPanel() { return -1; }
    // Panel of a raw or normalised key; -1 for none.
    virtual int FindPanel(LPCTSTR /*pszKey*/) { return -1; }
    // Rewrites a raw key into its stored form.
    virtual void NormalizeKey(CString& /*strKey*/) {}
    // Panel holding the point (bYOnly: only its y counts); with pInfo the panel must have data.
    virtual int HitTestPanel(CPoint /*pt*/, PanelInfo* /*pInfo*/, BOOL /*bYOnly*/) { return -1; }
    virtual BOOL GetPanelInfo(int /*nPanel*/, PanelInfo& /*info*/) { return FALSE; }
    virtual BOOL PointToChart(int /*nPanel*/, CPoint /*pt*/, ChartPos& /*pos*/) { return FALSE; }
    virtual BOOL FormatValue(int /*nPanel*/, double /*dValue*/, CString& /*strText*/) { return FALSE; }
    virtual BOOL ChartToPointEx(int /*nPanel*/, CPoint& /*pt*/, const ChartPos& /*pos*/, BOOL /*bClamp*/,
                                BOOL /*bVisible*/)
    {
        return FALSE;
    }
    virtual BOOL ChartToPoint(int /*nPanel*/, const ChartPos& /*pos*/, CPoint& /*pt*/) { return FALSE; }
    virtual BOOL LocateByDateTime(int /*nPanel*/, int /*nFreq*/, int /*nDate*/, int /*nTime*/, double /*dValue*/,
                                  ChartPos& /*pos*/, BOOL& /*bVisible*/)
    {
        return FALSE;
    }
    virtual BOOL StepPosition(int /*nPanel*/, const ChartPos& /*from*/, ChartPos& /*to*/, int /*nBarStep*/,
                              int /*nPixelStep*/, int& /*nNewPanel*/, BOOL& /*bEnteredAbove*/,
                              BOOL& /*bEnteredBelow*/)
    {
        return FALSE;
    }
    virtual int GetInspectItems(int /*nPanel*/, const ChartPos& /*pos*/, std::vector<InspectItem>& /*items*/)
    {
        return 0;
    }
    virtual int MarkInspectedBar(const ChartPos& /*pos*/, int /*nFreq*/, int /*nPanel*/) { return 0; }
    virtual void FormatPositionText(int /*nPanel*/, const ChartPos& /*pos*/, CString& /*strText*/) {}
    virtual void InvalidatePanel(int /*nPanel*/, LPCTSTR /*pszKey*/) {}
    virtual void RefreshData() {}
    virtual CPaneRecord* GetPaneRecord();
    virtual CWnd* GetParentWnd();
    virtual void SetupFontSetting(CFontSetting& setting);
    virtual void ShowValueLabel(double /*dValue*/, int /*nPanel*/, const ChartPos& /*pos*/, COLORREF /*clr*/,
                                BOOL /*bShow*/)
    {
    }
    virtual void UpdateFollowLatest(int /*nPanel*/, int /*nDate*/, int /*nTime*/, int /*nFlag*/, double /*dValue*/)
    {
        m_bFollowNewest = FALSE;
    }
    virtual void ScrollToRow(int /*nRow*/) {}
    virtual int GetBarSpacing() { return 1; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nToolNotice;
};
