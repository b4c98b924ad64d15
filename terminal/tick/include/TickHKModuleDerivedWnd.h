// CTickHKModuleDerivedWnd and CTickHKModuleCompareWnd: the related and reference products grids
// as pages of the Hong Kong page's second tab container: no clicks, the area filled with the
// background (the grids draw the rows).
#pragma once

#include "TickDerivedWnd.h"

// The members both variants declare (defined by HK_VARIANT_MESSAGES in the source).
#define HK_VARIANT_MEMBERS(theClass)                                                                                 \
public:                                                                                                              \
    theClass();                                                                                                      \
    ~theClass() override;                                                                                            \
    void Draw(CDC* pDC) override;                                                                                    \
                                                                                                                     \
protected:                                                                                                           \
    afx_msg LRESULT OnButton(WPARAM wParam, LPARAM lParam);                                                          \
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);                                               \
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);                                                 \
    DECLARE_MESSAGE_MAP()

class CTickHKModuleDerivedWnd : public CTickDerivedWnd
{
    DECLARE_DYNCREATE(CTickHKModuleDerivedWnd)
    HK_VARIANT_MEMBERS(CTickHKModuleDerivedWnd)
};

class CTickHKModuleCompareWnd : public CTickCompareWnd
{
    DECLARE_DYNCREATE(CTickHKModuleCompareWnd)
    HK_VARIANT_MEMBERS(CTickHKModuleCompareWnd)
};
