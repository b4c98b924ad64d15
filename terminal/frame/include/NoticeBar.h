#pragma once
// The trading service's notice: a bar that only floats, with the notice page (HTML control 9605)
// and the box "下次不再通知我" (9606). The last notice's address and cookie and the box are kept
// under the program's HKLM "Settings" key, so that a declined notice is not shown again; a
// refused write is logged, never the cookie.
#include <afxext.h>

#include <OVHtmlCtrl.h>

#include "ColorSet.h"
#include "FontSetting.h"
#include "FrameDialogBars.h"
#include "OvDockFrame.h"

// The notice the trading login announces.
struct CNoticeRecord
{
    CString strUrl;
    CString strCookie;
    int nHeight = 0;   // 0: keep the floating height
    int nWidth = 0;    // 0: the default placement
};

class CNoticeBar : public CFloatingBar
{
public:
    enum
    {
        IDC_HTML = 9605,
        IDC_NOT_AGAIN = 9606
    };

    CNoticeBar();
    ~CNoticeBar() override;

    // Floated hidden beside the frame, the page blank, the box and the last notice read back.
    BOOL Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting) override;
    // Shows the notice unless it lacks an address or a cookie, or the user declined exactly
    // this address and cookie.
    void ShowNotice(const CNoticeRecord* pNotice);
    // Writes "NotNotice", "NoticeUrl" and "NoticeCookie" (the dock frame calls it when the user
    // closes it); a failed write is logged. TRUE.
    BOOL SaveState() override;
    CSize GetFloatSize() override { return m_sizeFloat; }
    void SetFloatSize(int cx, int cy) override;
    // As the base, with the content laid out to the floating size.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    // The floating frame holding the bar.
    COvDockFrame* GetFloatingFrame() const { return GetDockFrame(); }
    COVHtmlCtrl& GetHtmlCtrl() { return m_wndHtml; }
    CButton& GetNotAgainBox() { return m_wndNotAgain; }
    const CString& GetStoredUrl() const { return m_strUrl; }
    const CString& GetStoredCookie() const { return m_strCookie; }
    const CFontSetting& GetBarFontSetting() const { return m_fontSetting; }
    const CColorSet& GetColorSet() const { return m_colorSet; }

protected:
    // The page above, the box along the bottom.
    void LayoutContent(int cx, int cy);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CFontSetting m_fontSetting;
    COVHtmlCtrl m_wndHtml;
    CButton m_wndNotAgain;
    CString m_strUrl;
    CString m_strCookie;
    CColorSet m_colorSet;
};
