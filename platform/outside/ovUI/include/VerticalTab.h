#pragma once
// CVerticalTab: the step list down the left edge of a wizard page. Each header is a title with
// an optional description below it, stacked top to bottom; the active header is drawn
// highlighted, the fixed leading headers (the kind's name) as headings. A click on header k
// reaches the parent as WM_LBUTTONDOWN with key flags 0 and x = k (a fixed header takes none).
#include <afxwin.h>

#include <vector>

class CVerticalTab : public CWnd
{
public:
    CVerticalTab();
    ~CVerticalTab() override;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    void RemoveAll();
    // Appends a header; its index.
    int AddHeader(LPCTSTR pszTitle, LPCTSTR pszDescription);
    int GetHeaderCount() const { return (int)m_headers.size(); }
    CString GetTitle(int i) const;
    CString GetDescription(int i) const;
    void SetActiveTab(int i);
    int GetActiveTab() const { return m_nActive; }
    // The number of leading headers that are headings, not steps.
    void SetFixedTab(int i);
    int GetFixedTab() const { return m_nFixed; }
    // Header i's rectangle in client coordinates (empty outside).
    CRect GetHeaderRect(int i) const;
    // The header at a client point, -1 for none.
    int HitTest(CPoint pt) const;
    void Draw(CDC* pDC);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    int HeaderHeight(int i) const;

    struct Header
    {
        CString strTitle;
        CString strDescription;
    };
    std::vector<Header> m_headers;
    int m_nActive;
    int m_nFixed;
    CFont m_font;
    CFont m_boldFont;
};
