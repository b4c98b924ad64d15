#include "FrameDialogBars.h"

#include "AppGlobals.h"

CFrameDialogBar::CFrameDialogBar(UINT nTemplateID, DWORD dwBarStyle)
    : m_nTemplateID(nTemplateID), m_dwBarStyle(dwBarStyle), m_pFontSetting(NULL)
{
}

BOOL CFrameDialogBar::Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting)
{
    // No WS_VISIBLE: the bar stays hidden until its content is shown.
    if (!CDialogBar::Create(pFrame, m_nTemplateID, m_dwBarStyle, nBarID))
        return FALSE;
    SetWindowText(LoadAppString(nTitleID));
    m_pFontSetting = pFontSetting;
    return TRUE;
}

BOOL CNewsReadBar::ShowNews(const BYTE* pRecord)
{
    if (pRecord == NULL || GetSafeHwnd() == NULL)
        return FALSE;
    memcpy(m_headline, pRecord, sizeof(m_headline));
    m_bShown = TRUE;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->ShowControlBar(this, TRUE, FALSE);
    return TRUE;
}
