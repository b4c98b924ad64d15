// Prepares an installed copy of the program for the demo, as a user of it would have left it:
// the stored login (user ID, and the password protected as the program keeps it), a watch list
// of the demo market's symbols, a page whose one cell shows that list as a quote table, and
// the configuration naming that page as the home page the frame opens at start. A second page
// shows the list's first symbol in the symbol-detail pane (the trend chart's slot with the quote
// detail and the trade list beside it); with "detail" as last argument it is the home page. A
// third page shows that symbol's day K-line chart (candles with their averages, and the usual
// sub-charts); with "kline" as last argument it is the home page. A fourth page shows the live
// news as a headline table with the selected item's body below it; with "news" as last argument
// it is the home page. With "hk" and a Hong Kong stock the home page is that stock's Hong Kong
// module page (module://14); with "hkdetail" and a Hong Kong stock it is a symbol-detail page of
// that stock showing its Hong Kong container (the module page inside the pane); with "report" it
// is the fills report page (module://8), which asks for the order account first.
//
//   ovkdemo_setup.exe <program folder> <program file> <user ID> <list ID> <symbol IDs>
//                     [detail|kline|news|report|hk <Hong Kong stock>|hkdetail <Hong Kong stock>]
//
// The password is read from the first line of the standard input, so it is never on a command
// line or in a file. For the shipped edition the user and password are stored as its trade login
// as well (the general trade id).
#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "AppFolders.h"
#include "AppRegConfig.h"
#include "KChartModeData.h"
#include "NewsModeData.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "QuoteModeData.h"
#include "RcdataResource.h"
#include "SymbolListRef.h"
#include "TickModeData.h"
#include "UserProfile.h"
#include "ovSymbol.h"
#include "ovUtil.h"

namespace {

const int kQuoteMode = 4;
const int kTickMode = 1;
const int kKLineMode = 10;
const char kListName[] = "示範市場";
const char kPageFile[] = "示範報價.ovp";
const char kDetailPageFile[] = "示範個股.ovp";
const char kKLinePageFile[] = "示範K線.ovp";
const int kNewsMode = 11;
const char kNewsPageFile[] = "示範新聞.ovp";
// The module pages the demo may start at: a Hong Kong stock's page and the fills report.
const int kHKModule = 14;
const char kHKTitle[] = "示範港股";
const char kHKDetailPageFile[] = "示範港股個股.ovp";
const int kReportModule = 8;
const char kReportTitle[] = "示範回報";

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
    {
        fprintf(stderr, "ovkdemo_setup: no version block in %s (error %lu)\n", (LPCTSTR)strProgram, ::GetLastError());
        return FALSE;
    }
    theApp.UseKeyOf(ver.GetVerInfo());
    CUserProfile profile;
    profile.Load();
    profile.UserID(strUser);
    profile.Password(strPassword);
    // The shipped edition (an edition text) logs in through the broker's trading server: the
    // user is its general trade id ("TradeMethod" 8) with the same password.
    if (!ver.GetVerInfo().GetValue("SpecialBuild").IsEmpty())
    {
        CTradeAccountSettings& trade = profile.TradeAccount();
        trade.nMethod = 8;
        trade.strGenID = strUser;
        trade.strPWD = strPassword;
        trade.nRemAcc = 1;
    }
    if (!profile.Save())
    {
        fprintf(stderr, "ovkdemo_setup: the profile was not saved (error %lu)\n", ::GetLastError());
        return FALSE;
    }
    return TRUE;
}

// The first main frame (index 1) shows the bottom news bar.
BOOL StoreFrameSettings()
{
    CAppRegConfig store;
    return store.Open(1) && store.SaveInt("Setting", "ShowBottomNewsBar[", 1);
}

// The user's column sets, as the title manager keeps them: one set of the usual quote columns
// (ID, name, price, change, change ratio, bid, ask, volume, total volume, open, high, low,
// previous close, time), the default, and the captions of their fields.
const char kTitleSetID[] = "1";
BOOL StoreColumnSet()
{
    const CString strFile = GetAppFolders().GetUserDataDir() + "\\Title.ini";
    // The column captions by field: "<entry>=<field>;<caption>".
    static const char* const kFields[][2] = {
        {"1", "1;代碼"},   {"2", "2;名稱"},  {"3", "48;成交"},  {"4", "78;漲跌"},  {"5", "79;漲幅"},
        {"6", "49;買進"},  {"7", "50;賣出"}, {"8", "51;單量"},  {"9", "52;總量"},  {"10", "7;開盤"},
        {"11", "8;最高"},  {"12", "9;最低"}, {"13", "6;昨收"},  {"14", "47;時間"}};
    for (const auto& field : kFields)
        if (!::WritePrivateProfileStringA("Fields", field[0], field[1], strFile))
            return FALSE;
    return ::WritePrivateProfileStringA("Titles", "1", "1;報價;10;1,2,48,78,79,49,50,51,52,7,8,9,6,47", strFile) &&
           ::WritePrivateProfileStringA("Default", "ID", kTitleSetID, strFile);
}

BOOL StoreList(const CString& strListID, const CString& strSymbols)
{
    const CString strData = GetAppFolders().GetUserDataDir();
    COVSymbolListMgr lists;
    return lists.Init(strData, 1) && lists.AddSymbolList(strListID, 1, kListName, strSymbols) == 1 &&
           lists.SaveSymbolList();
}

// A page of one cell in the given mode; null when the page has no such cell.
CPaneRecord* SingleCellPage(CPageRecord& page, int nMode)
{
    std::unique_ptr<CArea> pArea(CreatePageArea());
    SetSingleCell(*pArea, 1000, 1000);
    page.InitFromArea(*pArea);
    if (page.m_nPaneCount != 1 || page.m_pPanes[0] == NULL)
        return NULL;
    page.m_pPanes[0]->m_nMode = nMode;
    return page.m_pPanes[0];
}

CString FirstSymbol(const CString& strSymbols)
{
    const int nComma = strSymbols.Find(',');
    return nComma < 0 ? strSymbols : strSymbols.Left(nComma);
}

BOOL StorePage(const CString& strPath, const CString& strListID, const CString& strSymbols)
{
    CPageRecord page;
    CPaneRecord* pCell = SingleCellPage(page, kQuoteMode);
    if (pCell == NULL)
        return FALSE;
    CQuoteModeData* pQuotes = dynamic_cast<CQuoteModeData*>(pCell->GetModeData(kQuoteMode));
    if (pQuotes == NULL)
        return FALSE;
    // The cell keeps its own settings (an uninitialised mode takes the defaults on load).
    pQuotes->SetInit(1);
    pQuotes->SetTitleListID(kTitleSetID);
    // The column widths the user left, the names' column wide enough for five characters.
    static const int kWidths[] = {90, 100, 80, 80, 70, 72, 72, 50, 64, 72, 72, 72, 72, 80};
    pQuotes->SetColumnWidthCount((int)(sizeof(kWidths) / sizeof(kWidths[0])));
    for (int i = 0; i < pQuotes->GetColumnWidthCount(); ++i)
        pQuotes->SetColumnWidth(i, kWidths[i], FALSE);
    CSymbolListRef ref;
    ref.Set(CSymbolListRef::kUser, strListID);
    ref.m_strName = kListName;
    ref.m_strSymbolIDs = strSymbols;
    pQuotes->SetWatchList(ref);
    pQuotes->SetActiveSymbol(FirstSymbol(strSymbols), TRUE, FALSE);
    return page.SaveFile(strPath);
}

// The symbol-detail page: layout 4 (the trend chart's slot over the title line's width, the
// quote detail and the trade list beside it), the tab strip and the title line shown. The Hong
// Kong stock's page: layout 1 (one slot under the title line) showing the Hong Kong container.
const int kDetailLayout = 4;
const int kTradeListWnd = 3;
const int kHKDetailLayout = 1;
const int kHKContainerWnd = 28;
BOOL StoreDetailPage(const CString& strPath, const CString& strSymbol, int nLayout = kDetailLayout,
                     int nSubchart = kTradeListWnd)
{
    CPageRecord page;
    CPaneRecord* pCell = SingleCellPage(page, kTickMode);
    CTickModeData* pTick = pCell != NULL ? dynamic_cast<CTickModeData*>(pCell->GetModeData(kTickMode)) : NULL;
    if (pTick == NULL)
        return FALSE;
    pTick->SetInit(1);
    pTick->SetLayout(nLayout);
    pTick->SetSubchart(nSubchart);
    pTick->SetShowTitle(1);
    pTick->SetShowTab(1);
    pTick->SetShowSymbolID(1);
    pTick->SetActiveSymbol(strSymbol, TRUE, FALSE);
    return page.SaveFile(strPath);
}

// The K-line page: the day chart with the settings' defaults (candles with averages; volume,
// MACD and KD below).
BOOL StoreKLinePage(const CString& strPath, const CString& strSymbol)
{
    CPageRecord page;
    CPaneRecord* pCell = SingleCellPage(page, kKLineMode);
    CKChartModeData* pKLine = pCell != NULL ? dynamic_cast<CKChartModeData*>(pCell->GetModeData(kKLineMode)) : NULL;
    if (pKLine == NULL)
        return FALSE;
    pKLine->SetInit(1);
    pKLine->SetFreq(KCHART_FREQ_DAY);
    pKLine->SetActiveSymbol(strSymbol, TRUE, FALSE);
    return page.SaveFile(strPath);
}

// The news page: the headline table with the body of the selected item below it.
BOOL StoreNewsPage(const CString& strPath)
{
    CPageRecord page;
    CPaneRecord* pCell = SingleCellPage(page, kNewsMode);
    CNewsModeData* pNews = pCell != NULL ? dynamic_cast<CNewsModeData*>(pCell->GetModeData(kNewsMode)) : NULL;
    if (pNews == NULL)
        return FALSE;
    pNews->SetInit(1);
    pNews->SetType(2);
    pNews->SetShowDetailWnd(1);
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
    const char* const pszHome = argc >= 7 ? argv[6] : "";
    const BOOL bHKHome = strcmp(pszHome, "hk") == 0;
    const BOOL bHKDetailHome = strcmp(pszHome, "hkdetail") == 0;
    const BOOL bArgs = argc == 6 || (argc == 7 && (strcmp(pszHome, "detail") == 0 || strcmp(pszHome, "kline") == 0 ||
                                                   strcmp(pszHome, "news") == 0 || strcmp(pszHome, "report") == 0)) ||
                       (argc == 8 && (bHKHome || bHKDetailHome) && *argv[7] != '\0' &&
                        strpbrk(argv[7], "?|&'<") == NULL);
    if (!bArgs || *argv[1] == '\0' || *argv[2] == '\0')
    {
        fprintf(stderr, "usage: ovkdemo_setup <program folder> <program file> <user ID> <list ID> <symbol IDs> "
                        "[detail|kline|news|report|hk <Hong Kong stock>|hkdetail <Hong Kong stock>]\n");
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
    if (!StoreFrameSettings())
        return Fail("storing the frame settings");
    if (!StoreList(argv[4], argv[5]))
        return Fail("storing the watch list");
    if (!StoreColumnSet())
        return Fail("storing the column set");
    const CString strPage = GetAppFolders().GetUserPageDir() + "\\" + kPageFile;
    if (!StorePage(strPage, argv[4], argv[5]))
        return Fail("storing the page");
    const CString strDetailPage = GetAppFolders().GetUserPageDir() + "\\" + kDetailPageFile;
    if (!StoreDetailPage(strDetailPage, FirstSymbol(argv[5])))
        return Fail("storing the symbol-detail page");
    const CString strKLinePage = GetAppFolders().GetUserPageDir() + "\\" + kKLinePageFile;
    if (!StoreKLinePage(strKLinePage, FirstSymbol(argv[5])))
        return Fail("storing the K-line page");
    const CString strNewsPage = GetAppFolders().GetUserPageDir() + "\\" + kNewsPageFile;
    if (!StoreNewsPage(strNewsPage))
        return Fail("storing the news page");
    const BOOL bDetailHome = strcmp(pszHome, "detail") == 0;
    const BOOL bKLineHome = strcmp(pszHome, "kline") == 0;
    const BOOL bNewsHome = strcmp(pszHome, "news") == 0;
    const CString strHome = bDetailHome ? strDetailPage : bKLineHome ? strKLinePage : bNewsHome ? strNewsPage : strPage;
    CString strTitle = bDetailHome ? kDetailPageFile : bKLineHome ? kKLinePageFile : bNewsHome ? kNewsPageFile : kPageFile;
    strTitle = strTitle.Left(strTitle.ReverseFind('.'));
    CString strAddress = "page://" + strHome;
    if (bHKHome)
    {
        strAddress.Format("module://%d?%s", kHKModule, argv[7]);
        strTitle = kHKTitle;
    }
    else if (bHKDetailHome)
    {
        const CString strHKPage = GetAppFolders().GetUserPageDir() + "\\" + kHKDetailPageFile;
        if (!StoreDetailPage(strHKPage, argv[7], kHKDetailLayout, kHKContainerWnd))
            return Fail("storing the Hong Kong symbol-detail page");
        strAddress = "page://" + strHKPage;
        strTitle = kHKDetailPageFile;
        strTitle = strTitle.Left(strTitle.ReverseFind('.'));
    }
    else if (strcmp(pszHome, "report") == 0)
    {
        strAddress.Format("module://%d", kReportModule);
        strTitle = kReportTitle;
    }
    if (!StoreHomePage(strProgram, strAddress, strTitle))
        return Fail("storing the home page");
    printf("%s\n", (LPCTSTR)strPage);
    ::OleUninitialize();
    return 0;
}
