#pragma once
// CMarqueeItem: one item of a scrolling marquee row (a headline, an alert, a signal, a trade): its
// text and text rectangle in item coordinates. Subclasses draw, measure and hit-test their own
// cells.
#include <afxwin.h>
#include <commctrl.h>

class CColorSet;
class CFontEntry;
class CRowListWnd;

// Tracks the first popup of a menu resource at a screen point through the command bars, the
// chosen command going to pOwner; FALSE when the menu cannot be loaded.
BOOL TrackResourceMenu(UINT nMenuID, int x, int y, CWnd* pOwner);

class CMarqueeItem
{
public:
    enum { kMargin = 10, kMinWidth = 20, kTipChars = 79 };

    CMarqueeItem();
    virtual ~CMarqueeItem();

    // Draws with the origin at (x, y) in content coordinates; nHotPart 1: the main text is hot.
    virtual void Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
                      CFont* pFont1);
    virtual void Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1);
    // The part at a point relative to the item's origin; 0 for none.
    virtual int HitTest(int x, int y);
    // The advance to the next item.
    virtual int GetWidth();
    virtual void GetRect(RECT* pRect, int nPart);
    virtual int GetTextWidth();
    // Fills the tooltip text of a part (the notification's code tells wide or narrow) and raises
    // the tooltip window; TRUE.
    virtual BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void CopyFrom(const CMarqueeItem& other);
    virtual int GetMargin();
    virtual void OnContextMenu(CRowListWnd* pList, int x, int y);

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }
    const RECT& GetTextRect() const { return m_rcText; }

    // Copies at most 79 characters and the terminator into a tooltip notification's 80-element
    // buffer (wide or narrow by the notification's code), clears the result and raises the
    // tooltip window without moving or activating it.
    static void SetTipText(NMHDR* pNMHDR, LRESULT* pResult, const CString& strText);

protected:
    CString m_strText;
    RECT m_rcText;
};
