// CTickSymbolInfoWnd: sub-window 2 of the Hong Kong page, short texts from the stock's fixed
// pages: of every page its first two 19-character pieces, trimmed, one under the other.
#pragma once

#include "TickNoToolChildWnd.h"

#include <vector>

class CTickSymbolInfoWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickSymbolInfoWnd)
public:
    enum
    {
        kPieceLength = 19,
        kPieces = 2,
    };
    struct PageRecord
    {
        int nKind = 0; // the page's kind (1: a text)
        int nSize = 0; // its bytes
        CString strText;
        CString items[kPieces];
        int nItems = kPieces;
    };

    CTickSymbolInfoWnd();
    ~CTickSymbolInfoWnd() override;

    // Every fixed page of the owning page's stock (they must be text pages) subscribed; at the
    // first that is not, those subscribed so far are dropped again and the answer is 0.
    BOOL SubscribePages();
    // A record of every page: its text must hold more than 38 bytes, else there are none.
    BOOL BuildRecords();
    const std::vector<PageRecord>& GetRecords() const { return m_records; }
    // The first two pieces of 19 characters of a text, trimmed (the rest is not shown).
    static void CutItems(const CString& strText, CString items[kPieces]);

    // The background, and when the pane is ready the items and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override {}
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    std::vector<PageRecord> m_records;
};
