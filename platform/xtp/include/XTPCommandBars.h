#pragma once
// CXTPCommandBars: the kit's command bars of a frame (menu bar, toolbars, popups). The static
// TrackPopupMenu shows a menu at a point and hands the chosen command to a window.
#include <afxwin.h>

#include "XTPControls.h"

class CXTPCommandBars : public CCmdTarget
{
    DECLARE_DYNCREATE(CXTPCommandBars)
public:
    CXTPCommandBars();
    ~CXTPCommandBars() override;

    // Shows pMenu at (x, y) (screen) with the TPM_* alignment and button flags, owned by
    // pWndOwner (the main window when null), which receives the menu's init and select
    // messages. The chosen command goes as WM_COMMAND to pWndCommand, or to the owner when
    // that is null; with TPM_RETURNCMD it is only returned. rcExclude (screen) is kept free.
    // Returns the chosen command id, 0 when none was chosen or the menu or owner is missing.
    static UINT PASCAL TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner,
                                      LPCRECT rcExclude = NULL, CWnd* pWndCommand = NULL);
};
