#pragma once
// CLinkGridWnd: a grid of titled links. A title row on top, then the entries' texts laid out a
// given number per line; each entry keeps a link. A click (or Enter on the focused entry) tells
// the parent with WM_NOTIFY code 0 (NMLINKGRID, the entry's index). Page Up and Page Down
// scroll by a page.
#include <afxwin.h>

struct NMLINKGRID
{
    NMHDR hdr;
    int nIndex;
};

class CLinkGridWnd : public CWnd
{
public:
    enum
    {
        NotifyChosen = 0,
        EmptyTextId = 47263,
        ColorCount = 10
    };
    // Colour roles, in the order SetColors takes them.
    enum
    {
        ClrBack = 0, ClrTitleText, ClrTitleBack, ClrLine, ClrAlpha,
        ClrItemText, ClrItemBack, ClrFocusText, ClrFocusBack, ClrFrame
    };

    CLinkGridWnd();
    ~CLinkGridWnd() override;

    BOOL Create(UINT nID, DWORD dwStyle, CWnd* pParent);

    void SetTitle(LPCTSTR pszTitle);
    const CString& GetTitle() const { return m_strTitle; }
    void ClearTexts();
    void ClearLinks();
    // Empty texts are skipped; links are kept in step with the texts (an empty one opens nothing).
    void AddText(LPCTSTR pszText);
    void AddLink(LPCTSTR pszLink);
    // The empty state: the text alone (string 47263 "無選擇項目" when empty), not an entry.
    void ShowEmpty(LPCTSTR pszText);
    BOOL IsEmptyState() const { return m_bEmpty; }
    const CString& GetEmptyText() const { return m_strEmpty; }
    void SetPerLine(int nPerLine);
    int GetPerLine() const { return m_nPerLine; }
    // Lines from the entry count and the entries per line; the scroll range follows.
    void Layout();
    int GetLineCount() const { return m_nLines; }
    // Ignored outside the entries.
    void SetFocusIndex(int nIndex);
    int GetFocusIndex() const { return m_nFocus; }
    BOOL IsSameContent(const CStringArray& arrTexts, const CStringArray& arrLinks) const;
    void SetColors(int nStyle, COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4,
                   COLORREF c5, COLORREF c6, COLORREF c7, COLORREF c8, COLORREF c9);
    int GetStyle() const { return m_nStyle; }
    COLORREF GetColor(int nRole) const { return nRole >= 0 && nRole < ColorCount ? m_colors[nRole] : 0; }
    void SetFonts(int nSize, int nUnused);
    int GetFontSize() const { return m_nFontSize; }
    // Draws the whole grid (all lines, no scrolling) into the DC; the caller maps it by nScale.
    void Print(CDC* pDC, int nScale);
    int GetCount() const { return (int)m_arrTexts.GetSize(); }
    BOOL GetItem(int nIndex, CString& strText, CString& strLink) const;
    void ResetScroll();
    // The first line shown.
    int GetTopLine() const { return m_nTopLine; }
    void SetTopLine(int nLine);
    // Lines that fit the client area below the title.
    int GetPageLines() const;
    // The entry at a client point; -1 when none.
    int HitTest(CPoint pt) const;
    CRect GetItemRect(int nIndex) const;
    int GetRowHeight() const;

protected:
    void Draw(CDC* pDC, const CRect& rcClient, int nTopLine, BOOL bAllLines);
    void UpdateScrollBar();
    void Choose(int nIndex);
    HFONT GetGridFont() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTitle;
    CStringArray m_arrTexts;
    CStringArray m_arrLinks;
    CString m_strEmpty;
    BOOL m_bEmpty;
    int m_nPerLine;
    int m_nLines;
    int m_nFocus;
    int m_nTopLine;
    int m_nStyle;
    COLORREF m_colors[ColorCount];
    int m_nFontSize;
    CFont m_font;
};
