// CTickHtmlCtrl: the HTML control of the information pages. A left press in it makes the owning
// symbol-detail pane's frame the active one; it never keeps the focus (its parent takes it).
#pragma once

#include "OVHtmlCtrl.h"

class CTickHtmlCtrl : public COVHtmlCtrl
{
public:
    CTickHtmlCtrl();
    ~CTickHtmlCtrl() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
