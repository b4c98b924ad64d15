/*
 * Builds the tree a drawing tool runs in: a host frame that owns or borrows the tool manager, an
 * optional holder, and a chart window as the child. Input is read through a scripted object that
 * the host hands to the manager before initialising it, so a test sets keys and pointer without
 * touching the real ones. Tools call back into the chart for geometry, keys and positions, and
 * into the host for the bars. The answers come from plain formulas over a few public fields, and
 * many requests are recorded in public vectors and counters. Create the host first, then the
 * windows inside it.
 */
#pragma once
// A small chart window for the drawing-tool tests, with a main frame to hold it and a scripted
// keyboard and pointer.
//
// The chart (client 400 x 240) has a price panel 0 at (40, 10)-(380, 110) showing values 0-1000
// (10 per pixel, 1000 at the top) and one sub-chart panel 1 at (40, 120)-(380, 220) showing
// 0-100 (1 per pixel). 34 bars are shown, 10 pixels apart: bar b (offset from the first bar
// shown) has its centre at x = 45 + 10 b. The series holds 100 bars; series index s has the date
// 20240000 + s, time 0, close 300 + 5 s, high close + 40, low close - 40, open close - 10. The
// window shows series 50-83 unless told otherwise.
#include <afxwin.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PaneHost.h"
#include "PaneRecord.h"
#include "Tool.h"
#include "ToolInput.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

// Keys held and the pointer, as the test sets them.
class CScriptToolInput : public IToolInput
{
public:
    // Virtual key codes that count as down. Both key queries read this one set, so a key stays
    // held until the test erases it.
    std::set<int> held;
    CPoint cursor = CPoint(0, 0);
    BOOL clipped = FALSE;
    CRect clip;
    // Counts calls to IsKeyDownNow only, which lets a test tell the two kinds of key query apart.
    int asyncQueries = 0;

    BOOL IsKeyDownNow(int nVirtKey) override
    {
        ++asyncQueries;
        return held.count(nVirtKey) != 0;
    }
    BOOL IsKeyDown(int nVirtKey) override { return held.count(nVirtKey) != 0; }
    BOOL GetCursorPos(CPoint& pt) override
    {
        pt = cursor;
        return TRUE;
    }
    // Moves the stored pointer only, without limiting it to clip. The next GetCursorPos returns
    // exactly this point.
    BOOL SetCursorPos(int x, int y) override
    {
        cursor = CPoint(x, y);
        return TRUE;
    }
    BOOL ClipCursor(const RECT* pRect) override
    {
        // A null rectangle ends the clipping but leaves clip at its last value, so read clip
        // together with clipped.
        clipped = pRect != NULL;
        if (pRect != NULL)
            clip = *pRect;
        return TRUE;
    }
};

// A main frame serving the pane host: it owns the tool manager (with the scripted input) and
// records what the tools asked of it.
class CToolTestHost : public CWnd, public IPaneHost
{
public:
    // The program's manager unless the test hands another to CreateHost.
    CToolMgr ownTools;
    // Not owned when the test supplies it: the host never deletes the manager, which must stay
    // alive as long as the host uses it.
    CToolMgr* tools = &ownTools;
    CScriptToolInput input;
    CWnd* activeToolWnd = nullptr;
    std::vector<int> hideInspect;
    // What the inspector showed in the price-inspect bar, call by call.
    struct InspectShown
    {
        CWnd* source;
        ChartPos pos;
        int freq;
        int panel;
        std::vector<InspectItem> rows;
        BOOL follow;
    };
    std::vector<InspectShown> inspectShown;
    std::vector<std::string> messageTexts;
    int idleMessages = 0;

    // The frame window; the manager takes the scripted input and is initialised with the frame.
    BOOL CreateHost(CToolMgr* pTools = nullptr, int cx = 480, int cy = 320)
    {
        // The manager has to be chosen before the next step, or the scripted input would go to
        // ownTools instead of the one handed in. A null argument keeps the current choice.
        if (pTools != nullptr)
            tools = pTools;
        tools->SetInput(&input);
        // Init runs only if the window was created, because && stops at the first failure. The
        // result is therefore TRUE only when both steps worked.
        return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "tools",
                        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, cx, cy), NULL, 0) &&
               tools->Init(this);
    }

    BOOL IsSyncShown() const override { return FALSE; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return FALSE; }
    void HideInspectBar(int nFlag) override { hideInspect.push_back(nFlag); }
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return tools; }
    void SetSymbolContextText(LPCTSTR) override {}
    // Returns whatever the test put in activeToolWnd; the host does not update that field itself.
    CWnd* GetActiveToolWnd() override { return activeToolWnd; }
    BOOL ShowInspectRows(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
                         const InspectItem* pItems, BOOL bFollow) override
    {
        // The rows are copied out of the caller's array, so a record stays readable after the call
        // has ended. A count of 0 records an empty list.
        inspectShown.push_back({pSource, pos, nFreq, nPanel, std::vector<InspectItem>(pItems, pItems + nCount), bFollow});
        return TRUE;
    }
    // Null is stored as an empty string, since a std::string must not be built from a null
    // pointer.
    void SetMessageBarText(LPCTSTR pszText) override { messageTexts.push_back(pszText != nullptr ? pszText : ""); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // This one message and parameter pair is counted and swallowed; everything else goes on to
        // CWnd.
        if (message == 0x0362 && wParam == 0xE001)
        {
            ++idleMessages;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A tool that writes what it is asked into a shared log and answers with its type's flag word.
// It hits a stored object when the point's x equals the object's first value.
class CRecordingTool : public CTool
{
public:
    // The log is borrowed and has to outlive the tool. Tools given the same log write into one
    // sequence, so the order of calls across tools can be checked.
    CRecordingTool(int nType, std::vector<std::string>* pLog) : m_nType(nType), m_pLog(pLog) {}
    int resetResult = 1;
    int mouseResult = 0;
    int keyResult = 0;
    // The held key the tool saw in each OnMouse, and the messages it got.
    std::vector<int> heldKeys;
    std::vector<UINT> mouseMessages;
    std::vector<UINT> keys;
    int cursorCalls = 0;
    // Keys of the objects drawn, in order.
    std::vector<std::string> drawn;

    int GetId() override
    {
        return m_nType == TOOL_POINTER ? TOOL_ID_POINTER : m_nType == TOOL_INSPECTOR ? TOOL_ID_INSPECTOR : TOOL_ID_DRAWING;
    }
    int GetType() override { return m_nType; }
    int Reset() override
    {
        Log("reset");
        return resetResult;
    }
    int OnMouse(CToolPaneBase*, UINT nMsg, UINT, int, int) override
    {
        // One entry goes into each of the two vectors per call, so the same index in heldKeys and
        // mouseMessages describes the same mouse message. Mouse and key calls do not appear in the
        // text log.
        heldKeys.push_back(GetHeldKey());
        mouseMessages.push_back(nMsg);
        return mouseResult;
    }
    int OnKey(CToolPaneBase*, UINT, UINT nKey, UINT, UINT) override
    {
        keys.push_back(nKey);
        return keyResult;
    }
    int SetCursor(CToolPaneBase*, UINT, UINT) override
    {
        ++cursorCalls;
        return 1;
    }
    void DrawObject(CToolPaneBase*, CDC*, const CToolObject& obj, CRgn*) override
    {
        // Stores the object's symbol ID as its key. Building a std::string from LPCTSTR compiles
        // only where TCHAR is char, so the header needs a non-Unicode build.
        drawn.push_back((LPCTSTR)obj.GetSymbolID());
    }
    int HitTest(CToolPaneBase*, CPoint pt, const CToolObject& obj) override
    {
        // The comparison is exact and ignores y: an object whose first value is 120 is hit at x =
        // 120 on any row, but one with 120.5 can never be hit.
        return obj.m_points[0].m_dPrice == pt.x ? 1 : 0;
    }
    void Activate(BOOL bActivate) override { Log(bActivate ? "activate" : "deactivate"); }
    void EnterWnd(CToolPaneBase*, BOOL bEnter) override { Log(bEnter ? "enter" : "leave"); }
    void DrawTracking(CToolPaneBase*, CDC*, BOOL bErase) override { Log(bErase ? "erase" : "track"); }
    void OnReleaseCapture() override { Log("release"); }
    void ValueChanged(CToolPaneBase*, int nIndex, double dValue, int a, int b) override
    {
        // The value is cut to a whole number: for type 3, index 1, value 250.7 and arguments 0 and
        // 0 the entry is "3:value 1 250 0 0".
        m_pLog->push_back(std::to_string(m_nType) + ":value " + std::to_string(nIndex) + " " +
                          std::to_string((int)dValue) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void Notify(CToolPaneBase*, int nCode) override
    {
        m_pLog->push_back(std::to_string(m_nType) + ":notify " + std::to_string(nCode));
    }
    // 7 is not a panel of the test chart, which has only 0 and 1, so this answer cannot be
    // mistaken for a real hit.
    int GetPanelIndex(CToolPaneBase*) override { return 7; }
    // Prefixes the type number, so a reset of type 3 reads "3:reset".
    void Log(const char* pszWhat) { m_pLog->push_back(std::to_string(m_nType) + ":" + pszWhat); }

private:
    int m_nType;
    std::vector<std::string>* m_pLog;
};

// A manager whose tools (or only those of the listed types) are recording tools.
class CRecordingToolMgr : public CToolMgr
{
public:
    std::vector<std::string> log;
    // Read once, when a tool is created. Set it before the manager creates its tools; a later
    // change leaves existing tools as they are.
    int failResetAt = -1;
    // Gives null when the manager has no tool of this type or the tool is not a recording one.
    CRecordingTool* Tool(int nType) const { return dynamic_cast<CRecordingTool*>(GetTool(nType)); }

protected:
    CTool* CreateTool(int nType) override
    {
        CRecordingTool* pTool = new CRecordingTool(nType, &log);
        if (nType == failResetAt)
            pTool->resetResult = 0;
        return pTool;
    }
};

// The stand-in for a pane window: the parent of a chart window.
class CTestPaneHolder : public CWnd
{
public:
    // Context menus passed up from a child by the child's default handling.
    int contextMenus = 0;

    BOOL CreateIn(CWnd* pParent, const CRect& rc, UINT nID)
    {
        return Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE,
                      rc, pParent, nID);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning 0 here ends the message at the holder, so it does not climb on to the host
        // frame.
        if (message == WM_CONTEXTMENU)
        {
            ++contextMenus;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Pixels, bars and values are converted by fixed formulas, with first as the only scrolling state.
// Bar numbers in a ChartPos are relative to first, so a position kept across a scroll no longer
// names the same series bar.
class CTestChartWnd : public CToolPaneBase
{
public:
    enum
    {
        // The numbers depend on each other: 34 bars of 10 pixels fill the 340 pixels between x =
        // 40 and x = 380. Change one and the panel rectangles must follow.
        kClientCx = 400,
        kClientCy = 240,
        kSeriesCount = 100,
        kShown = 34,
        kSpacing = 10,
        kSpanLeft = 40
    };

    // The sub-chart's indicator: id and three parameters (the key is "id,p1,p2,p3,1").
    int indicator[4] = {5, 12, 26, 9};
    // Indicator 38's text parameter, in place of the first parameter.
    CString indicatorText = "GDP";
    int toolFlags = TOOLWND_KLINE;
    int freq = 8;
    // Series index of the leftmost bar shown. StepPosition moves it when a step leaves the window.
    int first = 50;
    // When FALSE, the panel information and position conversions fail, while the plot rectangles
    // and panel keys are still given.
    BOOL hasData = TRUE;
    CPaneRecord ownRecord;
    // Can be pointed at another record by the test; GetPaneRecord hands it out as it is.
    CPaneRecord* record = &ownRecord;
    // What the window was asked to show as its value label: value, panel, shown.
    std::vector<std::pair<double, int>> labels;
    // State of the last call only. The labels vector grows on calls that hide the label too.
    BOOL labelShown = FALSE;
    std::vector<int> invalidatedPanels;
    // Figure tools: closes that differ from the series' formula, by series index (high and low
    // stay 40 from the close).
    std::map<int, int> barClose;
    // The inspector's rows: eight price rows in panel 0, one in panel 1; none when cleared.
    BOOL inspectRows = TRUE;
    std::vector<std::pair<int, int>> markedBars;
    int followCalls = 0;

    BOOL CreateIn(CWnd* pParent, int x = 0, int y = 0)
    {
        return Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE,
                      CRect(x, y, x + kClientCx, y + kClientCy), pParent, 100);
    }

    // The plain formula, without the barClose overrides, which only FillBar applies.
    static int Close(int s) { return 300 + 5 * s; }
    static int DateOf(int s) { return 20240000 + s; }
    static CRect PanelRect(int nPanel)
    {
        return nPanel == 0 ? CRect(40, 10, 380, 110) : CRect(40, 120, 380, 220);
    }
    static int BarX(int bar) { return kSpanLeft + kSpacing / 2 + kSpacing * bar; }
    static double Top(int nPanel) { return nPanel == 0 ? 1000.0 : 100.0; }
    static double UnitsPerPixel(int nPanel) { return nPanel == 0 ? 10.0 : 1.0; }
    // Adding 0.5 before the cut rounds to the nearest pixel. In panel 0, 550 gives 45.5, cut to
    // 45, so y = 55; 553 also lands on y = 55.
    static int ValueY(int nPanel, double v)
    {
        return PanelRect(nPanel).top + (int)((Top(nPanel) - v) / UnitsPerPixel(nPanel) + 0.5);
    }
    // Inverse of ValueY for whole pixels: y = 55 in panel 0 gives 1000 - 45 x 10 = 550. A value
    // that was rounded to a pixel does not come back exactly.
    static double YValue(int nPanel, int y) { return Top(nPanel) - (y - PanelRect(nPanel).top) * UnitsPerPixel(nPanel); }

    CString SubKey() const
    {
        CString s;
        // The text replaces indicator[1], giving "38,GDP,26,9,1" with the other defaults, where
        // the numeric form gives "5,12,26,9,1".
        if (indicator[0] == 38)
            s.Format("%d,%s,%d,%d,%d", indicator[0], (LPCTSTR)indicatorText, indicator[2], indicator[3], 1);
        else
            s.Format("%d,%d,%d,%d,%d", indicator[0], indicator[1], indicator[2], indicator[3], 1);
        return s;
    }
    void FillBar(int s, ChartPos& pos) const
    {
        // Depends on the current first, and may be negative or beyond the last bar shown. The
        // position's value is left for the caller to set.
        pos.bar = s - first;
        pos.date = DateOf(s);
        pos.time = 0;
        const auto it = barClose.find(s);
        // High, low and open are derived from this close, so an override shifts the whole bar.
        pos.close = it != barClose.end() ? it->second : Close(s);
        pos.high = pos.close + 40;
        pos.low = pos.close - 40;
        pos.open = pos.close - 10;
    }

    int GetToolFlags() override { return toolFlags; }
    BOOL GetPlotRect(CRect& rc, int nPanel) override
    {
        // Panel -1 means the whole plot area, including the 10-pixel gap between the panels.
        if (nPanel == -1)
            rc = CRect(40, 10, 380, 220);
        else if (nPanel == 0 || nPanel == 1)
            rc = PanelRect(nPanel);
        else
        {
            rc.SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }
    int GetPanelCount() override { return 2; }
    int GetPanelKey(int nPanel, CString& strKey) override
    {
        if (nPanel == 0)
            strKey = "2";
        else if (nPanel == 1)
            strKey = SubKey();
        else
            return -1;
        return 1;
    }
    int FindPanel(LPCTSTR pszKey) override
    {
        if (pszKey == nullptr)
            return -1;
        CString key = pszKey;
        if (key == "2")
            return 0;
        // Four commas mark a full key, whose last digit is taken as the panel number; the
        // indicator itself is not compared. "5,12,26,9,1" gives panel 1, and an ending other than
        // 0 or 1 gives -1.
        if (std::count(pszKey, pszKey + key.GetLength(), ',') == 4)
        {
            const int n = key[key.GetLength() - 1] - '0';
            return n >= 0 && n < 2 ? n : -1;
        }
        // A shorter key is matched against the normalised form of the current sub-chart key,
        // "5,12,26,9" by default, ignoring case.
        CString sub = SubKey();
        NormalizeKey(sub);
        return key.CompareNoCase(sub) == 0 ? 1 : -1;
    }
    void NormalizeKey(CString& strKey) override
    {
        // Cuts the last two characters, the ",1" of a full key. Apply it once only: a second call
        // would turn "5,12,26,9" into "5,12,26".
        if (strKey != "2" && strKey.GetLength() >= 2)
            strKey = strKey.Left(strKey.GetLength() - 2);
    }
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly) override
    {
        for (int i = 0; i < 2; ++i)
        {
            const CRect rc = PanelRect(i);
            // The bottom edge is excluded, as PtInRect does, so y = 110 to 119 belongs to no
            // panel.
            const BOOL in = bYOnly ? pt.y >= rc.top && pt.y < rc.bottom : rc.PtInRect(pt);
            if (!in)
                continue;
            // Without data this fails and the hit becomes -1, but a caller that passes no pInfo
            // still gets the panel number.
            if (pInfo != nullptr && !GetPanelInfo(i, *pInfo))
                return -1;
            return i;
        }
        return -1;
    }
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override
    {
        if (!hasData || nPanel < 0 || nPanel > 1)
            return FALSE;
        const CRect rc = PanelRect(nPanel);
        info.rect = rc;
        info.barSpan = CRect(kSpanLeft, rc.top, kSpanLeft + kSpacing * kShown, rc.bottom);
        info.freq = freq;
        return TRUE;
    }
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override
    {
        if (!hasData || nPanel < 0 || nPanel > 1)
            return FALSE;
        // Each bar owns the 10 pixels around its centre: x = 127 gives 87 / 10 = 8, series index
        // 58 with the default first. The next line pulls points outside the span to the first or
        // last bar.
        int bar = (pt.x - kSpanLeft) / kSpacing;
        bar = std::max(0, std::min(bar, kShown - 1));
        FillBar(first + bar, pos);
        const CRect rc = PanelRect(nPanel);
        // The bottom edge is allowed here, unlike in the hit test, so that value 0 can be reached
        // at y = 110. The explicit int is needed because the rectangle's members are LONG.
        const int y = std::max<int>(rc.top, std::min<int>(pt.y, rc.bottom));
        pos.value = YValue(nPanel, y);
        return TRUE;
    }
    BOOL FormatValue(int nPanel, double dValue, CString& strText) override
    {
        // Panel 0 holds hundredths, so 550 is shown as "5.50"; the sub-chart value is shown whole.
        strText.Format(nPanel == 0 ? "%.2f" : "%.0f", nPanel == 0 ? dValue / 100 : dValue);
        return TRUE;
    }
    BOOL ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible) override
    {
        const int s = first + pos.bar;
        // Bars left of the window still pass while they exist in the series: with first = 50, bar
        // -5 is series 45 and gets x = -5. Bars from 34 on fail.
        const BOOL ok = hasData && s >= 0 && s < kSeriesCount && pos.bar < kShown;
        int bar = pos.bar;
        if (!ok && !bClamp)
        {
            pt = CPoint(0, 0);
            return FALSE;
        }
        // With clamping, a failed bar 40 moves to 33, at x = 375, unless bVisible is set, which
        // keeps it at x = 445. The return value stays FALSE in both cases.
        if (!ok && !bVisible)
            bar = std::max(0, std::min(bar, kShown - 1));
        pt = CPoint(BarX(bar), ValueY(nPanel < 0 ? 0 : nPanel, pos.value));
        return ok;
    }
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override
    {
        if (!hasData || nPanel < 0 || nPanel > 1)
            return FALSE;
        pt = CPoint(BarX(pos.bar), ValueY(nPanel, pos.value));
        // The point is filled in even for a bar outside the window; only the result tells that it
        // is not shown.
        return pos.bar >= 0 && pos.bar < kShown;
    }
    BOOL LocateByDateTime(int nPanel, int nFreq, int nDate, int nTime, double dValue, ChartPos& pos,
                          BOOL& bVisible) override
    {
        bVisible = FALSE;
        if (!hasData)
            return FALSE;
        const int s = nDate - 20240000;
        pos.value = dValue;
        // An unknown date or another frequency still returns TRUE, with only the value set in pos.
        // Callers must look at bVisible before trusting the bar.
        if (nFreq != freq || nTime != 0 || s < 0 || s >= kSeriesCount)
            return TRUE;
        FillBar(s, pos);
        pos.value = dValue;
        // Panel 0 also requires the value to lie within 0 to 1000; the sub-chart checks the bar
        // alone. A bar scrolled out of view is filled in but reported as not visible.
        bVisible = s >= first && s < first + kShown &&
                   (nPanel != 0 || (dValue >= 0 && dValue <= Top(0)));
        return TRUE;
    }
    BOOL StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep, int& nNewPanel,
                      BOOL& bEnteredAbove, BOOL& bEnteredBelow) override
    {
        nNewPanel = nPanel;
        bEnteredAbove = bEnteredBelow = FALSE;
        to = from;
        // A bar step takes precedence, and any pixel step given with it is ignored.
        if (nBarStep != 0)
        {
            const int s = first + from.bar + nBarStep;
            // At either end of the series nothing scrolls and the target stays equal to the start.
            if (s < 0 || s >= kSeriesCount)
                return FALSE;
            // Scrolls just far enough to show the new bar. From bar 33 with first = 50, one step
            // right gives s = 84 and first = 84 - 34 + 1 = 51, so the bar is again 33.
            if (s < first)
                first = s;
            else if (s >= first + kShown)
                first = s - kShown + 1;
            // Has to follow the scroll, because the bar offset is computed from first.
            FillBar(s, to);
            // In the price panel the value jumps to the new bar's close; in the sub-chart it keeps
            // its height.
            to.value = nPanel == 0 && to.close != 0 ? to.close : from.value;
            m_bFollowNewest = s == kSeriesCount - 1;
            return TRUE;
        }
        const CRect rc = PanelRect(nPanel);
        const int y = ValueY(nPanel, from.value) + nPixelStep;
        if (y < rc.top)
        {
            if (nPanel == 0)
                return FALSE;
            nNewPanel = nPanel - 1;
            // Only the new panel and the edge are reported. The target still holds the old panel's
            // value, so the caller must set one that suits the new panel.
            bEnteredBelow = TRUE;
            return TRUE;
        }
        // The bottom edge already counts as outside: value 10 in panel 0 lies at y = 109, and one
        // pixel down moves to panel 1, entered from above.
        if (y >= rc.bottom)
        {
            if (nPanel == 1)
                return FALSE;
            nNewPanel = nPanel + 1;
            bEnteredAbove = TRUE;
            return TRUE;
        }
        // The value is taken back from the whole pixel, so it snaps to the grid: 553 lies at y =
        // 55, and one step down gives 540, not 543.
        to.value = YValue(nPanel, y);
        return TRUE;
    }
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override
    {
        CString strValue;
        FormatValue(nPanel, pos.value, strValue);
        strText.Format("%d %s", pos.date, (LPCTSTR)strValue);
    }
    void InvalidatePanel(int nPanel, LPCTSTR) override
    {
        invalidatedPanels.push_back(nPanel);
        CRect rc;
        // A panel number with no rectangle is still recorded but repaints nothing.
        if (GetPlotRect(rc, nPanel))
            InvalidateRect(rc, FALSE);
    }
    CPaneRecord* GetPaneRecord() override { return record; }
    void ShowValueLabel(double dValue, int nPanel, const ChartPos&, COLORREF, BOOL bShow) override
    {
        labels.push_back({dValue, nPanel});
        labelShown = bShow;
    }
    int GetBarSpacing() override { return kSpacing; }
    int GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items) override
    {
        // Cleared before any early return, so a caller never keeps rows from an earlier bar.
        items.clear();
        if (!inspectRows || !hasData || nPanel < 0 || nPanel > 1)
            return 0;
        auto add = [&](const char* label, const CString& text, COLORREF colour) {
            InspectItem item;
            item.label = label;
            item.text = text;
            item.colour = colour;
            items.push_back(item);
        };
        CString t;
        if (nPanel == 1)
        {
            t.Format("%.0f", pos.value);
            add("MACD", t, RGB(0, 0, 160));
            return (int)items.size();
        }
        const int s = first + pos.bar;
        // Uses the formula, not barClose, so an override on the previous bar does not affect the
        // change. For series 0 it gives 295, which keeps the division below away from zero.
        const int prev = Close(s - 1);
        t.Format("%04d/%02d/%02d", pos.date / 10000, pos.date / 100 % 100, pos.date % 100);
        add("時間", t, RGB(230, 230, 230));
        add("商品名稱", "台積電", RGB(230, 230, 230));
        FormatValue(0, pos.open, t);
        add("開", t, RGB(230, 230, 230));
        FormatValue(0, pos.high, t);
        add("高", t, RGB(200, 0, 0));
        FormatValue(0, pos.low, t);
        add("低", t, RGB(0, 140, 0));
        FormatValue(0, pos.close, t);
        add("收", t, RGB(230, 230, 230));
        FormatValue(0, pos.close - prev, t);
        add("漲跌", t, RGB(200, 0, 0));
        // For series 50 this is (550 - 545) x 100 / 545, shown as "0.92%". The colour is fixed and
        // does not follow the sign.
        t.Format("%.2f%%", (pos.close - prev) * 100.0 / prev);
        add("漲跌幅", t, RGB(200, 0, 0));
        return (int)items.size();
    }
    int MarkInspectedBar(const ChartPos& pos, int nFreq, int) override
    {
        markedBars.push_back({pos.bar, nFreq});
        return 1;
    }
    void UpdateFollowLatest(int, int nDate, int, int, double) override
    {
        ++followCalls;
        // Following stays on only when the date is that of the last series bar, 20240099, the same
        // rule StepPosition applies.
        m_bFollowNewest = nDate == DateOf(kSeriesCount - 1);
    }

    // The chart's paint: background, panel frames, the stored objects of each panel and those of
    // every panel, and the tracking marks while no tool holds the capture.
    void DrawTo(CDC* pDC)
    {
        // Fills the whole client area first, since the objects and marks are drawn over it and
        // nothing else erases the window.
        pDC->FillSolidRect(0, 0, kClientCx, kClientCy, RGB(255, 255, 255));
        for (int i = 0; i < 2; ++i)
        {
            CString key;
            GetPanelKey(i, key);
            DrawToolObjects(pDC, freq, key, nullptr);
        }
        DrawGlobalToolObjects(pDC, freq, "", nullptr);
        CToolMgr* pTools = GetToolMgr();
        // The marks come last so that they lie on top, and only for a window the manager accepts
        // as a tool window.
        if (m_nCapture == 0 && pTools != nullptr && pTools->IsToolWnd(this))
            pTools->DrawTracking(this, pDC, FALSE);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
        {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint must stay paired around the drawing: they validate the dirty
            // area, without which WM_PAINT would keep coming.
            CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
            DrawTo(pDC);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        // Reports the background as erased, because DrawTo covers the client area itself; a
        // separate erase would only flicker.
        if (message == WM_ERASEBKGND)
            return 1;
        return CToolPaneBase::WindowProc(message, wParam, lParam);
    }
};
