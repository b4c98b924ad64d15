/*
 * Puts the sub-chart settings on a sheet page and passes the work on to m_sub. Loading, commands
 * and saving ask IsReady first, so a page whose Attach failed ignores them and still reports a
 * successful save. Leaving the page stores the edits, and a refused store keeps the page active.
 */
#include "KChartSubChartPage.h"

CKChartSubChartPage::CKChartSubChartPage(CKChartModeData* pData)
    : CKChartSheetPage(IDD, pData, 3)
{
}

BOOL CKChartSubChartPage::OnInitDialog()
{
    CKChartSheetPage::OnInitDialog();
    if (m_sub.Attach(this, m_pData, m_toolTip))
        LoadSettings();
    return TRUE;
}

void CKChartSubChartPage::LoadSettings()
{
    if (!m_sub.IsReady())
        return;
    m_sub.Load();
    LoadPageShown();
}

BOOL CKChartSubChartPage::SaveSettings()
{
    return !m_sub.IsReady() || m_sub.Save();
}

BOOL CKChartSubChartPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_sub.IsReady() && m_sub.OnCommand(wParam, m_bGuard || FocusLeftForCancel()))
        return TRUE;
    return CKChartSheetPage::OnCommand(wParam, lParam);
}

BOOL CKChartSubChartPage::PreTranslateMessage(MSG* pMsg)
{
    return m_sub.TranslateEnter(pMsg) || CKChartSheetPage::PreTranslateMessage(pMsg);
}

BOOL CKChartSubChartPage::OnSetActive()
{
    const BOOL bResult = CKChartSheetPage::OnSetActive();
    if (m_sub.IsReady())
    {
        m_sub.ShowCurrentFreq();
        LoadPageShown();
    }
    return bResult;
}

BOOL CKChartSubChartPage::OnKillActive()
{
    if (m_sub.IsReady() && !m_sub.StoreAndSave())
        return FALSE;
    return CKChartSheetPage::OnKillActive();
}

void CKChartSubChartPage::OnCancel()
{
    // Raised before the base call so that a field losing focus during the cancel skips its symbol
    // check.
    m_sub.m_bGuard = TRUE;
    CKChartSheetPage::OnCancel();
}
