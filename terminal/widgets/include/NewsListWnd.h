#pragma once
// CNewsListWnd: the news pane's marquee: the latest headlines scroll past, each as its time and
// title; a click on one opens it in the main frame's news reading bar. The headlines come from
// the window's headline feed, which the pane feeds with its news list.
#include "NewsHeadlineQueue.h"
#include "NewsMarqueeItem.h"
#include "PaneMarqueeWnd.h"

class INewsPaneHost;

class CNewsListWnd : public CPaneMarqueeWnd
{
public:
    enum { kControlID = 9082 };

    CNewsListWnd();
    ~CNewsListWnd() override;

    // After the pane's list was rebuilt by a reload: the feed starts again from the list.
    void ReloadHeadlines(const CNewsList* pList)
    {
        m_headlines.Clear();
        m_headlines.Feed(pList);
    }
    // After the list was rebuilt or a headline added: its new headlines are queued.
    void AddHeadlines(const CNewsList* pList) { m_headlines.Feed(pList); }
    void Reset();
    // The speed setting 1/2/3 as level 0/3/6; other values leave the level.
    void ApplySpeed(int nSpeed) { ApplySpeedSetting(nSpeed); }
    void ApplySpeed();
    // Only while the pane has its settings.
    void RemeasureAll() override;
    void Refresh() {}
    CNewsHeadlineQueue& GetHeadlines() { return m_headlines; }

    BOOL CreateFirstItems(CMarqueeItemArray& arr) override;
    void OnContextMenuNoItem(CWnd* pParent, int x, int y) override;
    CFontEntry* GetFontEntry(int nKind) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CMarqueeItem* NewItem() override;
    INewsPaneHost* GetPane();
    // One item with the next headline, while there is any history.
    BOOL MakeFilledItems(CMarqueeItemArray& arr) override;
    // Fills an item with the next headline, measured in a client DC; FALSE when none came.
    BOOL FillItem(CNewsMarqueeItem* pItem);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CNewsHeadlineQueue m_headlines;
};
