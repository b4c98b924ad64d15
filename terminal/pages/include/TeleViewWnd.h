// CTeleViewWnd: the tele page view of module 3. A page number typed into the edit at the top
// right ("388" or "388.hk" for the page 0388.HK) must be a page of the market-data service's
// page groups (type 7); the character page is drawn by a text-line control of rows x columns
// that the service's page changes keep up to date. A page that is no character page shows the
// fixed-page view's HTML instead.
#pragma once

#include "ModuleViews.h"
#include "TextLineCtrl.h"

#include <XTFlatEdit.h>
#include <KNRecords.h>

#include <memory>
#include <vector>

// One node of the page tree: the group's record, its sub-groups and the symbols (pages) of it.
struct TelePageGroup
{
    GroupInfo info;
    std::vector<std::unique_ptr<TelePageGroup>> children;
    std::vector<SymbolInfo> symbols;
};

class CTeleViewWnd : public CFixViewWnd
{
    DECLARE_DYNCREATE(CTeleViewWnd)
public:
    enum { IDC_LABEL = 6502, IDC_PAGE = 6503, IDC_LINES = 6504, kRows = 23, kColumns = 80, kPageGroupType = 7,
           kLineStep = 6 };
    CTeleViewWnd();
    ~CTeleViewWnd() override;

    BOOL InitView() override;
    void TermView() override;
    BOOL Refresh() override;
    BOOL ReloadData() override;
    void Draw(CDC* pDC) override;
    BOOL OnFixPageChange(const CQuoteNotice& notice) override;
    BOOL AcceptsTypedSymbol() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The page tree of the service's page groups; 1 only when every group was added.
    BOOL BuildPageTree();
    void ClearPageTree();
    // Checks and completes a typed page number in place (12 becomes 0012.HK).
    BOOL ValidatePage(CString& strPage) const;
    // Shows a typed page; 0 (with a message) for a page that is not in the tree.
    BOOL GoToPage(const CString& strPage);
    void OnPageEnter();
    // Writes a row-major stretch of the page from a byte offset.
    BOOL WriteChars(int nOffset, const BYTE* pData, int nLength);
    BOOL PutPageData(const BYTE* pData, int nLength);
    BOOL ShowPage();
    void LayoutControls();

    BOOL IsTeleMode() const { return m_bTele; }
    CTextLineCtrl* GetLineCtrl() const { return m_pLines; }
    CXTFlatEdit& GetPageEdit() { return m_edit; }
    CStatic& GetLabel() { return m_label; }
    CSize GetContentSize() const { return CSize(m_nContentWidth, m_nContentHeight); }
    BOOL HasHorzBar() const { return m_bHorzBar; }
    BOOL HasVertBar() const { return m_bVertBar; }
    const std::vector<std::unique_ptr<TelePageGroup>>& GetPageTree() const { return m_tree; }

protected:
    void UpdateScrollBars(int cx, int cy);
    void ScrollAxis(int nBar, UINT nSBCode, UINT nPos);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnTeleDataNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strSuffix;
    int m_nGroupType;
    std::vector<std::unique_ptr<TelePageGroup>> m_tree;
    BOOL m_bTele;
    CStatic m_label;
    CXTFlatEdit m_edit;
    int m_nCharWidth;
    int m_nLabelHeight;
    int m_nContentWidth;
    int m_nContentHeight;
    BOOL m_bHorzBar;
    BOOL m_bVertBar;
    CTextLineCtrl* m_pLines;
    CBrush m_labelBrush;
};
