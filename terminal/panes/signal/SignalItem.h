#pragma once
// CSignalItem: one hit of the signal marquee: time, display name, price, change with its mark
// and the condition's message, coloured like a quote (limit prices first).
#include "MarqueeItem.h"
#include "SignalRecord.h"

class CSignalItem : public CMarqueeItem
{
public:
    enum { kCells = 5 };

    CSignalItem();
    ~CSignalItem() override;

    void Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
              CFont* pFont1) override;
    void Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1) override;
    int HitTest(int x, int y) override;
    int GetWidth() override;
    void GetRect(RECT* pRect, int nPart) override;
    int GetTextWidth() override;
    BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) override;
    void CopyFrom(const CMarqueeItem& other) override;

    // Copies the record and, with a DC, measures the item.
    void SetRecord(const CSignalRecord& rec, CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1);
    const CSignalRecord& GetRecord() const { return m_rec; }
    // Cell 1 time, 2 display name, 3 price, 4 change, 5 message.
    const RECT& GetCell(int nCell) const { return m_cells[nCell - 1]; }
    // The price's colours: scheme entries of text and (0 for none) background.
    static void PriceColors(const CSignalRecord& rec, int* pText, int* pBack);

private:
    RECT m_cells[kCells];
    CSignalRecord m_rec;
};
