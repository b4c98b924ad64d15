// Prepares an installed copy of the program for the demo, as a user of it would have left it:
// the stored login (user ID, and the password protected as the program keeps it), a watch list
// of the demo market's symbols, a page whose one cell shows that list as a quote table, and
// the configuration naming that page as the home page the frame opens at start.
//
//   ovkdemo_setup.exe <program folder> <program file> <user ID> <list ID> <symbol IDs>
//
// The password is read from the first line of the standard input, so it is never on a command
// line or in a file.
#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "AppFolders.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "QuoteModeData.h"
#include "RcdataResource.h"
#include "SymbolListRef.h"
#include "UserProfile.h"
#include "ovSymbol.h"
#include "ovUtil.h"

namespace {

const int kQuoteMode = 4;
const char kListName[] = "示範市場";
const char kPageFile[] = "示範報價.ovp";

int Fail(const char* pszStep)
{
    fprintf(stderr, "ovkdemo_setup: %s failed\n", pszStep);
    return 1;
}

// The stored login goes to the program's own machine key (Software\<company>\<product>\
// <internal name>, from its version block), which this tool's application object takes on.
class CSetupApp : public CWinApp
{
public:
    void UseKeyOf(const CVerInfo& info)
    {
        CString strKey;
        strKey.Format("%s\\%s", (LPCTSTR)info.GetValue("CompanyName"), (LPCTSTR)info.GetValue("ProductName"));
        SetRegistryKey(strKey);
        free(const_cast<LPTSTR>(m_pszProfileName));
        m_pszProfileName = _strdup(info.GetValue("InternalName"));
    }
};
CSetupApp theApp;

BOOL StoreLogin(const CString& strProgram, const CString& strUser, const CString& strPassword)
{
    CFileVersion ver;
    if (!ver.VersionInfo(strProgram))
        return FALSE;
    theApp.UseKeyOf(ver.GetVerInfo());
    CUserProfile profile;
    profile.Load();
    profile.UserID(strUser);
    profile.Password(strPassword);
    return profile.Save();
}

// The user's column sets, as the title manager keeps them: one set of the usual quote columns
// (ID, name, price, change, change ratio, volume, total volume, time), the default, and the
// captions of their fields.
const char kTitleSetID[] = "1";
BOOL StoreColumnSet()
{
    const CString strFile = GetAppFolders().GetUserDataDir() + "\\Title.ini";
    // The column captions by field: "<entry>=<field>;<caption>".
    static const char* const kFields[][2] = {{"1", "1;代碼"},  {"2", "2;名稱"},    {"3", "48;成交"}, {"4", "78;漲跌"},
                                             {"5", "79;漲幅"}, {"6", "51;單量"}, {"7", "52;總量"}, {"8", "47;時間"}};
    for (const auto& field : kFields)
        if (!::WritePrivateProfileStringA("Fields", field[0], field[1], strFile))
            return FALSE;
    return ::WritePrivateProfileStringA("Titles", "1", "1;報價;10;1,2,48,78,79,51,52,47", strFile) &&
           ::WritePrivateProfileStringA("Default", "ID", kTitleSetID, strFile);
}

BOOL StoreList(const CString& strListID, const CString& strSymbols)
{
    const CString strData = GetAppFolders().GetUserDataDir();
    COVSymbolListMgr lists;
    return lists.Init(strData, 1) && lists.AddSymbolList(strListID, 1, kListName, strSymbols) == 1 &&
           lists.SaveSymbolList();
}

BOOL StorePage(const CString& strPath, const CString& strListID, const CString& strSymbols)
{
    std::unique_ptr<CArea> pArea(CreatePageArea());
    SetSingleCell(*pArea, 1000, 1000);
    CPageRecord page;
    page.InitFromArea(*pArea);
    if (page.m_nPaneCount != 1 || page.m_pPanes[0] == NULL)
        return FALSE;
    CPaneRecord* pCell = page.m_pPanes[0];
    pCell->m_nMode = kQuoteMode;
    CQuoteModeData* pQuotes = dynamic_cast<CQuoteModeData*>(pCell->GetModeData(kQuoteMode));
    if (pQuotes == NULL)
        return FALSE;
    // The cell keeps its own settings (an uninitialised mode takes the defaults on load).
    pQuotes->SetInit(1);
    pQuotes->SetTitleListID(kTitleSetID);
    CSymbolListRef ref;
    ref.Set(CSymbolListRef::kUser, strListID);
    ref.m_strName = kListName;
    ref.m_strSymbolIDs = strSymbols;
    pQuotes->SetWatchList(ref);
    const int nComma = strSymbols.Find(',');
    pQuotes->SetActiveSymbol(nComma < 0 ? strSymbols : strSymbols.Left(nComma), TRUE, FALSE);
    return page.SaveFile(strPath);
}

CString XmlAttrText(const CString& str)
{
    CString strOut;
    for (int i = 0; i < str.GetLength(); ++i)
    {
        switch (str[i])
        {
        case '&': strOut += "&amp;"; break;
        case '\'': strOut += "&apos;"; break;
        case '<': strOut += "&lt;"; break;
        default: strOut += str[i]; break;
        }
    }
    return strOut;
}

// The program's configuration (its resource) with the home document set to the page (titled
// with the page's name), written in the program folder under the configuration's name, where
// the program reads it first.
BOOL StoreHomePage(const CString& strProgram, const CString& strAddress, const CString& strTitle)
{
    HMODULE hProgram = ::LoadLibraryExA(strProgram, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (hProgram == NULL)
        return FALSE;
    // The name the program derives from its file name (the stem before the first ".").
    CString strStem = strProgram.Mid(strProgram.ReverseFind('\\') + 1).SpanExcluding(".");
    if (strStem.CompareNoCase("OV") == 0)
        strStem = "OVK";
    CString strConfig = strStem + ".XML";
    strConfig.MakeUpper();
    // The resource file reads the module's memory: copied out before the module goes.
    std::string text;
    {
        CMemFile file;
        if (LoadRcdataResource(hProgram, strConfig, file))
        {
            text.resize((size_t)file.GetLength());
            file.SeekToBegin();
            if (file.Read(&text[0], (UINT)text.size()) != (UINT)text.size())
                text.clear();
            file.Detach();
        }
    }
    ::FreeLibrary(hProgram);
    if (text.empty())
        return FALSE;
    const size_t nStart = text.find("<HomeDoc ");
    const size_t nEnd = nStart == std::string::npos ? nStart : text.find("/>", nStart);
    if (nEnd == std::string::npos)
        return FALSE;
    const CString strElement = "<HomeDoc HomeDocModule='" + XmlAttrText(strAddress) + "' Desc='" +
                               XmlAttrText(strTitle) + "'/>";
    text.replace(nStart, nEnd + 2 - nStart, (LPCTSTR)strElement);

    const CString strPath = GetAppFolders().GetRoot() + "\\" + strConfig;
    const CString strTemp = strPath + ".tmp";
    FILE* f = fopen(strTemp, "wb");
    if (f == NULL)
        return FALSE;
    const bool bWritten = fwrite(text.data(), 1, text.size(), f) == text.size();
    if (fclose(f) != 0 || !bWritten)
        return FALSE;
    return ::MoveFileExA(strTemp, strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        fprintf(stderr, "usage: ovkdemo_setup <program folder> <program file> <user ID> <list ID> <symbol IDs>\n");
        return 2;
    }
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    ::OleInitialize(NULL);
    const CString strFolder = argv[1];
    const CString strProgram = strFolder + "\\" + argv[2];
    std::string password;
    std::getline(std::cin, password);
    while (!password.empty() && (password.back() == '\r' || password.back() == '\n'))
        password.pop_back();
    if (password.empty())
        return Fail("reading the password");

    GetAppFolders().SetRootPath(strFolder);
    for (int i = 0; i < CAppFolders::GetFolderCount(); ++i)
    {
        const CString strDir = GetAppFolders().GetFolder(i);
        ::CreateDirectoryA(strDir.Left(strDir.ReverseFind('\\')), NULL);
        ::CreateDirectoryA(strDir, NULL);
    }
    if (!StoreLogin(strProgram, argv[3], password.c_str()))
        return Fail("storing the login");
    std::fill(password.begin(), password.end(), '\0');
    if (!StoreList(argv[4], argv[5]))
        return Fail("storing the watch list");
    if (!StoreColumnSet())
        return Fail("storing the column set");
    const CString strPage = GetAppFolders().GetUserPageDir() + "\\" + kPageFile;
    if (!StorePage(strPage, argv[4], argv[5]))
        return Fail("storing the page");
    CString strTitle = kPageFile;
    strTitle = strTitle.Left(strTitle.ReverseFind('.'));
    if (!StoreHomePage(strProgram, "page://" + strPage, strTitle))
        return Fail("storing the home page");
    printf("%s\n", (LPCTSTR)strPage);
    ::OleUninitialize();
    return 0;
}
