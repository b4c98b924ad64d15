#pragma once
// CHtmlMessageWnd: a framed child window that shows an HTML text in an HTML control (id 6933)
// inset by a 3-pixel sunken frame. The control takes no focus, no selection and no context menu.
#include <afxwin.h>

#include <OVHtmlCtrl.h>

class CHtmlMessageWnd : public CWnd
{
    DECLARE_DYNCREATE(CHtmlMessageWnd)
public:
    enum { HtmlCtrlId = 6933, FrameWidth = 3 };

    CHtmlMessageWnd();
    ~CHtmlMessageWnd() override;

    // Pushes the text into the HTML control when its window exists; otherwise nothing.
    void SetHtml(LPCTSTR pszHtml);
    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }
    // The sunken frame along the client edge: highlight and shadow outside, face in the middle,
    // shadow and highlight inside.
    void DrawFrame(CDC* pDC);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    COVHtmlCtrl m_html;
};
