#pragma once
// COvtView: the view of the trading work window (tab "交易"): the host of the trade views. Its
// title names the window in the frame's caption; its trade-view tabs come with the trading
// views, until then it paints the window background.
#include <afxwin.h>

class COvtView : public CView
{
    DECLARE_DYNCREATE(COvtView)
public:
    COvtView();
    ~COvtView() override;

    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR pszTitle);
    // Group index (group id - 500) shown by the host; -1 before a group is chosen.
    int GetGroupIndex() const { return m_nGroup; }
    // The active trade view; null while the host has none.
    CView* GetActiveView() const { return NULL; }

    void OnDraw(CDC* pDC) override;

private:
    CString m_strTitle;
    int m_nGroup;
};
