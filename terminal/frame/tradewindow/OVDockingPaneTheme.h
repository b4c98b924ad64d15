#pragma once
// The order-bar panes' theme: the Office 2003 look with small caption buttons, the plain
// splitters, and a question mark on the About button (6620).
#include <XTPDockingPanePaintManager.h>

class COVDockingPaneTheme : public CXTPDockingPaneOffice2003Theme
{
    DECLARE_DYNAMIC(COVDockingPaneTheme)
public:
    COVDockingPaneTheme();
    void RefreshMetrics() override;
    void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton) override;
    void DrawSplitter(CDC* pDC, const CRect& rc, BOOL bHorz) override;
};
