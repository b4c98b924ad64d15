// CChildPaneSplitWnd: a small window base used inside panes (the bid/ask quote table, the news
// child window). It paints nothing, keeps one number for its subclass and deletes itself after
// its window is destroyed.
#pragma once

#include <afxwin.h>

class CChildPaneSplitWnd : public CWnd
{
    DECLARE_DYNCREATE(CChildPaneSplitWnd)
public:
    CChildPaneSplitWnd();
    ~CChildPaneSplitWnd() override;

    int GetSplitValue() const { return m_nSplitValue; }
    void SetSplitValue(int nValue) { m_nSplitValue = nValue; }

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    int m_nSplitValue;
};
