// A column grid whose cells are quote fields painted by DrawFieldCell: one symbol per row, the
// fields of a quote table (name, last with its compare mark, bid, ask, change with its triangle,
// change %, volume, bid/ask bar, time, reference). The cell benchmark and showcase show it.
#pragma once

#include "ColorSet.h"
#include "ColumnGridWnd.h"
#include "FakeStockFields.h"
#include "FieldCell.h"
#include "FontEntry.h"

#include <memory>
#include <vector>

// The stocks, one per row, and the font are owned here, while the colour set is only pointed to
// and is not deleted, so it has to outlive the grid. DrawCell and DrawHeaderCell run on each paint
// and only read what the constructor built.
class CFieldGridWnd : public CColumnGridWnd
{
public:
    static const int* Fields()
    {
        // The position in this array is the column index, so the columns set up by the user of the
        // grid must follow the same order.
        static const int s_fields[] = {2, 48, 17, 27, 78, 79, 41, 80, 103, 6};
        return s_fields;
    }
    // Must equal the length of the array in Fields(), since DrawCell uses it as the bound before
    // indexing there.
    static int FieldCount() { return 10; }

    CFieldGridWnd(CColorSet* pColors, int nRows) : m_pColors(pColors)
    {
        m_font.Create("PMingLiU", 14, FALSE);
        for (int r = 0; r < nRows; r++)
            m_stocks.push_back(MakeStock(r));
    }
    int GetTextHeight() override { return m_font.GetHeight(); }
    void EraseBackground(CDC* pDC, RECT* pClip) override { pDC->FillSolidRect(pClip, m_pColors->GetColor(20)); }
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override
    {
        CRect rc(*pCell);
        // The last pixel column is left out of the fill, so the erased background stays visible
        // between neighbouring headers.
        rc.right--;
        pDC->FillSolidRect(&rc, m_pColors->GetColor(50));
        pDC->SetTextColor(m_pColors->GetColor(21));
        pDC->SetBkMode(TRANSPARENT);
        CFont* pOld = pDC->SelectObject(m_font.GetFont());
        pDC->DrawText(m_columns[nColumn].strTitle, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SelectObject(pOld);
    }
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override
    {
        // The grid may ask for more rows than there are stocks or more columns than fields; such
        // cells stay as erased.
        if (nRow >= (int)m_stocks.size() || nColumn >= FieldCount())
            return;
        FieldCellPlace place;
        // rcColumn keeps the full width while rcCell loses its last pixel column on the next line,
        // so the order of the two matters.
        place.rcCell = place.rcColumn = *pCell;
        place.rcCell.right--;
        place.nColumn = nColumn;
        place.nRowNumber = nRow;
        place.bFirstColumn = nColumn == 0;
        place.nMoreState = 1;
        place.nMarkedRow = 2;
        CString strText;
        DrawFieldCell(this, pDC, m_pColors, Fields()[nColumn], nRow, m_stocks[nRow].get(), NULL, place, &m_font,
                      strText, NULL, NULL, TRUE, TRUE, FALSE);
    }

private:
    static CString Price(int n)
    {
        // Prices are whole hundredths and must not be negative: 5005 gives "50.05", the %02d
        // keeping the inner zero.
        CString s;
        s.Format("%d.%02d", n / 100, n % 100);
        return s;
    }
    // Prices around the reference; every fourth row bids at the up limit, every fifth has just
    // traded at an unchanged price ("s").
    static std::unique_ptr<CFakeStockFields> MakeStock(int nRow)
    {
        static const char* const s_names[] = {"台積電", "鴻海", "聯發科", "中華電", "國泰金", "台塑", "長榮",
                                              "大立光", "富邦金", "中鋼", "統一", "台達電精密工業股份有限公司"};
        CString strID;
        strID.Format("%04d.TW", 1101 + nRow);
        std::unique_ptr<CFakeStockFields> p(new CFakeStockFields(strID, 1));
        const int nRef = 5000 + nRow * 1370;
        // The offset runs from -150 to +150 in a cycle of seven rows. Row 1 has reference 6370, so
        // last is 6370 - 100 = 6270, the up limit 7007, the down limit 5733, and the bid 7007.
        const int nLast = nRef + (nRow % 7 - 3) * 50;
        const int nUp = nRef + nRef / 10, nDown = nRef - nRef / 10;
        const int nBid = nRow % 4 == 1 ? nUp : nLast - 50;
        CString strChange, strPercent;
        strChange.Format("%.2f", (nLast - nRef) / 100.0);
        // Row 0 is 150 below 5000, which gives "-3.00%"; the 100.0 keeps the division out of
        // integer arithmetic.
        strPercent.Format("%+.2f%%", (nLast - nRef) * 100.0 / nRef);
        p->SetText(2, s_names[nRow % 12]);
        p->Set(5, nRow % 5 == 0 ? '1' : '0').Set(6, nRef, Price(nRef)).Set(10, nUp, Price(nUp)).Set(11, nDown, Price(nDown));
        p->Set(47, 500).Set(48, nLast, Price(nLast)).Set(82, nRef + 50, Price(nRef + 50));
        p->Set(17, nBid, Price(nBid)).Set(27, nLast + 50, Price(nLast + 50));
        // Both fields carry the price difference as their number; only the text of field 79 is a
        // percentage.
        p->Set(78, nLast - nRef, strChange).Set(79, nLast - nRef, strPercent);
        p->Set(41, 12345 + nRow * 101).Set(80, 2000 + nRow * 500).Set(128, 1);
        p->Set(103, 93015, "2026/12/14 09:30:15");
        return p;
    }

    CColorSet* m_pColors;
    CFontEntry m_font;
    std::vector<std::unique_ptr<CFakeStockFields> > m_stocks;
};
