// CTickIndustryWnd: the left header window of the Hong Kong module view, the stock's industry
// peers (relation 6 of the page's stock) one at a time: name, last price, change and change in
// percent, moving on to the next peer on every rotation. No mouse behaviour of its own; the
// cursor is asked of the view that holds it.
#pragma once

#include "TickNoToolChildWnd.h"

class CStockKey;
class CStockList;

class CTickIndustryWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickIndustryWnd)
public:
    CTickIndustryWnd();
    ~CTickIndustryWnd() override;

    // The peers of the owning page's stock, subscribed and indexed; FALSE (and no list) without
    // owner, key, quote-data manager, relation or index table.
    BOOL BuildPeerList();
    // Peer nIndex; an index outside the list goes back to 0 and draws nothing.
    void DrawPeer(CDC* pDC, int nIndex);
    void DrawQuoteLine(CDC* pDC, CStockKey* pKey);
    CStockList* GetPeerList() const { return m_pList; }
    int GetCurrentIndex() const { return m_nCurrent; }

    // The background, and when the pane is ready the peer and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
    void Draw(CDC* pDC) override;
    // A new symbol: from the first peer again.
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override {}
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void RotateNext() override;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    void DropList();

    CStockList* m_pList;
    int m_nCurrent;
};
