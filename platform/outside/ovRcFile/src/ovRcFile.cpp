/*
 * Serves named entries from a list of folders, where a ".sav" file takes the place of the ".xml"
 * file beside it. Each call that takes a name checks it with ovRcIsValidName before building a
 * path from it, then works on a copy of the folder list. Loading, saving and resetting touch only
 * the disk and the caller's memory file: nothing is cached, so a save or a reset shows in the next
 * load.
 */
#include "ovRcFile.h"

#include <afxfile.h>

#include "ovkXml.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

const char kShippedExt[] = ".xml";
const char kSavedExt[] = ".sav";
// The limit itself is still allowed. It fits a DWORD and a UINT, which the casts in the reads and
// writes below rely on.
const ULONGLONG kMaxEntryBytes = 64u * 1024u * 1024u;

std::mutex g_lock;
std::vector<std::string> g_folders;
BOOL g_bLoadFromRC = FALSE;

// Returns a copy, so the slow file work runs without the lock and a folder added meanwhile does
// not disturb a loop.
std::vector<std::string> Folders()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_folders;
}

std::string EntryPath(const std::string& folder, LPCSTR pszName, const char* pszExt)
{
    return folder + "\\" + pszName + pszExt;
}

// A directory that happens to carry an entry's name does not count as an entry.
bool IsFile(const std::string& path)
{
    const DWORD attrs = ::GetFileAttributesA(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The whole file, at most kMaxEntryBytes.
bool ReadWhole(const std::string& path, std::string& data)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    // The size is checked before memory is taken for it.
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart >= 0 &&
              (ULONGLONG)size.QuadPart <= kMaxEntryBytes;
    if (ok)
    {
        data.assign((size_t)size.QuadPart, '\0');
        DWORD nRead = 0;
        // An empty file is a success without a read. A read that gives fewer bytes than the size
        // is a failure, so no partial entry is served.
        ok = data.empty() || (::ReadFile(h, &data[0], (DWORD)data.size(), &nRead, NULL) &&
                              nRead == data.size());
    }
    ::CloseHandle(h);
    return ok;
}

} // namespace

BOOL ovRcAddFolder(LPCSTR pszFolder)
{
    if (pszFolder == NULL || *pszFolder == '\0')
        return FALSE;
    std::string folder = pszFolder;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    std::lock_guard<std::mutex> guard(g_lock);
    g_folders.push_back(folder);
    return TRUE;
}

void ovRcClearFolders()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_folders.clear();
}

int ovRcGetFolderCount()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return (int)g_folders.size();
}

void ovRcSetLoadFromRC(BOOL bLoadFromRC)
{
    // Stores any nonzero value as TRUE: 5 reads back as 1.
    g_bLoadFromRC = bLoadFromRC ? TRUE : FALSE;
}

BOOL ovRcIsLoadFromRC()
{
    return g_bLoadFromRC;
}

BOOL ovRcIsValidName(LPCSTR pszName)
{
    if (pszName == NULL || *pszName == '\0' || ::lstrlenA(pszName) > 200)
        return FALSE;
    // Two dots are refused anywhere in the name, so "a..b" fails while "a.b" passes.
    if (::strstr(pszName, "..") != NULL)
        return FALSE;
    for (LPCSTR p = pszName; *p != '\0';)
    {
        const unsigned char c = (unsigned char)*p;
        // Code page 950 is named outright, so the result does not hang on the system's own code
        // page. In B3 5C the lead byte B3 makes the loop skip both bytes, and 5C is never compared
        // with "\".
        if (::IsDBCSLeadByteEx(950, c))
        {
            // Stepping by two here would jump over the terminating zero.
            if (p[1] == '\0')
                return FALSE; // a lead byte without its trail byte
            p += 2;
            continue;
        }
        if (c < 0x20 || ::strchr("\\/:*?\"<>|", c) != NULL)
            return FALSE;
        ++p;
    }
    return TRUE;
}

BOOL ovRcLoadFile(LPCSTR pszName, CMemFile* pFile)
{
    if (pFile == NULL || !ovRcIsValidName(pszName))
        return FALSE;
    std::string data;
    bool found = false;
    // The first folder that has either file decides. A saved copy in a later folder therefore does
    // not replace a shipped entry in an earlier one.
    for (const std::string& folder : Folders())
    {
        const std::string saved = EntryPath(folder, pszName, kSavedExt);
        const std::string shipped = EntryPath(folder, pszName, kShippedExt);
        if (IsFile(saved))
            found = ReadWhole(saved, data);
        else if (IsFile(shipped))
            found = ReadWhole(shipped, data);
        else
            continue;
        // Reached also when the read failed: the search ends there and does not fall back to the
        // shipped entry or a later folder.
        break;
    }
    if (!found)
        return FALSE;
    ULONGLONG start = 0;
    try
    {
        // The old length is where the entry will start. With 4 bytes in the file and an entry of
        // 5, the length becomes 9 and the position 4.
        start = pFile->GetLength();
        pFile->Seek(0, CFile::end);
        pFile->Write(data.data(), (UINT)data.size());
        pFile->Seek((LONGLONG)start, CFile::begin);
    }
    catch (CException* e)
    {
        e->Delete();
        // Cuts off whatever was written before the failure. SetLength can throw as well, and that
        // must not reach the caller.
        try
        {
            pFile->SetLength(start);
        }
        catch (CException* e2)
        {
            e2->Delete();
        }
        return FALSE;
    }
    return TRUE;
}

BOOL ovRcSaveSysFile(LPCSTR pszName, CMemFile* pFile)
{
    if (pFile == NULL || !ovRcIsValidName(pszName))
        return FALSE;
    // One copy serves the empty check, the search and the fallback to the first folder, so all
    // three see the same list.
    const std::vector<std::string> folders = Folders();
    if (folders.empty())
        return FALSE;
    std::string target;
    // Looking for saved copies too makes a second save of an entry without a shipped file land in
    // the same folder as the first.
    for (const std::string& folder : folders)
        if (IsFile(EntryPath(folder, pszName, kShippedExt)) || IsFile(EntryPath(folder, pszName, kSavedExt)))
        {
            target = folder;
            break;
        }
    if (target.empty())
        target = folders.front();

    std::string data;
    try
    {
        const ULONGLONG length = pFile->GetLength();
        if (length > kMaxEntryBytes)
            return FALSE;
        data.assign((size_t)length, '\0');
        // The caller's position is put back before the result of the read is checked, so a short
        // read restores it too.
        const ULONGLONG position = pFile->GetPosition();
        pFile->SeekToBegin();
        const UINT nRead = data.empty() ? 0 : pFile->Read(&data[0], (UINT)data.size());
        pFile->Seek((LONGLONG)position, CFile::begin);
        if (nRead != data.size())
            return FALSE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    // Only zeros at the end go; those between other bytes stay.
    while (!data.empty() && data.back() == '\0')
        data.pop_back();
    ::CreateDirectoryA(target.c_str(), NULL);
    const std::string path = EntryPath(target, pszName, kSavedExt);
    return ovkSaveFileSafe(path.c_str(), data.data(), data.size()) == 1;
}

BOOL ovRcDoResetSysFileByName(LPCSTR pszName)
{
    if (!ovRcIsValidName(pszName))
        return FALSE;
    // A copy that cannot be deleted does not stop the loop, so the other folders are still reset.
    BOOL bOk = TRUE;
    for (const std::string& folder : Folders())
    {
        const std::string saved = EntryPath(folder, pszName, kSavedExt);
        if (IsFile(saved) && !::DeleteFileA(saved.c_str()))
            bOk = FALSE;
    }
    return bOk;
}

BOOL ovRcDoResetSysFileAll()
{
    BOOL bOk = TRUE;
    for (const std::string& folder : Folders())
    {
        WIN32_FIND_DATAA fd;
        HANDLE hFind = ::FindFirstFileA((folder + "\\*" + kSavedExt).c_str(), &fd);
        // No match in this folder is no failure.
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        do
        {
            // In a do-while loop, continue goes to the condition, so FindNextFile still moves on
            // to the next file.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                continue;
            // The pattern also matches longer extensions ("*.save"): only ".sav" itself.
            const std::string name = fd.cFileName;
            // The length check keeps the pointer inside the name. The last four characters of
            // "keep.save" are "save", so it stays, while "A.SAV" goes because case is ignored.
            if (name.size() < 4 || _stricmp(name.c_str() + name.size() - 4, kSavedExt) != 0)
                continue;
            if (!::DeleteFileA((folder + "\\" + name).c_str()))
                bOk = FALSE;
        } while (::FindNextFileA(hFind, &fd));
        ::FindClose(hFind);
    }
    return bOk;
}
