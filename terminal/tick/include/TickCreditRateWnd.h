// CTickCreditRateWnd: sub-window 7 of the Hong Kong page, the stock's latest credit rating from
// database block 17: "評等：", the rating's date (yyyy/mm/dd) and the record's texts. Records of
// the latest date take turns on every rotation.
#pragma once

#include "TickNoToolChildWnd.h"

#include <vector>

class CTickCreditRateWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickCreditRateWnd)
public:
    enum
    {
        kBlock = 17,
        kMaxTexts = 500, // a record of more texts is not shown
    };
    CTickCreditRateWnd();
    ~CTickCreditRateWnd() override;

    // The records of block 17 that hold texts, their dates and the rotation over the latest
    // date's records; the number of records.
    int LoadRatings();
    // The indexes of the records whose date is the latest one.
    void BuildRotation();
    // yyyymmdd as "yyyy/mm/dd"; any other number gives an empty text.
    static CString FormatRatingDate(int nDate);

    int GetRecordCount() const { return (int)m_records.size(); }
    int GetCurrentRecord() const { return m_nCurrent; }
    const std::vector<UINT>& GetRotation() const { return m_rotation; }
    const CString& GetLatestDate() const { return m_strLatest; }

    // The background, and when the pane is ready the caption, the date, the texts and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
    void Draw(CDC* pDC) override;
    // A new symbol: the block asked for again and read.
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override {}
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void RotateNext() override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The text at the left of the rectangle in the font, in colour 21; the left moves past it.
    int DrawPiece(CDC* pDC, CRect& rc, int nFontKind, const CString& strText, int nGap);

    std::vector<CStringArray*> m_records; // the key's
    CStringArray m_dates;
    CStringArray m_sortedDates;
    CString m_strLatest;
    std::vector<UINT> m_rotation;
    int m_nPosition;
    int m_nCurrent;
    int m_nCaptionWidth;
};
