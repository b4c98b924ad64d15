// CNewsPaneWnd: the pane of mode 11, the live news. So far the pane base's behaviour, what its
// headline marquee asks of it (fonts and speed of its settings, current news, menu 9051) and its
// own print and print preview, which take over printing of the active cell (counted until the
// news list itself prints); created by class name from the mode table.
#pragma once

#include "NewsPaneHost.h"
#include "PaneWnd.h"

class CNewsList;
class CNewsModeData;

class CNewsPaneWnd : public CPaneWnd, public INewsPaneHost
{
    DECLARE_DYNCREATE(CNewsPaneWnd)
public:
    enum { kPaneMode = 11, kMenuID = 9051 };

    CNewsPaneWnd();
    ~CNewsPaneWnd() override;

    // The settings of mode 11 of the pane's record; null outside a page cell.
    CNewsModeData* GetNewsModeData();

    BOOL HasNewsModeData() override;
    CFontEntry* GetNewsFont(int nKind) override;
    int GetNewsSpeed() override;
    const CNewsList* GetCurrentNews() override { return m_pCurrentNews; }
    void ShowContextMenu(CWnd* pWnd, int x, int y) override;

    // The news the pane shows (not owned) until the pane reads its own.
    void SetCurrentNews(const CNewsList* pNews) { m_pCurrentNews = pNews; }

    void PrintContent() override;
    // Its own print preview.
    virtual void PreviewContent();
    int GetOwnPrintCount() const { return m_nOwnPrints; }
    int GetOwnPreviewCount() const { return m_nOwnPreviews; }

protected:
    afx_msg LRESULT OnSelfPrint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    const CNewsList* m_pCurrentNews;

private:
    int m_nOwnPrints;
    int m_nOwnPreviews;
};
