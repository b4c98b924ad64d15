// Login-service manager: configuration files, the version list and system messages the login
// service announces (notifications 4, 5 and 6).
#include "MgrOvs.h"

#include <OVLog.h>
#include <OVSObjApi.h>
#include <OVSProxyApi.h>

#include "AppGlobals.h"
#include "ConnState.h"
#include "FileDownloader.h"
#include "NoticeHost.h"
#include "OvcMgr.h"
#include "RegistryMgr.h"
#include "ServiceHost.h"
#include "UserProfile.h"
#include "Utility.h"

namespace {

// Handles what the login service announces: each On... handler reads the pending items with
// OVSGetUpdateInfo and hands them to its Apply... partner. Configuration files are downloaded into
// the program folder and broadcast to other applications, the version list is kept in m_updates
// for FindUpdate, and system messages go to the notice window. RequestVersionCheck and
// RequestMessageCheck set flags that change how the later reply is treated. The notice host is
// looked up afresh for each use and may be absent, in which case the work goes on without a popup.
void CallOtherApps(LPCTSTR pszApp, long nId, long nType, LPCTSTR pszParam)
{
    OVSCall(pszApp, nId, nType, pszParam);
}

// ApplyConfigUpdates calls through this pointer without a check, so it must not become NULL;
// SetBroadcastFn puts CallOtherApps back when given NULL.
CMgrOvs::BroadcastFn g_pfnBroadcast = CallOtherApps;

const int kConfigFileChanged = 19;
// Counted in bytes, not characters; BuildSysMsgText goes one byte over when the limit would split
// a double-byte character.
const int kMsgTextBytes = 24;

// TRUE when byte nIndex of the Big5 text is the lead byte of a double-byte character.
BOOL IsLeadByteAt(const CString& text, int nIndex)
{
    // The walk has to start at the first byte, because a Big5 trail byte can have the value of a
    // lead byte. For the bytes A4 A4, index 0 gives TRUE; the loop then steps over index 1, which
    // ends in FALSE.
    for (int i = 0; i < text.GetLength(); ++i) {
        // A lead byte at the very end has no partner and counts as a single byte.
        BOOL bLead = IsDBCSLeadByteEx(950, (BYTE)text[i]) && i + 1 < text.GetLength();
        if (i == nIndex)
            return bLead;
        if (bLead)
            ++i;
    }
    return FALSE;
}

}  // namespace

void CMgrOvs::SetBroadcastFn(BroadcastFn fn)
{
    g_pfnBroadcast = fn != NULL ? fn : CallOtherApps;
}

CString CMgrOvs::GetMakerAddress()
{
    // Read access is enough here; write access to HKEY_LOCAL_MACHINE normally needs administrator
    // rights.
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    return reg.GetProfileString("Settings", "MakerAddress", "");
}

// Returns NULL when there is no host, its window does not exist yet or any more, or the host does
// not implement INoticeHost. Callers must test the result.
INoticeHost* CMgrOvs::NoticeHost()
{
    IServiceHost* pHost = GetServiceHost();
    if (pHost == NULL || pHost->GetHostWnd()->GetSafeHwnd() == NULL)
        return NULL;
    return dynamic_cast<INoticeHost*>(pHost);
}

int CMgrOvs::RequestVersionCheck()
{
    // Lets ApplyVersionUpdates pass even an empty list on to the host, so that a requested check
    // gets an answer. It is set before the call so that it already holds when the reply is
    // handled.
    m_nVersionCheckRequested = 1;
    return OVSVersionCheck();
}

int CMgrOvs::RequestMessageCheck()
{
    // Valid for one reply: ApplySysMsgUpdates takes and clears it, and OnSysMsgUpdate clears it
    // when the items cannot be read.
    m_nMsgCheckRequested = 1;
    return OVSMessageCheck();
}

int CMgrOvs::ConfirmMessage()
{
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile == NULL)
        return 0;
    return OVSMessageConfirm((unsigned int)pProfile->GetConfirmedNotice());
}

// Accepts only a relative name whose parts all stay below the folder it is appended to.
// "sub\a.ini" passes; "..\a.ini", "\a.ini", "c:a.ini", "a\\b" with an empty middle part and "sub\"
// are refused.
BOOL CMgrOvs::IsSafeConfigName(LPCTSTR pszName)
{
    CString name(pszName != NULL ? pszName : "");
    if (name.IsEmpty())
        return FALSE;
    // Drive letters and alternate data streams both need a colon; a leading slash is the root
    // (or a UNC name with two).
    if (name.Find(':') >= 0 || name[0] == '\\' || name[0] == '/')
        return FALSE;
    CString part;
    // Runs one step past the last character so that the final part is tested like those before a
    // slash.
    for (int i = 0; i <= name.GetLength(); ++i) {
        if (i == name.GetLength() || name[i] == '\\' || name[i] == '/') {
            CString trimmed = part;
            // Windows drops trailing blanks and dots from a name, so ".. " would still reach the
            // parent folder. A name such as "a." keeps its "a" after trimming and passes.
            trimmed.TrimRight(" .");
            if (part.IsEmpty() || (trimmed.IsEmpty() && part.Find('.') >= 0))
                return FALSE;   // empty part, "." or ".." (also with trailing blanks or dots)
            part.Empty();
        } else {
            part += name[i];
        }
    }
    return TRUE;
}

// Turns a 14-digit YYYYMMDDhhmmss stamp into a UTC time_t, despite the name. "20240101080000"
// becomes 2024-01-01 00:00 UTC. 0 means the text was not usable.
time_t CMgrOvs::ServerTimeToLocal(LPCTSTR pszServerTime)
{
    CString text(pszServerTime != NULL ? pszServerTime : "");
    if (text.GetLength() != 14)
        return 0;
    for (int i = 0; i < 14; ++i)
        if (text[i] < '0' || text[i] > '9')
            return 0;
    struct tm t = {};
    t.tm_year = atoi(text.Mid(0, 4)) - 1900;
    t.tm_mon = atoi(text.Mid(4, 2)) - 1;
    t.tm_mday = atoi(text.Mid(6, 2));
    t.tm_hour = atoi(text.Mid(8, 2));
    t.tm_min = atoi(text.Mid(10, 2));
    t.tm_sec = atoi(text.Mid(12, 2));
    if (t.tm_year < 70 || t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_mday > 31 ||
        t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 59)
        return 0;
    // The servers' clock is UTC+8; a file time is UTC whatever the zone of this computer.
    time_t utc = _mkgmtime(&t);
    return utc == (time_t)-1 ? 0 : utc - 28800;
}

BOOL CMgrOvs::SetFileTimeFromServer(LPCTSTR pszPath, LPCTSTR pszServerTime)
{
    time_t t = ServerTimeToLocal(pszServerTime);
    if (t == 0)
        return FALSE;
    return SetFileWriteTime(pszPath, t);
}

LRESULT CMgrOvs::OnConfigUpdate()
{
    CUpItemVector items;
    if (!OVSGetUpdateInfo(&items))
        return 0;
    CString strHost, strPath;
    GetServerNameAndAddress(strHost, strPath);
    ApplyConfigUpdates(items, GetModuleFolder(), strHost, strPath);
    return 0;
}

// In each entry strText1 is the file name relative to the program folder, strText2 the server's
// time stamp and strText3 the address. A failed or refused entry does not stop the others.
void CMgrOvs::ApplyConfigUpdates(const CUpItemVector& items, LPCTSTR pszProgramFolder, LPCTSTR pszHost,
                                 LPCTSTR pszPath)
{
    CString strFolder(pszProgramFolder);
    CString strHost(pszHost != NULL ? pszHost : "");
    CString strPath(pszPath != NULL ? pszPath : "");
    for (const CUpItem& item : items) {
        for (const CUpFile& file : item.files) {
            if (file.strText3.IsEmpty())
                continue;
            if (!IsSafeConfigName(file.strText1)) {
                OvLog()(3).Write("MgrOvs: configuration file name outside the program folder skipped: %s\n",
                                 (LPCTSTR)file.strText1);
                continue;
            }
            CString strAddress;
            if (file.strText3.Left(5).CompareNoCase("http:") == 0) {
                strAddress = file.strText3;
            } else {
                if (strHost.IsEmpty())
                    continue;
                // No slash is put between path and file, so pszPath must bring its own: "cfg/" and
                // "a.ini" give "cfg/a.ini", but "cfg" gives "cfga.ini".
                strAddress.Format("http://%s/%s%s", (LPCTSTR)strHost, (LPCTSTR)strPath, (LPCTSTR)file.strText3);
            }
            CString strLocal = strFolder + "\\" + file.strText1;
            CFileDownloader loader;
            loader.SetBackupFolder(strFolder + "\\Backup\\");
            loader.SetRate(5120);
            loader.SetNoResume(1);
            // Stays -2 when the session cannot be opened, so that case takes the failure branch
            // and shows up in the log.
            int nResult = -2;
            if (loader.GetSession().Open())
                nResult = loader.Download(strAddress, strLocal);
            if (nResult == 0) {
                SetFileTimeFromServer(strLocal, file.strText2);
                DWORD dwAttr = GetFileAttributesA(strLocal);
                // INVALID_FILE_ATTRIBUTES has all bits set and must not be combined with the new
                // flags; otherwise the attributes the file already has are kept.
                if (dwAttr != INVALID_FILE_ATTRIBUTES)
                    SetFileAttributesA(strLocal, dwAttr | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
                CString strParam;
                strParam.Format("%s,%s", (LPCTSTR)item.strName, (LPCTSTR)file.strText1);
                g_pfnBroadcast("", -1, kConfigFileChanged, strParam);
            } else {
                OvLog()(3).Write("MgrOvs: configuration file %s not updated (%d)\n", (LPCTSTR)strLocal, nResult);
            }
            loader.GetSession().Close();
            INoticeHost* pNotice = NoticeHost();
            // A popup already on screen is left alone, so with several files some results may
            // appear only in the log or the broadcast.
            if (pNotice != NULL && pNotice->IsPopupIdle()) {
                CString strMessage;
                strMessage.Format("%s\n%s", (LPCTSTR)strLocal, (LPCTSTR)LoadAppString(nResult == 0 ? 37037 : 37031));
                pNotice->ShowNotice(0, strMessage, NULL, 3069, NULL);
            }
        }
    }
}

LRESULT CMgrOvs::OnVersionUpdate()
{
    CUpItemVector items;
    // Cleared before the read, so after a failure FindUpdate finds nothing instead of offering an
    // outdated list.
    m_updates.clear();
    if (!OVSGetUpdateInfo(&items))
        return 0;
    ApplyVersionUpdates(items);
    return 0;
}

void CMgrOvs::ApplyVersionUpdates(const CUpItemVector& items)
{
    m_updates = items;
    if (m_updates.empty() && !m_nVersionCheckRequested)
        return;
    INoticeHost* pNotice = NoticeHost();
    if (pNotice != NULL)
        pNotice->CheckUpdates();
}

// Picks the newest version among all entries under this name, ignoring case: of 1.05, 1.20 and
// 1.10 it returns 1.20. Entries without an address are passed over. The output strings are left
// untouched when the result is FALSE.
BOOL CMgrOvs::FindUpdate(CString strName, CString& strVersion, CString& strFirst, CString& strAddress)
{
    CString strBest = "0.00";
    BOOL bFound = FALSE;
    for (const CUpItem& item : m_updates) {
        if (item.strName.CompareNoCase(strName) != 0)
            continue;
        for (const CUpFile& file : item.files) {
            if (file.strText3.IsEmpty() || !IsVersionNewer(file.strText2, strBest))
                continue;
            strBest = file.strText2;
            strVersion = file.strText2;
            strFirst = file.strText1;
            strAddress = file.strText3;
            bFound = TRUE;
        }
    }
    return bFound;
}

CString CMgrOvs::BuildSysMsgText(const std::vector<CUpFile>& entries)
{
    CString strMessage;
    for (const CUpFile& file : entries) {
        CString strTime;
        // Shorter stamps leave the time blank. "20240315093000-2" gives "03/15 09:30".
        if (file.strText2.GetLength() > 14)
            strTime.Format("%s/%s %s:%s", (LPCTSTR)file.strText2.Mid(4, 2), (LPCTSTR)file.strText2.Mid(6, 2),
                           (LPCTSTR)file.strText2.Mid(8, 2), (LPCTSTR)file.strText2.Mid(10, 2));
        CString strText = file.strText1;
        BOOL bCut = strText.GetLength() > kMsgTextBytes;
        if (bCut)
            strText = strText.Left(IsLeadByteAt(strText, kMsgTextBytes - 1) ? kMsgTextBytes + 1 : kMsgTextBytes);
        CString strLine;
        strLine.Format("%s %s%s\n", (LPCTSTR)strTime, (LPCTSTR)strText, bCut ? "..." : "");
        strMessage += strLine;
    }
    return strMessage;
}

LRESULT CMgrOvs::OnSysMsgUpdate()
{
    CUpItemVector items;
    if (!OVSGetUpdateInfo(&items)) {
        m_nMsgCheckRequested = 0;
        return 0;
    }
    ApplySysMsgUpdates(items);
    return 0;
}

void CMgrOvs::ApplySysMsgUpdates(const CUpItemVector& items)
{
    // Taken and cleared before the loop, so every way out uses up the request.
    int nRequested = m_nMsgCheckRequested;
    m_nMsgCheckRequested = 0;
    for (const CUpItem& item : items) {
        if (item.strName != "SysMsgUpdate" || item.files.empty())
            continue;
        const CUpFile& first = item.files[0];
        INoticeHost* pNotice = NoticeHost();
        // A single entry whose strText2 ends in "-1" is an announcement; two or more entries are
        // shown as a normal message list whatever the ending.
        if (first.strText2.Right(2) == "-1" && item.files.size() == 1) {
            // An announcement: shown only when the user asked for the messages.
            if (nRequested && pNotice != NULL)
                pNotice->ShowAnnouncement(first.strText3);
            return;
        }
        if (pNotice == NULL)
            return;
        // Unlike the configuration popups, a system message replaces whatever notice is showing.
        if (!pNotice->IsPopupIdle())
            pNotice->CloseNotice();
        pNotice->SetNoticeShowDelay(0);
        pNotice->ShowNotice(2, BuildSysMsgText(item.files), first.strText2, 6541, first.strText3);
        // Only the first matching item is handled; later ones in the same reply are ignored.
        return;
    }
}
