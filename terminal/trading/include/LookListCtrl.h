#pragma once
// CLookListCtrl: the kit's list whose row holding the candidate equal to a strategy's default
// legs (item data a CStrategyPack with its marker set) is drawn red on yellow.
#include <XTListCtrl.h>

class CLookListCtrl : public CXTListCtrl
{
    DECLARE_DYNAMIC(CLookListCtrl)
public:
    static constexpr COLORREF kMarkedText = RGB(255, 0, 0);
    static constexpr COLORREF kMarkedBack = RGB(255, 225, 96);

protected:
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
