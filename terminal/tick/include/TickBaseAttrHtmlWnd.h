// CTickBaseAttrHtmlWnd: the basic-attribute HTML window inside the symbol-detail pane's quick
// view: its stock object and font size are those of the tick pane that holds it; a click in it
// makes that pane's frame the active one.
#pragma once

#include "BaseAttrHtmlWnd.h"

class CTickChildWnd;

class CTickBaseAttrHtmlWnd : public CBaseAttrHtmlWnd
{
    DECLARE_DYNCREATE(CTickBaseAttrHtmlWnd)
public:
    CTickBaseAttrHtmlWnd();
    ~CTickBaseAttrHtmlWnd() override;

    CStockKey* GetStockKey() override;
    int GetFontSize() override;

    virtual void RebuildPage();
    virtual void BuildHead(CString& strHead);
    virtual BOOL GetBlockText(CString& strText);
    virtual void ReleaseBlock();

    // Sets the control's options, then rebuilds the page.
    void ApplySettings();
    // Drops the block and shows the empty page.
    void Reload();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CTickChildWnd* GetHolder() const;
    BOOL OnHtmlMessage(UINT message, WPARAM wParam, LPARAM lParam);
};
