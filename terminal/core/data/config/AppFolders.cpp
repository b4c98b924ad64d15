/*
 * Works out the program's folders and file names, and loads or saves the main configuration and
 * the default pane record. Folder paths and the configuration override hang on one root, so
 * SetRoot or SetRootPath has to run before they are asked for. LoadMainConfig prefers a file under
 * the root and falls back to the resource of the same name in the executable. Saving the pane
 * record writes a temporary file and then moves it over the target, so a failed write leaves the
 * old record in place.
 */
#include "AppFolders.h"

#include "RcdataResource.h"
#include "ovCommon.h"

#include <OVSProxyApi.h>

#include <afxfile.h>
#include <mbstring.h>

#include <vector>

namespace {

// The position is the index GetFolder takes (0 is System\Page, 4 is User\Favorite), so reordering
// changes what callers get.
const char* const kFolderSuffixes[] = {"\\System\\Page",     "\\System\\Layout", "\\User\\Page", "\\User\\Layout",
                                       "\\User\\Favorite",   "\\User\\Recent",   "\\User\\Data"};

// The text before the last "\" (double-byte aware); the whole text when there is none.
CString FolderOf(const CString& strPath)
{
    const unsigned char* psz = (const unsigned char*)(LPCTSTR)strPath;
    // In code pages such as Big5 the second byte of a character can equal the backslash, so a
    // plain byte search could cut a character in half.
    const unsigned char* pLast = _mbsrchr(psz, '\\');
    return pLast != NULL ? strPath.Left((int)(pLast - psz)) : strPath;
}

CString ModuleFileName(HMODULE hModule)
{
    std::vector<char> buffer(MAX_PATH);
    for (;;)
    {
        DWORD n = ::GetModuleFileNameA(hModule, buffer.data(), (DWORD)buffer.size());
        if (n == 0)
            return CString();
        // A result equal to the buffer size means the name was cut off. The buffer then doubles,
        // from 260 to 520 and so on, until the name fits.
        if (n < buffer.size())
            return CString(buffer.data(), (int)n);
        buffer.resize(buffer.size() * 2);
    }
}

BOOL FileExists(const CString& strPath)
{
    DWORD attr = ::GetFileAttributesA(strPath);
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

CAppFolders::CAppFolders() : m_pPaneStore(NULL)
{
}

BOOL CAppFolders::SetRoot(HINSTANCE hInstance)
{
    m_strRoot = FolderOf(ModuleFileName(hInstance));
    return TRUE;
}

void CAppFolders::SetRootPath(LPCTSTR pszRoot)
{
    m_strRoot = pszRoot;
    // Trailing backslashes go because the suffixes bring their own: "C:\app\" becomes "C:\app".
    // The FolderOf test makes sure the last byte is a real backslash and not half of a double-byte
    // character.
    while (m_strRoot.GetLength() > 1 && m_strRoot.Right(1) == "\\" &&
           FolderOf(m_strRoot).GetLength() == m_strRoot.GetLength() - 1)
        m_strRoot = m_strRoot.Left(m_strRoot.GetLength() - 1);
}

CString CAppFolders::GetFolder(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetFolderCount())
        return CString();
    return m_strRoot + kFolderSuffixes[nIndex];
}

CString CAppFolders::GetTempFolder()
{
    char szPath[MAX_PATH + 1] = {0};
    DWORD n = ::GetTempPathA(sizeof(szPath), szPath);
    // A result above MAX_PATH is the size the call would have needed, not the length of a path.
    if (n == 0 || n > MAX_PATH)
        return CString();
    return CString(szPath);
}

CString CAppFolders::MakeTempFileName()
{
    CString strFolder = GetTempFolder();
    if (strFolder.IsEmpty())
        return CString();
    char szName[MAX_PATH + 1] = {0};
    // With 0 as its number the call also creates the file, so the caller receives the name of an
    // existing empty file.
    if (::GetTempFileNameA(strFolder, "ovk", 0, szName) == 0)
        return CString();
    return CString(szName);
}

// A name that was set is returned as it is. Otherwise the executable's name is cut at its first
// dot and put in capitals: "Desk.v2.exe" gives "DESK.XML", and "ov.exe" gives "OVK.XML".
CString CAppFolders::GetMainConfigName() const
{
    if (!m_strConfigName.IsEmpty())
        return m_strConfigName;
    CString strFile = ModuleFileName(NULL);
    const unsigned char* psz = (const unsigned char*)(LPCTSTR)strFile;
    const unsigned char* pLast = _mbsrchr(psz, '\\');
    CString strStem = pLast != NULL ? strFile.Mid((int)(pLast - psz) + 1) : strFile;
    int nDot = strStem.Find('.');
    if (nDot >= 0)
        strStem = strStem.Left(nDot);
    if (strStem.CompareNoCase("OV") == 0)
        strStem = "OVK";
    strStem += ".xml";
    strStem.MakeUpper();
    return strStem;
}

BOOL CAppFolders::LoadDefaultColorSet(IColorPresetLoader* pColorSet)
{
    return pColorSet != NULL && pColorSet->LoadPresets(OVK_COLORSET_RESOURCE);
}

BOOL CAppFolders::LoadMainConfig(CXmlDoc& doc) const
{
    CString strName = GetMainConfigName();
    CString strPath = m_strRoot + "\\" + strName;
    if (FileExists(strPath))
    {
        if (doc.LoadFile(strPath))
            return TRUE;
        // An override that does not parse is put aside as "<name>.bad" (replacing an older
        // one): the resource is used from now on and the user's edits are kept.
        ::MoveFileExA(strPath, strPath + ".bad", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }

    CMemFile file;
    if (!LoadRcdataResource(::GetModuleHandleA(NULL), strName, file))
        return FALSE;
    BOOL bResult = FALSE;
    try
    {
        UINT nLength = (UINT)file.GetLength();
        CString strText;
        // One byte more than the resource holds, for the closing zero written after the read.
        char* pBuffer = strText.GetBuffer((int)nLength + 1);
        UINT nRead = file.Read(pBuffer, nLength);
        pBuffer[nRead] = 0;
        strText.ReleaseBuffer((int)nRead);
        bResult = doc.LoadXml(strText);
    }
    catch (CException* e)
    {
        e->Delete();
        ovSetErrCode(OVK_ERR_CONFIG_MEMORY);
        bResult = FALSE;
    }
    return bResult;
}

BOOL CAppFolders::LoadDefaultPaneRecord()
{
    CXmlDoc doc;
    // The store is tested first, so without one the file is not even opened.
    if (m_pPaneStore == NULL || !doc.LoadFile(GetDefaultPaneFile()))
        return FALSE;
    try
    {
        m_pPaneStore->ReadDefaultPane(doc);
    }
    catch (...)
    {
        return FALSE;
    }
    return TRUE;
}

namespace {

// Records a file error of the path with the system's error code.
void RecordFileError(DWORD dwError, const CString& strPath)
{
    CFileException ex(CFileException::OsErrorToException((LONG)dwError), (LONG)dwError, strPath);
    ovSetErrException(&ex);
}

// Writes the text to a new temporary file in the folder; its name, or empty (error recorded).
CString WriteTempFile(const CString& strFolder, const CString& strText)
{
    char szTemp[MAX_PATH + 1] = "";
    if (::GetTempFileNameA(strFolder, "def", 0, szTemp) == 0)
    {
        RecordFileError(::GetLastError(), strFolder);
        return CString();
    }
    CFile file;
    CFileException* pEx = new CFileException;
    if (!file.Open(szTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, pEx))
    {
        ovSetErrException(pEx);
        pEx->Delete();
        ::DeleteFileA(szTemp);
        return CString();
    }
    pEx->Delete();
    try
    {
        file.Write((LPCTSTR)strText, (UINT)strText.GetLength());
        // Closed inside the try, so an error that shows up only on closing also counts as a failed
        // write.
        file.Close();
    }
    catch (CFileException* e)
    {
        ovSetErrException(e);
        e->Delete();
        // Abort closes the handle without throwing; the file could not be deleted while it was
        // still open.
        file.Abort();
        ::DeleteFileA(szTemp);
        return CString();
    }
    return CString(szTemp);
}

// Moves the file over the target, a read-only target included; on failure the target keeps
// its bytes and attributes and the error is recorded.
BOOL ReplaceFile(const CString& strFrom, const CString& strTarget)
{
    const DWORD dwAttrs = ::GetFileAttributesA(strTarget);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing target would
    // look read-only.
    const BOOL bReadOnly = dwAttrs != INVALID_FILE_ATTRIBUTES && (dwAttrs & FILE_ATTRIBUTE_READONLY) != 0;
    if (bReadOnly)
        ::SetFileAttributesA(strTarget, dwAttrs & ~FILE_ATTRIBUTE_READONLY);
    if (::MoveFileExA(strFrom, strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    // Saved at once, because the calls below can overwrite the thread's last error.
    const DWORD dwError = ::GetLastError();
    if (bReadOnly)
        ::SetFileAttributesA(strTarget, dwAttrs);
    ::DeleteFileA(strFrom);
    RecordFileError(dwError, strTarget);
    return FALSE;
}

} // namespace

BOOL CAppFolders::SaveDefaultPaneRecord()
{
    CString strText;
    BOOL bWritten = FALSE;
    try
    {
        bWritten = m_pPaneStore != NULL && m_pPaneStore->WriteDefaultPaneText(strText);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    // A missing store, a FALSE result and an exception all end here, before any file is touched.
    if (!bWritten)
    {
        ovSetErrCode(OVK_ERR_DEFAULT_PANE);
        return FALSE;
    }
    const CString strTemp = WriteTempFile(GetUserDataDir(), strText);
    if (strTemp.IsEmpty() || !ReplaceFile(strTemp, GetDefaultPaneFile()))
        return FALSE;
    // Sent only after the new record is in place, so a receiver that reads the file finds the new
    // text.
    OVSCall("", -1, OVK_APPMSG_DEFAULT_PANE, "");
    return TRUE;
}

CAppFolders& GetAppFolders()
{
    static CAppFolders folders;
    return folders;
}
