/*
 * Declares the reading half of the split window, which shows one headline of the pane's list at a
 * time. ShowItem takes a list index, and the window keeps that index beside a headline record of
 * its own. The HTML control, buttons, tool tip and mail library are members held by value, so
 * their C++ objects live exactly as long as the window object. The pane's settings and list are
 * not stored here but reached through the base class, which returns null without a pane.
 */
#pragma once
// CNewsDetailWnd: the lower child of the news split window: a title strip with the headline and
// the mail, pin and close buttons, and the item's body in an HTML control (CNewsHtml). It serves
// the pane's copy, export and print. CNewsPinButton: the pin's owner-drawn button.
#include "KNRecords.h"
#include "MapiLibrary.h"
#include "NewsChildWnd.h"
#include "OVHtmlCtrl.h"
#include "OVIconButton.h"

class CNewsList;
class CNewsModeData;
class INewsChildHost;

class CNewsHtml : public COVHtmlCtrl
{
    DECLARE_DYNCREATE(CNewsHtml)
public:
    CNewsHtml();
    ~CNewsHtml() override;

    // MFC offers a message to its target window first and then to the parents, so TRUE here keeps
    // it from CNewsDetailWnd::PreTranslateMessage.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};

class CNewsPinButton : public CButton
{
public:
    enum { kBitmapID = 95, kCell = 16 };

    CNewsPinButton();
    ~CNewsPinButton() override;

    BOOL CreatePin(CWnd* pParent, UINT nID);
    // The bitmap cell the button shows now.
    CPoint GetCell();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

private:
    // Owned by the button: the CBitmap destructor deletes the GDI handle.
    CBitmap m_bitmap;
};

class CNewsDetailWnd : public CNewsChildWnd
{
    // The split window makes its cells from a CRuntimeClass, which needs the constructor without
    // arguments.
    DECLARE_DYNCREATE(CNewsDetailWnd)
public:
    enum
    {
        kHtmlID = 9081,
        kCloseID = 9077,
        kPinID = 9078,
        kMailID = 9085,
        kMenuID = 9560,
        kCopyID = 9561,
        kSelectAllID = 9562,
        kMailBitmap = 9601,   // 9600 is the reader bar's button strip
        kTipMax = 80
    };

    CNewsDetailWnd();
    ~CNewsDetailWnd() override;

    void RecalcLayout() override;
    void Refresh() override;
    int GetMinHeight() override;
    void OnNewsUpdated(BOOL bRepaint) override;
    void ClearNews() override;
    void OnColorChange() override;

    void ShowItem(int nIndex);
    int GetCurrentIndex() const { return m_nIndex; }
    void GetCurrentHeadline(NewsHeadline* pRecord) const;
    BOOL IsPinned() const { return m_bPinned; }
    // Reads the stored flag and does not ask Windows who has the focus.
    BOOL HasFocus() const { return m_bFocusFlag; }
    void SetFocusFlag(BOOL bFocus);
    void GetHtmlText(CString& strHtml);
    BOOL CopySelection();
    void AppendHtmlRows(CString& strHtml);
    void ResetStyle();
    void Print(CDC* pDC, int nScale);
    void MeasureDocument(CRect& rect);
    void Relayout();
    CString BuildStyle();
    void Render(BOOL bOwn);
    void RepaintStrip();
    // Sends the HTML document with the headline as subject; FALSE when it could not.
    BOOL OnMailNews();
    // SendHtml returns 0 (sendDone) on success, so its result must not be read as a BOOL.
    CMapiLibrary& GetMapi() { return m_mapi; }

    int GetStripHeight();
    CRect GetStripRect();
    CNewsHtml& GetHtml() { return m_html; }
    CNewsPinButton& GetPinButton() { return m_pin; }
    CButton& GetCloseButton() { return m_close; }
    COVIconButton& GetMailButton() { return m_mail; }
    CString GetTipText();
    BOOL HasHeadline() const;

    int m_nPrintWidth;
    int m_nPrintHeight;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // CNewsPinButton::DrawItem is reached by reflection, through CWnd::OnDrawItem in this parent.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

public:
    void OnClose9077();
    void OnPin();
    void DrawTitleStrip(CDC* pDC);
    void DrawClose(CDC* pDC, const CRect& rc, BOOL bPressed);

private:
    CNewsHtml m_html;
    CButton m_close;
    CNewsPinButton m_pin;
    CToolTipCtrl m_tip;
    COVIconButton m_mail;
    CMapiLibrary m_mapi;
    // A position can come to mean another headline when the list changes; this record does not
    // move with it.
    NewsHeadline m_record;
    int m_nIndex;
    BOOL m_bFocusFlag;
    BOOL m_bPinned;
    // Tool tip text must stay valid after OnToolTipText returns, so it cannot be a local. 80
    // characters and the terminating null make 81.
    char m_szTip[kTipMax + 1];
    WCHAR m_wszTip[kTipMax + 1];
};
