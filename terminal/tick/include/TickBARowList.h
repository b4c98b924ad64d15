#pragma once
// CTickBARowList: the widest text seen per quote field, for automatic column widths. The quote
// grids (the quote table, the related-products and comparison grids) keep one and their row
// model widens it as it formats cells.
#include <afxwin.h>

#include <functional>
#include <unordered_map>

class CTickBARowList
{
public:
    // How wide a text of the field is drawn (pixels); given by the grid that draws the cells.
    using Measure = std::function<int(int nField, const CString& strText)>;

    CTickBARowList();
    virtual ~CTickBARowList();

    // Empties the list, clears the wider-text flag and asks for a full relayout.
    void Reset();
    // The widest text of the field; FALSE when none was seen.
    BOOL Lookup(int nField, CString& strText) const;
    void Store(int nField, const CString& strText);
    // Keeps the text when it is wider than the one held, and then sets the wider-text flag; TRUE
    // when it was kept. Wider is by the measure when one is set, else by length in bytes.
    BOOL Widen(int nField, const CString& strText);

    // The measure of drawn widths (none: bytes). The held texts are measured again with it.
    void SetMeasure(Measure measure);
    // The fonts changed: the held texts are measured again at their next comparison.
    void Remeasure();

    BOOL IsWider() const { return m_bWider; }
    void SetWider(BOOL bWider) { m_bWider = bWider; }
    BOOL IsRelayout() const { return m_bRelayout; }
    void SetRelayout(BOOL bRelayout) { m_bRelayout = bRelayout; }

private:
    struct Held
    {
        CString strText;
        int nWidth = -1; // by the measure; -1 not yet measured
    };
    int WidthOf(int nField, const CString& strText) const;

    std::unordered_map<int, Held> m_texts;
    Measure m_measure;
    BOOL m_bWider;
    BOOL m_bRelayout;
};
