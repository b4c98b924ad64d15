// CTickHKModulePVHTableWnd1: the price-volume table as a page of the Hong Kong page's first tab
// container: no clicks, tick notices taken only when the page says ticks came, a repaint on every
// pulse, and level and day commands that leave the page document unmodified.
#pragma once

#include "TickPVHTableWnd.h"

class CTickHKModulePVHTableWnd1 : public CTickPVHTableWnd1
{
    DECLARE_DYNCREATE(CTickHKModulePVHTableWnd1)
public:
    CTickHKModulePVHTableWnd1();
    ~CTickHKModulePVHTableWnd1() override;

    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;

protected:
    void MarkPageModified() override;

    afx_msg LRESULT OnButton(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnTickRepaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
