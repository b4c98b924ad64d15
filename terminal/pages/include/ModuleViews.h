// The content windows of web addresses and module addresses other than 0, as far as the page
// framework needs them: each made by run-time class. The web view is HtmlViewWnd.h.
#pragma once

#include "ChildViewWnd.h"
#include "HtmlViewWnd.h"
#include "TextViewWnd.h"
#include "FontSetting.h"
#include "ovStock.h"

#include <OVHtmlCtrl.h>

#include <vector>

class CQuoteNotice;

// A content window over an HTML control that fills it; it prints itself (and shows its own
// print preview) through the control when the view hands it the self-print message.
class CHtmlHostViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CHtmlHostViewWnd)
public:
    enum { IDC_HTML = 100 };
    COVHtmlCtrl& GetHtmlCtrl() { return m_wndHtml; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSelfPrint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    COVHtmlCtrl m_wndHtml;
};


// The fixed-page view of module 2: the page of fixed-length rows the market-data service keeps
// for the link's key, laid into the page template of the service's info data: row n goes into
// the element "sp%03d", coloured by its flag (class "tr" red, "tg" green); rows are replaced as
// the service reports them changed.
class CFixViewWnd : public CTextViewWnd
{
    DECLARE_DYNCREATE(CFixViewWnd)
public:
    enum { IDC_HTML = 6501, kWaitTimer = 1, kWaitMillis = 1000, kRecordSize = 130 };
    CFixViewWnd();
    ~CFixViewWnd() override;

    BOOL InitView() override;
    void TermView() override;
    BOOL Refresh() override;
    BOOL UpdateView() override;
    void ReleaseView() override;
    void ClearData() override;
    BOOL ReloadData() override;
    void OnInitView() override;

    virtual void OnDocumentComplete();
    virtual BOOL LoadInfoPage();
    virtual BOOL OnFixPageChange(const CQuoteNotice& notice);
    // Rows of nRowLength-byte records (nBytes of them given) into their elements; names: the
    // row numbers, comma separated (empty: 1 to nCount).
    virtual void ShowFixPageRows(const BYTE* pData, int nBytes, int nCount, LPCTSTR pszNames);

    // The page record among the extended attributes and its Type, V1-V4 values.
    BOOL ParseFixPageAttr(const std::vector<OVExtendAttr>& records);
    // The first child's text of the info data's document element; DTDs are refused.
    static BOOL ParseInfoXml(const CString& strText, CString& strOut);
    BOOL ShowHtml(const CString& strHtml);
    CString BuildStyleSheet();
    BOOL ApplyFixPageField(LPCTSTR pszID, const CString& strText, int nFlag);
    BOOL WakeOrReload();
    void UpdateTitle();
    BOOL PrintPage();
    BOOL PrintPreviewPage();

    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }
    CFontSetting& GetFontSetting() { return m_font; }
    int GetPageValue(int nIndex) const { return m_nValues[nIndex]; } // Type, V1, V2, V3, V4
    const FixPageAttr& GetFixPageAttr() const { return m_attr; }
    void SetPageOrdinal(int nOrdinal) { m_nPageOrdinal = nOrdinal; }
    BOOL IsWaiting() const { return m_bWaiting; }
    static CString GetLoadingPage();

protected:
    BOOL ReadInfoXml(CString& strOut, BOOL bWait);
    BOOL ReadInfoData(CString& strOut, BOOL bWait);
    BOOL SymbolsNameKey(const CQuoteNotice& notice) const;
    void EndWait();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelfPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    class CPageHtmlCtrl : public COVHtmlCtrl
    {
    public:
        CFixViewWnd* m_pOwner = nullptr;
        void OnDocumentComplete(LPCTSTR lpszURL) override;
    };

    CPageHtmlCtrl m_html;
    IWebBrowser2* m_pBrowser;
    IDispatch* m_pDocument;
    int m_nPageOrdinal;
    CString m_strInitPage;
    CString m_strPageHead;
    BYTE m_record[kRecordSize];
    int m_nValues[5];
    FixPageAttr m_attr;
    BOOL m_bTimeOut;
    BOOL m_bWaiting;
    CFontSetting m_font;
};

#include "TeleViewWnd.h"
#include "FXTableViewWnd.h"

// Modules 3: TeleViewWnd.h; 6: FXTableViewWnd.h; 4: LinkViewWnd.h; 5 and 13: NavigationViewWnd.h;
// 7 to 12 and 14 live in upper libraries and are found by name (the web library's
// CBaseAttrViewWnd, the report library's report views and CLoginChDataView, the panes library's
// CHKModuleViewWnd).

#include "NavigationViewWnd.h"
