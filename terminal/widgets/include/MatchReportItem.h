#pragma once
// CMatchReportItem: one alert report of the alert-report marquee: eight cells in a row (time,
// account, name, side, action, price, quantity, note), each coloured by the alert-report colour
// rule for its column and the report's side.
#include "MarqueeItem.h"
#include "MatchReportRecord.h"

class CMatchReportItem : public CMarqueeItem
{
public:
    enum { kCells = 8, kLead = 50, kGap = 5 };

    CMatchReportItem();
    ~CMatchReportItem() override;

    void Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
              CFont* pFont1) override;
    void Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1) override;
    int HitTest(int x, int y) override;
    int GetWidth() override;
    void GetRect(RECT* pRect, int nPart) override;
    int GetTextWidth() override;
    BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) override;
    void CopyFrom(const CMarqueeItem& other) override;

    void SetRecord(const CMatchReportRecord& rec) { m_record = rec; }
    const CMatchReportRecord& GetRecord() const { return m_record; }
    // The text of cell 1-8 as drawn.
    CString GetCellText(int nCell) const;
    const RECT& GetCellRect(int nCell) const { return m_cells[nCell < 1 || nCell > kCells ? 0 : nCell - 1]; }

private:
    CMatchReportRecord m_record;
    RECT m_cells[kCells];
};
