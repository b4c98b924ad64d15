#pragma once
// COVBarsMgr: the command bars of every main frame (made from its runtime class): the right click
// on a toolbar shows menu 10 unless the trading tab is active, and a toolbar's overflow popup
// holds only the controls hidden for lack of room, without group marks. COVCommandBarTheme is
// the program's command-bar theme, COVGalleryItem the frame manager's gallery item.
#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <XTPPaintManager.h>

class COVBarsMgr : public CXTPCommandBars
{
    DECLARE_DYNCREATE(COVBarsMgr)
public:
    void ContextMenu(CXTPToolBar* pToolBar, CPoint point) override;
    void GetHiddenControls(CXTPToolBar* pToolBar, CXTPPopupBar* pExpandBar) override;
    // The active tab of the site's status bar is the trading tab.
    BOOL IsTradingTabActive() const;
    // The popup of the context menu (menu 10's first popup); the caller destroys the menu.
    static HMENU PASCAL LoadContextMenu();
};

class COVCommandBarTheme : public CXTPRibbonTheme
{
    DECLARE_DYNAMIC(COVCommandBarTheme)
public:
    COVCommandBarTheme();
    // Toolbar controls drawn the plain manager's way.
    CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    // An open popup bar: its rectangle framed (colour 43) and filled (30), a gripper in display
    // style 2, the part over its control filled with 30; other bars as the ribbon theme.
    void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
    // The popup bar's open control and display style the fill reads.
    static void PASCAL SetPopupState(CXTPCommandBar* pBar, BOOL bOpen, int nDisplayStyle, const CRect& rcControl);

private:
    struct PopupState
    {
        CXTPCommandBar* pBar;
        BOOL bOpen;
        int nStyle;
        CRect rcControl;
    };
    static PopupState s_popup;
};

class COVGalleryItem : public CXTPControlGalleryItem
{
    DECLARE_DYNAMIC(COVGalleryItem)
public:
    COVGalleryItem(int nId, LPCTSTR lpszText);
};
