// CToolMgr: the drawing tools of one main frame: one tool object of each of the 14 types (0 the
// plain cursor to 13 the eraser), the current tool and the chart window it works in. The chart
// windows hand it their mouse, keys, cancel mode, cursor and paint; it forwards them to the
// current tool.
#pragma once

#include <afxwin.h>

class CDC;
class CRgn;
class CTool;
class CToolObject;
class CToolPaneBase;
class IPaneHost;
class IToolInput;

enum
{
    TOOL_POINTER = 0,
    TOOL_TREND = 1,
    TOOL_VERT = 2,
    TOOL_HORZ = 3,
    TOOL_PARALLEL = 4,
    TOOL_FIB_RETRACEMENT = 5,
    TOOL_GANN = 6,
    TOOL_FIB_ARC = 7,
    TOOL_FIB_FAN = 8,
    TOOL_FIB_SECTION = 9,
    TOOL_RATE_BLOCK = 10,
    TOOL_LRA = 11,
    TOOL_INSPECTOR = 12,
    TOOL_ERASER = 13,
    TOOL_COUNT = 14
};

// The 16 keys sampled at a button press or release, in the order they are tried.
extern const int g_toolHotKeys[16];

class CToolMgr : public CObject
{
public:
    CToolMgr();
    ~CToolMgr() override;

    // Creates the tools in type order (a type whose class is not in the program gets none) and
    // resets each; 0 as soon as a reset fails.
    int Init(IPaneHost* pFrame);
    // 1; the old tool is deactivated and the new one activated unless the type is current.
    int SetCurrentTool(int nType);
    CTool* GetCurrentTool() const { return GetTool(m_nCurrent); }
    CTool* GetTool(int nType) const;
    // The current tool's type, 0 without a current tool.
    int GetCurrentToolType() const;

    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y);
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags);
    void Cancel(CToolPaneBase* pPane);
    int SetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT nMsg);
    // A button or key press in a chart window.
    void AttachWnd(CToolPaneBase* pPane);
    // The window stops being the tool's window; the inspector's bar is hidden.
    void ReleaseWnd(CWnd* pPane);
    // Starts (bStart) or ends the tool's work in a window, with its tracking marks.
    void SetTrackingWnd(CWnd* pPane, BOOL bStart);
    BOOL IsToolWnd(const CWnd* pPane) const;
    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase);
    void DrawObject(int nType, CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip);
    // The pointer over the active pane at idle time.
    void HoverActivePane();
    int GetToolPanel(CToolPaneBase* pPane);
    void ValueChanged(CToolPaneBase* pPane, int nIndex, double dValue, int a, int b);
    void Notify(CToolPaneBase* pPane, int nCode);

    // The window the current tool works in; none once that window is gone.
    CToolPaneBase* GetTrackingWnd() const;
    IPaneHost* GetFrame() const { return m_pFrame; }
    // The keyboard and pointer the tools use; null puts the system's back.
    void SetInput(IToolInput* pInput);
    IToolInput& GetInput() const;

protected:
    // A new tool object of the type; null when the program has no class for it.
    virtual CTool* CreateTool(int nType);

private:
    CToolMgr(const CToolMgr&) = delete;
    CToolMgr& operator=(const CToolMgr&) = delete;
    void DeleteTools();

    int m_nCurrent;
    CTool* m_pTools[TOOL_COUNT];
    // Kept by handle so that a destroyed window is never reached.
    HWND m_hTracking;
    IPaneHost* m_pFrame;
    IToolInput* m_pInput;
};
