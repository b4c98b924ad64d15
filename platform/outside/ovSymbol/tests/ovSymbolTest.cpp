/*
 * Checks COVSymbolListMgr and CSymbolTableMgr through their public calls. List and group tests
 * write a SymbolList.ini into a temporary folder and let a manager read it, while symbol tests
 * fill a table from padded cells. Dialog answers, the picker switch and the symbol source are
 * static, so they outlive a single test: tests that use the answer queue clear it first, and those
 * that change the switch or the source set it back. Edits are checked twice, in the manager's
 * memory and through a second manager that reads the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ovSymbol.h"
#include "ModalScript.h"

namespace {
// The process ID in the name keeps parallel runs apart. An existing folder is no error here, so
// several tests can call this in one run. GetTempPathA ends its path with a backslash, hence no
// separator in the format.
CString TempFolder()
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    CString str;
    str.Format("%sovsymbol_%lu", szTemp, ::GetCurrentProcessId());
    ::CreateDirectoryA(str, NULL);
    return str;
}

void WriteFile(const CString& strPath, const std::string& text)
{
    // Binary mode keeps the \r\n pairs as written, and an older file of the same name is replaced.
    FILE* f = fopen(strPath, "wb");
    // An ASSERT in a helper leaves only the helper; the calling test goes on with its failure
    // recorded.
    ASSERT_TRUE(f != NULL);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// Builds the cell text AddSymbols and RemoveSymbols read: each ID is padded with blanks to 15
// characters, so three IDs make 45 and an empty ID makes a blank cell.
std::string Cells(std::initializer_list<const char*> ids)
{
    std::string s;
    for (const char* id : ids) {
        std::string cell(id);
        cell.resize(15, ' ');
        s += cell;
    }
    return s;
}
}

TEST(ovSymbol, AGroupWrittenWithANameGivesItForItsID)
{
    const CString strFolder = TempFolder();
    WriteFile(strFolder + "\\SymbolList.ini",
              "[Group2]\r\n1=G0101:電子;2330:台積電;2330\r\n2=G0101;2303:聯電;2303\r\n3=G02;Food;1201\r\n");
    COVSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(strFolder, 1));
    CString strName;
    // the group's own name for its ID; a sub-group's and an unnamed group's as before
    ASSERT_TRUE(mgr.GetGroupName(2, "G0101", strName, 0));
    EXPECT_EQ(CString("電子"), strName);
    ASSERT_TRUE(mgr.GetGroupName(2, "G0101,2303", strName, 0));
    EXPECT_EQ(CString("聯電"), strName);
    // G02 has no name of its own, and the answer is its sub-group's name.
    ASSERT_TRUE(mgr.GetGroupName(2, "G02", strName, 1));
    EXPECT_EQ(CString("Food"), strName);
    // Groups are found by ID; the name does not serve as a key.
    EXPECT_FALSE(mgr.GetGroupName(2, "電子", strName, 0));
    void* hGroup = NULL;
    ASSERT_TRUE(mgr.GetGroupHandle(2, "G0101", &hGroup, 0));
    ASSERT_EQ(2, mgr.GetGroupCount(2, hGroup));
    GroupInfo info = {};
    // Index 1 is the sub-group of the second line. Its record holds ID and name apart, without the
    // colon.
    ASSERT_TRUE(mgr.GetGroupInfo(2, hGroup, 1, &info));
    EXPECT_STREQ(reinterpret_cast<const char*>(info.data + OVGROUP_ID), "2303");
    EXPECT_STREQ(reinterpret_cast<const char*>(info.data + OVGROUP_NAME), "聯電");
}

TEST(ovSymbol, ListsAndGroupsComeFromTheFolderFile)
{
    const CString strFolder = TempFolder();
    // L02 is a list without symbols, and the star in the Food line stands for symbols that are not
    // loaded yet. Both Listed lines fall into one group, so Group1 has two groups from three
    // lines.
    WriteFile(strFolder + "\\SymbolList.ini",
              "[Lists]\r\n1=L01;Banks;2880,2881\r\n2=L02;Empty;\r\n[Default]\r\nID=L02\r\n"
              "[Group1]\r\n1=Listed;Cement;1101,1102,1103\r\n2=Listed;Food;*\r\n3=OTC;Bio;4105\r\n");
    COVSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(strFolder, 1));
    EXPECT_EQ(2, mgr.GetListCount());
    // The default is given in the file as ID L02 and comes back as an index, 1 for the second
    // list.
    EXPECT_EQ(1, mgr.GetDefaultListIdx());
    CString strName, strIDs;
    EXPECT_TRUE(mgr.GetOVSymbolListName("L01", strName, 1));
    EXPECT_EQ(CString("Banks"), strName);
    EXPECT_TRUE(mgr.GetSymoblIDList("L01", strIDs, 1));
    EXPECT_EQ(CString("2880,2881"), strIDs);
    EXPECT_FALSE(mgr.GetSymoblIDList("L09", strIDs, 1));

    ASSERT_EQ(2, mgr.GetGroupCount(1, NULL));
    void* hListed = mgr.GetGroupHandle(1, NULL, 0);
    ASSERT_EQ(2, mgr.GetGroupCount(1, hListed));
    EXPECT_TRUE(mgr.GetGroupInfo(1, hListed, 1, strName));
    EXPECT_EQ(CString("Food"), strName);
    EXPECT_EQ(3, mgr.GetGroupSymbolCount(mgr.GetGroupHandle(1, hListed, 0)));
    // By handle, a sub-group with a star counts 0 symbols. Asked by ID below, the same sub-group
    // gives -1, which sets it apart from an unknown one with 0.
    EXPECT_EQ(0, mgr.GetGroupSymbolCount(mgr.GetGroupHandle(1, hListed, 1)));
    EXPECT_EQ(1, mgr.GetGroupSymbolIDs(1, "OTC,Bio", strIDs));
    EXPECT_EQ(CString("4105"), strIDs);
    EXPECT_EQ(-1, mgr.GetGroupSymbolIDs(1, "Listed,Food", strIDs));
    EXPECT_EQ(0, mgr.GetGroupSymbolIDs(1, "Listed,None", strIDs));

    // by ID: a group's handle counts its sub-groups and serves its first sub-group's symbols; a
    // sub-group's handle has no sub-groups
    void* hByID = NULL;
    ASSERT_TRUE(mgr.GetGroupHandle(1, "Listed", &hByID, 0));
    // The same group gives the same handle whether it is asked by index or by ID.
    EXPECT_EQ(hListed, hByID);
    EXPECT_EQ(2, mgr.GetGroupCount(1, hByID));
    EXPECT_EQ(3, mgr.GetGroupSymbolCount(hByID));
    ASSERT_TRUE(mgr.GetGroupHandle(1, "OTC,Bio", &hByID, 0));
    EXPECT_EQ(0, mgr.GetGroupCount(1, hByID));
    EXPECT_EQ(1, mgr.GetGroupSymbolCount(hByID));
    EXPECT_FALSE(mgr.GetGroupHandle(1, "Listed,Food", &hByID, 0));   // not yet loaded

    // The kind decides where the ID is looked up: kind 1 among the user lists, kind 2 among the
    // groups as "group,sub-group". An empty ID is valid for kind 4 and not for kind 7.
    struct Case { const char* id; int kind; int valid; } cases[] = {
        {"L01", 1, 1}, {"L09", 1, 0}, {"OTC,Bio", 2, 1}, {"OTC,None", 2, 0}, {"", 4, 1}, {"", 7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, mgr.CheckValidSymbolList(c.id, c.kind)) << c.id << " " << c.kind;
    ::DeleteFileA(strFolder + "\\SymbolList.ini");
    ::RemoveDirectoryA(strFolder);
}

TEST(ovSymbol, SymbolTableFollowsChangeCells)
{
    CSymbolTableMgr table;
    // The third cell is blank and must not become a symbol, so three cells give a count of two.
    const std::string add = Cells({"2330.TW", "2317.TW", ""});
    EXPECT_TRUE(table.AddSymbols(3, add.c_str(), 3));
    EXPECT_EQ(2, table.GetSymbolCount());
    CString strExch;
    EXPECT_TRUE(table.LookUpSymbolGetString(OVSYM_FIELD_EXCH, "2330.TW", "", strExch));
    EXPECT_EQ(CString("3"), strExch);
    const std::string remove = Cells({"2330.TW"});
    EXPECT_TRUE(table.RemoveSymbols(3, remove.c_str(), 1));
    EXPECT_EQ(1, table.GetSymbolCount());
    // Removing the first symbol moves the next one up to index 0, so the order list shrinks with
    // the table.
    EXPECT_EQ(CString("2317.TW"), table.GetSymbolAt(0));
    // A lookup of a removed symbol goes on to the market-data library, so this also needs the
    // library to have no record of it.
    EXPECT_FALSE(table.LookUpSymbolGetString(OVSYM_FIELD_EXCH, "2330.TW", "", strExch));
    EXPECT_EQ(CString("2412.TW"), table.HandleDefaultExchangeSymbol("2412"));
    // An ID that already has a market suffix is returned unchanged.
    EXPECT_EQ(CString("AAPL.US"), table.HandleDefaultExchangeSymbol("AAPL.US"));
}

TEST(ovSymbol, QualifierLimitsLookupsToOneExchange)
{
    CSymbolTableMgr table;
    const std::string tw = Cells({"2330.TW"});
    const std::string fut = Cells({"TXF"});
    ASSERT_TRUE(table.AddSymbols(1, tw.c_str(), 1));
    ASSERT_TRUE(table.AddSymbols(7, fut.c_str(), 1));
    // Both symbols are listed, each on one exchange. A number as qualifier must match that
    // exchange, with blanks around it ignored; an empty one accepts either. The last row is not
    // listed at all, so its right exchange number does not help.
    struct Case { const char* id; const char* qualifier; int field; BOOL found; const char* value; } cases[] = {
        {"2330.TW", "", OVSYM_FIELD_NAME, TRUE, "2330.TW"},
        {"2330.TW", "1", OVSYM_FIELD_NAME, TRUE, "2330.TW"},
        {"2330.TW", " 1 ", OVSYM_FIELD_NAME, TRUE, "2330.TW"},
        {"2330.TW", "7", OVSYM_FIELD_NAME, FALSE, ""},
        {"TXF", "7", OVSYM_FIELD_EXCH, TRUE, "7"},
        {"TXF", "1", OVSYM_FIELD_EXCH, FALSE, ""},
        {"2317.TW", "1", OVSYM_FIELD_NAME, FALSE, ""},
    };
    for (const Case& c : cases) {
        CString strValue;
        EXPECT_EQ(c.found, table.LookUpSymbolGetString(c.field, c.id, c.qualifier, strValue)) << c.id << "/" << c.qualifier;
        // On a miss the output text must be left alone, which shows here as still empty.
        EXPECT_EQ(CString(c.value), strValue) << c.id << "/" << c.qualifier;
    }
    long lExch = 0;
    EXPECT_TRUE(table.LookUpSymbolGetValue(OVSYM_FIELD_EXCH, "TXF", "7", lExch));
    EXPECT_EQ(7, lExch);
    // The same exchange filter holds for the numeric lookups, as both go through one search.
    EXPECT_FALSE(table.LookUpSymbolGetValue(OVSYM_FIELD_EXCH, "TXF", "3", lExch));
}

TEST(ovSymbol, FurtherValuesTextsAndExtendedAttributesOfAListedSymbol)
{
    CSymbolTableMgr table;
    const std::string tw = Cells({"2330.TW"});
    ASSERT_TRUE(table.AddSymbols(1, tw.c_str(), 1));
    // These fields have no member of their own in the record; they land in its maps, and one that
    // was not set makes the lookup fail.
    EXPECT_TRUE(table.SetSymbolValue("2330.TW", OVSYM_FIELD_UPLIMIT, 1100));
    EXPECT_TRUE(table.SetSymbolString("2330.TW", OVSYM_FIELD_SUBEXCH, "T"));
    EXPECT_TRUE(table.SetSymbolExAttr("2330.TW", 4, 5000));
    EXPECT_FALSE(table.SetSymbolValue("2317.TW", OVSYM_FIELD_UPLIMIT, 1)) << "not listed";
    long l = 0;
    EXPECT_TRUE(table.LookUpSymbolGetValue(OVSYM_FIELD_UPLIMIT, "2330.TW", "", l));
    EXPECT_EQ(1100, l);
    EXPECT_FALSE(table.LookUpSymbolGetValue(OVSYM_FIELD_DOWNLIMIT, "2330.TW", "", l)) << "never given";
    CString str;
    EXPECT_TRUE(table.LookUpSymbolGetString(OVSYM_FIELD_SUBEXCH, "2330.TW", "", str));
    EXPECT_EQ(CString("T"), str);
    // Extended attributes answer 0 when found, non-zero otherwise.
    EXPECT_EQ(0, table.LookUpSymbolGetExAttr(4, "2330.TW", "", l));
    EXPECT_EQ(5000, l);
    // The two failures differ in code, 2 for an attribute not set and 1 for a symbol the qualifier
    // rules out, but callers need only the non-zero.
    EXPECT_NE(0, table.LookUpSymbolGetExAttr(5, "2330.TW", "", l));
    EXPECT_NE(0, table.LookUpSymbolGetExAttr(4, "2330.TW", "7", l));
}

TEST(ovSymbol, HigherGroupKindsSubGroupIDsAndBaseAttrs)
{
    const CString strFolder = TempFolder();
    // Two TXO lines make one group with two sub-groups, and Group12 shows that kinds of two digits
    // are read. The numbers in the BaseAttr section name are the first two arguments of
    // GetBaseAttrs, 7 and 21.
    WriteFile(strFolder + "\\SymbolList.ini",
              "[Group5]\r\n1=TXO;W1;TXO1,TXO2\r\n2=TXO;W2;*\r\n"
              "[Group12]\r\n1=HK;Main;\r\n"
              "[BaseAttr7.21]\r\n1=AL000009.HK;Alert\r\n2=AL000010.HK\r\n3=AL000011.HK;Up;0\r\n"
              "4=AL000012.HK;Down;1\r\n5=AL000013.HK;A;B\r\n");
    COVSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(strFolder, 1));
    ASSERT_EQ(1, mgr.GetGroupCount(5, NULL));
    ASSERT_EQ(1, mgr.GetGroupCount(12, NULL));
    void* hTXO = mgr.GetGroupHandle(5, NULL, 0);
    // Starts with other text so that the check sees the call write the IDs. The star sub-group
    // after it must likewise clear what the first call left.
    CString strIDs = "x";
    EXPECT_TRUE(mgr.GetGroupListIDs(mgr.GetGroupHandle(5, hTXO, 0), strIDs));
    EXPECT_EQ(CString("TXO1,TXO2"), strIDs);
    EXPECT_TRUE(mgr.GetGroupListIDs(mgr.GetGroupHandle(5, hTXO, 1), strIDs));
    EXPECT_EQ(CString(""), strIDs);
    // a group's own handle serves its first sub-group's symbols
    EXPECT_TRUE(mgr.GetGroupListIDs(hTXO, strIDs));
    EXPECT_EQ(CString("TXO1,TXO2"), strIDs);

    OVBaseAttr* pAttrs = NULL;
    int nCount = 0;
    ASSERT_TRUE(mgr.GetBaseAttrs(7, 21, 1, &pAttrs, &nCount));
    ASSERT_EQ(5, nCount);
    EXPECT_STREQ("AL000009.HK", pAttrs[0].szID);
    EXPECT_STREQ("Alert", pAttrs[0].szName);
    // -1 says that the line gave no flag, which keeps it apart from the flag 0 of the third line.
    EXPECT_EQ(-1, pAttrs[0].nFlag);
    EXPECT_STREQ("AL000010.HK", pAttrs[1].szID);
    EXPECT_EQ(-1, pAttrs[1].nFlag);
    // A number after the name is the attribute's kind flag; other text stays in the name.
    EXPECT_STREQ("Up", pAttrs[2].szName);
    EXPECT_EQ(0, pAttrs[2].nFlag);
    EXPECT_STREQ("Down", pAttrs[3].szName);
    EXPECT_EQ(1, pAttrs[3].nFlag);
    EXPECT_STREQ("A;B", pAttrs[4].szName);
    EXPECT_EQ(-1, pAttrs[4].nFlag);
    // GetBaseAttrs hands over an array the caller must release with this call.
    COVSymbolListMgr::FreeBaseAttrs(pAttrs);
    // There is no section for 1 and 21. The call must then reset both outputs, since pAttrs still
    // holds the address just released and nCount the old 5.
    EXPECT_FALSE(mgr.GetBaseAttrs(1, 21, 1, &pAttrs, &nCount));
    EXPECT_TRUE(pAttrs == NULL);
    EXPECT_EQ(0, nCount);
    ::DeleteFileA(strFolder + "\\SymbolList.ini");
    ::RemoveDirectoryA(strFolder);
}

TEST(ovSymbol, SymbolKindIsFieldOneHundredTen)
{
    CSymbolTableMgr table;
    const std::string ids = Cells({"2330.TW", "TXO18000"});
    ASSERT_TRUE(table.AddSymbols(1, ids.c_str(), 2));
    // TXO18000 is set to another kind while 2330.TW is left alone, so the lookups below show both
    // the starting kind 1 and a changed one.
    EXPECT_TRUE(table.SetSymbolKind("TXO18000", 5));
    EXPECT_FALSE(table.SetSymbolKind("NONE", 5));
    int nKind = 0;
    EXPECT_TRUE(table.LookUpSymbolGetInt(OVSYM_FIELD_KIND, "2330.TW", "", nKind));
    EXPECT_EQ(1, nKind);
    EXPECT_TRUE(table.LookUpSymbolGetInt(OVSYM_FIELD_KIND, "TXO18000", "", nKind));
    EXPECT_EQ(5, nKind);
    // For a code not in the table the lookup also asks the library, and without a record there it
    // fails.
    EXPECT_FALSE(table.LookUpSymbolGetInt(OVSYM_FIELD_KIND, "NONE", "", nKind));
}

TEST(ovSymbol, NameIsFieldTwoAndColourCategoryFieldOneHundredSeventyTwo)
{
    CSymbolTableMgr table;
    const std::string ids = Cells({"2330.TW", "2317.TW"});
    ASSERT_TRUE(table.AddSymbols(1, ids.c_str(), 2));
    EXPECT_TRUE(table.SetSymbolTitle("2330.TW", "TSMC"));
    EXPECT_TRUE(table.SetSymbolCategory("2330.TW", 7));
    EXPECT_FALSE(table.SetSymbolTitle("NONE", "x"));
    EXPECT_FALSE(table.SetSymbolCategory("NONE", 7));
    CString strName;
    EXPECT_TRUE(table.LookUpSymbolGetString(OVSYM_FIELD_TITLE, "2330.TW", "", strName));
    EXPECT_STREQ(strName, "TSMC");
    // A listed symbol whose name is not known yet: an empty name, category 0.
    EXPECT_TRUE(table.LookUpSymbolGetString(OVSYM_FIELD_TITLE, "2317.TW", "", strName));
    EXPECT_STREQ(strName, "");
    // Starts at -1 so that the 0 read for 2317.TW is known to come from the table and not from the
    // variable.
    long lCategory = -1;
    EXPECT_TRUE(table.LookUpSymbolGetValue(OVSYM_FIELD_CATEGORY, "2330.TW", "", lCategory));
    EXPECT_EQ(7, lCategory);
    EXPECT_TRUE(table.LookUpSymbolGetValue(OVSYM_FIELD_CATEGORY, "2317.TW", "", lCategory));
    EXPECT_EQ(0, lCategory);
    EXPECT_FALSE(table.LookUpSymbolGetValue(OVSYM_FIELD_CATEGORY, "NONE", "", lCategory));
    EXPECT_FALSE(table.LookUpSymbolGetString(OVSYM_FIELD_TITLE, "NONE", "", strName));
}

TEST(ovSymbol, CodeWithMarketSuffixAndNamesAreLookedUp)
{
    CSymbolTableMgr table;
    // Only 2330 is of the default market, so a bare "2330" is found while a bare "6758" is looked
    // up as 6758.TW and missed. A suffix as qualifier works in either case, "tw" like "TW".
    const std::string ids = Cells({"2330.TW", "6758.JP"});
    ASSERT_TRUE(table.AddSymbols(1, ids.c_str(), 2));
    ASSERT_TRUE(table.SetSymbolTitle("2330.TW", "台積電"));
    struct Case { const char* key; const char* qualifier; int field; BOOL found; const char* value; } cases[] = {
        {"2330", "TW", OVSYM_FIELD_ID, TRUE, "2330.TW"},
        {"2330", "tw", OVSYM_FIELD_TITLE, TRUE, "台積電"},
        {"6758", "JP", OVSYM_FIELD_ID, TRUE, "6758.JP"},
        {"6758", "", OVSYM_FIELD_ID, FALSE, ""},   // not of the default market
        {"2330", "", OVSYM_FIELD_ID, TRUE, "2330.TW"},
        {"2330", "US", OVSYM_FIELD_ID, FALSE, ""},
        {"6758.jp", "", OVSYM_FIELD_ID, TRUE, "6758.JP"},   // case ignored
    };
    for (const Case& c : cases) {
        CString strValue;
        EXPECT_EQ(c.found, table.LookUpSymbolGetString(c.field, c.key, c.qualifier, strValue)) << c.key << "/" << c.qualifier;
        EXPECT_EQ(CString(c.value), strValue) << c.key << "/" << c.qualifier;
    }
    CString strID;
    // The name lookup compares the stored title and gives back the full ID with its market suffix.
    EXPECT_TRUE(table.LookUpNameGetSymbolID("台積電", strID));
    EXPECT_EQ(CString("2330.TW"), strID);
    EXPECT_FALSE(table.LookUpNameGetSymbolID("聯發科", strID));
}

TEST(ovSymbol, SymbolInfoAndScriptedSearchDialogs)
{
    // No Init is called: the manager brings its own symbol table, which is enough for these calls.
    COVSymbolListMgr mgr;
    ASSERT_TRUE(mgr.m_pSymbolTable->AddSymbols(1, Cells({"2330.TW"}).c_str(), 1));
    ASSERT_TRUE(mgr.m_pSymbolTable->AddSymbols(9, Cells({"6758.JP"}).c_str(), 1));
    mgr.m_pSymbolTable->SetSymbolTitle("2330.TW", "台積電");
    SymbolInfo info;
    ASSERT_TRUE(mgr.GetSymbolInfo("2330.TW", "", &info));
    EXPECT_EQ(info.nExchID, 1);
    EXPECT_STREQ(info.szID, "2330.TW");
    // The title is written 34 bytes into the record, where GetSymbolInfo places it.
    EXPECT_STREQ(reinterpret_cast<const char*>(&info) + 34, "台積電");
    // The symbol is on exchange 1, so the list "9" shuts it out; "1,9" below lets exchange 9
    // through by its second entry.
    EXPECT_FALSE(mgr.GetSymbolInfo("2330.TW", "9", &info));
    EXPECT_TRUE(mgr.GetSymbolInfo("6758.JP", "1,9", &info));
    EXPECT_FALSE(mgr.GetSymbolInfo("9999.TW", "", &info));
    EXPECT_TRUE(mgr.IsDefaultExchange(1));
    EXPECT_FALSE(mgr.IsDefaultExchange(9));
    // A default list that is set takes the place of the built-in exchange 1.
    mgr.SetDefaultExchanges({9});
    EXPECT_TRUE(mgr.IsDefaultExchange(9));

    COVSymbolListMgr::ClearSearchAnswers();
    // The queue is empty, so the dialog is cancelled, yet its kind and text are still recorded.
    EXPECT_EQ(IDCANCEL, mgr.DoSearchUI(mgr.m_pSymbolTable, NULL, "tsmc", &info));
    EXPECT_EQ(CString("symbol"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("tsmc"), COVSymbolListMgr::GetLastSearchText());
    // Pushed in the order the dialogs open below: the first answer goes to the symbol search, the
    // second to the option search. The third dialog finds the queue empty and is cancelled.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "6758.JP", "", "", ""});
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "A", "B", "C"});
    EXPECT_EQ(IDOK, mgr.DoSearchUI(mgr.m_pSymbolTable, NULL, "sony", &info));
    EXPECT_STREQ(info.szID, "6758.JP");
    CString s1, s2, s3;
    EXPECT_EQ(IDOK, mgr.DoSearchOptionIndi(NULL, "x", s1, s2, s3));
    EXPECT_EQ(CString("ABC"), s1 + s2 + s3);
    EXPECT_EQ(IDCANCEL, mgr.DoSearchFinIndi(NULL, "y", s1, s2));
    EXPECT_EQ(CString("fin"), COVSymbolListMgr::GetLastSearchKind());
}

TEST(ovSymbol, AllowedExchangesComeFromTheLoginsCommaList)
{
    CSymbolTableMgr table;
    struct Case
    {
        const char* list;
        int count;
        const char* allowed;
        const char* refused;
    };
    // Blanks and a trailing comma add no entries, so " 1 , 5 ," counts 2. Entries may be words as
    // well as numbers, and an empty or NULL list authorises nothing.
    const Case cases[] = {
        {"1,2", 2, "2", "5"},
        {" 1 , 5 ,", 2, "5", "2"},
        {"TSE,OTC", 2, "OTC", "1"},
        {"", 0, NULL, "1"},
        {NULL, 0, NULL, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.count, table.SetAuthorizedExchText(c.list)) << (c.list ? c.list : "(null)");
        if (c.allowed != NULL) {
            EXPECT_TRUE(table.IsAuthorizedExch(c.allowed)) << c.list;
        }
        EXPECT_FALSE(table.IsAuthorizedExch(c.refused)) << (c.list ? c.list : "(null)");
        // Empty items are not stored, so an empty exchange text does not match in any of the rows.
        EXPECT_FALSE(table.IsAuthorizedExch("")) << (c.list ? c.list : "(null)");
    }
}

TEST(ovSymbol, WithoutALoginServiceNoExchangeIsAllowedAfterTheLogin)
{
    CSymbolTableMgr table;
    // Authorises exchange 1 beforehand. Without this the last check would pass on a new table and
    // not show that the login query replaces the old list.
    table.SetAuthorizedExchText("1,2");
    table.InitAuthorizedExch();
    EXPECT_EQ(1, table.GetInitAuthCount());
    EXPECT_FALSE(table.IsAuthorizedExch("1"));
}

TEST(ovSymbol, ASymbolTheMarketDataLibraryDoesNotKnowStaysUnlisted)
{
    CSymbolTableMgr table;
    CString strExch;
    EXPECT_FALSE(table.LookUpSymbolGetString(OVSYM_FIELD_EXCH, "2330.TW", "", strExch));
    // A failed lookup must not leave an entry behind; learning happens only on a usable record.
    EXPECT_EQ(0, table.GetSymbolCount());
}

namespace {
// The market-data service as a test answers it: records by ID, and the IDs asked.
struct CScriptedSymbolInfo
{
    struct Record
    {
        int nExch;
        const char* pszName;
    };
    // Static because the source is a plain function pointer with no room for an object. A test
    // must therefore set the records and clear the asked IDs itself.
    static std::map<std::string, Record> records;
    static std::vector<std::string> asked;
    static int Answer(const char* pszID, SymbolInfo* pInfo)
    {
        // Logged before the search, so IDs without a record appear in the list too.
        asked.push_back(pszID);
        auto it = records.find(pszID);
        if (it == records.end())
            return 0;
        memset(pInfo, 0, sizeof(*pInfo));
        pInfo->nExchID = (INT16)it->second.nExch;
        strncpy(pInfo->szID, pszID, sizeof(pInfo->szID) - 1);
        // May fill the field to its last byte without a zero; the reader limits itself to the
        // field's size.
        strncpy(reinterpret_cast<char*>(pInfo->reserved), it->second.pszName, sizeof(pInfo->reserved));
        return 1;
    }
};
std::map<std::string, CScriptedSymbolInfo::Record> CScriptedSymbolInfo::records;
std::vector<std::string> CScriptedSymbolInfo::asked;
} // namespace

// A symbol's name is the one the market-data service gives: asked once for a listed symbol
// without a name, taken with the record of a symbol learnt; a name set stays; a record without
// a name, or no record, leaves it empty and is not asked again.
TEST(ovSymbol, NamesComeFromTheMarketDataServiceOnce)
{
    // 0388.HK has a record with an empty name and 9999.TW below has no record, the two ways a
    // title can stay empty.
    CScriptedSymbolInfo::records = {{"0700.HK", {7, "騰訊控股"}},
                                    {"2330.TW", {1, "台積電"}},
                                    {"0005.HK", {7, "匯豐控股"}},
                                    {"0388.HK", {7, ""}},
                                    {"2317.TW", {1, "鴻海"}}};
    CScriptedSymbolInfo::asked.clear();
    CSymbolTableMgr::SetSymbolInfoSource(&CScriptedSymbolInfo::Answer);
    CSymbolTableMgr table;
    const std::string ids = Cells({"0700.HK", "2330.TW", "0388.HK", "9999.TW", "2317.TW"});
    // All five are listed on exchange 7, and learning a title later leaves that exchange as it is.
    // 0005.HK is not added here, so its lookup must learn the whole symbol.
    ASSERT_TRUE(table.AddSymbols(7, ids.c_str(), 5));
    ASSERT_TRUE(table.SetSymbolTitle("2317.TW", "Hon Hai"));
    const struct
    {
        const char* id;
        const char* name;
    } cases[] = {
        {"0700.HK", "騰訊控股"}, {"2330.TW", "台積電"}, {"0388.HK", ""}, {"9999.TW", ""}, {"2317.TW", "Hon Hai"},
        // not listed: learnt with its exchange and name
        {"0005.HK", "匯豐控股"},
    };
    // The second round repeats every lookup and must be answered from the table alone, including
    // the two empty names.
    for (int nRound = 0; nRound < 2; ++nRound)
        for (const auto& c : cases)
        {
            CString strName;
            EXPECT_TRUE(table.LookUpSymbolGetString(OVSYM_FIELD_TITLE, c.id, "", strName)) << c.id;
            EXPECT_STREQ(c.name, strName) << c.id;
        }
    // Five questions for twelve lookups: 2317.TW is missing because its title was set by hand, and
    // 0005.HK appears once, since its name came with the record that listed it.
    EXPECT_EQ(std::vector<std::string>({"0700.HK", "2330.TW", "0388.HK", "9999.TW", "0005.HK"}),
              CScriptedSymbolInfo::asked);
    long lExch = 0;
    EXPECT_TRUE(table.LookUpSymbolGetValue(OVSYM_FIELD_EXCH, "0005.HK", "", lExch));
    EXPECT_EQ(7, lExch);
    // The source is shared by the process; left set, it would answer the lookups of later tests.
    CSymbolTableMgr::SetSymbolInfoSource(NULL);
}

namespace {
// A list file of two user lists in a folder of its own; removed with the fixture.
class SymbolListEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder of its own, so deleting it does not touch the files of tests that use the plain
        // temporary folder.
        m_strFolder = TempFolder() + "_edit";
        ::CreateDirectoryA(m_strFolder, NULL);
        m_strFile = m_strFolder + "\\SymbolList.ini";
        // L01 has three symbols and is the default, L02 is empty. The group section is there to
        // show that a save of the lists keeps it.
        WriteFile(m_strFile, "[Lists]\r\n1=L01;Banks;2880,2881,2882\r\n2=L02;Empty;\r\n[Default]\r\nID=L01\r\n"
                             "[Group1]\r\n1=OTC;Bio;4105\r\n");
        ASSERT_TRUE(m_mgr.Init(m_strFolder, 1));
        COVSymbolListMgr::ClearSearchAnswers();
    }
    // gtest calls this after a failed test as well, so neither files nor scripted answers carry
    // over to the next one.
    void TearDown() override
    {
        COVSymbolListMgr::ClearSearchAnswers();
        ::DeleteFileA(m_strFile);
        ::DeleteFileA(m_strFile + ".tmp");
        ::RemoveDirectoryA(m_strFolder);
    }
    // The IDs of a list as a fresh manager reads them from the file.
    CString SavedIDs(const char* pszList)
    {
        COVSymbolListMgr other;
        CString strIDs;
        if (!other.Init(m_strFolder, 1) || !other.GetSymoblIDList(pszList, strIDs, 1))
            return "<none>";
        return strIDs;
    }
    CString m_strFolder, m_strFile;
    COVSymbolListMgr m_mgr;
};
}

TEST_F(SymbolListEdit, DeleteInsertReplaceAndSaveKeepTheOtherSections)
{
    // The cases build on each other: each starts from the IDs the one before left, so their order
    // matters. Positions count from 0; with five items "insert-after 5" lies past the end and is
    // refused. "a,b" is refused because the comma separates the IDs. "delete 4" works once, and
    // then the list has only four items.
    struct Case { const char* op; int pos; const char* sym; BOOL ok; const char* ids; } cases[] = {
        {"insert-before", 0, "2884", TRUE, "2884,2880,2881,2882"},
        {"insert-after", 3, "2886", TRUE, "2884,2880,2881,2882,2886"},
        {"insert-after", 5, "2887", FALSE, "2884,2880,2881,2882,2886"},
        {"insert-before", 0, "a,b", FALSE, "2884,2880,2881,2882,2886"},
        {"replace", 1, "2890", TRUE, "2884,2890,2881,2882,2886"},
        {"replace", 5, "2891", FALSE, "2884,2890,2881,2882,2886"},
        {"delete", 4, "", TRUE, "2884,2890,2881,2882"},
        {"delete", 4, "", FALSE, "2884,2890,2881,2882"},
        {"delete", -1, "", FALSE, "2884,2890,2881,2882"},
    };
    for (const Case& c : cases) {
        const CString op = c.op;
        BOOL bOk = FALSE;
        if (op == "delete")
            bOk = m_mgr.DeleteSymbolList("L01", c.pos);
        else if (op == "replace")
            bOk = m_mgr.ReplaceSymbolList("L01", c.pos, c.sym);
        else
            bOk = m_mgr.InsertSymbolList("L01", c.pos, c.sym, op == "insert-before");
        EXPECT_EQ(c.ok, bOk) << c.op << " " << c.pos;
        CString strIDs;
        m_mgr.GetSymoblIDList("L01", strIDs, 1);
        // Checked after refused edits too, since those must leave the list unchanged.
        EXPECT_EQ(CString(c.ids), strIDs) << c.op << " " << c.pos;
    }
    // Into an empty list: its first item, before or after alike.
    EXPECT_TRUE(m_mgr.InsertSymbolList("L02", 0, "1101", FALSE));
    ASSERT_TRUE(m_mgr.SaveSymbolList());
    EXPECT_EQ(CString("2884,2890,2881,2882"), SavedIDs("L01"));
    EXPECT_EQ(CString("1101"), SavedIDs("L02"));
    // A new manager reads the saved file: the default list and the group section must have come
    // through the rewrite.
    COVSymbolListMgr other;
    ASSERT_TRUE(other.Init(m_strFolder, 1));
    EXPECT_EQ(0, other.GetDefaultListIdx());
    EXPECT_EQ(1, other.GetGroupCount(1, NULL));
    // The temporary file beside the list file must be gone after a successful save.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(m_strFile + ".tmp"));
}

TEST_F(SymbolListEdit, AFailedSaveKeepsTheFileAsItWas)
{
    ASSERT_TRUE(m_mgr.DeleteSymbolList("L01", 0));
    // Share mode 0 keeps everyone else from opening the file while the handle is held, so the save
    // cannot replace it.
    HANDLE h = ::CreateFileA(m_strFile, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    EXPECT_FALSE(m_mgr.SaveSymbolList());
    ::CloseHandle(h);
    // The file still has all three IDs, though the first was deleted in memory. The handle must be
    // closed before this, as the second manager has to open the file.
    EXPECT_EQ(CString("2880,2881,2882"), SavedIDs("L01"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(m_strFile + ".tmp"));
}

TEST_F(SymbolListEdit, TheAddDialogPutsTheSymbolAtTheEndOfTheChosenListOnce)
{
    // No answer: cancelled, nothing written.
    EXPECT_EQ(IDCANCEL, m_mgr.DoSymbolAddUI(m_mgr.m_pSymbolTable, NULL, "2330", "L02"));
    EXPECT_EQ(CString("add"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("2330"), COVSymbolListMgr::GetLastSearchText());
    EXPECT_EQ(CString("L02"), COVSymbolListMgr::GetLastAddListID());
    EXPECT_EQ(CString(""), SavedIDs("L02"));

    // The first two fields script the dialog, its result and the list chosen in it; given and sym
    // are the caller's arguments. The last two name a list and the IDs then expected in the file.
    // L02 grows from case to case, so the rows depend on their order.
    struct Case { int answer; const char* chosen; const char* given; const char* sym; int result;
                  const char* list; const char* ids; } cases[] = {
        {IDOK, "", "L02", "2330", IDOK, "L02", "2330"},           // the preselected list
        {IDOK, "", "", "2303", IDOK, "L01", "2880,2881,2882,2303"}, // no list given: the default
        {IDOK, "L02", "L01", " 2317 ", IDOK, "L02", "2330,2317"},   // the user's choice, trimmed
        {IDOK, "L02", "", "2330", IDOK, "L02", "2330,2317"},        // already there: once
        {IDCANCEL, "L02", "", "1101", IDCANCEL, "L02", "2330,2317"},
        {IDOK, "", "L02", "a,b", IDCANCEL, "L02", "2330,2317"},     // not a symbol
    };
    for (const auto& c : cases) {
        COVSymbolListMgr::PushSearchAnswer({c.answer, c.chosen, "", "", ""});
        EXPECT_EQ(c.result, m_mgr.DoSymbolAddUI(m_mgr.m_pSymbolTable, NULL, c.sym, c.given)) << c.sym;
        // Read back from the file, so an accepted add must have been saved and a refused one must
        // have left the file alone.
        EXPECT_EQ(CString(c.ids), SavedIDs(c.list)) << c.sym;
    }
}

// A page's group add opens the add dialog on the default list; an empty symbol or no manager
// opens nothing.
TEST_F(SymbolListEdit, AGroupAddOffersTheDefaultList)
{
    // The answer names no list, so the symbol goes to the file's default, L01.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "", "", ""});
    EXPECT_EQ(IDOK, COVSymbolListMgr::DoGroupSymbolAdd(&m_mgr, m_mgr.m_pSymbolTable, NULL, "2303"));
    EXPECT_EQ(CString(""), COVSymbolListMgr::GetLastAddListID());
    EXPECT_EQ(CString("2880,2881,2882,2303"), SavedIDs("L01"));
    COVSymbolListMgr::ClearSearchAnswers();
    // A waiting OK answer would add the symbol if the dialog opened, so IDCANCEL in the two calls
    // below shows that they return before it.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "", "", ""});
    EXPECT_EQ(IDCANCEL, COVSymbolListMgr::DoGroupSymbolAdd(&m_mgr, m_mgr.m_pSymbolTable, NULL, ""));
    EXPECT_EQ(IDCANCEL, COVSymbolListMgr::DoGroupSymbolAdd(NULL, NULL, NULL, "2303"));
    // Drops the answer that neither call took.
    COVSymbolListMgr::ClearSearchAnswers();
    EXPECT_EQ(CString("2880,2881,2882,2303"), SavedIDs("L01"));
}

TEST_F(SymbolListEdit, AnAddThatCannotBeSavedLeavesTheListAsItWas)
{
    // Held with share mode 0, the file cannot be replaced, so the add succeeds in memory and fails
    // at the save.
    HANDLE h = ::CreateFileA(m_strFile, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    COVSymbolListMgr::PushSearchAnswer({IDOK, "L01", "", "", ""});
    // IDABORT tells a failed save from IDCANCEL, which means that nothing was attempted.
    EXPECT_EQ(IDABORT, m_mgr.DoSymbolAddUI(m_mgr.m_pSymbolTable, NULL, "2330", ""));
    ::CloseHandle(h);
    CString strIDs;
    m_mgr.GetSymoblIDList("L01", strIDs, 1);
    // The new symbol must be taken out of memory again; otherwise the next successful save would
    // write it after all.
    EXPECT_EQ(CString("2880,2881,2882"), strIDs);
    EXPECT_EQ(CString("2880,2881,2882"), SavedIDs("L01"));
}

// The list picker answers by script: a chosen list writes its type and ID back; a cancelled
// pick, or one without a manager, leaves both.
TEST(ovSymbol, TheListPickerWritesBackOnlyAChosenList)
{
    COVSymbolListMgr mgr;
    COVSymbolListMgr::ClearSearchAnswers();
    int nType = 1;
    CString strID = "L1";
    // With no answer waiting and the picker windows off, the pick is cancelled at once.
    EXPECT_EQ(0, COVSymbolListMgr::DoSelectUI(&mgr, mgr.m_pSymbolTable, NULL, nType, strID, 1));
    EXPECT_EQ(CString("select"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("L1"), COVSymbolListMgr::GetLastSearchText());
    EXPECT_EQ(1, nType);
    EXPECT_EQ(CString("L1"), strID);

    COVSymbolListMgr::SearchAnswer answer;
    answer.nResult = IDOK;
    answer.strID = "Listed,Cement";
    answer.nListType = 2;
    COVSymbolListMgr::PushSearchAnswer(answer);
    // Without a manager the call returns before the queue is read, so the same answer is still
    // there for the next pick.
    EXPECT_EQ(0, COVSymbolListMgr::DoSelectUI(NULL, NULL, NULL, nType, strID, 0));
    EXPECT_EQ(CString("L1"), strID);
    EXPECT_EQ(1, COVSymbolListMgr::DoSelectUI(&mgr, mgr.m_pSymbolTable, NULL, nType, strID, 0));
    EXPECT_EQ(2, nType);
    EXPECT_EQ(CString("Listed,Cement"), strID);
    COVSymbolListMgr::ClearSearchAnswers();
}

// The picker as a window: the user's lists and the holdings, the starting list selected; OK
// takes the selected one, Cancel nothing. A waiting scripted answer still goes first.
TEST(ovSymbol, ThePickerWindowOffersTheListsAndTakesTheSelectedOne)
{
    const CString strFolder = TempFolder();
    // The window should list three entries in this order: Banks, Chips and the holding Held, at
    // indexes 0 to 2.
    WriteFile(strFolder + "\\SymbolList.ini", "[Lists]\r\n1=L01;Banks;2880,2881\r\n2=L02;Chips;2330\r\n"
                                              "[Holdings]\r\n1=H01;Held;2330\r\n[Default]\r\nID=L01\r\n");
    COVSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(strFolder, 1));
    COVSymbolListMgr::ClearSearchAnswers();
    COVSymbolListMgr::SetPickerWindows(TRUE);
    // The -1 values remain if the script never reached the window, which then fails the checks
    // below.
    struct Seen
    {
        int nCount = -1, nStart = -1;
        CString strCaption, strFirst;
    };
    // Each pick starts from what the one before left in nType and strID. Entry 2 gives type 6 and
    // H01, the cancel keeps them, and entry 0 returns to type 1 and L01.
    const struct
    {
        int nChoose; // entry to select, -1 to cancel
        int nResult, nType;
        const char* id;
    } cases[] = {{2, 1, 6, "H01"}, {-1, 0, 6, "H01"}, {0, 1, 1, "L01"}};
    int nType = 1;
    CString strID = "L02";
    // L02 is the list to start from, and it stands at index 1.
    int nStartExpected = 1;
    for (const auto& c : cases)
    {
        Seen seen;
        // Set up before DoSelectUI, which does not return while the window is open, so the window
        // has to be driven from these callbacks.
        CModalScript script(
            [&]() {
                HWND hDlg = COVSymbolListMgr::GetOpenPicker();
                // Returns false until the window is visible; true ends the script after its one
                // pass.
                if (hDlg == NULL || !::IsWindowVisible(hDlg))
                    return false;
                HWND hList = ::GetDlgItem(hDlg, 1001);
                seen.nCount = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
                seen.nStart = (int)::SendMessageA(hList, LB_GETCURSEL, 0, 0);
                char sz[64] = "";
                ::GetWindowTextA(hDlg, sz, sizeof(sz));
                seen.strCaption = sz;
                ::SendMessageA(hList, LB_GETTEXT, 0, (LPARAM)sz);
                seen.strFirst = sz;
                // The button command is posted, not sent, so the dialog handles it only after this
                // callback has returned.
                if (c.nChoose < 0)
                    ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
                else
                {
                    ::SendMessageA(hList, LB_SETCURSEL, c.nChoose, 0);
                    ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
                }
                return true;
            },
            []() {
                // Ends a dialog that is still open, so a script that fails cannot leave the test
                // waiting in it.
                if (HWND hDlg = COVSymbolListMgr::GetOpenPicker())
                    ::EndDialog(hDlg, IDCANCEL);
            });
        EXPECT_EQ(c.nResult, COVSymbolListMgr::DoSelectUI(&mgr, mgr.m_pSymbolTable, NULL, nType, strID, 1));
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(3, seen.nCount);
        EXPECT_EQ(nStartExpected, seen.nStart) << "the starting list is selected";
        EXPECT_EQ(CString("\xBF\xEF\xBE\xDC\xB0\xD3\xAB\x7E\xB2\xD5\xA6\x58"), seen.strCaption);
        EXPECT_EQ(CString("Banks"), seen.strFirst);
        EXPECT_EQ(c.nType, nType);
        EXPECT_EQ(CString(c.id), strID);
        // A chosen entry is the next starting selection, a cancel keeps the last one: 1, then 2,
        // then 2 again.
        nStartExpected = c.nChoose >= 0 ? c.nChoose : nStartExpected;
    }

    COVSymbolListMgr::SearchAnswer answer;
    answer.nResult = IDCANCEL;
    COVSymbolListMgr::PushSearchAnswer(answer);
    // The picker windows are still on here, and no script stands ready to close one, so the queued
    // answer must be taken first.
    EXPECT_EQ(0, COVSymbolListMgr::DoSelectUI(&mgr, mgr.m_pSymbolTable, NULL, nType, strID, 1)) << "scripted, no window";
    // The switch is static; left on, a later pick with an empty queue would open a real window and
    // wait.
    COVSymbolListMgr::SetPickerWindows(FALSE);
    COVSymbolListMgr::ClearSearchAnswers();
}
