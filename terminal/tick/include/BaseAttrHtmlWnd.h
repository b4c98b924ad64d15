// CBaseAttrHtmlWnd: the basic-attribute HTML window: an HTML control showing database block 15 of
// a stock object (its basic data) under the colour scheme's style sheet, or a notice for the
// symbol types without that page.
#pragma once

#include "OVHtmlCtrl.h"

class CStockKey;

class CBaseAttrHtmlWnd : public CWnd
{
    DECLARE_DYNCREATE(CBaseAttrHtmlWnd)
public:
    enum { kHtmlId = 1, kBlockID = 15 };
    CBaseAttrHtmlWnd();
    ~CBaseAttrHtmlWnd() override;

    // The stock object shown (none in the base) and the font size of the page.
    virtual CStockKey* GetStockKey();
    virtual int GetFontSize();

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
    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }
    int GetBlockID() const { return m_nBlockID; }

protected:
    COVHtmlCtrl m_html;
    int m_nBlockID;
};
