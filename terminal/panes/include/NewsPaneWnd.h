// CNewsPaneWnd: the pane of mode 11, the live news. It owns the news list that passes its filter
// (chosen providers, categories or the symbols of a watch list) and shows it as a headline table
// (the split window's upper child), a table with the selected item's body below it (the lower
// child), or a marquee; it keeps the list up to date from the news notifications, answers what
// its children and marquee ask of it, copies the detail's selection and prints its content
// through an HTML control with a page header and footer; created by class name from the mode
// table.
#pragma once

#include "KNRecords.h"
#include "NewsChildHost.h"
#include "NewsListWnd.h"
#include "NewsSplitWnd.h"
#include "PaneWnd.h"

class CNewsDetailWnd;
class CNewsFilter;
class CNewsList;
class CNewsModeData;
class CNewsTitleWnd;
class CStockList;

class CNewsPaneWnd : public CPaneWnd, public INewsChildHost
{
    DECLARE_DYNCREATE(CNewsPaneWnd)
public:
    enum
    {
        kPaneMode = 11,
        kMenuID = 9051,
        kSplitID = 9071,
        kMarqueeID = 9082,
        kPrintCtrlID = 9084,
        kLoginNotify = 0x46E,
        kListSwitch = 0x602,
        kRepaintAll = 0x604,
        kNewsRefresh = 0x605,
        kProviderSwitch = 0x608,
        kLoginRecordSize = 520,
        kLoginKindOffset = 72
    };

    CNewsPaneWnd();
    ~CNewsPaneWnd() override;

    // The settings of mode 11 of the pane's record; null outside a page cell.
    CNewsModeData* GetNewsModeData() override;
    // The pane record's settings of a mode, or null.
    CModeData* GetModeDataOfMode(int nMode);

    BOOL HasNewsModeData() override;
    CFontEntry* GetNewsFont(int nKind) override;
    int GetNewsSpeed() override;
    const CNewsList* GetCurrentNews() override { return m_pNews; }
    void ShowContextMenu(CWnd* pWnd, int x, int y) override;

    void ShowNewsItem(int nIndex, BOOL bForce) override;
    BOOL FocusNewsChild(int nWhich) override;
    BOOL SetShowDetail(BOOL bShow) override;
    void ClearDetailFocus(int nValue) override;
    void RecolorDetail() override;
    void MarkPageModified(int nLevel) override;
    BOOL IsActivePaneFrame() override;
    void ActivatePaneFrame() override;
    void CloseDetail();
    void InvalidateDetail(BOOL bErase);
    void ReloadDetails();

    void InitialUpdate() override;
    int DrawForOutput(CDC* pDC, int nScale, int nPage, int nLeft, int nTop, int nWidth, int nHeight) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void PrintContent() override;
    // Its own print preview.
    virtual void PreviewContent();
    int CountPrintPages(int nScale, int nLeft, int nTop, int nWidth, int nHeight, BOOL bPreview, int nFontSize) override;
    // h = the last detail's document height + 16; with bCount h * scale / (bottom - top) + 2, else 1.
    int GetOutputPageCount(int nScale, int nTop, int nBottom, BOOL bCount);
    int HandleCopy() override;
    BOOL CopySelection();
    void OnViewActivate(BOOL bActive) override;
    BOOL WantsKey(UINT nMsg) override;
    void SuspendRedraw(BOOL bSuspend) override;
    void FillFilter(CNewsFilter& filter);
    void Refresh();

    // The page text the print and its preview give to the HTML control.
    CString BuildPrintHtml();
    // The header ("%s &b 第&p頁,共&P頁" with the main frame's title) and the footer.
    void GetPrintHeaderFooter(CString& strHeader, CString& strFooter);
    // Applies an edited copy of the settings (the sheet's OK).
    BOOL ApplyNewsSettings(CNewsModeData& edited);
    // Lays out the split window or the marquee by Type and ShowDetailWnd.
    void ApplyNewsView();
    // A new filtered list from the news cache; null without a reader or when a code list fails.
    CNewsList* BuildNewsList();
    void RebuildNewsList();
    void RebuildWatchList();

    CNewsSplitWnd& GetSplit() { return m_split; }
    CNewsListWnd& GetMarquee() { return m_marquee; }
    CNewsTitleWnd* GetTitleWnd();
    CNewsDetailWnd* GetDetailWnd();
    CStockList* GetWatchList() const { return m_pWatchList; }
    const NewsHeadline& GetSavedHeadline() const { return m_savedHeadline; }
    int GetOwnPrintCount() const { return m_nOwnPrints; }
    int GetOwnPreviewCount() const { return m_nOwnPreviews; }
    BOOL IsMenuOpen() const { return m_bMenuOpen; }

    // The settings sheet of command 6115 on a copy; TRUE on OK (tests replace it).
    virtual BOOL RunSettingsSheet(CNewsModeData& copy);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnNewsNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaintAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNewsRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProviderSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelfPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontCommand(UINT nID);
    afx_msg void OnSpeed(UINT nID);
    afx_msg void OnUpdateSpeed(CCmdUI* pCmdUI);
    afx_msg void OnShowTitle();
    afx_msg void OnUpdateShowTitle(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateSplit(int cx, int cy);
    // The symbol and category codes of the filter's switches; FALSE when one fails.
    BOOL CollectCodes(CNewsList* pList, const CNewsFilter& filter, CStringArray& symbols, CStringArray& cats);
    void ReplaceNews(CNewsList* pNew);
    void ApplyRunning();
    void RunPrint(BOOL bPreview);
    int CompareShownRows(const CNewsList* pOld, const CNewsList* pNew);

    CRuntimeClass* m_pCellClasses[2];
    CNewsSplitWnd m_split;
    CNewsListWnd m_marquee;
    CNewsList* m_pNews;
    CStockList* m_pWatchList;
    NewsHeadline m_savedHeadline;
    BOOL m_bMenuOpen;
    int m_nOwnPrints;
    int m_nOwnPreviews;
};
