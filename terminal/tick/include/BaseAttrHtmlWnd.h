// CBaseAttrHtmlWnd: the basic-attribute HTML window: an HTML control showing database block 15 of
// a stock object (its basic data) under the colour scheme's style sheet, or a notice for the
// symbol types without that page. Its stock object and font size are its parent's when the
// parent is an attribute host (the symbol-attribute view).
#pragma once

#include "OVHtmlCtrl.h"

class CFontSetting;
class CStockKey;

// What a window holding the attribute panels gives them.
class IBaseAttrHost
{
public:
    virtual CStockKey* GetAttrStockKey() = 0;
    virtual CFontSetting* GetAttrFontSetting() = 0;

protected:
    ~IBaseAttrHost() = default;
};

// The page's HTML control.
class CBaseAttrOVHtmlCtrl : public COVHtmlCtrl
{
    DECLARE_DYNCREATE(CBaseAttrOVHtmlCtrl)
};

class CBaseAttrHtmlWnd : public CWnd
{
    DECLARE_DYNCREATE(CBaseAttrHtmlWnd)
public:
    enum { kHtmlId = 1, kBlockID = 15 };
    CBaseAttrHtmlWnd();
    ~CBaseAttrHtmlWnd() override;

    // The stock object shown (the host's; none without one) and the font size of the page (the
    // host's, else the system default).
    virtual CStockKey* GetStockKey();
    virtual int GetFontSize();
    int GetFontSizeLevel() { return GetFontSize(); }

    // 1 for symbol types 1 and 12 and for type 16 with sub-types 1 and 2; otherwise 0 with the
    // notice body in strText.
    static BOOL CheckSupport(CStockKey* pKey, CString& strText);
    // The page with the head and an empty body.
    void ReloadPage();
    void OnColorChange();
    // Draws the page at its place in the parent, scaled.
    void Print(CDC* pDC, int nScale);
    // The scheme's style sheet with the font-size markers of GetFontSize.
    CString BuildBaseHead();
    CString BuildStyleSheet() { return BuildBaseHead(); }
    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }
    int GetBlockID() const { return m_nBlockID; }

    // The attribute view's operations: control options and the page rebuilt; the page rebuilt
    // and repainted; the block dropped and the empty page shown.
    BOOL InitHtml();
    void RefreshHtml();
    void ReloadHtml();
    void RebuildHtml();
    void ReleaseAttributeBlock();
    void ShowEmptyPage();
    // The block's text, or the notice for an unsupported symbol type (then 0).
    BOOL GetAttributeBody(CString& strBody);
    // Page keys scroll the control.
    void ScrollByKey(UINT nKey);
    // Prints the control at its place in the panel, scaled.
    void PrintTo(CDC* pDC, int nScale);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int StyleIndex();
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    CBaseAttrOVHtmlCtrl m_html;
    int m_nBlockID;
};
