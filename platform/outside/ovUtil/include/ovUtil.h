// ovUtil: version block of a program file and version texts; drawing guards.
#pragma once

#include <afx.h>
#include <vector>

// The version block of one file: its fixed numbers and the string values of its first
// translation.
class CVerInfo
{
public:
    CVerInfo();

    // Reads the block of the file; an empty or null path reads the calling program's own file.
    BOOL Load(LPCSTR pszPath);
    BOOL IsLoaded() const { return m_bLoaded; }

    // A value of the string table ("CompanyName", "SpecialBuild", ...); empty when missing.
    CString GetValue(LPCSTR pszKey) const;

    // File and product version, most significant part first.
    void GetFileVersion(WORD wParts[4]) const;
    void GetProductVersion(WORD wParts[4]) const;
    WORD GetLanguage() const { return m_wLanguage; }
    WORD GetCodePage() const { return m_wCodePage; }

private:
    BOOL m_bLoaded;
    std::vector<BYTE> m_block;
    WORD m_wFile[4];
    WORD m_wProduct[4];
    WORD m_wLanguage;
    WORD m_wCodePage;
};

// Version texts of a program file and numeric comparison of version texts.
class CFileVersion
{
public:
    // Reads the version block (see CVerInfo::Load).
    BOOL VersionInfo(LPCSTR pszPath);
    const CVerInfo& GetVerInfo() const { return m_info; }

    // bLong: "major.minor.build.revision"; else "major.minor".
    CString OvVerString(BOOL bLong) const;
    // Language of the block as four hex digits ("0404").
    CString OvLangString() const;
    // The long version followed by the edition (SpecialBuild) in brackets when there is one.
    CString OvFullVerString() const;

    // Splits "1.10.0.2" or "1, 10, 0, 2" into numbers; missing parts are 0. Returns the number of
    // parts read (at most nMax); parts beyond nMax are ignored.
    static int ParseVersion(LPCSTR pszVersion, DWORD* pParts, int nMax);
    // <0, 0, >0 as a is older, equal, newer than b, part by part as numbers ("1.10" > "1.9").
    static int Compare(LPCSTR pszA, LPCSTR pszB);
    static BOOL IsNewer(LPCSTR pszCandidate, LPCSTR pszCurrent) { return Compare(pszCandidate, pszCurrent) > 0; }

private:
    CVerInfo m_info;
};

#include "ROP2.h"
#include "ColorText.h"
#include "ColorBk.h"
#include "ClipRgn.h"
#include "BkMode.h"
