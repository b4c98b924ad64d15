#pragma once
// Drawing of the docking panes: the caption band with its buttons, the tabs of a container, the
// auto-hide panels' tabs and the splitters. The plain manager draws in system colours; the
// Office 2003 theme in blue gradients.
#include <afxwin.h>

#include <functional>

class CXTPDockingPaneCaptionWnd;
class CXTPDockingPaneTabbedContainer;
class CXTPDockingPaneAutoHidePanel;

// A caption button of a band: its command id, its place in the band and its state.
struct CXTPDockingPaneCaptionButton
{
    UINT m_nID = 0;
    CRect m_rc;
    BOOL m_bHot = FALSE;
    BOOL m_bPushed = FALSE;
};

// No colour: the drawing takes the alternative member.
#define XTP_DOCKING_NOCOLOR ((COLORREF)-1)

class CXTPDockingPanePaintManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPDockingPanePaintManager)
public:
    CXTPDockingPanePaintManager();
    ~CXTPDockingPanePaintManager() override;

    virtual void RefreshMetrics();
    // The band's background, title and buttons (band client coordinates).
    virtual void DrawCaption(CDC* pDC, CXTPDockingPaneCaptionWnd* pCaption);
    virtual void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton);
    // A splitter between a docked pane and the work area; bHorz: a horizontal strip.
    virtual void DrawSplitter(CDC* pDC, const CRect& rc, BOOL bHorz);
    // The tab strip of a container that holds several panes.
    virtual void DrawTabs(CDC* pDC, CXTPDockingPaneTabbedContainer* pContainer, const CRect& rcTabs);
    // The tabs of an auto-hide panel (panel client coordinates).
    virtual void DrawAutoHidePanel(CDC* pDC, CXTPDockingPaneAutoHidePanel* pPanel);
    // A themed floating frame's border: rcWindow less rcClient (window coordinates).
    virtual void DrawFloatingFrame(CDC* pDC, const CRect& rcWindow, const CRect& rcClient);

    // A docking window's WM_PAINT: draw gets a buffered DC and the client rectangle.
    static void PaintWindow(CWnd* pWnd, const std::function<void(CDC*, const CRect&)>& draw);

    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetTabHeight() const { return m_nTabHeight; }
    int GetSplitterWidth() const { return m_nSplitterWidth; }
    CFont* GetCaptionFont() { return &m_fontCaption; }
    // The state colours of a caption button: the member, or its alternative when it is none.
    COLORREF GetButtonHotColor() const { return m_clrButtonHot != XTP_DOCKING_NOCOLOR ? m_clrButtonHot : m_clrButtonHotAlt; }
    COLORREF GetButtonPushedColor() const
    {
        return m_clrButtonPushed != XTP_DOCKING_NOCOLOR ? m_clrButtonPushed : m_clrButtonPushedAlt;
    }
    BOOL GetOption(int nIndex) const { return nIndex >= 0 && nIndex < 4 ? m_bOptions[nIndex] : FALSE; }
    void SetOption(int nIndex, BOOL b) { if (nIndex >= 0 && nIndex < 4) m_bOptions[nIndex] = b; }

    // Metrics and colours (themes set them in RefreshMetrics).
    int m_nCaptionHeight = 18;
    int m_nCaptionButtonSize = 14;
    int m_nCaptionButtonStyle = 0;
    int m_nCaptionMargin[2] = {2, 2};
    int m_nTabHeight = 20;
    int m_nSplitterWidth = 4;
    int m_nSplitterStyle = 0;
    DWORD m_dwSplitterFlags = 0;
    // The tab drawing of containers.
    struct TabPaint
    {
        int nAppearance = 0;
        int nColorSet = 0;
        int nLayout = 0;
        BOOL bOption1 = TRUE;
        BOOL bOption2 = TRUE;
        int nOption3 = 0;
    } m_tabPaint;
    COLORREF m_clrCaptionFrom;
    COLORREF m_clrCaptionTo;
    COLORREF m_clrCaptionText;
    COLORREF m_clrButton;
    COLORREF m_clrButtonHot = XTP_DOCKING_NOCOLOR;
    COLORREF m_clrButtonHotAlt;
    COLORREF m_clrButtonPushed = XTP_DOCKING_NOCOLOR;
    COLORREF m_clrButtonPushedAlt;
    COLORREF m_clrButtonFrame;
    COLORREF m_clrSplitter;
    COLORREF m_clrTabFace;
    COLORREF m_clrTabSelected;
    COLORREF m_clrPanelFace;

protected:
    // A vertical gradient of the two colours over rc.
    static void FillGradient(CDC* pDC, const CRect& rc, COLORREF clrFrom, COLORREF clrTo, BOOL bHorz = FALSE);
    BOOL m_bOptions[4] = {};
    CFont m_fontCaption;
};

// The Office 2003 look: blue caption gradient, hot and pushed buttons in orange.
class CXTPDockingPaneOffice2003Theme : public CXTPDockingPanePaintManager
{
    DECLARE_DYNAMIC(CXTPDockingPaneOffice2003Theme)
public:
    CXTPDockingPaneOffice2003Theme();
    void RefreshMetrics() override;
    void DrawSplitter(CDC* pDC, const CRect& rc, BOOL bHorz) override;
};
