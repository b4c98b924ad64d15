#pragma once
// CXTPagerCtrl: the common controls' pager around one child window that is taller (or wider)
// than the pager; the pager asks its own object for the child's size.
#include <afxwin.h>
#include <commctrl.h>

class CXTPagerCtrl : public CWnd
{
    DECLARE_DYNAMIC(CXTPagerCtrl)
public:
    CXTPagerCtrl();
    ~CXTPagerCtrl() override;

    // A vertical pager (PGS_VERT) unless dwStyle says PGS_HORZ.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetChild(HWND hChild);
    HWND GetChild() const { return m_hChild; }
    // The size the pager gives its child when it asks (PGN_CALCSIZE).
    void SetScrollArea(int cx, int cy);
    CSize GetScrollArea() const { return m_sizeArea; }
    void SetButtonSize(int nSize);
    int GetButtonSize() const;
    void RecalcSize();
    int GetPos() const;
    void SetPos(int nPos);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    HWND m_hChild;
    CSize m_sizeArea;
};
