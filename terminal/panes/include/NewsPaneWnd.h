// CNewsPaneWnd: the pane of mode 11, the live news. So far the pane base's behaviour and its own
// print and print preview, which take over printing of the active cell (counted until the news
// list itself prints); created by class name from the mode table.
#pragma once

#include "PaneWnd.h"

class CNewsPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CNewsPaneWnd)
public:
    CNewsPaneWnd();
    ~CNewsPaneWnd() override;

    void PrintContent() override;
    // Its own print preview.
    virtual void PreviewContent();
    int GetOwnPrintCount() const { return m_nOwnPrints; }
    int GetOwnPreviewCount() const { return m_nOwnPreviews; }

protected:
    afx_msg LRESULT OnSelfPrint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_nOwnPrints;
    int m_nOwnPreviews;
};
