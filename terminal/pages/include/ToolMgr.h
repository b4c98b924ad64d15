// CToolMgr: the drawing tools of one main frame: the current tool (0 the plain pointer to 13 the
// eraser) and the chart window the tools work in.
#pragma once

#include <afxwin.h>

enum
{
    TOOL_POINTER = 0,
    TOOL_INSPECTOR = 12,
    TOOL_ERASER = 13,
    TOOL_COUNT = 14
};

class CToolMgr
{
public:
    CToolMgr();
    virtual ~CToolMgr();

    int GetCurrentToolType() const { return m_nCurrent; }
    // Types outside 0..13 are ignored.
    void SetCurrentTool(int nType);
    BOOL IsToolWnd(CWnd* pWnd) const;
    // Starts (bOn) or ends tracking in a window.
    void SetTrackingWnd(CWnd* pWnd, BOOL bOn);
    // Ends tracking in the window and releases the tool's mouse capture there.
    void ReleaseWnd(CWnd* pWnd);
    // A key message for the current tool; non-zero when the tool took it.
    virtual int OnKey(CWnd* pWnd, UINT nMsg, UINT nChar, UINT nRepCnt, UINT nFlags);
    CWnd* GetTrackingWnd() const { return m_pTracking; }

private:
    int m_nCurrent;
    CWnd* m_pTracking;
};
