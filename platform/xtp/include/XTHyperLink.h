#pragma once
// CXTHyperLink: a static text drawn as a link (link, visited and hover colours, underlined);
// a click marks it visited and sends its command (STN_CLICKED) to the parent.
#include <afxwin.h>

class CXTHyperLink : public CStatic
{
    DECLARE_DYNAMIC(CXTHyperLink)
public:
    CXTHyperLink();
    ~CXTHyperLink() override;

    void SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover);
    COLORREF GetLinkColor() const { return m_crLink; }
    COLORREF GetVisitedColor() const { return m_crVisited; }
    COLORREF GetHoverColor() const { return m_crHover; }
    void SetVisited(BOOL bVisited = TRUE);
    BOOL IsVisited() const { return m_bVisited; }
    void SetUnderline(BOOL bUnderline = TRUE);
    BOOL IsUnderline() const { return m_bUnderline; }
    BOOL IsHover() const { return m_bHover; }
    // The colour the text is drawn in now.
    COLORREF GetTextColor() const;
    // Draws the control as it shows now into the DC (the client rectangle).
    void DrawLink(HDC hDC);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void Redraw();

    COLORREF m_crLink = RGB(0, 0, 238);
    COLORREF m_crVisited = RGB(85, 26, 139);
    COLORREF m_crHover = RGB(255, 0, 0);
    BOOL m_bVisited = FALSE;
    BOOL m_bUnderline = TRUE;
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;
};
