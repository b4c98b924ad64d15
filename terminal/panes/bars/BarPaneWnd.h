// CBarPaneWnd: the pane of mode 2, the market indicator lights. Each shown light is one row: a
// ratio bar (two parts, or five for the rise/fall counts and amounts) with a thin second bar,
// a caption and end labels, and a tooltip with the exact values. The values come from the tick
// series of one stock data object per index (BarPaneData.h).
#pragma once

#include "BarPaneData.h"
#include "PaneWnd.h"

#include <vector>

class CBarModeData;
class CStockKey;
class CColorSet;
class CFontEntry;

#define IDR_BAR_PANE_MENU 8301
#define ID_BAR_SHOWTITLE 7502
#define ID_BAR_TOGGLE_FIRST 8212
#define ID_BAR_TOGGLE_LAST 8272
#define ID_BAR_RESTORE 6121
#define IDS_BAR_MENU 40157
#define IDS_BAR_LABEL_FIRST 40151 // 內 外 買 賣 漲 跌

enum { BAR_INDEX_COUNT = 6 };

class CBarPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CBarPaneWnd)
public:
    CBarPaneWnd();
    ~CBarPaneWnd() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void SuspendRedraw(BOOL bSuspend) override;

    // One shown light's row: its bar's rectangle (the tooltip's hit area) and its tooltip text.
    struct Row
    {
        CRect rect;
        char szTip[BAR_TIP_LEN];
    };

    // Input of one bar's drawing.
    struct BarInput
    {
        CRect rect;         // the whole bar
        LONGLONG a[5];      // first values (now)
        LONGLONG b[5];      // second values (the thin bar)
        CString strLeft;    // end labels
        CString strRight;
        BOOL bFive;         // five parts, else two
        BOOL bSecondOnTop;  // the thin bar above the main bar (rises and averages)
    };
    // The shares (hundredths of a per cent) a bar drew, A then B.
    struct BarShares
    {
        int a[5];
        int b[5];
    };
    // Draws one bar into the DC; FALSE (nothing drawn) when the bar is 2 x w wide or narrower.
    BOOL DrawRatioBar(CDC* pDC, const BarInput& in, BarShares* pShares);

    // State, for the page and the tests.
    CBarModeData* GetBarModeData() const;
    int GetRowCount() const { return (int)m_rows.size(); }
    const Row* GetRow(int nRow) const;
    int GetHitRowCount() const { return m_nHitRows; }
    CStockKey* GetIndexKey(int nIndex) const;
    BOOL IsWideLayout() const { return m_bWide; }
    // The bar ids in drawing order: BarID entries that are in Select, at most |Select| of them.
    std::vector<int> GetDrawOrder() const;
    // Toggles entry i of BarID in Select (the menu's command 8212 + i); FALSE without mode data.
    BOOL ToggleBar(int nEntry);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShowTitle();
    afx_msg void OnUpdateShowTitle(CCmdUI* pCmdUI);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnRestoreDefaults();
    afx_msg void OnToggleBar(UINT nID);
    afx_msg void OnUpdateToggleBar(CCmdUI* pCmdUI);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaintAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Deletes the objects and rows, then makes them for Select and asks for the ticks.
    void Rebuild();
    void FreeKeys();
    void MarkModified();
    BOOL IsRedrawHeld() const;
    // Draws the row of one bar id at the row counter and counts it.
    void DrawRow(CDC* pDC, CFontEntry* pFont, int nBarID, int nCaptionWidth, const CColorSet* pColors);
    void BuildTip(int nRow, int nBarID, int nKind, const BarInput& in, const BarShares& shares, LPCSTR pszTime);
    void RepaintRowsOfSeries(int nIndex, int nSeries);

    CStockKey* m_pKeys[BAR_INDEX_COUNT];
    std::vector<Row> m_rows;
    std::vector<int> m_rowBars; // bar id drawn in each row at the last paint
    int m_nRowCounter;
    int m_nHitRows;
    BOOL m_bWide;
    BOOL m_bHeld;
    char* m_pszTipA;
    WCHAR* m_pszTipW;
};
