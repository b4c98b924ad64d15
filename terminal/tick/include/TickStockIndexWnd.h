// CTickStockIndexWnd: the right header window of the Hong Kong module view, one market index at
// a time (the index symbols the market-data service lists as info data 16): name, last price,
// change and change in percent, moving on to the next index on every rotation. No mouse
// behaviour of its own; the cursor is asked of the view that holds it.
#pragma once

#include "TickNoToolChildWnd.h"

#include <memory>
#include <vector>

class CStockKey;

class CTickStockIndexWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickStockIndexWnd)
public:
    enum { kInfoIndices = 16 };
    CTickStockIndexWnd();
    ~CTickStockIndexWnd() override;

    // Info data 16 dropped and asked for again, the keys made anew.
    void ResetIndices();
    // Every text of every list of info data 16 as an index symbol: with bFresh a new key each,
    // else the held keys ask for their quotes again. 0, and nothing held, when the owning page
    // has no key, the service lists nothing or a key cannot be made.
    int LoadIndices(BOOL bFresh);
    const CStringArray& GetSymbols() const { return m_symbols; }
    int GetKeyCount() const { return (int)m_keys.size(); }
    int GetCurrentIndex() const { return m_nCurrent; }

    // The background, and when the pane is ready the index line and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override {}
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void RotateNext() override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    void DropIndices();

    CStringArray m_symbols;
    std::vector<std::unique_ptr<CStockKey>> m_keys;
    int m_nCurrent;
};
