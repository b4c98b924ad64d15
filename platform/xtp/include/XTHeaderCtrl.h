#pragma once
// CXTHeaderCtrl: the kit's list header, taken over from a list by subclassing; frozen columns
// cannot be resized (their divider neither tracks nor takes a double click, and shows no
// sizing cursor). In the Office 2003 theme the header paints itself: a light-to-face gradient,
// a shadow line at the bottom and a shadow/highlight pair between the columns.
#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

class CXTHeaderCtrl : public CHeaderCtrl
{
public:
    CXTHeaderCtrl();
    ~CXTHeaderCtrl() override;

    // Takes over the header of a report list; FALSE when it has none.
    BOOL SubclassListHeader(CListCtrl* pList);
    void FreezeColumn(int nColumn);
    void ThawColumn(int nColumn);
    BOOL IsColumnFrozen(int nColumn) const;

    enum { themeDefault = 0, themeOffice2003 = 1 };
    void SetTheme(int nTheme);
    int GetTheme() const { return m_nTheme; }
    // The theme's colours: gradient top and bottom, divider and bottom line, divider highlight.
    static COLORREF GetOffice2003Top();
    static COLORREF GetOffice2003Bottom();
    static COLORREF GetOffice2003Shadow();
    static COLORREF GetOffice2003Light();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The column whose divider lies under the client point; -1 when none.
    int HitDivider(LPARAM lPoint);
    void PaintOffice2003(CDC* pDC);

    int m_nTheme;
    int m_nPressed;

    std::vector<int> m_frozen;
};
