/*
 * Packs page files and link files into one store and unpacks them again. Export replaces each link
 * file by its target and stores the target's bytes only when it is a page file; web, module and
 * store targets are kept by name alone. The kind is not stored, so Import derives it again from
 * the name. Import holds all entries in memory until they have passed the checks, then writes the
 * pages and re-creates the links to the paths really written. Both directions use the object's
 * folders and macro values, so set these before calling.
 */
#include "PagePackage.h"

#include <ovAuxData.h>
#include <ovBlobFile.h>
#include <ovCommon.h>

#include <vector>

#include "AppFolders.h"
#include "PageLink.h"
#include "QuoteDataMgr.h"

namespace {

// The store name and the item names below are shared by Export and Import; changing one makes
// packages written earlier unreadable.
const char kStoreName[] = "Test";
const char kCountItem[] = "FileHeadFileCount";
const char kContent[] = "FileContent";
const char kRcFile[] = "[OVK.RCFILE]";
const char kHtmlServer[] = "[OVK.HTMLSERVER]";
const UINT kOpenFailedId = 35042;
const UINT kSaveFailedId = 35043;
const UINT kLinkWriteFailedId = 35062;
// 64 MB, the limit for one page file on export. It also keeps the size well inside the DWORD that
// ReadFile takes.
const LONGLONG kMaxPageBytes = 64 * 1024 * 1024;

// The second byte of a Big5 character can be 0x5C, the code of a backslash, as in A5 5C. Path
// scans use this test to step over both bytes, or they would split a name in the middle of a
// character.
bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

// A folder of that name counts as no file.
BOOL FileExists(LPCTSTR pszPath)
{
    const DWORD attrs = ::GetFileAttributesA(pszPath);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder part of a path (before its last separator, Big5 aware); -1 without one.
int LastSeparator(const CString& str)
{
    int nLast = -1;
    for (int i = 0; i < str.GetLength(); i++)
    {
        const unsigned char c = (unsigned char)str[i];
        // A lead byte at the very end has no partner and is treated as an ordinary character.
        if (IsLeadByte(c) && i + 1 < str.GetLength())
        {
            i++;
            continue;
        }
        if (c == '\\' || c == '/')
            nLast = i;
    }
    return nLast;
}

// FALSE means the item is missing, reported as a negative size. An empty item or a failed read
// gives TRUE with an empty text, and a short read gives the bytes that arrived. The buffer has one
// byte more than the item for the terminating zero.
BOOL ReadText(IssFile* pStore, const CString& strItem, CString& strText)
{
    const long nSize = pStore->ItemGetSize(strItem);
    if (nSize < 0)
        return FALSE;
    char* p = strText.GetBuffer((int)nSize + 1);
    const long nRead = pStore->ItemRead(strItem, p, nSize, 0);
    p[nRead > 0 ? nRead : 0] = 0;
    strText.ReleaseBuffer(nRead > 0 ? (int)nRead : 0);
    return TRUE;
}

// A missing item or one of another size gives 0, so a package without its count is read as having
// no entries and an entry without its extension flag is not a link.
int ReadInt(IssFile* pStore, const CString& strItem)
{
    int n = 0;
    if (pStore->ItemGetSize(strItem) == 4 && pStore->ItemRead(strItem, &n, 4, 0) == 4)
        return n;
    return 0;
}

// Unlike ReadText, this demands the whole item: a short read is a failure. An item of size 0 is
// valid and leaves the vector empty.
BOOL ReadBytes(IssFile* pStore, const CString& strItem, std::vector<char>& bytes)
{
    const long nSize = pStore->ItemGetSize(strItem);
    if (nSize < 0)
        return FALSE;
    bytes.assign((size_t)nSize, 0);
    return nSize == 0 || pStore->ItemRead(strItem, bytes.data(), nSize, 0) == nSize;
}

// Opening fails while another program has the file open for writing, because only shared reading
// is allowed.
BOOL ReadFileBytes(LPCTSTR pszPath, std::vector<char>& bytes)
{
    HANDLE h = ::CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size;
    BOOL bOk = ::GetFileSizeEx(h, &size) && size.QuadPart >= 0 && size.QuadPart <= kMaxPageBytes;
    if (bOk)
    {
        bytes.assign((size_t)size.QuadPart, 0);
        DWORD nRead = 0;
        // An empty file is complete without a read. Otherwise the byte count must match, so a file
        // cut short in the meantime is refused.
        bOk = bytes.empty() || (::ReadFile(h, bytes.data(), (DWORD)bytes.size(), &nRead, NULL) && nRead == bytes.size());
    }
    ::CloseHandle(h);
    return bOk;
}

// Creates the file (it must not exist) with the bytes; a file that could not be written whole
// is removed again.
BOOL WriteNewFile(LPCTSTR pszPath, const void* pData, size_t nSize)
{
    // CREATE_NEW tests and creates in one step. A file that appears after MakeUniqueFileName has
    // looked makes this fail instead of being overwritten.
    HANDLE h = ::CreateFileA(pszPath, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD nWritten = 0;
    const BOOL bOk = nSize == 0 || (::WriteFile(h, pData, (DWORD)nSize, &nWritten, NULL) && nWritten == nSize);
    ::CloseHandle(h);
    // The file was opened without sharing, so it can be deleted only after the handle is closed.
    if (!bOk)
        ::DeleteFileA(pszPath);
    return bOk;
}

// Whether the text begins with a scheme ("xxx://").
BOOL HasScheme(const CString& str)
{
    const int n = str.Find("://");
    if (n <= 0)
        return FALSE;
    for (int i = 0; i < n; i++)
        if (!isalpha((unsigned char)str[i]))
            return FALSE;
    return TRUE;
}

BOOL IsWebAddress(const CString& str)
{
    CString strLower(str);
    strLower.MakeLower();
    return strLower.Left(7) == "http://" || strLower.Left(8) == "https://" || strLower.Left(8) == "ohttp://" ||
           strLower.Left(9) == "ohttps://";
}

// Escapes for an attribute in double quotes, which is why the single quote is left alone. Going
// byte by byte cannot damage Big5 text, since its trail bytes start at 0x40, above the codes of
// all four escaped characters.
CString XmlAttrEscape(const CString& str)
{
    CString out;
    for (int i = 0; i < str.GetLength(); i++)
    {
        const char c = str[i];
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The kind of an entry's file name as the import sees it: 0 page file, 1 store page, 2 web
// address, 3 module address.
int EntryKind(const CString& strName)
{
    // The first match wins. An http address that contains "module" is therefore kind 2, not 3, and
    // whatever matches no test is taken as a page file to be written.
    if (strName.Find(kRcFile) >= 0)
        return 1;
    if (strName.Find(kHtmlServer) >= 0 || IsWebAddress(strName))
        return 2;
    if (strName.Find("module") >= 0)
        return 3;
    return 0;
}

} // namespace

CPagePackage::CPagePackage()
{
    m_strFavoritesDir = GetAppFolders().GetUserFavoriteDir();
    m_strUserPageDir = GetAppFolders().GetUserPageDir();
    m_values.strInstallFolder = GetAppFolders().GetRoot();
    // Without a quote-data manager the HTML server keeps the value that CUrlMacroValues starts
    // with.
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        m_values.strHtmlServer = pQuotes->GetHtmlServer();
}

void CPagePackage::ShowError(UINT nMsgID, LPCTSTR pszPath)
{
    ovShowMessage(NULL, nMsgID, MB_OK | MB_ICONEXCLAMATION, pszPath != NULL ? pszPath : "", "");
}

CString CPagePackage::ItemName(LPCTSTR pszKey, int i)
{
    CString str;
    str.Format("%s%s_%d", kContent, pszKey, i);
    return str;
}

// Compares text without regard to case and returns the rest. With folder "C:\Fav\",
// "c:\fav\a\b.ovl" gives "a\b.ovl". "C:\Favour\x" gives "" because the character after the
// matching part is not a separator.
CString CPagePackage::RelativeTo(LPCTSTR pszFolder, LPCTSTR pszPath)
{
    CString strFolder(pszFolder), strPath(pszPath);
    while (!strFolder.IsEmpty() && (strFolder.Right(1) == "\\" || strFolder.Right(1) == "/"))
        strFolder.Delete(strFolder.GetLength() - 1);
    if (strFolder.IsEmpty() || strPath.GetLength() <= strFolder.GetLength() + 1 ||
        strPath.Left(strFolder.GetLength()).CompareNoCase(strFolder) != 0 ||
        (strPath[strFolder.GetLength()] != '\\' && strPath[strFolder.GetLength()] != '/'))
        return CString();
    return strPath.Mid(strFolder.GetLength() + 1);
}

// Walks the name once, collecting one path part at a time, and judges each part at its separator
// and the last one at the end. In "a\..\b" the second part has only dots, so the name is refused.
// An empty part, as in "a\\b", is refused as well.
BOOL CPagePackage::IsConfinedName(LPCTSTR pszName)
{
    if (pszName == NULL || *pszName == 0)
        return FALSE;
    const CString str(pszName);
    if (str[0] == '\\' || str[0] == '/')
        return FALSE;
    CString strPart;
    BOOL bPartHasOther = FALSE;   // a part of only dots and spaces is refused
    auto partOk = [&]() -> BOOL {
        if (strPart.IsEmpty())
            return FALSE;
        const char last = strPart[strPart.GetLength() - 1];
        // Windows drops dots and spaces at the end of a name, so the file created would have
        // another name than the one checked here.
        return bPartHasOther && last != '.' && last != ' ' ? TRUE : FALSE;
    };
    for (int i = 0; i < str.GetLength(); i++)
    {
        const unsigned char c = (unsigned char)str[i];
        if (IsLeadByte(c) && i + 1 < str.GetLength())
        {
            strPart += str.Mid(i, 2);
            bPartHasOther = TRUE;
            i++;
            continue;
        }
        // Double-byte characters were consumed above, so a byte from 0x80 up that arrives here is
        // a lead byte without a partner or no lead byte at all.
        if (c < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' || c >= 0x80)
            return FALSE;
        if (c == '\\' || c == '/')
        {
            if (!partOk())
                return FALSE;
            strPart.Empty();
            bPartHasOther = FALSE;
            continue;
        }
        strPart += (char)c;
        if (c != '.' && c != ' ')
            bPartHasOther = TRUE;
    }
    // A name that ends in a separator leaves an empty last part and is refused here.
    return partOk();
}

// If "a.ovp" exists, the first round inserts the mark and tries "a(1).ovp"; if that exists too,
// the mark is found and replaced, giving "a(2).ovp". A name that already holds "(1)" is counted on
// in the same way instead of getting a second mark.
CString CPagePackage::MakeUniqueFileName(LPCTSTR pszPath)
{
    CString strPath(pszPath != NULL ? pszPath : "");
    int k = 1;
    while (FileExists(strPath))
    {
        const int nSep = LastSeparator(strPath);
        const CString strFolder = strPath.Left(nSep + 1);
        CString strName = strPath.Mid(nSep + 1);
        CString strMark;
        strMark.Format("(%d)", k);
        const int nMark = strName.Find(strMark);
        if (nMark < 0)
        {
            const int nDot = strName.ReverseFind('.');
            // A name whose only dot is its first character has no extension here: ".ovp" becomes
            // ".ovp(1)".
            if (nDot > 0)
                strName.Insert(nDot, strMark);
            else
                strName += strMark;
        }
        else
        {
            // The count ends at "(100)". If that file exists too, its path is returned although it
            // is taken, and WriteNewFile then refuses it.
            if (k + 1 > 100)
                break;
            k++;
            CString strNext;
            strNext.Format("(%d)", k);
            strName = strName.Left(nMark) + strNext + strName.Mid(nMark + strMark.GetLength());
        }
        strPath = strFolder + strName;
    }
    return strPath;
}

CString CPagePackage::FormatLinkFile(LPCTSTR pszAddress)
{
    CString str;
    // The address stands in double quotes, which is what XmlAttrEscape prepares it for; a change
    // of the quotes needs a change there. A NULL address gives an empty Url.
    str.Format("<?xml version='1.0' encoding='big5'?>\n<Link Version=\"%d\"><Param Url=\"%s\"/></Link>\n", 100,
               (LPCTSTR)XmlAttrEscape(pszAddress != NULL ? pszAddress : ""));
    return str;
}

BOOL CPagePackage::WriteLinkFile(LPCTSTR pszPath, LPCTSTR pszAddress)
{
    if (pszPath == NULL || *pszPath == 0)
        return FALSE;
    // The temporary file lies beside the final one so that the move stays on one volume. One left
    // from an earlier run is deleted first, because WriteNewFile fails on an existing file.
    const CString strTemp = CString(pszPath) + ".tmp";
    ::DeleteFileA(strTemp);
    const CString strText = FormatLinkFile(pszAddress);
    if (!WriteNewFile(strTemp, (LPCTSTR)strText, (size_t)strText.GetLength()))
        return FALSE;
    // The old link file is replaced only after the new text is complete on disk under the
    // temporary name; if the move fails, only the temporary file is removed.
    if (!::MoveFileExA(strTemp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ::DeleteFileA(strTemp);
        return FALSE;
    }
    return TRUE;
}

BOOL CPagePackage::CreateLinkFile(LPCTSTR pszTarget, LPCTSTR pszName, int nKind)
{
    const CString strTarget(pszTarget != NULL ? pszTarget : "");
    const CString strName(pszName != NULL ? pszName : "");
    CString strPath;
    if (!strName.IsEmpty())
    {
        // The name may contain subfolders but must stay below the favourites folder, as it can
        // come from an imported package.
        if (!IsConfinedName(strName))
        {
            ovSetErrCode(kLinkWriteFailedId);
            return FALSE;
        }
        strPath = m_strFavoritesDir + "\\" + strName;
    }
    else
    {
        // Without a name the link is called after its target: "C:\P\a.ovp" gives "a.ovl". Any
        // other extension is kept as it is.
        CString strFile = strTarget.Mid(LastSeparator(strTarget) + 1);
        const int nExt = strFile.Right(4).CompareNoCase(".ovp") == 0 ? strFile.GetLength() - 4 : -1;
        if (nExt >= 0)
            strFile = strFile.Left(nExt) + ".ovl";
        if (!IsConfinedName(strFile))
        {
            ovSetErrCode(kLinkWriteFailedId);
            return FALSE;
        }
        strPath = m_strFavoritesDir + "\\" + strFile;
    }
    const int nSep = LastSeparator(strPath);
    // A name such as "x\a.ovl" needs its subfolder before the file can be created.
    if (nSep > 0)
        gfnBuildFolders(strPath.Left(nSep));
    strPath = MakeUniqueFileName(strPath);

    CString strLink;
    switch (nKind)
    {
    case 2: strLink = HasScheme(strTarget) ? strTarget : "http://" + strTarget; break;
    case 3: strLink = strTarget; break;
    default: strLink = "page://" + strTarget; break;
    }
    strLink = CollapseUrlMacrosWith(m_values, strLink);
    const CString strText = FormatLinkFile(strLink);
    if (!WriteNewFile(strPath, (LPCTSTR)strText, (size_t)strText.GetLength()))
    {
        ovSetErrCode(kLinkWriteFailedId);
        return FALSE;
    }
    return TRUE;
}

BOOL CPagePackage::Export(LPCTSTR pszPath, const CStringArray* pFiles)
{
    if (pszPath == NULL || *pszPath == 0 || pFiles == NULL || pFiles->GetSize() == 0)
        return FALSE;
    IssFile* pStore = NULL;
    if (ssFileOpen(pszPath, kStoreName, 0, ssModeCreate, &pStore) < 0 || pStore == NULL)
        return FALSE;
    const int nCount = (int)pFiles->GetSize();
    pStore->ItemWrite(kCountItem, &nCount, 4);
    BOOL bResult = TRUE;
    // Reused for all entries. An entry without content must clear it, or the bytes of the previous
    // page would be stored with it.
    std::vector<char> bytes;
    for (int i = 0; i < nCount && bResult; i++)
    {
        const CString strFile = pFiles->GetAt(i);
        int nExt = 0;
        BOOL bContent = TRUE;
        CString strOvl, strName, strSource = strFile;
        CString strLower(strFile);
        strLower.MakeLower();
        if (strLower.Find(".ovl") >= 0)
        {
            nExt = 1;
            // The path below the favourites folder is kept so that an import can rebuild the
            // subfolders; a link file from elsewhere keeps just its file name.
            strOvl = RelativeTo(m_strFavoritesDir, strFile);
            if (strOvl.IsEmpty())
                strOvl = strFile.Mid(LastSeparator(strFile) + 1);
            CString strTarget;
            if (!ResolveDocumentAddressWith(m_values, strFile, strTarget))
            {
                ShowError(kSaveFailedId, strFile);
                bResult = FALSE;
                break;
            }
            int nPrefix = 0;
            CString strTargetLower(strTarget);
            strTargetLower.MakeLower();
            if (strTarget.Find(kRcFile) >= 0)
            {
                nPrefix = 7;   // "Page://"
                bContent = FALSE;
            }
            else if (strTargetLower.Find("http") < 0)
            {
                if (strTarget.Find("module") >= 0)
                    bContent = FALSE;
                else
                    nPrefix = 7;
            }
            else
            {
                // A web link keeps its whole address, its scheme ("http", "https") too.
                strTarget = CollapseUrlMacrosWith(m_values, strTarget);
                bContent = FALSE;
            }
            strSource = strTarget.Mid(nPrefix);
            strName = strSource;
        }
        if (bContent)
        {
            if (!ReadFileBytes(strSource, bytes))
            {
                ShowError(kSaveFailedId, strSource);
                bResult = FALSE;
                break;
            }
            // With "C:\P" as user page folder, "C:\P\x\a.ovp" is stored as "x\a.ovp", a relative
            // name that Import accepts. A page from outside that folder is stored under its file
            // name alone.
            strName = RelativeTo(m_strUserPageDir, strSource);
            if (strName.IsEmpty())
                strName = strSource.Mid(LastSeparator(strSource) + 1);
        }
        else
            bytes.clear();
        pStore->ItemWrite(ItemName("FileExt", i), &nExt, 4);
        pStore->ItemWrite(ItemName("OvlFileName", i), (LPCTSTR)strOvl, strOvl.GetLength());
        pStore->ItemWrite(ItemName("FileName", i), (LPCTSTR)strName, strName.GetLength());
        pStore->ItemWrite(ItemName("FileText", i), bytes.data(), (long)bytes.size());
    }
    // Runs after a failed entry too, since the loop is left by break. A negative result from
    // closing the store also makes the export fail.
    if (pStore->Release() < 0)
        bResult = FALSE;
    return bResult;
}

BOOL CPagePackage::Import(LPCTSTR pszPath, LPCTSTR pszFolder)
{
    if (pszPath == NULL || *pszPath == 0 || pszFolder == NULL || *pszFolder == 0)
        return FALSE;
    IssFile* pStore = NULL;
    if (ssFileOpen(pszPath, kStoreName, 0, ssModeRead, &pStore) < 0 || pStore == NULL)
        return FALSE;
    const int nCount = ReadInt(pStore, kCountItem);
    // One entry held between the checking pass and the writing pass; bytes is filled only for kind
    // 0.
    struct Entry
    {
        CString strName;
        int nKind = 0;
        int nExt = 0;
        CString strOvl;
        std::vector<char> bytes;
    };
    std::vector<Entry> entries;
    BOOL bResult = TRUE;
    // Every entry is read and checked before anything is written.
    for (int i = 0; i < nCount && bResult; i++)
    {
        Entry e;
        // An entry without a name item becomes a page file called "UnNamed", and its content is
        // then required like that of other page files.
        if (!ReadText(pStore, ItemName("FileName", i), e.strName))
            e.strName = "UnNamed";
        e.nKind = EntryKind(e.strName);
        e.nExt = ReadInt(pStore, ItemName("FileExt", i));
        ReadText(pStore, ItemName("OvlFileName", i), e.strOvl);
        // Only kind 0 names become file paths, so the other kinds, being addresses, skip this
        // check. The link file name is checked for each kind; an empty one is allowed because
        // CreateLinkFile then derives it from the target.
        if (e.nKind == 0 && !IsConfinedName(e.strName))
            bResult = FALSE;
        else if (e.nExt == 1 && !e.strOvl.IsEmpty() && !IsConfinedName(e.strOvl))
            bResult = FALSE;
        else if (e.nKind == 0 && !ReadBytes(pStore, ItemName("FileText", i), e.bytes))
        {
            ShowError(kOpenFailedId, pszPath);
            bResult = FALSE;
        }
        if (bResult)
            entries.push_back(std::move(e));
    }
    pStore->Release();
    if (!bResult)
        return FALSE;

    CString strFolder(pszFolder);
    // Separators at the end are removed so that the join below adds exactly one.
    while (!strFolder.IsEmpty() && (strFolder.Right(1) == "\\" || strFolder.Right(1) == "/"))
        strFolder.Delete(strFolder.GetLength() - 1);
    for (Entry& e : entries)
    {
        CString strTarget = e.strName;
        if (e.nKind == 0)
        {
            CString strPath = strFolder + "\\" + e.strName;
            const int nSep = LastSeparator(strPath);
            if (nSep > 0)
                gfnBuildFolders(strPath.Left(nSep));
            strPath = MakeUniqueFileName(strPath);
            // A failure here ends the import, and the files written for earlier entries stay.
            if (!WriteNewFile(strPath, e.bytes.data(), e.bytes.size()))
                return FALSE;
            // The link must point to the path really used: if "a.ovp" was taken, the page is now
            // in "a(1).ovp".
            strTarget = strPath;
        }
        // For kinds 1 to 3 no file was written and the target is the stored address itself. A link
        // that cannot be created does not stop the remaining entries.
        if (e.nExt == 1)
            CreateLinkFile(strTarget, e.strOvl, e.nKind);
    }
    return TRUE;
}
