/*
 * Splits, rebuilds and acts on a path held as one string, m_path. The getters go through Split,
 * which strips separators, while the setters take the raw C run-time parts and join them again in
 * SetParts. The folder methods work on the drive and directory part only, so a path meant as a
 * folder has to end in a backslash.
 */
#include "FilePath.h"

#include <stdlib.h>

// An empty string becomes a single backslash.
void AppendBackslash(std::string& str)
{
    if (str.empty() || str.back() != '\\')
        str += '\\';
}

void RemoveLastChar(std::string& str, char ch)
{
    if (!str.empty() && str.back() == ch)
        str.pop_back();
}

// A lone backslash is kept, as it stands for the root directory.
void RemoveFinalBackslash(std::string& str)
{
    if (str.size() >= 2)
        RemoveLastChar(str, '\\');
}

void RemoveFirstChar(std::string& str, char ch)
{
    if (!str.empty() && str.front() == ch)
        str.erase(0, 1);
}

void RemoveFirstBackslash(std::string& str)
{
    if (str.size() >= 2)
        RemoveFirstChar(str, '\\');
}

// "C:\data\a.txt" gives "C", "\data", "a" and "txt". Null pointers are skipped, and a path of
// _MAX_PATH characters or more gives empty parts.
void CFilePath::Split(std::string* pDrive, std::string* pDir, std::string* pName, std::string* pExt) const
{
    char drive[_MAX_DRIVE] = "", dir[_MAX_DIR] = "", name[_MAX_FNAME] = "", ext[_MAX_EXT] = "";
    if (m_path.size() < _MAX_PATH)
        _splitpath(m_path.c_str(), drive, dir, name, ext);
    if (pDrive != NULL)
    {
        *pDrive = drive;
        RemoveLastChar(*pDrive, ':');
    }
    if (pDir != NULL)
    {
        *pDir = dir;
        RemoveFinalBackslash(*pDir);
    }
    if (pName != NULL)
        *pName = name;
    if (pExt != NULL)
    {
        *pExt = ext;
        RemoveFirstChar(*pExt, '.');
    }
}

// Empty when the path has no drive, as with relative and network paths; CreateFolder then returns
// FALSE.
std::string CFilePath::GetDriveDir() const
{
    std::string drive, dir;
    Split(&drive, &dir, NULL, NULL);
    if (drive.empty())
        return std::string();
    return drive + ":" + dir;
}

std::string CFilePath::GetNameExt() const
{
    std::string name, ext;
    Split(NULL, NULL, &name, &ext);
    return ext.empty() ? name : name + "." + ext;
}

void CFilePath::SetParts(const char* pszDrive, const char* pszDir, const char* pszName, const char* pszExt)
{
    char path[_MAX_PATH * 2] = "";
    // Leaves room for the colon, backslash, dot and terminator that _makepath may add. Parts that
    // do not fit leave m_path unchanged.
    size_t total = 8;
    for (const char* p : {pszDrive, pszDir, pszName, pszExt})
        total += p != NULL ? strlen(p) : 0;
    if (total >= sizeof(path))
        return;
    _makepath(path, pszDrive, pszDir, pszName, pszExt);
    m_path = path;
}

namespace {
// The C run-time parts as they are (drive with ":", directory with its final "\").
void RawSplit(const std::string& path, char* drive, char* dir, char* name)
{
    drive[0] = dir[0] = name[0] = 0;
    if (path.size() < _MAX_PATH)
        _splitpath(path.c_str(), drive, dir, name, NULL);
}
} // namespace

void CFilePath::SetNameExt(const char* pszNameExt)
{
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME];
    RawSplit(m_path, drive, dir, name);
    // The name goes in with its extension already attached, so none is passed separately.
    SetParts(drive, dir, pszNameExt, NULL);
}

// Replaces only the last extension: "a.tar.gz" with "zip" becomes "a.tar.zip". The dot in pszExt
// is optional.
void CFilePath::SetExtension(const char* pszExt)
{
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME];
    RawSplit(m_path, drive, dir, name);
    SetParts(drive, dir, name, pszExt);
}

void CFilePath::SetTempDir()
{
    char dir[MAX_PATH + 1] = "";
    DWORD n = ::GetTempPathA(sizeof(dir), dir);
    // GetTempPathA returns the size it needs when the buffer is too small, so a large n is a
    // failure as well.
    m_path = n > 0 && n < sizeof(dir) ? dir : "";
}

// True for folders too, and for a pattern with wildcards that matches something.
BOOL CFilePath::Exists() const
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(m_path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    ::FindClose(h);
    return TRUE;
}

BOOL CFilePath::FolderExists() const
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((m_path + "*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    ::FindClose(h);
    return TRUE;
}

BOOL CFilePath::Delete(BOOL bForce)
{
    DWORD attr = ::GetFileAttributesA(m_path.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // DeleteFileA refuses read-only files, so bForce decides whether that attribute may be cleared
    // first.
    if ((attr & FILE_ATTRIBUTE_READONLY) && !bForce)
        return FALSE;
    ::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return ::DeleteFileA(m_path.c_str());
}

BOOL CFilePath::SetCurrentFolder() const
{
    return ::SetCurrentDirectoryA(GetDriveDir().c_str());
}

BOOL CFilePath::CreateFolder(BOOL bRecursive)
{
    std::string folder = GetDriveDir();
    RemoveLastChar(folder, '\\');
    if (folder.empty())
        return FALSE;
    if (::CreateDirectoryA(folder.c_str(), NULL))
        return TRUE;
    // Entering the folder is the test for one that already exists; it also changes the current
    // directory of the whole process.
    if (SetCurrentFolder())
        return TRUE;
    size_t pos = folder.rfind('\\');
    if (!bRecursive || pos == std::string::npos)
        return FALSE;
    // For "C:\a\b\" this makes "C:\a\" first and then tries "C:\a\b" once more. The recursion ends
    // at a folder that exists or at a bare drive.
    CFilePath parent(folder.substr(0, pos + 1));
    if (!parent.CreateFolder(TRUE))
        return FALSE;
    return CreateFolder(FALSE);
}

// GetTempFileNameA creates an empty file to find a free name. It is deleted again, so on success
// m_path holds a name and the caller has to create the file.
BOOL CFilePath::MakeTempFile(const char* pszPrefix)
{
    if (pszPrefix == NULL)
        return FALSE;
    char temp[MAX_PATH] = "";
    std::string dir = GetDriveDir();
    if (!::GetTempFileNameA(dir.c_str(), pszPrefix, 0, temp))
        return FALSE;
    m_path = temp;
    SetExtension("tmp");
    ::DeleteFileA(temp);
    Delete(TRUE);
    return TRUE;
}
