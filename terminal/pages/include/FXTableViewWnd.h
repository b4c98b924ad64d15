// The exchange-rate table of module 6 ("module://6?<node>"): the currencies of a catalogue node
// (name = the currency's quote, address = its direction flag "t" or "f") against each other and
// the US dollar. CFXTableWnd draws the cross-rate model's cells, marks the cells a tick changed
// for about two seconds, scrolls line by line with flat bars and prints itself scaled to the page.
#pragma once

#include "ChildViewWnd.h"
#include "CrossRateTable.h"
#include "FontSetting.h"

#include <FlatScrollbar.h>

#include <ctime>
#include <memory>

class CStockKey;

class CFXTableWnd : public CWnd
{
    DECLARE_DYNCREATE(CFXTableWnd)
public:
    typedef time_t (*ClockFn)();
    enum { IDC_VBAR = 9575, IDC_HBAR = 9576, IDC_CORNER = 9578, kTimer = 9577, kTimerMillis = 500, kBar = 16,
           kMargin = 8 };

    CFXTableWnd();
    ~CFXTableWnd() override;

    BOOL ReadCatalogNode(CStringArray* pNames, CStringArray* pFlags);
    BOOL LoadCurrencies();
    void RebuildModel();
    void PrintTo(CDC* pDC, int nScale);
    // Paints the table over the client area into the DC.
    void DrawTable(CDC* pDC);
    // The clock of the marks and their expiry (the system time unless set).
    static void SetClock(ClockFn pfn);
    static time_t Now();

    int GetCurrencyCount() const { return m_nCount; }
    int GetColumnWidth() const { return m_nColWidth; }
    int GetRowHeight();
    int GetFirstRow() const { return m_nFirstRow; }
    int GetFirstColumn() const { return m_nFirstCol; }
    const CRect& GetTableRect() const { return m_rcTable; }
    CCrossRateTable* GetModel() const { return m_pModel.get(); }
    CFontSetting& GetTableFont() { return m_font; }
    CFlatScrollbar& GetVertBar() { return m_vbar; }
    CFlatScrollbar& GetHorzBar() { return m_hbar; }
    // The screen rectangle of data cell (r, c), empty when it is not shown.
    CRect GetCellRect(int r, int c);
    // The whole data lines and columns that fit (at least 1).
    int GetLinePage();
    int GetColumnPage();
    CStockKey* GetKey(int k) const { return k >= 0 && k < m_keys.GetSize() ? (CStockKey*)m_keys[k] : NULL; }

protected:
    void DeleteKeys();
    void MeasureColumns();
    void Layout();
    void UpdateScrollBars();
    void FitFont();
    void ExpireMarks();
    void InvalidateCurrency(int k);
    CRect GetDrawArea() const;
    CFont* Font(int nKind);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDis);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMeasureAgain(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRefresh(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CFontSetting m_font;
    CFontSetting m_fitFont;
    CFontSetting m_spareFont;
    CPtrArray m_keys;
    CStringArray m_flags;
    CFlatScrollbar m_vbar;
    CFlatScrollbar m_hbar;
    CButton m_corner;
    int m_nColWidth;
    int m_nCount;
    int m_nFirstRow;
    int m_nFirstCol;
    CRect m_rcTable;
    int m_cxLast;
    int m_cyLast;
    BOOL m_bListening;
    std::unique_ptr<CCrossRateTable> m_pModel;
};

class CFXTableViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CFXTableViewWnd)
public:
    enum { IDC_TABLE = 5000 };
    CFXTableWnd& GetTable() { return m_table; }
    void OnPrint(CDC* pDC, int nRange, int nOrientation, CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CFXTableWnd m_table;
};
