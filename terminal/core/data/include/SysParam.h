#pragma once
// CSysParam: the system parameters of "SysParam.xml" in the user data folder.
#include <afxwin.h>

class CSysParam
{
public:
    CSysParam();

    // Stores the folder, sets the default size to the font default, then reads the file;
    // 1 when it was read.
    BOOL Load(LPCTSTR pszFolder);
    // Reads the file of the stored folder again.
    BOOL Reload();
    // Reads a file; 0 (values kept) when it cannot be loaded. A missing or malformed value
    // keeps the previous one.
    BOOL Read(LPCTSTR pszPath);
    static CString GetFilePath(LPCTSTR pszFolder);
    CString GetFolder() const { return m_strFolder; }

    void GetFonts(CString& strTextFace, CString& strDigitFace) const;
    CString GetTrendPage() const { return m_strCustomPage0; }
    CString GetTAPage() const { return m_strCustomPage1; }
    CString GetSymbolColor() const { return m_strSymbolColor; }
    CString GetFieldColor() const { return m_strFieldColor; }
    // A null text stores an empty one.
    void SetTrendPage(LPCTSTR pszPath) { m_strCustomPage0 = pszPath != NULL ? pszPath : ""; }
    void SetTAPage(LPCTSTR pszPath) { m_strCustomPage1 = pszPath != NULL ? pszPath : ""; }
    void SetFonts(LPCTSTR pszTextFace, LPCTSTR pszDigitFace)
    {
        m_strTextFont = pszTextFace != NULL ? pszTextFace : "";
        m_strDigitFont = pszDigitFace != NULL ? pszDigitFace : "";
    }
    void SetDefaultFont(int nSize) { m_nDefaultFont = nSize; }
    void SetSymbolColor(LPCTSTR pszText) { m_strSymbolColor = pszText != NULL ? pszText : ""; }
    void SetFieldColor(LPCTSTR pszText) { m_strFieldColor = pszText != NULL ? pszText : ""; }

    // Writes the file of the stored folder (through a temporary file that replaces it whole),
    // then tells every running instance to reload it (application message 12). 0 when nothing
    // was written.
    BOOL Save();
    // The file text: a declaration line and the element with all eleven attributes.
    BOOL Write(LPCTSTR pszPath) const;
    CString FormatText() const;
    // Tells every running instance that the font faces changed (application message 23).
    static void NotifyFontsChanged();

    int m_nInvalidIDType;
    BOOL m_bCustom0;
    BOOL m_bCustom1;
    int m_nDefaultFont;
    BOOL m_bAutoSavePage;

private:
    CString m_strFolder;
    CString m_strCustomPage0;
    CString m_strCustomPage1;
    CString m_strTextFont;
    CString m_strDigitFont;
    CString m_strSymbolColor;
    CString m_strFieldColor;
};

CSysParam& GetSysParam();
