// The command bars' state kept in the application's registry key under a profile name.
#include "XTPCommandBars.h"

#include <cstdio>
#include <vector>

namespace {
// Builds names such as "Main-Summary" from profile "Main" and part "Summary". Saving and loading
// must both use it, or they would look in different sections.
CString Section(LPCTSTR lpszProfileName, LPCTSTR lpszPart)
{
    CString str;
    str.Format("%s-%s", lpszProfileName != NULL ? lpszProfileName : "", lpszPart);
    return str;
}

// Index 2 of profile "Main" gives "Main-Bar2". The index is the order of saving, not the bar's id.
CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString strPart;
    strPart.Format("Bar%d", nIndex);
    return Section(lpszProfileName, strPart);
}
} // namespace

// Writes one section per bar and then the count. With bOnlyCustomized the menu bar is left out.
void CXTPCommandBars::SaveBarState(LPCTSTR lpszProfileName, BOOL bOnlyCustomized)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszProfileName == NULL || *lpszProfileName == '\0')
        return;
    int nStored = 0;
    for (const auto& pBar : m_bars)
    {
        if (bOnlyCustomized && pBar.get() == m_pMenuBar)
            continue;
        // The number advances only for bars that are stored, so sections have no gaps: with a menu
        // bar and toolbars A and B, skipping the menu gives Bar0 for A, Bar1 for B and a count of
        // 2.
        const CString strSection = BarSection(lpszProfileName, nStored++);
        pApp->WriteProfileInt(strSection, "BarID", (int)pBar->GetBarID());
        pApp->WriteProfileString(strSection, "Title", pBar->GetTitle());
        pApp->WriteProfileInt(strSection, "Visible", pBar->IsVisible() ? 1 : 0);
        pApp->WriteProfileInt(strSection, "Position", (int)pBar->GetPosition());
    }
    // The count limits what LoadBarState reads, so sections left over from an earlier, longer save
    // are ignored.
    pApp->WriteProfileInt(Section(lpszProfileName, "Summary"), "Bars", nStored);
}

// Applies stored state to bars that already exist and creates none, so the bars must be added
// before this call. Entries without a matching bar are passed over.
BOOL CXTPCommandBars::LoadBarState(LPCTSTR lpszProfileName, BOOL /*bSilent*/)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszProfileName == NULL || *lpszProfileName == '\0')
        return FALSE;
    // The default of -1 tells a profile that was never saved from one saved with zero bars, which
    // loads successfully.
    const int nBars = (int)pApp->GetProfileInt(Section(lpszProfileName, "Summary"), "Bars", -1);
    if (nBars < 0)
        return FALSE;
    // The cap of 1000 bounds the loop when the stored count is absurdly large.
    for (int i = 0; i < nBars && i < 1000; i++)
    {
        const CString strSection = BarSection(lpszProfileName, i);
        const UINT nBarID = pApp->GetProfileInt(strSection, "BarID", 0);
        const CString strTitle = pApp->GetProfileString(strSection, "Title", "");
        CXTPToolBar* pBar = nBarID != 0 ? GetToolBar(nBarID) : nullptr;
        // Bars with id 0 cannot be told apart by id, so they are matched by title, and the first
        // such bar with that title is taken.
        for (size_t n = 0; pBar == nullptr && nBarID == 0 && n < m_bars.size(); n++)
            if (m_bars[n]->GetBarID() == 0 && m_bars[n]->GetTitle() == strTitle)
                pBar = m_bars[n].get();
        if (pBar == nullptr)
            continue;
        // The bar's present position is the default, so a missing value changes nothing. A stored
        // number is range-checked before the cast to the enum, and the menu bar is never moved.
        const int nPosition = (int)pApp->GetProfileInt(strSection, "Position", (int)pBar->GetPosition());
        if (nPosition >= xtpBarTop && nPosition <= xtpBarFloating && pBar != m_pMenuBar &&
            pBar->CanDock((XTPBarPosition)nPosition))
            pBar->SetPosition((XTPBarPosition)nPosition);
        pBar->SetVisible(pApp->GetProfileInt(strSection, "Visible", pBar->IsVisible() ? 1 : 0) != 0);
    }
    RecalcFrameLayout();
    return TRUE;
}

void CXTPCommandBars::SaveOptions(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && lpszProfileName != NULL && *lpszProfileName != '\0')
        pApp->WriteProfileInt(Section(lpszProfileName, "Options"), "Docking", m_bDocking ? 1 : 0);
}

void CXTPCommandBars::LoadOptions(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszProfileName == NULL || *lpszProfileName == '\0')
        return;
    // A missing value defaults to the present setting. Turning docking on goes through
    // EnableDocking, so the site window must exist by then.
    if (pApp->GetProfileInt(Section(lpszProfileName, "Options"), "Docking", m_bDocking ? 1 : 0) != 0)
        EnableDocking();
}

// Stores each accelerator as "fVirt,key,cmd" in decimal. Ctrl+S for command 57603 has flags
// FVIRTKEY (1) plus FCONTROL (8) and key 83, which gives "9,83,57603".
void CXTPCommandBars::SaveShortcuts(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszProfileName == NULL || *lpszProfileName == '\0')
        return;
    const CString strSection = Section(lpszProfileName, "Shortcuts");
    const std::vector<ACCEL> shortcuts = m_shortcutManager.GetShortcuts();
    for (size_t i = 0; i < shortcuts.size(); i++)
    {
        CString strEntry, strValue;
        strEntry.Format("Accel%d", (int)i);
        strValue.Format("%u,%u,%u", (UINT)shortcuts[i].fVirt, (UINT)shortcuts[i].key, (UINT)shortcuts[i].cmd);
        pApp->WriteProfileString(strSection, strEntry, strValue);
    }
    pApp->WriteProfileInt(strSection, "Count", (int)shortcuts.size());
}

// Reads all entries into a local table and hands it over only when each one parsed, so a bad entry
// cannot leave half a table in use.
BOOL CXTPCommandBars::LoadShortcuts(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszProfileName == NULL || *lpszProfileName == '\0')
        return FALSE;
    const CString strSection = Section(lpszProfileName, "Shortcuts");
    const int nCount = (int)pApp->GetProfileInt(strSection, "Count", -1);
    // A missing count arrives as -1 and fails here. A count of 0 passes and sets an empty table.
    if (nCount < 0 || nCount > 4096)
        return FALSE;
    std::vector<ACCEL> shortcuts;
    for (int i = 0; i < nCount; i++)
    {
        CString strEntry;
        strEntry.Format("Accel%d", i);
        const CString strValue = pApp->GetProfileString(strSection, strEntry, "");
        unsigned int nVirt = 0, nKey = 0, nCmd = 0;
        char chExtra = 0;
        // The trailing %c catches extra text: "9,83,57603x" converts four fields and "9,83" two,
        // and both are refused. The limits match the BYTE and WORD fields of ACCEL, so the casts
        // below cannot cut off digits.
        if (sscanf(strValue, "%u,%u,%u%c", &nVirt, &nKey, &nCmd, &chExtra) != 3 || nVirt > 0xFF || nKey > 0xFFFF ||
            nCmd > 0xFFFF)
            return FALSE;   // a damaged entry: the table stays as it was
        ACCEL accel = {(BYTE)nVirt, (WORD)nKey, (WORD)nCmd};
        shortcuts.push_back(accel);
    }
    return m_shortcutManager.SetShortcuts(shortcuts);
}
