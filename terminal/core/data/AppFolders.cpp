/*
 * Derives the program's folders from one root path and loads the main configuration. SetRoot or
 * SetRootPath has to run first, because GetFolder and LoadMainConfig append to m_strRoot. The
 * configuration comes from a file in the root if one is there and parses, otherwise from the
 * program's resource of the same name.
 */
#include "AppFolders.h"

#include "RcdataResource.h"
#include "ovCommon.h"

#include <afxfile.h>
#include <mbstring.h>

#include <vector>

namespace {

// GetFolder picks by position, so the order here is part of its interface.
const char* const kFolderSuffixes[] = {"\\System\\Page",     "\\System\\Layout", "\\User\\Page", "\\User\\Layout",
                                       "\\User\\Favorite",   "\\User\\Recent",   "\\User\\Data"};

// The text before the last "\" (double-byte aware); the whole text when there is none.
CString FolderOf(const CString& strPath)
{
    const unsigned char* psz = (const unsigned char*)(LPCTSTR)strPath;
    // In a double-byte code page the second byte of a character can equal the code of "\". A plain
    // byte search could cut a name in half there; _mbsrchr skips such bytes.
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
        // A full buffer means the path was cut, so the size doubles and the call is repeated: 260,
        // 520, 1040 and so on.
        if (n < buffer.size())
            return CString(buffer.data(), (int)n);
        buffer.resize(buffer.size() * 2);
    }
}

BOOL FileExists(const CString& strPath)
{
    DWORD attr = ::GetFileAttributesA(strPath);
    // A folder with the wanted name does not count as a file.
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

CAppFolders::CAppFolders()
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
    // Drops trailing backslashes, so "C:\OV\" becomes "C:\OV" and suffixes can add their own. The
    // FolderOf test makes sure the last byte is a real separator and not the second half of a
    // double-byte character.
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
    // When the buffer is too small the call returns the size it needs, which is above MAX_PATH.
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
    // With 0 as the number Windows picks an unused name and also creates the empty file, so the
    // caller has a file to remove.
    if (::GetTempFileNameA(strFolder, "ovk", 0, szName) == 0)
        return CString();
    return CString(szName);
}

CString CAppFolders::GetMainConfigName() const
{
    if (!m_strConfigName.IsEmpty())
        return m_strConfigName;
    CString strFile = ModuleFileName(NULL);
    const unsigned char* psz = (const unsigned char*)(LPCTSTR)strFile;
    const unsigned char* pLast = _mbsrchr(psz, '\\');
    CString strStem = pLast != NULL ? strFile.Mid((int)(pLast - psz) + 1) : strFile;
    // Cuts at the first dot: "ov.exe" gives "ov", then "OVK" and "OVK.XML", while "Trade.2.exe"
    // gives "TRADE.XML".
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
        // One byte more than the data, for the closing zero that the resource text may lack.
        char* pBuffer = strText.GetBuffer((int)nLength + 1);
        UINT nRead = file.Read(pBuffer, nLength);
        pBuffer[nRead] = 0;
        strText.ReleaseBuffer((int)nRead);
        bResult = doc.LoadXml(strText);
    }
    catch (CException* e)
    {
        // MFC throws its exceptions as pointers, and the handler has to delete them.
        e->Delete();
        ovSetErrCode(OVK_ERR_CONFIG_MEMORY);
        bResult = FALSE;
    }
    return bResult;
}

BOOL CAppFolders::ReloadPageDefs()
{
    CString strPath = GetUserDataDir() + "\\def.xml";
    if (!FileExists(strPath))
        return FALSE;
    CXmlDoc doc;
    if (!doc.LoadFile(strPath))
        return FALSE;
    // Replaced only after a good parse, so a missing or broken def.xml leaves the earlier
    // definitions in force.
    m_pageDefs = doc;
    return TRUE;
}

CAppFolders& GetAppFolders()
{
    static CAppFolders folders;
    return folders;
}
