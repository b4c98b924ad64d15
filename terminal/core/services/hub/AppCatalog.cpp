/*
 * Keeps a list of applications registered in the registry and ties downloaded installers to them.
 * Load turns usable registrations into heap entries that the catalog owns and numbers with command
 * ids. ScanDownloads then walks the download folder and fills an entry's record from the header of
 * a partial file or from the name of a finished installer. Entries must be loaded before the scan,
 * because files are matched by key and a partial file with no matching entry is deleted. Record
 * fields have a fixed size and may lack a terminating zero.
 */
#include "AppCatalog.h"

#include <OVSProxyApi.h>
#include <algorithm>
#include <sys/stat.h>
#include <time.h>

#include "AppContext.h"
#include "AppMessages.h"
#include "StringTokenizer.h"
#include "Utility.h"

namespace {

const char kTag[8] = {'Q', 'U', 'I', 'V', 'E', 'R', 'A', '!'};
const char kPartialExt[] = ".qv!";
const char kDefaultInstaller[] = "VaZiviz.exe";

// Empty means the default folder; otherwise SetDownloadFolder has ensured a trailing backslash, so
// names can be appended directly.
CString g_strDownloadFolder;

// Leaves strValue untouched on failure, so a caller can set a default first, as Load does with the
// entry's name. Text that doesn't fit in 256 bytes makes the query fail, and the value counts as
// absent.
BOOL ReadText(HKEY hKey, LPCTSTR pszName, CString& strValue)
{
    DWORD dwType = 0;
    char szValue[257] = {0};
    DWORD cb = 256;
    if (::RegQueryValueExA(hKey, pszName, NULL, &dwType, (LPBYTE)szValue, &cb) != ERROR_SUCCESS)
        return FALSE;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return FALSE;
    // The registry doesn't guarantee a terminating zero on stored text. The buffer is one byte
    // longer than the query may fill, so index 256 is still inside it.
    szValue[cb < 256 ? cb : 256] = '\0';
    strValue = szValue;
    return TRUE;
}

// Adds one item per text value, made of its first two comma-separated tokens; value names are
// ignored. A missing History key leaves the array as it is.
void ReadHistory(HKEY hApp, CArray<CAppHistoryItem, const CAppHistoryItem&>& arr)
{
    HKEY hHist = NULL;
    if (::RegOpenKeyExA(hApp, "History", 0, KEY_READ, &hHist) != ERROR_SUCCESS)
        return;
    for (DWORD dwIndex = 0;; dwIndex++)
    {
        char szName[256];
        DWORD cchName = sizeof(szName);
        char szValue[257] = {0};
        DWORD cbValue = 256;
        DWORD dwType = 0;
        LONG rc = ::RegEnumValueA(hHist, dwIndex, szName, &cchName, NULL, &dwType, (LPBYTE)szValue, &cbValue);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
            continue;   // unreadable values are skipped
        szValue[cbValue < 256 ? cbValue : 256] = '\0';
        size_t nLen = strlen(szValue);
        CStringTokenizer tokens(szValue, szValue + nLen, ",");
        CAppHistoryItem item;
        item.strFirst = tokens.NextToken();
        item.strSecond = tokens.NextToken();
        arr.Add(item);
    }
    ::RegCloseKey(hHist);
}

BOOL HasDrive(const CString& strPath)
{
    return strPath.GetLength() >= 2 && strPath[1] == ':';
}

BOOL CanOpenForReading(const CString& strPath)
{
    HANDLE h = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    ::CloseHandle(h);
    return TRUE;
}

// A name part that stays a plain name inside the folder.
BOOL IsPlainName(const CString& strName)
{
    if (strName.IsEmpty() || strName == "." || strName == "..")
        return FALSE;
    for (int i = 0; i < strName.GetLength(); i++)
    {
        unsigned char c = (unsigned char)strName[i];
        if (c < 0x20 || strchr("\\/:*?\"<>|", c) != NULL)
            return FALSE;
        if (c >= 0x81 && c <= 0xFE && i + 1 < strName.GetLength())
            i++;   // the trail byte of a Big5 character may be a backslash
    }
    return TRUE;
}

// Text as long as the field fills it with no terminating zero, so fields are read back through
// GetRecordField, which stops at the field's end. Longer text is cut; null text leaves the field
// all zeros.
void PutField(char* pField, int nSize, LPCTSTR pszText)
{
    memset(pField, 0, nSize);
    if (pszText != NULL)
        memcpy(pField, pszText, std::min((int)strlen(pszText), nSize));
}

BOOL FitsField(const CString& str, int nSize)
{
    return str.GetLength() <= nSize;
}

CString TimeText(__time64_t t)
{
    char szText[32] = "";
    struct tm tmLocal;
    if (_localtime64_s(&tmLocal, &t) == 0)
        strftime(szText, sizeof(szText), "%Y%m%d%H%M%S", &tmLocal);
    return szText;
}

} // namespace

CString GetDownloadFolder()
{
    if (!g_strDownloadFolder.IsEmpty())
        return g_strDownloadFolder;
    return GetModuleFolder() + "\\Download\\";
}

// Null or empty text brings back the default folder of GetDownloadFolder.
void SetDownloadFolder(LPCTSTR pszFolder)
{
    g_strDownloadFolder = pszFolder != NULL ? pszFolder : "";
    if (!g_strDownloadFolder.IsEmpty() && g_strDownloadFolder.Right(1) != "\\")
        g_strDownloadFolder += "\\";
}

CString GetRecordField(const char* pField, int nSize)
{
    int n = 0;
    while (n < nSize && pField[n] != '\0')
        n++;
    return CString(pField, n);
}

// Gives the final name, without the partial extension, and creates the folder when it is absent.
// On FALSE strPath is empty. CreateDirectory makes just the last level, so a missing parent makes
// this fail.
BOOL BuildDownloadPath(const DownloadHeader& record, CString& strPath)
{
    strPath.Empty();
    CString strFolder = GetDownloadFolder();
    DWORD dwAttr = ::GetFileAttributesA(strFolder);
    if (dwAttr == INVALID_FILE_ATTRIBUTES)
    {
        if (!::CreateDirectoryA(strFolder, NULL))
            return FALSE;
    }
    else if ((dwAttr & FILE_ATTRIBUTE_DIRECTORY) == 0)
    {
        return FALSE;
    }
    CString strKey = GetRecordField(record.szKey, sizeof(record.szKey));
    CString strSecond = GetRecordField(record.szSecond, sizeof(record.szSecond));
    CString strVersion = GetRecordField(record.szVersion, sizeof(record.szVersion));
    CString strSource = GetRecordField(record.szPath, sizeof(record.szPath));
    CString strFile;
    int nSlash = strSource.ReverseFind('/');
    if (nSlash < 0)
        nSlash = strSource.ReverseFind('\\');
    // The text after the last slash is the file name: "apps/x/Setup.exe" gives "Setup.exe". A
    // source with no slash falls back to the default name.
    strFile = nSlash >= 0 ? strSource.Mid(nSlash + 1) : CString(kDefaultInstaller);
    // Parts from the server stay names inside the folder.
    if (!IsPlainName(strKey) || !IsPlainName(strSecond) || !IsPlainName(strVersion) || !IsPlainName(strFile))
        return FALSE;
    CString strName;
    // Key ABC, second 01, version 2.5 and file Setup.exe give ABC_01_2.5_Setup.exe, the form that
    // AttachInstaller splits again.
    strName.Format("%s_%s_%s_%s", (LPCTSTR)strKey, (LPCTSTR)strSecond, (LPCTSTR)strVersion, (LPCTSTR)strFile);
    // The partial name and the path field must hold it.
    if (strFolder.GetLength() + strName.GetLength() + (int)strlen(kPartialExt) >= (int)sizeof(record.szPath))
        return FALSE;
    strPath = strFolder + strName;
    return TRUE;
}

CAppEntry::CAppEntry()
{
    InitDownloadHeader(&record);
}

int CAppEntry::Execute(LPCTSTR pszParams)
{
    if (!strExecutable.IsEmpty())
        return ::OVSWinExec(strName, strExecutable, pszParams != NULL ? pszParams : "");
    CString strText;
    strText.Format("Error Command %s(%d)!", (LPCTSTR)strName, (int)nCommand);
    ShowTopMostMessage(strText);
    return 0;
}

BOOL CAppEntry::ShowHelp(LPCTSTR)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->WinHelp(0, 1);
    return TRUE;
}

// The state decides where the file is: a complete record holds the local path itself, while a
// partial record's path is the source from which BuildDownloadPath derives the local name. The
// record is cleared at the end even if no file could be deleted.
void CAppEntry::RemoveDownload()
{
    if (record.nState == DOWNLOAD_STATE_COMPLETE)
    {
        ::DeleteFileA(GetRecordField(record.szPath, sizeof(record.szPath)));
    }
    else if (record.nState == DOWNLOAD_STATE_PARTIAL)
    {
        CString strPath;
        if (BuildDownloadPath(record, strPath))
            ::DeleteFileA(strPath + kPartialExt);
    }
    ClearDownload();
}

// Fills just the text fields; the caller must still set sizes, time and state, as AttachInstaller
// does. The key comes from the entry, not from the caller.
void CAppEntry::SetCompletedDownload(LPCTSTR pszVersion, LPCTSTR pszSecond, LPCTSTR pszPath)
{
    PutField(record.szKey, sizeof(record.szKey), strKey);
    PutField(record.szVersion, sizeof(record.szVersion), pszVersion);
    PutField(record.szSecond, sizeof(record.szSecond), pszSecond);
    // One byte stays zero: the path is read as text.
    PutField(record.szPath, sizeof(record.szPath) - 1, pszPath);
}

void CAppEntry::ClearDownload()
{
    InitDownloadHeader(&record);
    strInstaller.Empty();
}

CAppCatalog::CAppCatalog()
{
}

CAppCatalog::~CAppCatalog()
{
    RemoveAll();
}

// The catalog owns its entries, so pointers handed out by GetAt or the Find methods are invalid
// after this.
void CAppCatalog::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
        delete m_arrEntries[i];
    m_arrEntries.RemoveAll();
}

BOOL CAppCatalog::Remove(UINT nId)
{
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
    {
        if (m_arrEntries[i]->nCommand == nId)
        {
            delete m_arrEntries[i];
            m_arrEntries.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CAppCatalog::Load(LPCTSTR pszKeyPath, BOOL bMachine)
{
    return Load(bMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, pszKeyPath);
}

// Appends to what is already loaded, so several roots can be read in turn. TRUE means the list key
// could be opened, even if no entry was added.
BOOL CAppCatalog::Load(HKEY hRoot, LPCTSTR pszKeyPath)
{
    HKEY hList = NULL;
    if (::RegOpenKeyExA(hRoot, pszKeyPath, 0, KEY_READ, &hList) != ERROR_SUCCESS)
        return FALSE;
    for (DWORD dwIndex = 0;; dwIndex++)
    {
        char szKey[256];
        DWORD cch = sizeof(szKey);
        LONG rc = ::RegEnumKeyExA(hList, dwIndex, szKey, &cch, NULL, NULL, NULL, NULL);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc != ERROR_SUCCESS)
            continue;   // a name longer than any key name: skipped
        HKEY hApp = NULL;
        if (::RegOpenKeyExA(hList, szKey, 0, KEY_READ, &hApp) != ERROR_SUCCESS)
            continue;
        CString strExecutable;
        if (ReadText(hApp, "Executable", strExecutable) && strExecutable.GetLength() > 3)
        {
            CString strFile = HasDrive(strExecutable) ? strExecutable : GetModuleFolder() + "\\" + strExecutable;
            // Ids follow the count: with three entries held the next is ID_APPLIST_FIRST + 3.
            // After a Remove that id may still belong to a remaining entry, so FindByCommand is
            // asked in order to keep ids unique.
            const UINT nId = ID_APPLIST_FIRST + (UINT)m_arrEntries.GetSize();
            if (CanOpenForReading(strFile) && FindByCommand(nId) == NULL)
            {
                CAppEntry* pEntry = new CAppEntry;
                pEntry->strKey = szKey;
                // FindByKey compares case-sensitively, so keys are kept in upper case and lookups
                // must use that form too.
                pEntry->strKey.MakeUpper();
                pEntry->strExecutable = strExecutable;
                pEntry->strName = strExecutable;
                ReadText(hApp, "Name", pEntry->strName);
                ReadText(hApp, "Version", pEntry->strVersion);
                ReadText(hApp, "Lang", pEntry->strLang);
                ReadText(hApp, "InstallDate", pEntry->strInstallDate);
                ReadText(hApp, "CfgFile", pEntry->strCfgFile);
                pEntry->nCommand = nId;
                ReadHistory(hApp, pEntry->arrHistory);
                m_arrEntries.Add(pEntry);
            }
        }
        ::RegCloseKey(hApp);
    }
    ::RegCloseKey(hList);
    return TRUE;
}

CAppEntry* CAppCatalog::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrEntries.GetSize())
        return NULL;
    return m_arrEntries[nIndex];
}

CAppEntry* CAppCatalog::FindByCommand(UINT nId) const
{
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
    {
        if (m_arrEntries[i]->nCommand == nId)
            return m_arrEntries[i];
    }
    return NULL;
}

CAppEntry* CAppCatalog::FindByKey(LPCTSTR pszKey) const
{
    if (pszKey == NULL)
        return NULL;
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
    {
        if (strcmp(m_arrEntries[i]->strKey, pszKey) == 0)
            return m_arrEntries[i];
    }
    return NULL;
}

// Accepts the file when its tag matches, its key names a loaded entry and its length is exactly
// the header plus the bytes done; otherwise the file is deleted. With 1,000 bytes done, the length
// must be DOWNLOAD_HEADER_SIZE + 1,000.
void CAppCatalog::AttachPartial(const CString& strPath)
{
    DownloadHeader rec;
    InitDownloadHeader(&rec);
    LARGE_INTEGER size = {};
    HANDLE h = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h != INVALID_HANDLE_VALUE)
    {
        DWORD dwRead = 0;
        if (!::GetFileSizeEx(h, &size))
            size.QuadPart = -1;
        ::ReadFile(h, &rec, sizeof(rec), &dwRead, NULL);
        ::CloseHandle(h);
    }
    // The handle is closed by now. It was opened without delete sharing, so DeleteFile would fail
    // while it was still open.
    CAppEntry* pEntry = NULL;
    if (memcmp(rec.tag, kTag, sizeof(kTag)) == 0)
        pEntry = FindByKey(GetRecordField(rec.szKey, sizeof(rec.szKey)));
    // 64-bit sizes: the count held can't wrap the comparison.
    if (pEntry == NULL || size.QuadPart != (LONGLONG)DOWNLOAD_HEADER_SIZE + (LONGLONG)rec.nBytesDone)
    {
        ::DeleteFileA(strPath);
        return;
    }
    rec.szPath[sizeof(rec.szPath) - 1] = '\0';
    pEntry->record = rec;
    pEntry->record.nState = DOWNLOAD_STATE_PARTIAL;
    // Cuts the four characters of the extension: Setup.exe.qv! becomes Setup.exe.
    pEntry->strInstaller = strPath.Left(strPath.GetLength() - (int)strlen(kPartialExt));
    m_nAttached++;
}

// Takes a file when its name splits, its key is loaded, it isn't empty and its version passes
// IsVersionNewer against strOwn, which ScanDownloads supplies and which is not the entry's
// strVersion. A refused file stays on disk, unlike a refused partial one.
BOOL CAppCatalog::AttachInstaller(const CString& strPath, const CString& strName, const CString& strOwn)
{
    // key_second_version_rest; the rest runs to the first space.
    CString arrParts[3];
    int nStart = 0;
    for (int i = 0; i < 3; i++)
    {
        int nBar = strName.Find('_', nStart);
        if (nBar < 0)
            return FALSE;
        arrParts[i] = strName.Mid(nStart, nBar - nStart);
        nStart = nBar + 1;
    }
    // ABC_01_2.5_Setup.exe has given ABC, 01 and 2.5, and leaves Setup.exe. The rest is just
    // checked for being non-empty, so an underscore in it changes nothing, but one in the key
    // would shift the parts.
    CString strRest = strName.Mid(nStart);
    int nSpace = strRest.Find(' ');
    if (nSpace >= 0)
        strRest = strRest.Left(nSpace);
    const CString& strKey = arrParts[0];
    const CString& strSecond = arrParts[1];
    const CString& strVersion = arrParts[2];
    if (strKey.IsEmpty() || strSecond.IsEmpty() || strVersion.IsEmpty() || strRest.IsEmpty())
        return FALSE;
    // Used for its field sizes alone. The path must be shorter than its field, since the last byte
    // there is kept zero.
    DownloadHeader probe;
    if (!FitsField(strKey, sizeof(probe.szKey)) || !FitsField(strSecond, sizeof(probe.szSecond)) ||
        !FitsField(strVersion, sizeof(probe.szVersion)) || strPath.GetLength() >= (int)sizeof(probe.szPath))
        return FALSE;
    CAppEntry* pEntry = FindByKey(strKey);
    if (pEntry == NULL)
        return FALSE;
    struct __stat64 st;
    if (_stat64(strPath, &st) != 0 || st.st_size == 0)
        return FALSE;
    if (!IsVersionNewer(strVersion, strOwn))
        return FALSE;
    // The record's sizes are 32-bit: a larger file is not taken.
    if (st.st_size > 0x7FFFFFFF)
        return FALSE;
    pEntry->SetCompletedDownload(strVersion, strSecond, strPath);
    CString strTime = TimeText(st.st_mtime);
    PutField(pEntry->record.szTime, sizeof(pEntry->record.szTime) - 1, strTime);
    pEntry->record.nBytesDone = (int)st.st_size;
    pEntry->record.nTotalSize = (int)st.st_size;
    pEntry->record.nState = DOWNLOAD_STATE_COMPLETE;
    pEntry->strInstaller = strPath;
    return TRUE;
}

// Returns TRUE when at least one file was attached. If two files belong to one entry, both count,
// and the later in the listing replaces the earlier one's record.
BOOL CAppCatalog::ScanDownloads()
{
    CString strFolder = GetDownloadFolder();
    DWORD dwAttr = ::GetFileAttributesA(strFolder);
    if (dwAttr == INVALID_FILE_ATTRIBUTES || (dwAttr & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return FALSE;
    CString strOwn = m_strOwnVersion;
    if (strOwn.IsEmpty() && GetAppContext() != NULL)
        strOwn = GetAppContext()->GetVersionText();
    m_nAttached = 0;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strFolder + "*", &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    // Names are collected before a file is handled, because AttachPartial may delete files and
    // would change the folder during the enumeration.
    CStringArray arrNames;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            arrNames.Add(fd.cFileName);
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    for (INT_PTR i = 0; i < arrNames.GetSize(); i++)
    {
        const CString& strName = arrNames[i];
        int nDot = strName.ReverseFind('.');
        if (nDot < 0 || nDot + 1 >= strName.GetLength())
            continue;   // no extension
        CString strExt = strName.Mid(nDot);
        strExt.MakeLower();
        CString strPath = strFolder + strName;
        if (strExt == kPartialExt)
            AttachPartial(strPath);
        else if (AttachInstaller(strPath, strName, strOwn))
            m_nAttached++;
    }
    return m_nAttached > 0;
}

// Stops at the first enabled entry with a complete download. With bClear the record is reset and
// strPath isn't set, so a caller that needs the path must ask with FALSE before clearing.
BOOL CAppCatalog::FindCompletedDownload(CString& strPath, BOOL bClear)
{
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
    {
        CAppEntry* pEntry = m_arrEntries[i];
        if (pEntry->nEnabled == 0 || pEntry->record.nState != DOWNLOAD_STATE_COMPLETE)
            continue;
        if (bClear)
            pEntry->ClearDownload();
        else
            strPath = GetRecordField(pEntry->record.szPath, sizeof(pEntry->record.szPath));
        return TRUE;
    }
    return FALSE;
}
