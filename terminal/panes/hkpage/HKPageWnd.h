// CHKPageWnd: the body of the Hong Kong module view, one Hong Kong stock in ten fixed sub-windows
// (quote list, symbol information, trades, inside/outside strip, bid/ask ladder, the support and
// price-volume tabs, credit rating, broker queue, the related and reference tabs, news) laid out
// as layout 6. A symbol-detail pane with its own settings and sub-window table; it lives as a
// member of the module view, which is its parent and owns the two header windows the page drives
// along with its own (timers 173 and 174, data notices, reloads).
#pragma once

#include "HKPageFlags.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

#include <map>

class CHKModuleViewWnd;
class CTickNoToolChildWnd;
class CovDoc;

class CHKPageWnd : public CTickPaneWnd, public IHKPageFlags
{
    DECLARE_DYNCREATE(CHKPageWnd)
public:
    enum
    {
        kWndId = 9676,
        kPageLayout = 6,
        kPageWnds = 10,
        kTimerRotate = 173, // 5 s: the rotating windows move on
        kTimerPulse = 174,  // 500 ms: the trade list, the strip and the first tab pair repaint
    };

    CHKPageWnd();
    ~CHKPageWnd() override;

    // The pane contract.
    void InitialUpdate() override;
    int DrawTo(CDC* pDC, int nScale) override;
    CModeData* GetModeData(int nMode) override;
    CDC* GetMemDC(int cx, int cy, BOOL bForce) override;
    void MarkPageModified(int nLevel) override;
    // Layout 6 only, and only with a stock key.
    void LayoutSubWindows(CDC* pDC, int nLayout) override;
    CRuntimeClass* GetSubWindowClass(int nId) override;
    BOOL CreateSubWindows() override;
    // Shows the sub-windows in slot order, each tab pair on its stored tab (else its second).
    void ApplyLayout(int nLayout) override;

    // Layout 6 of the client; FALSE (nothing moved) when slot 0 is empty.
    BOOL LayoutPage(CDC* pDC);
    // The row height h of layout 6: the taller of the digit and text fonts, plus 1.
    int GetRowHeight(CDC* pDC);

    BOOL BindSymbol(LPCTSTR pszSymbol);
    BOOL LoadWatchList();
    // The module view's symbol switch: 1 when shown (or unchanged), 0 when refused.
    BOOL SwitchSymbol(LPCTSTR pszSymbol, BOOL bForce);
    // The refresh command: buffers cleared and asked again; the windows show placeholders until
    // the data come.
    void ReloadAll();
    void RelayoutAfterFontChange();
    CovDoc* GetPageDocument() const;
    // The page address's query up to the first "|".
    CString GetLinkSymbol() const;
    // The page view of the document when the view sits in one of its panes takes the symbol;
    // else the main frame's symbol entry, and with bOpen its symbol opening. Nothing for an
    // empty text.
    void OpenSymbol(LPCTSTR pszSymbol, BOOL bOpen);
    // A symbol picked in a sub-window (the related lists): opened as OpenSymbol does, nFlag 1 for
    // a double click.
    void OpenSymbolInHKPage(LPCTSTR pszSymbol, int nFlag) override { OpenSymbol(pszSymbol, nFlag != 0); }
    // 6118 of the module view: the symbol-list manager's dialog adding the picked symbol (else
    // the shown one), offering the page's watch list first.
    void AddToWatchList();
    void SetModuleView(CWnd* pView);
    CHKModuleViewWnd* GetModuleView() const { return m_pModuleView; }
    CTickModeData& GetPageSettings() { return m_settings; }

    // "n;slot,tab#slot,tab#" of the tab pairs that have windows, in slot order.
    CString GetTabStateText() const;
    // Replaces the stored tabs; an empty text keeps them.
    BOOL ApplyTabStateText(const CString& strText);
    const std::map<int, int>& GetTabSelection() const { return m_tabSelection; }

    // IHKPageFlags.
    BOOL IsQuoteUpdatedFlag() const override { return m_nQuoteUpdated != 0; }
    BOOL IsTickUpdatedFlag() const override { return m_nTickUpdated != 0; }

protected:
    // A member of the module view: its window going does not delete it.
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    LRESULT OnPageDataNotify(const CQuoteNotice& notice);
    // The module view's header windows that have windows.
    template <class TVisit> void ForEachHeader(TVisit visit);
    // The sub-windows that have windows.
    template <class TVisit> void ForEachSubWnd(TVisit visit);

    CTickModeData m_settings;
    CHKModuleViewWnd* m_pModuleView;
    int m_nQuoteUpdated;
    int m_nTickUpdated;
    std::map<int, int> m_tabSelection;
};
