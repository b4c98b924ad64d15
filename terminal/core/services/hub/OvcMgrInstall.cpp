// The hub's installation actions: the installer switches of the command line, the version
// backup before a pending installer and that installer's start.
#include "OvcMgr.h"

#include <stdio.h>
#include <time.h>

#include <OVLog.h>

#include "AppContext.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "CabinetWriter.h"
#include "InstallerTrust.h"
#include "OvcCommandLineInfo.h"
#include "RegistryKey.h"
#include "StringTokenizer.h"
#include "Utility.h"

#include <shellapi.h>

namespace {

const REGSAM kReadAccess = 0x20019;
const REGSAM kWriteAccess = 0x20006;
const char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// "SOFTWARE\<company>\<product>" of the application context; empty when either name is
// missing (never the SOFTWARE key itself).
CString AppMachineKey()
{
    // Uninstall deletes the whole tree under this key, so a path with a missing name must never
    // leave here. Names A and B give "SOFTWARE\A\B"; callers take an empty result as a refusal.
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL || pApp->GetCompanyName().IsEmpty() || pApp->GetProductName().IsEmpty())
        return CString();
    CString strKey;
    strKey.Format("SOFTWARE\\%s\\%s", (LPCTSTR)pApp->GetCompanyName(), (LPCTSTR)pApp->GetProductName());
    return strKey;
}

// The servers and the automatic user, only under a complete application key.
CString ReadOvsValue(LPCTSTR pszName)
{
    // MakeOvsRegPath puts empty text in place of missing names, so its result alone does not show
    // whether the key is complete; AppMachineKey does.
    CString strPath = COvcMgr::MakeOvsRegPath();
    if (AppMachineKey().IsEmpty())
        return CString();
    CRegistryKey key(HKEY_LOCAL_MACHINE, strPath, kReadAccess);
    char szValue[1024] = "";
    // One byte is held back for the terminator added below, because a registry string need not be
    // stored with one.
    DWORD cb = sizeof(szValue) - 1;
    DWORD dwType = 0;
    // A value of another type reads as empty, just like a missing one, so Commit regards it as not
    // set.
    if (!key.QueryValue(pszName, reinterpret_cast<LPBYTE>(szValue), &cb, &dwType) || dwType != REG_SZ)
        return CString();
    szValue[cb < sizeof(szValue) ? cb : sizeof(szValue) - 1] = '\0';
    return szValue;
}

BOOL WriteOvsValue(LPCTSTR pszName, LPCTSTR pszValue)
{
    CString strPath = COvcMgr::MakeOvsRegPath();
    if (AppMachineKey().IsEmpty())
        return FALSE;
    CRegistryKey key(HKEY_LOCAL_MACHINE, strPath, kWriteAccess, TRUE);
    // The length includes the terminator, so an empty text is stored as one zero byte and read
    // back as empty. pszValue must not be NULL.
    return key.SetValue(pszName, reinterpret_cast<const BYTE*>(pszValue), (DWORD)strlen(pszValue) + 1, REG_SZ);
}

CString ValueOrUndefined(const CString& strValue)
{
    return strValue.IsEmpty() ? CString("UnDefined") : strValue;
}

// The command-line tokens of an msiexec text: blanks separate, double quotes group.
void SplitQuoted(LPCTSTR pszText, CStringArray& tokens)
{
    // bAny tells an empty quoted token from a run of blanks: /i "" gives two tokens, the second
    // empty, while several blanks in a row add none. The quotes themselves are dropped, and a
    // quoted part joins the text beside it, so "C:\My App"\a.msi becomes one token. An unclosed
    // quote runs to the end of the text.
    CString strToken;
    BOOL bQuoted = FALSE, bAny = FALSE;
    for (LPCTSTR p = pszText; ; p++)
    {
        if (*p == '\0' || (*p == ' ' && !bQuoted) || (*p == '\t' && !bQuoted))
        {
            if (bAny)
                tokens.Add(strToken);
            strToken.Empty();
            bAny = FALSE;
            if (*p == '\0')
                break;
        }
        else if (*p == '"')
        {
            bQuoted = !bQuoted;
            bAny = TRUE;
        }
        else
        {
            strToken += *p;
            bAny = TRUE;
        }
    }
}

// msiexec options followed by a package or patch: /i, /package, /a, /x, /uninstall, /p,
// /update, /f with its repair letters, /j with u or m.
BOOL TakesPackage(CString strOption)
{
    // Gets the option without its slash and must not get an empty one, since the first character
    // is read below. The copy is lowered, so case does not matter.
    strOption.MakeLower();
    if (strOption == "i" || strOption == "package" || strOption == "a" || strOption == "x" ||
        strOption == "uninstall" || strOption == "p" || strOption == "update")
        return TRUE;
    // The letters after f must all belong to the repair set: "fvomus" and a bare "f" pass, while
    // "force" fails at its r.
    if (strOption[0] == 'f')
        return strOption.Mid(1).SpanIncluding("poedcaumsv") == strOption.Mid(1);
    if (strOption[0] == 'j')
        return strOption.GetLength() == 2 && (strOption[1] == 'u' || strOption[1] == 'm');
    return FALSE;
}

} // namespace

BOOL DeleteRegistryTree(HKEY hRoot, LPCSTR pszSubKey)
{
    // An empty subkey would open the root itself, and the deletion would then start there.
    if (hRoot == NULL || pszSubKey == NULL || *pszSubKey == '\0')
        return FALSE;
    // A child key that cannot be deleted ends the walk: the key stays.
    CRegistryKey key(hRoot, pszSubKey, KEY_ALL_ACCESS);
    return key.IsOpen() && key.DeleteKey(TRUE);
}

CString COvcMgr::MakeOvsRegPath()
{
    IAppContext* pApp = GetAppContext();
    CString strPath;
    // Missing names leave empty parts in the path instead of an empty result, so code that reads
    // or writes under it first checks AppMachineKey.
    strPath.Format("Software\\%s\\%s\\%s\\%s", pApp != NULL ? (LPCTSTR)pApp->GetCompanyName() : "",
                   pApp != NULL ? (LPCTSTR)pApp->GetProductName() : "", (LPCTSTR)GetInternalName(), "Ovs");
    return strPath;
}

int COvcMgr::ProcessCommandLine(LPCTSTR pszCommandLine)
{
    // Works through the switches in order and without regard to case. The result is 1 as soon as
    // one of them is an installation action, even when that action failed, and 0 when none is;
    // unknown switches are passed over.
    COvcCommandLineInfo info(pszCommandLine);
    int nResult = 0;
    CString strSwitch, strValue;
    for (BOOL bPair = info.FirstPair(strSwitch, strValue); bPair; bPair = info.NextPair(strSwitch, strValue))
    {
        // COM adds this switch when it starts the program as a local server; it asks for no
        // installation action.
        if (strSwitch.CompareNoCase("Embedding") == 0)
            continue;
        if (strSwitch.CompareNoCase("Install") == 0)
        {
            OvLog()(7).Write("--Ovc Cmd: Install-- %s\n", (LPCTSTR)strValue);
            IAppContext* pApp = GetAppContext();
            CStringTokenizer names(strValue, (LPCTSTR)strValue + strValue.GetLength(), ",");
            while (names.HasMoreTokens())
            {
                CString strName = names.NextToken();
                OvLog()(7).Write("Make application registry information %s\n", (LPCTSTR)strName);
                if (pApp != NULL)
                {
                    pApp->RecordAppListOf(strName);
                    pApp->RecordAppListOf(NULL);
                }
            }
            RunFirstSteps();
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("Uninstall") == 0)
        {
            OvLog()(7).Write("--Ovc Cmd: Uninstall-- \n");
            RunFirstSteps();
            CString strKey = AppMachineKey();
            if (!strKey.IsEmpty())
            {
                DeleteRegistryTree(HKEY_LOCAL_MACHINE, strKey);
                OvLog()(7).Write("Clean LM registry key: %s\n", (LPCTSTR)strKey);
            }
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("SetConnLimit") == 0)
        {
            OvLog()(7).Write("--Ovc Cmd: SetConnLimit-- \n");
            SetConnectionLimit();
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("Commit") == 0)
        {
            OvLog()(7).Write("--Ovc Cmd: Commit-- \n");
            // Must come before the servers are looked at: the copy may bring an "Ovs" subkey with
            // it, and servers stored there win over those of the command line.
            CommitRegistryCopy();
            if (!strValue.IsEmpty())
            {
                // Split at every comma, so an empty first item leaves the second in its place.
                CStringArray items;
                int nStart = 0;
                // "a,b" gives a and b; ",b" gives an empty item and b, so only the backup is set.
                // The part after the last comma is added below the loop, so there is at least one
                // item and items[0] is valid.
                for (int nComma; (nComma = strValue.Find(',', nStart)) >= 0; nStart = nComma + 1)
                    items.Add(strValue.Mid(nStart, nComma - nStart));
                items.Add(strValue.Mid(nStart));
                if (!items[0].IsEmpty() && ReadOvsValue("Primary").IsEmpty())
                {
                    WriteOvsValue("Primary", items[0]);
                    OvLog()(7).Write("Set Ovs Server Primary: %s\n", (LPCTSTR)items[0]);
                }
                // Like the primary, the backup is written only when none is stored, so a repeated
                // Commit keeps the servers already set.
                if (items.GetSize() > 1 && !items[1].IsEmpty() && ReadOvsValue("Backup").IsEmpty())
                {
                    WriteOvsValue("Backup", items[1]);
                    OvLog()(7).Write("Set Ovs Server Backup: %s\n", (LPCTSTR)items[1]);
                }
            }
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("Rollback") == 0)
        {
            OvLog()(7).Write("--Ovc Cmd: Rollback-- \n");
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("SetUser") == 0)
        {
            WriteOvsValue("UserAuto", strValue);
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("SetOvs") == 0)
        {
            if (strValue.IsEmpty())
            {
                fputs("* Error *\nUsage: ovc.exe /SetOvs <OvsIP> or /SetUser <UserID>", stdout);
                fflush(stdout);
            }
            else
            {
                // Unlike Commit this replaces what is stored, and it empties the backup so that
                // the old one is not left beside a new primary.
                WriteOvsValue("Primary", strValue);
                WriteOvsValue("Backup", "");
            }
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("GetUser") == 0)
        {
            // A missing, empty or wrongly typed value shows as "UnDefined".
            ShowMessage(NULL, "UseID:\t\t\n" + ValueOrUndefined(ReadOvsValue("UserAuto")), 0);
            nResult = 1;
        }
        else if (strSwitch.CompareNoCase("GetOvs") == 0)
        {
            CString strText = "ServerIP:\t\t\n";
            strText += "Primary\t- " + ValueOrUndefined(ReadOvsValue("Primary")) + "\n";
            strText += "Backup\t- " + ValueOrUndefined(ReadOvsValue("Backup"));
            ShowMessage(NULL, strText, 0);
            nResult = 1;
        }
    }
    return nResult;
}

void COvcMgr::RunFirstSteps()
{
    // Runs the managers' InitPre on the calling thread, without the worker or its COM apartment. A
    // filled m_installList replaces the fixed list, which has its own order and leaves out the
    // alert and DDE managers.
    std::deque<CMgrBase*> list = m_installList;
    if (list.empty())
        list = {&m_mgrKN, &m_mgrOvs, &m_mgrMsg, &m_mgrKR, &m_mgrPLX};
    for (CMgrBase* pMgr : list)
    {
        // Starts at 0 here, where the worker passes 1. Neither this flag nor the result is looked
        // at, so a manager that fails does not keep the next ones from running.
        int nContinue = 0;
        pMgr->InitPre(&nContinue);
    }
}

void COvcMgr::SetConnectionLimit()
{
    // These are the WinINet limits on simultaneous connections to one server, for HTTP 1.0 and for
    // later versions. They belong to the current user, so the switch has to run under the account
    // concerned.
    CRegistryKey key(HKEY_CURRENT_USER, kInternetSettings, kWriteAccess, TRUE);
    if (!key.IsOpen())
        return;
    const DWORD dwLimit = 12;
    key.SetValue("MaxConnectionsPer1_0Server", reinterpret_cast<const BYTE*>(&dwLimit), 4, REG_DWORD);
    key.SetValue("MaxConnectionsPerServer", reinterpret_cast<const BYTE*>(&dwLimit), 4, REG_DWORD);
}

BOOL COvcMgr::CommitRegistryCopy()
{
    IAppContext* pApp = GetAppContext();
    CString strBase = AppMachineKey();
    if (pApp == NULL || strBase.IsEmpty())
        return FALSE;
    // Moves settings from the "OVC" key to the one named after the internal name: the values of
    // each direct subkey are copied, then the old tree is deleted.
    CRegistryKey source(HKEY_LOCAL_MACHINE, strBase + "\\OVC", kReadAccess);
    const DWORD nSubKeys = source.IsOpen() ? source.SubKeyCount() : 0;
    // Without an old key there is nothing to move, which counts as success, so Commit can run
    // again after the move.
    if (nSubKeys == 0)
        return TRUE;
    CRegistryKey target(HKEY_LOCAL_MACHINE, strBase + "\\" + GetInternalName(), kWriteAccess, TRUE);
    for (DWORD i = 0; i < nSubKeys; i++)
    {
        char szName[261];
        // Set again in each round, because the call takes the size by address and may leave the
        // length of the last name in it. The same holds for the sizes in the loop over the values.
        DWORD cchName = sizeof(szName);
        if (!source.EnumKey(i, szName, &cchName))
            continue;
        CRegistryKey from(source.GetHandle(), szName, kReadAccess);
        CRegistryKey to(target.GetHandle(), szName, kWriteAccess, TRUE);
        const int nValues = from.IsOpen() ? from.ValueCount() : 0;
        for (int v = 0; v < nValues; v++)
        {
            char szValue[261];
            DWORD cchValue = sizeof(szValue);
            BYTE data[512];
            DWORD cbData = sizeof(data);
            DWORD dwType = 0;
            // A value of more than 512 bytes is not copied.
            if (from.EnumValue((DWORD)v, szValue, &cchValue, &dwType, data, &cbData))
                to.SetValue(szValue, data, cbData, dwType);
        }
    }
    // Closed before the deletion, since Windows removes a deleted key only when its last handle is
    // closed.
    source.Close();
    CRegistryKey whole(HKEY_LOCAL_MACHINE, strBase + "\\OVC", KEY_ALL_ACCESS);
    whole.DeleteKey(TRUE);
    OvLog()(7).Write("OVC registry copy/delete finish\n");
    return TRUE;
}

BOOL COvcMgr::DeleteMatchingFiles(LPCTSTR pszFolder, LPCTSTR pszPattern)
{
    // Knows no age limit, unlike DeleteFiles, and stops at the first file it cannot delete. No
    // match at all counts as success.
    CString strFolder = pszFolder != NULL ? pszFolder : "";
    if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] != '\\')
        strFolder += '\\';
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strFolder + (pszPattern != NULL ? pszPattern : ""), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return TRUE;
    BOOL bAll = TRUE;
    do
    {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        if (!::DeleteFileA(strFolder + fd.cFileName))
        {
            bAll = FALSE;
            break;
        }
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    return bAll;
}

BOOL COvcMgr::BackupVersion(LPCTSTR pszProgramFolder)
{
    OvLog()(7).Write("VersionBackup Begin\n");
    const DWORD dwStart = ::GetTickCount();
    CCabinetWriter writer(20420, 52428800, 52428800, 5242880);
    CString strFolder = pszProgramFolder != NULL ? pszProgramFolder : (LPCTSTR)GetModuleFolder();
    // "C:\App" and "C:\App\" must both lead to "C:\App\Backup\".
    strFolder.TrimRight('\\');
    const CString strBackup = strFolder + "\\Backup\\";
    // Earlier cabinets go before the new set is written. The result is not checked, so an old one
    // still in use does not stop the backup.
    DeleteMatchingFiles(strBackup, "*.cab");

    time_t now = time(NULL);
    struct tm local;
    localtime_s(&local, &now);
    char szPrefix[32];
    // Fourteen digits from year to second and an underscore, 15 characters in all, so the names
    // sort by time and fit the buffer.
    strftime(szPrefix, sizeof(szPrefix), "%Y%m%d%H%M%S_", &local);
    if (!writer.Create(strBackup, szPrefix, "Disk", TRUE))
    {
        OvLog()(4).Write("InitCabinet Fail\n");
        return FALSE;
    }
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strFolder + "\\*.*", &fd);
    if (hFind == INVALID_HANDLE_VALUE)
    {
        OvLog()(4).Write("FindFirstFile Fail\n");
        return FALSE;
    }
    do
    {
        // Only files directly in the program folder are packed. Leaving out folders also keeps the
        // Backup folder, where the cabinets are being written, out of the set.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            writer.AddFile(strFolder + "\\" + fd.cFileName);
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    // A file the compressor failed on ends the set: the backup is then reported as failed.
    if (!writer.Flush())
    {
        OvLog()(4).Write("VersionBackup Fail: %s\n", szPrefix);
        return FALSE;
    }
    // The unsigned difference stays right when the tick count wraps to 0 between the two readings.
    OvLog()(7).Write("VersionBackup End: %s TimeCost: %d\n", szPrefix, (int)(::GetTickCount() - dwStart));
    return TRUE;
}

BOOL COvcMgr::FindInstallerPackages(LPCTSTR pszText, CStringArray& packages)
{
    packages.RemoveAll();
    CStringArray tokens;
    // From /i "C:\My App\a.msi" /qn this yields one package, and from /update p1.msp;p2.msp two.
    // FALSE means that no package was named or that the text ends after an option which needs one;
    // the array may then hold packages found earlier and must not be used.
    SplitQuoted(pszText != NULL ? pszText : "", tokens);
    for (INT_PTR i = 0; i < tokens.GetSize(); i++)
    {
        const CString& strToken = tokens[i];
        // A lone slash or dash is passed over here, which also keeps the empty option away from
        // TakesPackage.
        if (strToken.GetLength() < 2 || (strToken[0] != '/' && strToken[0] != '-') || !TakesPackage(strToken.Mid(1)))
            continue;
        if (i + 1 >= tokens.GetSize())
            return FALSE;       // an option without its package
        // Patches of /update are separated by semicolons.
        CStringTokenizer items(tokens[i + 1], (LPCTSTR)tokens[i + 1] + tokens[i + 1].GetLength(), ";");
        while (items.HasMoreTokens())
            packages.Add(items.NextToken());
        // Skips the package just read, so that it is not taken for an option itself.
        i++;
    }
    return packages.GetSize() > 0;
}

BOOL COvcMgr::RunPendingInstaller(LPCTSTR pszInstaller)
{
    // The text is either the path of an installer or the arguments for msiexec. Whether it opens
    // as a file decides which, and each way makes its own check before anything starts.
    CString strText(pszInstaller != NULL ? pszInstaller : "");
    strText.Trim();
    if (strText.IsEmpty())
        return FALSE;
    // Checked again: a file may have been replaced since it was chosen.
    if (CanOpenExclusive(strText))
    {
        CString strPath = InProgramFolder(strText);
        if (!IsTrustedInstaller(strPath))
        {
            OvLog()(4).Write("Ovc: installer not trusted, not started: %s\n", (LPCTSTR)strPath);
            return FALSE;
        }
        ::ShellExecuteA(NULL, "open", strPath, NULL, NULL, SW_SHOW);
    }
    else
    {
        // An msiexec text: every package it names must be trusted.
        CStringArray packages;
        // A text in which no package can be found is refused, since there would be nothing to
        // check.
        if (!FindInstallerPackages(strText, packages))
        {
            OvLog()(4).Write("Ovc: installer names no package, not started: %s\n", (LPCTSTR)strText);
            return FALSE;
        }
        // The whole list is checked before the start, so a single refused package stops the
        // command.
        for (INT_PTR i = 0; i < packages.GetSize(); i++)
        {
            if (!IsTrustedInstaller(InProgramFolder(packages[i])))
            {
                OvLog()(4).Write("Ovc: installer package not trusted, not started: %s\n", (LPCTSTR)packages[i]);
                return FALSE;
            }
        }
        // Relative package names are found in the program folder, as they were checked.
        ::ShellExecuteA(NULL, "open", "msiexec.exe", strText, GetModuleFolder(), SW_SHOW);
    }
    OvLog()(7).Write("Ovc: Exec Image %s\n", (LPCTSTR)strText);
    // TRUE says that the start was asked for; what ShellExecute returned is not part of it.
    return TRUE;
}
