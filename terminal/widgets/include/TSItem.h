/*
 * Holds one trade as display texts beside its raw numbers, and overrides the marquee item's
 * drawing, measuring and hit-testing so that a row can handle it through the base type. The
 * setters only store: none formats a text, measures or repaints, so the code that fills an item
 * supplies both forms itself.
 */
#pragma once
// CTSItem: one trade of the time-and-sales marquee: the name (the base text and rectangle), then
// time, price and change cells, coloured like a quote with an up or down mark.
#include "MarqueeItem.h"

class CTSItem : public CMarqueeItem
{
public:
    CTSItem();
    ~CTSItem() override;

    void Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
              CFont* pFont1) override;
    void Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1) override;
    int HitTest(int x, int y) override;
    int GetWidth() override;
    void GetRect(RECT* pRect, int nPart) override;
    int GetTextWidth() override;
    BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) override;
    // The source arrives as the base type, so the signature alone does not ensure that it has the
    // trade fields declared below.
    void CopyFrom(const CMarqueeItem& other) override;

    // 1 plain, 2 up, 3 down, 4 at limit-up, 5 at limit-down.
    int GetColorState() const;

    // Writes the base's own text, so there is no second copy of the name to keep in step.
    void SetName(const CString& str) { m_strText = str; }
    const CString& GetName() const { return m_strText; }
    void SetTimeText(const CString& str) { m_strTime = str; }
    const CString& GetTimeText() const { return m_strTime; }
    void SetPriceText(const CString& str) { m_strPrice = str; }
    const CString& GetPriceText() const { return m_strPrice; }
    void SetChangeText(const CString& str) { m_strChange = str; }
    const CString& GetChangeText() const { return m_strChange; }
    // Leaves the price text alone: after SetPrice(1050), GetPriceText still returns the earlier
    // string until SetPriceText is called.
    void SetPrice(int n) { m_nPrice = n; }
    void SetChange(int n) { m_nChange = n; }
    void SetLimitUp(int n) { m_nLimitUp = n; }
    void SetLimitDown(int n) { m_nLimitDown = n; }
    void SetSymbolType(int n) { m_nSymbolType = n; }
    int GetSymbolType() const { return m_nSymbolType; }
    void SetSymbol(const CString& str) { m_strSymbol = str; }
    const CString& GetSymbol() const { return m_strSymbol; }
    void SetIndex(int n) { m_nIndex = n; }
    int GetIndex() const { return m_nIndex; }

private:
    // Changing a cell's text through its setter leaves these rectangles as they were.
    RECT m_rcPrice;
    RECT m_rcChange;
    RECT m_rcTime;
    CString m_strPrice;
    CString m_strChange;
    CString m_strTime;
    int m_nState;
    int m_nLimitUp;
    int m_nLimitDown;
    int m_nChange;
    int m_nPrice;
    int m_nSymbolType;
    CString m_strSymbol;
    int m_nIndex;
};
