#pragma once
// The main frame's four dialog bars: price inspect (59425, "查價"), news reader (59429, "新聞"),
// notice (59430, "公告") and news ticker (59431, "公告"). Each is a dialog bar made hidden from
// an empty template, captioned with its title string and given the frame's shared bar font; the
// bars fill their content when they are shown.
#include <afxext.h>

class CFontSetting;

class CFrameDialogBar : public CDialogBar
{
public:
    CFrameDialogBar(UINT nTemplateID, DWORD dwBarStyle);
    // Hidden bar of the frame: FALSE when the template or the window cannot be made.
    BOOL Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting);
    CFontSetting* GetFontSetting() const { return m_pFontSetting; }
    UINT GetTemplateID() const { return m_nTemplateID; }

private:
    UINT m_nTemplateID;
    DWORD m_dwBarStyle;
    CFontSetting* m_pFontSetting;
};

// Template 9504, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC.
class CInspectBar : public CFrameDialogBar
{
public:
    CInspectBar() : CFrameDialogBar(9504, 0x2804) {}
};

class CNewsReadBar : public CFrameDialogBar
{
public:
    enum { kHeadlineRecord = 156 };

    CNewsReadBar() : CFrameDialogBar(9506, 0x2804), m_bShown(FALSE) { memset(m_headline, 0, sizeof(m_headline)); }
    // Shows one headline (its 156-byte record) in the bar and the bar in its frame; FALSE for a
    // null record or without the bar's window.
    BOOL ShowNews(const BYTE* pRecord);
    // The record shown last; null before any.
    const BYTE* GetShownNews() const { return m_bShown ? m_headline : NULL; }

private:
    BYTE m_headline[kHeadlineRecord];
    BOOL m_bShown;
};

class CNoticeBar : public CFrameDialogBar
{
public:
    CNoticeBar() : CFrameDialogBar(9506, 0x42804) {}
};

class CNewsTickerBar : public CFrameDialogBar
{
public:
    CNewsTickerBar() : CFrameDialogBar(9506, 0x42804) {}
};
