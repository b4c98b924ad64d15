#pragma once
// CNewsMarqueeItem: one headline of the news marquee: its time (hh:mm) and title cells and the
// headline's record, handed on when the item is clicked.
#include "MarqueeItem.h"
#include "NewsHeadlineQueue.h"

class CNewsMarqueeItem : public CMarqueeItem
{
public:
    CNewsMarqueeItem();
    ~CNewsMarqueeItem() override;

    void Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
              CFont* pFont1) override;
    void Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1) override;
    int HitTest(int x, int y) override;
    int GetWidth() override;
    void GetRect(RECT* pRect, int nPart) override;
    int GetTextWidth() override;
    BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) override;
    void CopyFrom(const CMarqueeItem& other) override;
    void OnContextMenu(CRowListWnd* pList, int x, int y) override;

    // Takes the headline and measures the item in the DC with the font entry.
    void SetHeadline(const CNewsHeadlineEntry& headline, CDC* pDC, CFontEntry* pEntry);

    const CString& GetTimeText() const { return m_strTime; }
    const CString& GetTitle() const { return m_strTitle; }
    const BYTE* GetRecord() const { return m_record; }
    const RECT& GetTimeRect() const { return m_rcTime; }
    const RECT& GetTitleRect() const { return m_rcTitle; }

    // "hh:mm" of the first four characters of a time text (fewer where it ends).
    static CString FormatTime(const CString& strTime);

private:
    CString m_strTime;
    CString m_strTitle;
    BYTE m_record[NEWS_ITEM_SIZE];
    RECT m_rcTime;
    RECT m_rcTitle;
};
