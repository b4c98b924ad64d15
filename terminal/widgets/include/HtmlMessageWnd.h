#pragma once
// CHtmlMessageWnd: a child window that holds an HTML control filling it, to show an HTML text.
#include <afxwin.h>

#include <OVHtmlCtrl.h>

class CHtmlMessageWnd : public CWnd
{
public:
    CHtmlMessageWnd();
    ~CHtmlMessageWnd() override;

    // Pushes the text into the HTML control when its window exists; otherwise nothing.
    void SetHtml(LPCTSTR pszHtml);
    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    COVHtmlCtrl m_html;
};
