// The main frame's settings in its registry store: the "Setting" values, the custom toolbars,
// the kit's bar layout and the last pages; the old product key's settings moved once.
#include "MainFrame.h"

#include "AppConfig.h"
#include "AppRegConfig.h"
#include "ChildFrame.h"
#include "ColorSet.h"
#include "MonitorLayout.h"
#include "ovDoc.h"

namespace {
// Reads and writes the frame's settings under its own number, m_nIndex, so several frames keep
// separate values. Most go through a CAppRegConfig opened for each call, while the command bars
// write their layout to a profile section of their own; the "BarSaved" value links the two by
// telling RestoreBarLayout whether there is a layout to load. That method first moves settings
// left under the old product key. If the store cannot be opened, the load methods leave the
// members as they are.
const char kSetting[] = "Setting";
const char kOldProductWord[] = "TL2005";
const char kExcludedKey[] = "Setting";
const DWORD kMaxNameLength = 1024;
const DWORD kMaxStringBytes = 65535;

CString CustomBarSection(int i)
{
    CString str;
    str.Format("CustomBar%d", i);
    return str;
}

// Copies the leaf values below hKey (path strOld) to strNew; sub-keys named "Setting" are left.
void CopyOldKey(const CString& strOld, const CString& strNew)
{
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, strOld, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    // Counted before the recursion, because values are copied only from keys without sub-keys. A
    // sub-key named "Setting" counts too, although it is not entered.
    DWORD nSubKeys = 0;
    ::RegQueryInfoKeyA(hKey, NULL, NULL, NULL, &nSubKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    for (DWORD i = 0;; i++)
    {
        char szName[kMaxNameLength + 1];
        DWORD cch = sizeof(szName);
        if (::RegEnumKeyExA(hKey, i, szName, &cch, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        // Both paths grow by the same name, so the new tree mirrors the old one. The comparison
        // ignores case.
        if (lstrcmpiA(szName, kExcludedKey) != 0)
            CopyOldKey(strOld + "\\" + szName, strNew + "\\" + szName);
    }
    if (nSubKeys == 0)
    {
        HKEY hNew = NULL;
        // One byte more than the longest value read, which leaves room for the terminator set
        // below.
        std::vector<BYTE> data(kMaxStringBytes + 1);
        for (DWORD i = 0;; i++)
        {
            char szName[kMaxNameLength + 1];
            // The sizes are set again on each pass because RegEnumValueA overwrites them with the
            // actual lengths; kept over, a short value would make the next longer one fail.
            DWORD cch = sizeof(szName), dwType = 0, cb = kMaxStringBytes;
            const LONG rc = ::RegEnumValueA(hKey, i, szName, &cch, NULL, &dwType, data.data(), &cb);
            if (rc == ERROR_MORE_DATA)
                continue;   // longer than any value copied
            if (rc != ERROR_SUCCESS)
                break;
            if (dwType != REG_SZ && dwType != REG_DWORD)
                continue;
            // The new key is created with the first value worth copying, so a leaf without strings
            // or numbers leaves no empty key behind.
            if (hNew == NULL &&
                ::RegCreateKeyExA(HKEY_CURRENT_USER, strNew, 0, NULL, 0, KEY_READ | KEY_WRITE, NULL, &hNew, NULL) != ERROR_SUCCESS)
                break;
            if (dwType == REG_SZ)
            {
                // Registry strings need not end in a null. For "abc" stored in 3 bytes, data[3]
                // becomes 0 and the length found is 3.
                data[cb < kMaxStringBytes ? cb : kMaxStringBytes] = 0;
                const DWORD nLen = (DWORD)strnlen((const char*)data.data(), cb);
                ::RegSetValueExA(hNew, szName, 0, REG_SZ, data.data(), nLen);
            }
            else if (cb == sizeof(DWORD))
                ::RegSetValueExA(hNew, szName, 0, REG_DWORD, data.data(), sizeof(DWORD));
        }
        if (hNew != NULL)
            ::RegCloseKey(hNew);
    }
    ::RegCloseKey(hKey);
}

// Deletes the key with everything below it, first sub-key first.
void DeleteOldKey(HKEY hParent, const CString& strName)
{
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(hParent, strName, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    // Index 0 is asked for each time, since every deletion moves the remaining sub-keys down; a
    // rising index would skip some. The bound ends the loop in any case.
    for (int nGuard = 0; nGuard < 100000; nGuard++)
    {
        char szSub[261];
        DWORD cch = sizeof(szSub);
        if (::RegEnumKeyExA(hKey, 0, szSub, &cch, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        if (::RegDeleteKeyA(hKey, szSub) == ERROR_SUCCESS)
            continue;
        // RegDeleteKeyA refuses a key that has sub-keys, so those are emptied first; the recursive
        // call also deletes szSub itself.
        DeleteOldKey(hKey, szSub);
        HKEY hLeft = NULL;
        // If the key still opens it could not be deleted, and index 0 would return it again on
        // every pass.
        if (::RegOpenKeyExA(hKey, szSub, 0, KEY_READ, &hLeft) == ERROR_SUCCESS)
        {
            ::RegCloseKey(hLeft);
            break;   // cannot go: leave the rest
        }
    }
    ::RegCloseKey(hKey);
    ::RegDeleteKeyA(hParent, strName);
}
} // namespace

CString CMainFrame::GetBarStateProfile() const
{
    CString str;
    str.Format("%d\\BarState", m_nIndex);
    return str;
}

// Called on every restore of the bars, but once the old key is gone it ends at the open test. For
// frame 0 the path changes from the registry key's TL2005\0 to the profile name's \0, both below
// "Software".
void CMainFrame::MigrateOldSettings()
{
    CWinApp* pApp = AfxGetApp();
    // An empty name would produce a path that addresses a different key, and the old path is
    // deleted at the end.
    if (pApp == NULL || pApp->m_pszRegistryKey == NULL || *pApp->m_pszRegistryKey == '\0' ||
        pApp->m_pszProfileName == NULL || *pApp->m_pszProfileName == '\0')
        return;
    const CString strProduct = CString("Software\\") + pApp->m_pszRegistryKey;
    CString strOld, strNew;
    strOld.Format("%s\\%s\\%d", (LPCTSTR)strProduct, kOldProductWord, m_nIndex);
    strNew.Format("%s\\%s\\%d", (LPCTSTR)strProduct, pApp->m_pszProfileName, m_nIndex);
    HKEY hOld = NULL;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, strOld, 0, KEY_READ, &hOld) != ERROR_SUCCESS)
        return;
    ::RegCloseKey(hOld);
    // The copy has to come first: DeleteOldKey removes the whole old tree, including the "Setting"
    // sub-keys that are not copied.
    CopyOldKey(strOld, strNew);
    DeleteOldKey(HKEY_CURRENT_USER, strOld);
}

// TRUE means a stored layout was loaded, FALSE that the default was used. Besides startup needs,
// it is the way back from full screen, report tab and preview, so it must work repeatedly.
BOOL CMainFrame::RestoreBarLayout()
{
    MigrateOldSettings();
    CXTPCommandBars* pBars = GetCommandBars();
    CAppRegConfig store;
    if (pBars == NULL || !store.Open(m_nIndex) || store.LoadInt(kSetting, "BarSaved", 0) == 0)
    {
        // The default layout: toolbar 0 at the top.
        if (m_pToolBars[0] != NULL && pBars != NULL)
            pBars->ShowCommandBar(m_pToolBars[0], TRUE);
        // The news bar is initialised on both paths, here after the default bar is shown and below
        // after the stored state is loaded.
        m_wndBottomNewsBar.Init();
        return FALSE;
    }
    const CString strProfile = GetBarStateProfile();
    pBars->LoadOptions(strProfile);
    pBars->LoadBarState(strProfile, FALSE);
    pBars->LoadShortcuts(strProfile);
    m_wndBottomNewsBar.Init();
    RecalcLayout();
    return TRUE;
}

// Overwrites the one stored layout of this frame, so call it while the normal bars are up and
// before hiding them.
void CMainFrame::SaveBarLayout()
{
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars == NULL)
        return;
    const CString strProfile = GetBarStateProfile();
    pBars->SaveOptions(strProfile);
    pBars->SaveBarState(strProfile, TRUE);
    pBars->SaveShortcuts(strProfile);
    CAppRegConfig store;
    // Set after the bars have been written; until then RestoreBarLayout uses the default layout.
    if (store.Open(m_nIndex))
        store.SaveInt(kSetting, "BarSaved", 1);
}

void CMainFrame::LoadCustomBars()
{
    CAppRegConfig store;
    if (!store.Open(m_nIndex))
        return;
    for (int i = 0; i < CustomBarCount; i++)
    {
        // A text that does not read whole leaves the definition as it was.
        ParseIntList(m_customBars[i].ids, store.LoadString(CustomBarSection(i), "Data", ""));
        // Read independently of the list, so it falls back to 0 when absent even if the bar's ids
        // were kept.
        m_customBars[i].nTextOpt = store.LoadInt(CustomBarSection(i), "TextOpt", 0);
    }
}

void CMainFrame::SaveCustomBars()
{
    CAppRegConfig store;
    if (!store.Open(m_nIndex))
        return;
    for (int i = 0; i < CustomBarCount; i++)
    {
        store.SaveString(CustomBarSection(i), "Data", FormatIntList(m_customBars[i].ids));
        store.SaveInt(CustomBarSection(i), "TextOpt", m_customBars[i].nTextOpt);
    }
}

// Missing values read as 0, except "ShowTickPane", which starts at 1. The colour set receives both
// its index and the matching preset, if it exists already.
void CMainFrame::LoadFrameSettings()
{
    CAppRegConfig store;
    if (!store.Open(m_nIndex))
        return;
    // "ShowSync" reads with 0 when absent, whatever the frame started with.
    m_bSyncShown = store.LoadInt(kSetting, "ShowSync", 0) != 0;
    const int nColorSet = store.LoadInt(kSetting, "ColorSet", 0);
    m_nShowTickPane = store.LoadInt(kSetting, "ShowTickPane", 1);
    m_nMatchPage = store.LoadInt(kSetting, "MatchPage", 0);
    m_nMatchColorSet = store.LoadInt(kSetting, "MatchColorSet", 0);
    if (m_pColorSet != NULL)
    {
        m_pColorSet->SetPresetIndex(nColorSet);
        m_pColorSet->SelectPreset(nColorSet);
    }
    // The bracket is part of the value's name and must be the same in SaveFrameSettings, or the
    // choice would not be found again.
    m_bShowBottomNewsBar = store.LoadInt(kSetting, "ShowBottomNewsBar[", 0) != 0;
}

void CMainFrame::SaveFrameSettings()
{
    CAppRegConfig store;
    if (!store.Open(m_nIndex))
        return;
    store.SaveInt(kSetting, "ShowSync", m_bSyncShown ? 1 : 0);
    store.SaveInt(kSetting, "ColorSet", m_pColorSet != NULL ? m_pColorSet->GetStyle() : 0);
    store.SaveInt(kSetting, "ShowTickPane", m_nShowTickPane);
    store.SaveInt(kSetting, "MatchPage", m_nMatchPage);
    store.SaveInt(kSetting, "MatchColorSet", m_nMatchColorSet);
    store.SaveInt(kSetting, "ShowBottomNewsBar[", m_bShowBottomNewsBar ? 1 : 0);
    // The list of recent pages goes into the same open store.
    m_recentPages.Save(store);
}

void CMainFrame::SaveLastPages()
{
    CAppRegConfig store;
    if (!store.Open(m_nIndex))
        return;
    const CString strHome = GetAppConfig().GetHomeDoc();
    for (int i = 0; i < WORKWND_PAGES; i++)
    {
        CChildFrame* pFrame = FindChildFrame(i);
        // A slot without a live child frame is skipped and keeps what was stored for it earlier.
        if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
            continue;
        CovDoc* pDoc = dynamic_cast<CovDoc*>(pFrame->GetActiveDocument());
        CString strLink, strTitle;
        // An unsaved page, an empty link or the home page stores two empty strings, which replaces
        // an older page in that slot. Slot 2, for example, uses "LastUrl2" and "LastUrlTitle2".
        if (pDoc != NULL && !pDoc->IsUnsavedPage())
        {
            strLink = pDoc->GetPageLink().GetText();
            if (!strLink.IsEmpty() && strLink != strHome)
                strTitle = pDoc->GetTitle();
            else
                strLink.Empty();
        }
        CString strKey;
        strKey.Format("LastUrl%d", i);
        store.SaveString(kSetting, strKey, strLink);
        strKey.Format("LastUrlTitle%d", i);
        store.SaveString(kSetting, strKey, strTitle);
    }
    store.SaveInt(kSetting, "LastWS", m_nActiveChildID);
    CMonitorLayout& layout = GetMonitorLayout();
    const int nMonitor = layout.MonitorOfWindow(m_hWnd);
    // Written only with several monitors and a known position, so a session on a single screen
    // keeps the monitor remembered before.
    if (layout.GetCount() > 1 && nMonitor >= 0)
        store.SaveInt(kSetting, "LastMonitor", nMonitor);
}
