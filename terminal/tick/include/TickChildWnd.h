// CTickChildWnd: the base of the symbol-detail pane's 27 sub-windows. The pane creates one object
// of each sub-window class, tells it its owner at once and creates its window the first time a
// layout shows it; the sub-window reads its symbol and settings through the owner.
#pragma once

#include "ToolPaneBase.h"

#include <functional>

class CColumnGridWnd;
class CFlatScrollbar;

class CStockKey;
class CTickModeData;
class CPaneWnd;
class CColorSet;
class CQuoteNotice;
class CTickChildWnd;

// What a sub-window asks of the pane that owns it (the symbol-detail pane implements it).
class ITickPane
{
public:
    // The pane's stock data object; null while it has no symbol.
    virtual CStockKey* GetStockKey() const = 0;
    // The pane's settings (mode 1 of its cell); null outside a page cell.
    virtual CTickModeData* GetTickModeData() const = 0;
    // The pane window itself.
    virtual CPaneWnd* GetPaneWnd() = 0;
    // The off-screen DC all sub-windows share (at least cx x cy; exactly with bForce); null
    // when there is none.
    virtual CDC* GetMemDC(int, int, BOOL) { return NULL; }
    // Non-zero while the page's splitter is dragged: data-driven repaints are held back.
    virtual BOOL IsRedrawHeld() { return FALSE; }
    // Hands a value to the pane's other sub-windows (the minute chart's inspected tick).
    virtual void BroadcastToSubWindows(int) {}
    // A chart sub-window pressed with the left button becomes the pane's current chart window.
    virtual void SetActiveChartWnd(CTickChildWnd*) {}
    // A chart sub-window is being shown (bShown) or hidden.
    virtual void OnChartWndShow(CTickChildWnd*, BOOL) {}
    // A symbol picked in a sub-window while the active layout is 6 opens in the Hong Kong page
    // (nFlag 1: a double click).
    virtual void OpenSymbolInHKPage(LPCTSTR, int) {}

protected:
    ~ITickPane() = default;
};

class CTickChildWnd : public CToolPaneBase
{
    DECLARE_DYNCREATE(CTickChildWnd)
public:
    CTickChildWnd();
    ~CTickChildWnd() override;

    void SetOwnerPane(ITickPane* pPane) { m_pOwner = pPane; }
    ITickPane* GetOwnerPane() const { return m_pOwner; }
    CStockKey* GetStockKey() const;
    CTickModeData* GetTickModeData() const;
    // Creates the window once (hidden child, empty rectangle, control id nIndex + 1); 1 when it
    // exists afterwards.
    BOOL CreateInPane(CWnd* pParent, int nIndex);
    // The sub-window's id (1-27); 0 before CreateInPane.
    int GetSubWndId() const { return m_nId; }
    // The drawing tools of the standard set do not apply to sub-windows.
    int GetToolFlags() override { return TOOLWND_TICKDETAIL; }
    // The shared back buffer of the owning pane; null without one (draw on the paint DC then).
    CDC* GetMemDC(int cx, int cy, BOOL bForce) const;
    // Whether the owning pane holds data-driven repaints back (splitter drag), and marking a
    // held-back repaint on it.
    BOOL GetPaneState() const;
    void SetPaneRedrawPending(BOOL bPending);
    // Repaints the whole window, or marks the pane while it holds repaints back.
    void RepaintOrMark();
    // Shows a tick picked in the chart; sub-windows listing ticks override it.
    virtual void SyncToTick(int nTick);

    // In this order; the base behaviour is given with each.
    virtual void OnPaneBroadcast(int nValue);            // nothing
    virtual BOOL IsPaneInitialized() const;              // the owning pane's initialised flag
    virtual void OnSymbolChanged();                      // invalidate
    // A market-data notice the pane received; bChanged when it concerned the pane's symbol.
    virtual void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged); // invalidate when changed
    virtual void OnLayoutChange();                       // invalidate (fonts or settings changed)
    virtual void OnColorsChanged();                      // invalidate
    virtual void OnShow(BOOL bShown);                    // invalidate when shown
    virtual void RefreshNow();                           // invalidate and update at once
    virtual BOOL IsCursorInside();                       // 0
    virtual void PrintDraw(CDC* pDC, int nScale);        // draws the window into the DC
    virtual BOOL IsAvailable();                          // 1
    virtual void OnPageActivate(BOOL bActive);           // nothing
    virtual void OnLineWidthChanged();                   // invalidate
    virtual void RedrawHeld();                           // invalidate
    virtual BOOL TakesDrawingTool();                     // 0
    virtual void OnToolState(BOOL bOn);                  // nothing
    // The window's picture (background and caption in the base).
    virtual void DrawContent(CDC* pDC, const CRect& rcClient);
    // The paint sequence of WM_PAINT, with the paint DC: PrePaint, Draw, PostPaint.
    virtual void PrePaint(CDC* pDC);
    virtual void Draw(CDC* pDC); // DrawContent over the client area
    virtual void PostPaint(CDC* pDC);

    // Measures in the mode's fonts: kind 0 the text face, 1 and 2 the digit face; bSmaller one
    // size step down; bAddOne one pixel more. -1 without settings.
    int GetFontHeight(CDC* pDC, int nKind, BOOL bSmaller, BOOL bAddOne) const;
    // 10 without settings.
    int MeasureTextWidth(CDC* pDC, int nKind, const CString& strText, BOOL bSmaller) const;

    // Size hints for the pane's layouts.
    static int GetHalfWidth(const CRect& rc) { return rc.Width() / 2; }
    static int GetHalfHeight(const CRect& rc) { return rc.Height() / 2; }
    // The trade-list column (the selectable slot's width).
    int GetListColumnWidth(CDC* pDC) const;
    // The quote summary's width and height; the height is 5 without a symbol.
    int GetQuoteColumnWidth(CDC* pDC) const;
    int GetQuoteRowsHeight(CDC* pDC) const;
    // One text line and two smaller digit lines, plus 2 (the selectable slot's height).
    int GetInfoBlockHeight(CDC* pDC) const;

    // Whether the page shows in full-screen mode 2 without a toolbar (scroll bars lie outside).
    BOOL IsBareFullScreen() const;
    // The scheme colour of an entry for this window (0 without a scheme).
    COLORREF GetColor(int nEntry) const;

    // The texts of the window's whole picture, drawn off screen, one a line; also the window's
    // answer to WM_GETTEXT, so that another process can read what it shows.
    CString GetPaintedText();
    // Called by the text drawing of the sub-windows: notes a drawn text while GetPaintedText
    // draws.
    static void NotePaintedText(const CString& strText);

protected:
    // Paints the clipped part of the client through the pane's memory DC (straight into pDC
    // without one): colour 20 under the clip, then the body given the client and clip rectangles,
    // then the copy to pDC. FALSE, painting nothing, when the clip misses the client.
    BOOL DrawBuffered(CDC* pDC, const std::function<void(CDC*, const CRect&, const CRect&)>& body);
    // Prints a list window: colour 20 over the client, the grid and (bBar) the scroll bar at
    // their offsets times the scale.
    void PrintGridAndBar(CDC* pDC, int nScale, CColumnGridWnd& grid, CFlatScrollbar& bar, BOOL bBar);
    // The style of the frame's colour scheme for flat scroll bars (0 without a scheme).
    int ScrollBarStyle();
    // A vertical flat scroll bar of that style, made hidden; FALSE when it could not be made.
    BOOL CreateHiddenScrollBar(CFlatScrollbar& bar, UINT nID);
    // Page Up/Down and the arrow keys sent as WM_VSCROLL from the bar; FALSE for other keys.
    BOOL ScrollByKey(UINT nChar, CFlatScrollbar& bar);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    ITickPane* m_pOwner;
    int m_nId;
};
