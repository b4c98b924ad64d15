// CTool: what every drawing tool of the chart windows does and carries. One object of each tool
// type lives in the main frame's CToolMgr; the chart windows (CToolPaneBase) hand it their mouse,
// keys, cancel mode, cursor and paint, and it answers with the result codes below.
#pragma once

#include <afxwin.h>

#include "ToolObject.h"
#include "ToolPaneBase.h"

class CToolMgr;
class IPaneHost;
class IToolInput;

// Result codes of OnMouse and OnKey.
enum
{
    TOOL_NOT_HANDLED = 0,
    TOOL_HANDLED = 1,
    TOOL_TAKE_CAPTURE = 2,
    TOOL_RELEASE_CAPTURE = 3
};

// A client or screen coordinate that holds no point.
const int TOOL_NO_POINT = -0x7fff;
// The current frequency before a panel was located.
const int TOOL_NO_FREQ = (int)0x80000000;

// Flag words of the tools (GetId): the low byte lists the kinds of chart window a tool works in.
enum
{
    TOOL_ID_POINTER = 0x3417,
    TOOL_ID_DRAWING = 0x3006,
    TOOL_ID_INSPECTOR = 0x3007
};

class CTool : public CObject
{
    DECLARE_DYNAMIC(CTool)
public:
    CTool();
    ~CTool() override;

    virtual int GetId() { return 0; }
    virtual int GetType() { return 0; }
    // Clears the tool's state; 0 fails the manager's Init.
    virtual int Reset() { return 1; }
    virtual int OnMouse(CToolPaneBase* /*pPane*/, UINT /*nMsg*/, UINT /*nFlags*/, int /*x*/, int /*y*/)
    {
        return TOOL_NOT_HANDLED;
    }
    virtual int OnKey(CToolPaneBase* /*pPane*/, UINT /*nMsg*/, UINT /*nKey*/, UINT /*nRepeat*/, UINT /*nFlags*/)
    {
        return TOOL_NOT_HANDLED;
    }
    virtual void Cancel(CToolPaneBase* /*pPane*/) {}
    virtual int SetCursor(CToolPaneBase* /*pPane*/, UINT /*nHitTest*/, UINT /*nMsg*/) { return 0; }
    // Redraws (bErase 0) or erases the tool's tracking marks.
    virtual void DrawTracking(CToolPaneBase* /*pPane*/, CDC* /*pDC*/, BOOL /*bErase*/) {}
    // Paints a stored object of this tool's type.
    virtual void DrawObject(CToolPaneBase* /*pPane*/, CDC* /*pDC*/, const CToolObject& /*obj*/, CRgn* /*pClip*/) {}
    // Whether the point lies on the object in its panel at the panel's current frequency.
    virtual int HitTest(CToolPaneBase* /*pPane*/, CPoint /*pt*/, const CToolObject& /*obj*/) { return 0; }
    // The pointer in the active pane at idle time.
    virtual void OnHover(CToolPaneBase* /*pPane*/, CPoint /*pt*/) {}
    virtual void Activate(BOOL /*bActivate*/) {}
    virtual void EnterWnd(CToolPaneBase* /*pPane*/, BOOL /*bEnter*/) {}
    virtual int GetPanelIndex(CToolPaneBase* pPane) = 0;
    virtual void ValueChanged(CToolPaneBase* /*pPane*/, int /*nIndex*/, double /*dValue*/, int /*a*/, int /*b*/) {}
    virtual void Notify(CToolPaneBase* /*pPane*/, int /*nCode*/) {}
    virtual void RefreshInspector(CToolPaneBase* /*pPane*/) {}
    // Whether the object under construction can still be completed.
    virtual int CanFinish(CToolPaneBase* /*pPane*/) { return 1; }
    virtual void OnReleaseCapture() {}

    // The manager's tracking window and owner frame.
    CToolPaneBase* GetTrackingWnd() const;
    IPaneHost* GetFrame() const;
    CToolMgr* GetManager() const { return m_pMgr; }
    void SetManager(CToolMgr* pMgr) { m_pMgr = pMgr; }
    void SetLastScreenPoint(CPoint pt) { m_ptLastScreen = pt; }
    CPoint GetLastScreenPoint() const { return m_ptLastScreen; }
    // The tracking window is set and is the window.
    BOOL IsWorkingIn(const CToolPaneBase* pPane) const;

    // Held keys, cursor moves and cursor clipping, through the manager's input.
    IToolInput& GetInput() const;
    // Both cached points (and their positions' validity) back to none.
    void ResetCachedPoints();
    int GetHeldKey() const { return m_nHeldKey; }
    void SetHeldKey(int nKey) { m_nHeldKey = nKey; }
    // Sends the frame the idle message (WM_SETMESSAGESTRING with AFX_IDS_IDLEMESSAGE).
    void ShowIdleMessage() const;
    // Writes a text into the frame's message bar.
    void ShowMessageText(LPCTSTR pszText) const;

    // A raw panel key that fits the object's key field with its terminator and holds no separator
    // of the drawn-tool text.
    static BOOL IsStorableKey(LPCTSTR pszKey);
    // The template's key := the key, when storable; FALSE leaves the template as it was.
    BOOL SetTemplateKey(LPCTSTR pszKey);

protected:
    // Last client point located by the tool and its position.
    CPoint m_ptFirst;
    ChartPos m_posFirst;
    // Point cached by the last located mouse move and its position.
    CPoint m_ptSecond;
    ChartPos m_posSecond;
    // Key of the hot-key table held when the current mouse message arrived; 0 for none.
    int m_nHeldKey;
    // 1 for tools whose dragged point is followed by the crosshair and the value label.
    int m_nReadout;
    CToolMgr* m_pMgr;
    // The object under construction.
    CToolObject m_template;
    // Last tracked point in screen coordinates.
    CPoint m_ptLastScreen;
    // Panel the tool last located a point in, and its frequency.
    int m_nPanel;
    int m_nCurFreq;
    int m_nTrackingSuppressed;
    int m_nLabelHidden;
    int m_nCancelled;
    int m_nLocateNoCache;
    int m_nPanelHit;
};
