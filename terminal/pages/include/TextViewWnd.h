// CTextViewWnd: the base of the module views that show one key's text page (the fixed page, the
// tele page). Creation runs InitView and then UpdateView, destruction ReleaseView and TermView;
// a colour-scheme change (0x604) calls Refresh, the refresh message (0x605) ClearData and
// ReloadData. The view hears the quote-data manager's notifications while it lives. It paints
// through a memory DC cleared in the scheme's background and deletes a key it still holds.
#pragma once

#include "ChildViewWnd.h"

class CStockKey;

class CTextViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CTextViewWnd)
public:
    CTextViewWnd();
    ~CTextViewWnd() override;

    const CString& GetKeyText() const { return m_strKey; }
    void SetKeyText(LPCTSTR pszKey) { m_strKey = pszKey != NULL ? pszKey : ""; }
    CStockKey* GetStockKey() const { return m_pStockKey; }

    // The protocol; the base does nothing and its InitView succeeds.
    virtual BOOL InitView();
    virtual void TermView();
    virtual BOOL Refresh();
    virtual BOOL UpdateView();
    virtual void ReleaseView();
    virtual void ClearData();
    virtual BOOL ReloadData();
    virtual void Draw(CDC* pDC);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    enum { kRefreshCommand = 6203 };

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateRefresh(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CString m_strKey;
    CStockKey* m_pStockKey;
    BOOL m_bListening;
};
