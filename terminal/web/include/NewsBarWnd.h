#pragma once
// CNewsBarWnd: the news bar, a strip of a few rows listing the latest headlines of the providers
// and categories chosen in its settings, newest first. It owns its settings and its list (at
// most the 10 newest matching headlines after a rebuild; announced ones are added on top until
// the next), listens to the quote-data manager's news events and holds the title window.
#include <afxwin.h>

#include "NewsBarModeData.h"
#include "NewsBarTitleWnd.h"

class CFontEntry;
class CNewsFilter;
class CNewsList;
class CQuoteNotice;

class CNewsBarWnd : public CWnd
{
    DECLARE_DYNCREATE(CNewsBarWnd)
public:
    enum
    {
        IDC_TITLE = 8000,
        MaxListed = 10,
        DefaultRows = 3
    };

    CNewsBarWnd();
    ~CNewsBarWnd() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);

    // rows x the grid's row height; rows below 1 are the settings' Rows.
    int GetHeightForRows(int nRows);
    CNewsBarModeData* GetSettings() { return &m_settings; }
    void SetSettings(const CNewsBarModeData* pSettings);
    void Reload();
    void Relayout();
    CNewsList* GetList() const { return m_pList; }
    CNewsBarTitleWnd& GetTitle() { return m_title; }
    // The settings' text font; null when none can be made.
    CFontEntry* GetTextFont();

    // Filter from the settings; FALSE when the filter could not be filled.
    BOOL ApplySettings(CNewsFilter& filter);
    // A new list into *ppList (the old one deleted); FALSE without a new list.
    BOOL RebuildList(CNewsList** ppList);
    int AddAnnouncedItem(CNewsList* pList, const CQuoteNotice& notice);
    BOOL ListChanged(const CNewsList* pOld, const CNewsList* pNew);
    void OnNewsEvent(const CQuoteNotice& notice);
    void OnRefresh();

    virtual void ReloadView();
    virtual BOOL IsSpaceChar(const MSG* pMsg);
    virtual void Print(CDC* pDC, int nScale);
    virtual void Draw(CDC* pDC, int nScale);
    virtual void Recolour();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnFontSize(UINT nID);
    afx_msg LRESULT OnMarketEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecolourMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CNewsBarTitleWnd m_title;
    CNewsList* m_pList;
    CNewsBarModeData m_settings;
};
