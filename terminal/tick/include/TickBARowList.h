#pragma once
// CTickBARowList: the longest text seen per quote field, for automatic column widths. The quote
// grids (the quote table, the related-products and comparison grids) keep one and their row
// model widens it as it formats cells.
#include <afxwin.h>

#include <unordered_map>

class CTickBARowList
{
public:
    CTickBARowList();
    virtual ~CTickBARowList();

    // Empties the list, clears the wider-text flag and asks for a full relayout.
    void Reset();
    // The longest text of the field; FALSE when none was seen.
    BOOL Lookup(int nField, CString& strText) const;
    void Store(int nField, const CString& strText);
    // Keeps the text when it is longer (in bytes) than the one held, and then sets the
    // wider-text flag; TRUE when it was kept.
    BOOL Widen(int nField, const CString& strText);

    BOOL IsWider() const { return m_bWider; }
    void SetWider(BOOL bWider) { m_bWider = bWider; }
    BOOL IsRelayout() const { return m_bRelayout; }
    void SetRelayout(BOOL bRelayout) { m_bRelayout = bRelayout; }

private:
    std::unordered_map<int, CString> m_texts;
    BOOL m_bWider;
    BOOL m_bRelayout;
};
