#pragma once
// CLinkGridWnd: the owner-drawn cells of a link panel (CLinkPanelWnd). Short texts (items), each
// with an optional hidden key, in equal cells a fixed number of columns wide, filled row by row.
// The font is the largest size step at which the widest item still fits its column. A click or
// Enter tells the parent with WM_NOTIFY (NMLINKGRID, code 0, the item). CNavigationGridWnd is the
// column-major kind: it replaces the geometry, drawing and key moves through the virtuals below.
#include <afxwin.h>

#include "FontSetting.h"

class CLinkPanelWnd;

// The cell click record: a notification header (sender and control id pointer-sized, as Windows
// lays them out), then the item and four spare fields.
struct NMLINKGRID
{
    NMHDR hdr;
    int nItem;
    int nReserved[4];
};

class CLinkGridWnd : public CWnd
{
public:
    enum
    {
        CodeClick = 0,
        IDC_GRID = 9571,
        TextFlags = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS,
        CellInset = 4,
        TopGap = 2
    };

    CLinkGridWnd();
    ~CLinkGridWnd() override;

    // A visible child with an empty rectangle; the panel lays it out.
    BOOL Create(CLinkPanelWnd* pPanel, UINT nID);

    // Content. Empty texts are not added; appended arrays keep their empty strings.
    BOOL AddItem(LPCTSTR pszText);
    BOOL AddKey(LPCTSTR pszKey);
    void ClearItems();
    void ClearKeys();
    BOOL RemoveItem(LPCTSTR pszText);
    BOOL RemoveKey(LPCTSTR pszKey);
    BOOL AppendItems(const CStringArray* pItems);
    BOOL AppendKeys(const CStringArray* pKeys);
    // Out is left unchanged for an index outside the array.
    void GetItemText(int nIndex, CString& strText) const;
    void GetKeyText(int nIndex, CString& strKey) const;
    int GetItemCount() const { return (int)m_items.GetSize(); }
    int GetKeyCount() const { return (int)m_keys.GetSize(); }

    // Takes effect in drawing at the next SetFontSize.
    void SetColumns(int nColumns) { m_nColumns = nColumns; }
    int GetColumns() const { return m_nColumns; }
    int GetVisibleColumns() const { return m_nVisibleColumns; }
    void ComputeRowCount();
    int GetRowCount() const { return m_nRowCount; }
    void SetTopIndex(int nIndex) { m_nTopIndex = nIndex; }
    int GetTopIndex() const { return m_nTopIndex; }
    void SetColumnOffset(int nOffset) { m_nColumnOffset = nOffset; }
    int GetColumnOffset() const { return m_nColumnOffset; }
    // The first shown row as the panel's scroll position counts it, and back.
    virtual int GetTopRow() const;
    virtual void SetTopRow(int nRow);
    // 0 and nothing changed outside the items (so -1 keeps the highlight).
    BOOL SetHotItem(int nIndex);
    int GetHotItem() const { return m_nHotItem; }
    const CRect& GetHotRect() const { return m_rcHot; }

    // Measures cells and rows in the new size and invalidates the grid.
    void SetFontSize(int nSize);
    int GetFontSize() const { return m_fontSetting.GetSize(); }
    // The largest size step at which the widest item fits its column (the smallest when none).
    void FitFontToWidth();
    void SetColors(int nStyle, COLORREF clrBack, COLORREF clrText, COLORREF clrSpare, COLORREF clrCellBack,
                   COLORREF clrCellBorder, COLORREF clrHotBack, COLORREF clrHotBorder, COLORREF clrHotText);
    COLORREF GetBackColor() const { return m_clrBack; }
    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF GetHotTextColor() const { return m_clrHotText; }
    int GetColorStyle() const { return m_nColorStyle; }

    int GetMargin() const { return m_nMargin; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetColumnWidth() const;
    // The widest item in a font (the grid's own when NULL) plus 12.
    int MeasureCellWidth(CFontEntry* pFont = NULL);

    // The item at a point of the client area, its cell in *pRect (empty when none); -1 for none.
    virtual int HitTest(int x, int y, CRect* pRect) const;
    virtual BOOL GetItemRect(int nIndex, CRect& rc) const;
    // Whole rows shown from the top row; the height argument is not used, the client's counts.
    virtual int GetVisibleRowCount(int nHeight = 0) const;
    virtual BOOL NeedsVScroll(int nHeight) const;

    void Draw(CDC* pDC);
    void Print(CDC* pDC, int nScale);
    // Sends the cell click record for an item to the parent; the parent's reply.
    LRESULT NotifyClick(int nIndex);
    // Keyboard moves of the highlight (the panel hands the keys on).
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    // The steps of drawing that differ between the kinds.
    virtual void DrawItems(CDC* pDC, const CRect& rcClient);
    virtual UINT GetTextFormat() const { return TextFlags; }
    // The target of a key, or -1 for no move (the target is clamped by the caller).
    virtual BOOL GetKeyTarget(UINT nChar, int& nTarget);
    virtual BOOL AcceptsInput() const { return TRUE; }
    // 0 when the cell does not fit (nothing drawn); rc becomes the cell.
    BOOL DrawCell(CDC* pDC, CRect& rc, int nIndex);
    CFontEntry* GetTextFont();
    // The last item in a column, searching down from the last item.
    int LastInColumn(int nColumn) const;
    void MeasureRowHeight();
    void ComputeMargin();
    int HitTestPoint(CPoint pt, CRect* pRect);
    // The column c and row r of the cell under (x, y); FALSE off the cells or without a layout.
    BOOL CellAt(int x, int y, int& c, int& r) const;
    // nIndex when it names an item (its rectangle into pRect), else -1.
    int ItemHit(int nIndex, CRect* pRect) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
    DECLARE_MESSAGE_MAP()

    CStringArray m_items;
    CStringArray m_keys;
    int m_nTopIndex;
    int m_nColumnOffset;
    int m_nHotItem;
    CRect m_rcHot;
    COLORREF m_clrBack;
    COLORREF m_clrText;
    COLORREF m_clrSpare;
    COLORREF m_clrCellBack;
    COLORREF m_clrCellBorder;
    COLORREF m_clrHotText;
    COLORREF m_clrHotBack;
    COLORREF m_clrHotBorder;
    int m_nColorStyle;
    int m_nColumns;
    int m_nVisibleColumns;
    int m_nRowCount;
    int m_nCellWidth;
    int m_nRowHeight;
    int m_nMargin;
    CFontSetting m_fontSetting;
    int m_nLastMouseX;
    int m_nLastMouseY;
    CLinkPanelWnd* m_pPanel;
};
