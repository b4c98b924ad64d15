#pragma once
// Page packages (".ovo"): the user's page files and favourite links written into one store and
// written back from it into a folder, the favourites re-created as link files (".ovl").
//
// Store items: "FileHeadFileCount" (4 bytes), and per entry i "FileContentFileName_i",
// "FileContentFileText_i", "FileContentFileExt_i" (4 bytes: 1 for an entry from a link file)
// and "FileContentOvlFileName_i". Every name an import writes under stays inside its folder:
// absolute paths, drives and ".." parts are refused before anything is written.
#include <afxwin.h>

#include "UrlMacros.h"

class CPagePackage
{
public:
    CPagePackage();
    virtual ~CPagePackage() {}

    // The folders (defaults: the user's favourites and page folders) and the macro values
    // (defaults: installation folder and HTML server of the quote-data manager).
    void SetFavoritesDir(LPCTSTR pszDir) { m_strFavoritesDir = pszDir; }
    void SetUserPageDir(LPCTSTR pszDir) { m_strUserPageDir = pszDir; }
    void SetMacroValues(const CUrlMacroValues& values) { m_values = values; }

    // Writes the files (page files and link files) into a new package; FALSE when nothing can
    // be written or a page file cannot be read (35043).
    BOOL Export(LPCTSTR pszPath, const CStringArray* pFiles);
    // Writes the package's pages into the folder (under unique names) and re-creates its
    // links; FALSE when the package cannot be opened, holds a refused name or misses a page's
    // content (35042); then nothing is written.
    BOOL Import(LPCTSTR pszPath, LPCTSTR pszFolder);
    // Writes a link file to the target into the favourites folder (under the name, or the
    // target's file name with ".ovl"); kinds 0 and 1 page, 2 web, 3 as it stands.
    BOOL CreateLinkFile(LPCTSTR pszTarget, LPCTSTR pszName, int nKind);

    // The path, or with "(k)" (k from 1 to 100) before the extension of its file name while a
    // file of that name exists.
    static CString MakeUniqueFileName(LPCTSTR pszPath);
    // A relative name that stays inside the folder it is joined to: no drive, no leading
    // separator, no part of only dots and spaces or ending in one, no wildcard or control
    // character. Big5 trail bytes are not taken for separators.
    static BOOL IsConfinedName(LPCTSTR pszName);
    // The bytes of a link file to the address.
    static CString FormatLinkFile(LPCTSTR pszAddress);
    // A link file to the address written whole at the path (through a temporary file that
    // then replaces it); FALSE, the old file untouched, when it cannot be written.
    static BOOL WriteLinkFile(LPCTSTR pszPath, LPCTSTR pszAddress);
    // The path below the folder ("" when it does not lie below it).
    static CString RelativeTo(LPCTSTR pszFolder, LPCTSTR pszPath);

    // Item names of entry i.
    static CString ItemName(LPCTSTR pszKey, int i);

protected:
    // Shows the message (35042, 35043) with the path; tests record it.
    virtual void ShowError(UINT nMsgID, LPCTSTR pszPath);

private:
    CString m_strFavoritesDir;
    CString m_strUserPageDir;
    CUrlMacroValues m_values;
};
