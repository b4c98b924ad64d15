#pragma once
// What the sector list and the sector chart ask of the sector pane that holds them (their
// parent window): its settings, fonts, members and their quotes, the market index, its menus and
// the page. The pane implements it; the windows find it through their parent.
#include <afxwin.h>

class CFontEntry;
class IStockFields;

// The sector settings the list and the chart read.
struct CSectorSettings
{
    int nType = 1;          // chart type 1 change %, 2 turnover share, 3 share difference
    int nLayout = 0;
    int nShowChart = 0;
    int nShowTable = 1;
    int nShowField[8] = {1, 1, 1, 1, 1, 1, 1, 1}; // columns 1 to 8
    int nShowUpDownSymbol = 0;
    int nSortType = 0;
    int nCycleMode = 0;
    int nCycleSec = 5;
    int nShowHeader = 1;
};

class ISectorPaneHost
{
public:
    // FALSE when the pane has no sector settings.
    virtual BOOL GetSectorSettings(CSectorSettings& settings) = 0;
    virtual void SetSectorCycleMode(int nMode) = 0;
    // The settings' font of a kind (0 text, 1 digits, 2 bold digits), one size step smaller
    // with bSmaller; null without settings.
    virtual CFontEntry* GetSectorFont(int nKind, BOOL bSmaller) = 0;
    virtual int GetMemberCount() = 0;
    // The list's data row r: its member's quote (null when none), member index (-1 unknown),
    // name and symbol ID.
    virtual IStockFields* GetRowStock(int nRow) = 0;
    virtual int GetRowMemberIndex(int nRow) = 0;
    virtual CString GetRowName(int nRow) = 0;
    virtual CString GetRowSymbol(int nRow) = 0;
    // The chart's member at display position i: quote, short name and symbol ID.
    virtual IStockFields* GetMemberStock(int i) = 0;
    virtual CString GetMemberShortName(int i) = 0;
    virtual CString GetMemberSymbol(int i) = 0;
    // The market index the sector is measured against (TSE.TW or OTC.TW); null when none.
    virtual IStockFields* GetMarketIndexStock() = 0;
    virtual void OnListMenu(CWnd* pWnd, CPoint ptScreen, int nRow, int nColumn, const CRect& rcCell) = 0;
    virtual void OnChartMenu(CWnd* pWnd, CPoint ptScreen, int nMember, const CRect& rcName) = 0;
    // The pane base's page symbol (bOpen for a double click).
    virtual void SetPageSymbol(LPCTSTR pszSymbol, BOOL bOpen) = 0;
    virtual void FocusPane() = 0;
    // The page view's splitter drag, the pane's pending repaint, the page view's mode cursor.
    virtual BOOL IsSplitterDragging() = 0;
    virtual void SetRedrawPending(BOOL bPending) = 0;
    virtual HCURSOR GetModeCursor() = 0;
    // The main frame's bare full-screen mode; the active page view's print preview.
    virtual BOOL IsBareFullScreen() = 0;
    virtual BOOL IsPrintPreview() = 0;

protected:
    ~ISectorPaneHost() = default;
};

inline ISectorPaneHost* FindSectorPaneHost(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pWnd->GetSafeHwnd()));
    return pParent != NULL ? dynamic_cast<ISectorPaneHost*>(pParent) : NULL;
}

// Sets the pane's mode cursor; FALSE when it has none (default handling then).
inline BOOL ApplyModeCursor(ISectorPaneHost* pHost)
{
    HCURSOR hCursor = pHost != NULL ? pHost->GetModeCursor() : NULL;
    if (hCursor == NULL)
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

// The cursor's position in a window's client coordinates.
inline CPoint CursorInClient(CWnd* pWnd)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    pWnd->ScreenToClient(&pt);
    return pt;
}
