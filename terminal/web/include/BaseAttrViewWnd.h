// CBaseAttrViewWnd: the view of module 7: one symbol's basic-attribute page: the live quote line
// (CBaseAttrWnd, 9655) above the attribute document (CBaseAttrHtmlWnd, 9656). The symbol and an
// optional symbol list are carried in the page link ("module://7?;PG,<symbol>|<list>"), so the
// history, saving and the previous/next commands work on the link.
#pragma once

#include "BaseAttrHtmlWnd.h"
#include "BaseAttrWnd.h"
#include "ChildViewWnd.h"
#include "FontSetting.h"

class CPageLink;
class CSymbolListRef;

class CBaseAttrViewWnd : public CChildViewWnd, public IBaseAttrHost
{
    DECLARE_DYNCREATE(CBaseAttrViewWnd)
public:
    enum { IDC_HEADER = 9655, IDC_HTML = 9656, CmdPrevious = 6204, CmdNext = 6205 };
    CBaseAttrViewWnd();
    ~CBaseAttrViewWnd() override;

    // Link grammar: the symbol after ";PG," (else the query) up to "|"; the list after "|".
    static CString GetLinkSymbol(const CPageLink& link);
    static CString GetLinkListText(const CPageLink& link);
    static BOOL GetLinkSymbolList(const CPageLink& link, CSymbolListRef& ref);
    CString GetLinkSymbol() const;
    BOOL GetLinkSymbolList(CSymbolListRef& ref) const;

    BOOL BindSymbol(const CString& strSymbol);
    void SetSymbol(const CString& strSymbol);
    BOOL StepSymbol(BOOL bNext, CString& strSymbol);
    void UpdateStepState();
    void Layout(int cx, int cy);
    int GetHeaderTextHeight();
    CFont* GetPanelFont(int nKind);
    // Prints the view into a DC (page nPage of nLast; nLast 0: no title and date lines).
    void PrintPage(CDC* pDC, int nKind, int nPage, int nLast);
    void DrawBody(CDC* pDC, int nScale);
    void DrawPanels(CDC* pDC, int nScale);
    // Whether the active page view of the window's main frame shows its print preview (the
    // back buffers then keep their size and copy in one piece).
    static BOOL IsPreviewing(const CWnd* pWnd);
    // The date line's text of a time.
    static CString FormatPrintDate(const SYSTEMTIME& st);

    CStockKey* GetStockKey() const { return m_pStockKey; }
    CFontSetting& GetFontSetting() { return m_font; }
    CBaseAttrWnd& GetHeader() { return m_header; }
    CBaseAttrHtmlWnd& GetHtmlPanel() { return m_html; }
    BOOL CanStepNext() const { return m_bNext; }
    BOOL CanStepPrevious() const { return m_bPrevious; }

    // IBaseAttrHost
    CStockKey* GetAttrStockKey() override { return m_pStockKey; }
    CFontSetting* GetAttrFontSetting() override { return &m_font; }

    // View base.
    void OnPrint(CDC* pDC, int nRange, int nOrientation, CPrintInfo* pInfo) override;
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL GetActiveWatchList(CString& strList) override;
    BOOL AcceptsTypedSymbol() override { return TRUE; }

protected:
    void ReplaceLinkSymbol(const CString& strSymbol);
    void DrawPrintTitle(CDC* pDC, const CRect& rc, int nPage, int nLast);
    void DrawPrintDate(CDC* pDC, const CRect& rc);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSymbolChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
    afx_msg void OnStep(UINT nID);
    afx_msg void OnUpdateStep(CCmdUI* pCmdUI);
    afx_msg void OnSystemPage(UINT nID);
    afx_msg void OnAddToGroup();
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CBaseAttrWnd m_header;
    CBaseAttrHtmlWnd m_html;
    CFontSetting m_font;
    CStockKey* m_pStockKey;
    BOOL m_bNext;
    BOOL m_bPrevious;
    BOOL m_bListening;
};
