// The application catalogue: the AppList key, the download folder's partial files and
// installers, starting an entry and removing a download.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <ovCommon.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "AppCatalog.h"
#include "TestFolder.h"
#include "Utility.h"

namespace {

// Tests the application catalogue against a real registry key and real files. The fixture builds a
// key under HKEY_CURRENT_USER and two test folders, and its helpers write application entries,
// partial downloads and installers there. The tests load a catalogue from the key, let it scan the
// download folder and check which entries, records and files remain. The download folder is a
// setting outside the catalogue, so SetUp points it at a test folder and TearDown resets it.
void SetText(HKEY hKey, const char* pszName, const char* pszValue)
{
    RegSetValueExA(hKey, pszName, 0, REG_SZ, (const BYTE*)pszValue, (DWORD)strlen(pszValue) + 1);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the byte count exact, which the size checks of the partial files depend
    // on.
    FILE* f = fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A partial file: the record, then nExtra bytes received.
std::string PartialBytes(const char* pszKey, int nHeld, int nExtra, bool bTag = true)
{
    DownloadHeader rec;
    InitDownloadHeader(&rec);
    // Differs from the valid tag "QUIVERA!" in the last character alone, so the whole tag has to
    // be compared to notice it.
    if (!bTag)
        memcpy(rec.tag, "QUIVERA?", 8);
    // Copies at most the eight bytes of the field and no terminator, as a key of full width leaves
    // no room for one.
    memcpy(rec.szKey, pszKey, strlen(pszKey) < 8 ? strlen(pszKey) : 8);
    memcpy(rec.szVersion, "2.0", 3);
    memcpy(rec.szSecond, "A", 1);
    strcpy(rec.szPath, "http://127.0.0.1/upd/setup.exe");
    // The recorded count is set apart from nExtra, so a case can claim 5 bytes received and supply
    // 4.
    rec.nBytesDone = nHeld;
    rec.nTotalSize = 1000;
    return std::string((const char*)&rec, sizeof(rec)) + std::string((size_t)nExtra, 'x');
}

class AppCatalogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process ID keeps test programs that run at the same time out of each other's keys.
        // The key is deleted first in case an aborted run with the same ID left entries behind.
        m_strRoot = "Software\\OvkTests\\AppCat" + std::to_string(GetCurrentProcessId());
        m_strList = m_strRoot + "\\AppList";
        SHDeleteKeyA(HKEY_CURRENT_USER, m_strRoot.c_str());
        m_exe = m_folder.File("app.exe");
        WriteBytes(m_exe, "MZ");
        // Relative executables lie in the program folder.
        WriteBytes(std::string(GetModuleFolder()) + "\\a.ex", "MZ");
        WriteBytes(std::string(GetModuleFolder()) + "\\abc", "MZ");
        // The folder is also created here, because ScanDownloads attaches nothing when it is
        // missing.
        SetDownloadFolder(m_downloads.File("Download").c_str());
        CreateDirectoryA(m_downloads.File("Download").c_str(), NULL);
    }
    void TearDown() override
    {
        SHDeleteKeyA(HKEY_CURRENT_USER, m_strRoot.c_str());
        DeleteFileA(GetModuleFolder() + "\\a.ex");
        DeleteFileA(GetModuleFolder() + "\\abc");
        SetDownloadFolder(NULL);
    }
    // A null pszExe or pszName leaves that value out altogether, which differs from an empty text;
    // the tests use this for entries without an executable or a name.
    void AddApp(const char* pszKey, const char* pszExe, const char* pszName = nullptr,
                const std::vector<std::pair<const char*, const char*>>& history = {})
    {
        HKEY hKey = NULL;
        std::string key = m_strList + "\\" + pszKey;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL),
                  ERROR_SUCCESS);
        if (pszExe != nullptr)
            SetText(hKey, "Executable", pszExe);
        if (pszName != nullptr)
            SetText(hKey, "Name", pszName);
        SetText(hKey, "Version", "1.9");
        SetText(hKey, "Lang", "CHT");
        SetText(hKey, "InstallDate", "20261213");
        SetText(hKey, "CfgFile", "app.xml");
        if (!history.empty())
        {
            HKEY hHist = NULL;
            ASSERT_EQ(RegCreateKeyExA(hKey, "History", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hHist, NULL), ERROR_SUCCESS);
            for (const auto& h : history)
                SetText(hHist, h.first, h.second);
            RegCloseKey(hHist);
        }
        RegCloseKey(hKey);
    }
    // The subkeys in the order the registry gives them.
    std::vector<std::string> RegistryOrder()
    {
        std::vector<std::string> names;
        HKEY hList = NULL;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, m_strList.c_str(), 0, KEY_READ, &hList) != ERROR_SUCCESS)
            return names;
        char sz[256];
        DWORD cch = sizeof(sz);
        // RegEnumKeyExA overwrites cch with the length of the name it returned, so the full buffer
        // size is restored before each call. Otherwise a longer name after a short one would end
        // the loop early.
        for (DWORD i = 0; RegEnumKeyExA(hList, i, sz, &cch, NULL, NULL, NULL, NULL) == ERROR_SUCCESS; i++, cch = sizeof(sz))
            names.push_back(sz);
        RegCloseKey(hList);
        return names;
    }
    std::string Download(const char* pszName) const { return m_downloads.File("Download") + "\\" + pszName; }

    CTestFolder m_folder{"appcat"};
    CTestFolder m_downloads{"appdl"};
    std::string m_exe;
    std::string m_strRoot;
    std::string m_strList;
};

// Five entries are written and two survive: "abc" is too short, "Gone" names a file that does not
// exist and "NoExe" has no executable. The two kept paths are one absolute path and one relative
// to the program folder.
TEST_F(AppCatalogTest, LoadKeepsOpenableExecutablesOfFourOrMoreCharactersWithIdsInRegistryOrder)
{
    AddApp("Tools", m_exe.c_str(), "工具", {{"H0", "20250101,1.8,CHT"}, {"H1", "20260101,1.9"}, {"H2", "solo"}});
    AddApp("Four", "a.ex");
    AddApp("three", "abc");           // three characters: refused although the file is there
    AddApp("Gone", "C:\\nowhere\\gone.exe");
    AddApp("NoExe", nullptr, "x");
    CAppCatalog catalog;
    EXPECT_FALSE(catalog.Load((m_strRoot + "\\Missing").c_str(), FALSE));
    ASSERT_TRUE(catalog.Load(m_strList.c_str(), FALSE));
    ASSERT_EQ(catalog.GetCount(), 2);
    std::vector<std::string> kept;
    // The expected order is taken from the registry itself and not from the AddApp calls, as the
    // registry decides how subkeys are enumerated. Names are turned to upper case to match the
    // catalogue's keys.
    for (const std::string& name : RegistryOrder())
    {
        CString strKey(name.c_str());
        strKey.MakeUpper();
        if (strKey == "TOOLS" || strKey == "FOUR")
            kept.push_back((LPCTSTR)strKey);
    }
    ASSERT_EQ(kept.size(), 2u);
    for (size_t i = 0; i < kept.size(); i++)
    {
        CAppEntry* pEntry = catalog.FindByKey(kept[i].c_str());
        ASSERT_NE(pEntry, nullptr) << kept[i];
        // Commands start at 1900 and count only kept entries, so the refused ones leave no gap and
        // the two get 1900 and 1901.
        EXPECT_EQ(pEntry->nCommand, 1900u + (UINT)i) << kept[i];
        EXPECT_EQ(catalog.FindByCommand(1900 + (UINT)i), pEntry);
    }
    CAppEntry* pTools = catalog.FindByKey("TOOLS");
    EXPECT_EQ(catalog.FindByKey("Tools"), nullptr);   // keys are upper case, compared exactly
    EXPECT_STREQ(pTools->strName, "工具");
    EXPECT_STREQ(catalog.FindByKey("FOUR")->strName, "a.ex");   // no "Name": the executable
    EXPECT_STREQ(pTools->strVersion, "1.9");
    EXPECT_STREQ(pTools->strLang, "CHT");
    EXPECT_STREQ(pTools->strInstallDate, "20261213");
    EXPECT_STREQ(pTools->strCfgFile, "app.xml");
    EXPECT_EQ(pTools->nEnabled, 1);
    EXPECT_EQ(pTools->nPresent, 1);
    EXPECT_EQ(pTools->GetDownloadState(), 0);
    // The first two comma-separated parts are checked. A third part, as in "20250101,1.8,CHT",
    // does not spill into the second, and "solo" leaves the second empty.
    ASSERT_EQ(pTools->arrHistory.GetSize(), 3);
    EXPECT_STREQ(pTools->arrHistory[0].strFirst, "20250101");
    EXPECT_STREQ(pTools->arrHistory[0].strSecond, "1.8");
    EXPECT_STREQ(pTools->arrHistory[1].strFirst, "20260101");
    EXPECT_STREQ(pTools->arrHistory[1].strSecond, "1.9");
    EXPECT_STREQ(pTools->arrHistory[2].strFirst, "solo");
    EXPECT_STREQ(pTools->arrHistory[2].strSecond, "");

    // A second load adds after the entries there; removing keeps the other ids.
    ASSERT_TRUE(catalog.Load(m_strList.c_str(), FALSE));
    // The same two keys are loaded again without replacing the first pair, so 2 + 2 gives 4
    // entries and the commands run up to 1903.
    EXPECT_EQ(catalog.GetCount(), 4);
    EXPECT_NE(catalog.FindByCommand(1903), nullptr);
    EXPECT_TRUE(catalog.Remove(1900));
    EXPECT_FALSE(catalog.Remove(1900));
    EXPECT_EQ(catalog.FindByCommand(1900), nullptr);
    EXPECT_NE(catalog.FindByCommand(1901), nullptr);
    catalog.RemoveAll();
    EXPECT_TRUE(catalog.IsEmpty());
}

// The record decides and not the file name: in the "tools" case the name still says TOOLS, yet the
// file is refused because the record's key matches no entry. Refused partial files are deleted by
// the scan.
TEST_F(AppCatalogTest, PartialFilesAreAttachedOnlyWhenTagKeyAndSizeFit)
{
    AddApp("Tools", m_exe.c_str());
    struct Case
    {
        const char* pszName;
        std::string bytes;
        int nState;      // the entry's state after the scan
        bool bKept;      // the file stays
    } cases[] = {
        {"TOOLS_A_2.0_setup.exe.qv!", PartialBytes("TOOLS", 0, 0), 1, true},     // exactly 572 bytes
        {"TOOLS_A_2.0_setup.exe.QV!", PartialBytes("TOOLS", 5, 5), 1, true},     // the extension in any case
        {"TOOLS_A_2.0_setup.exe.qv!", PartialBytes("TOOLS", 5, 4), 0, false},    // size does not fit
        {"TOOLS_A_2.0_setup.exe.qv!", PartialBytes("TOOLS", -572, 0), 0, false}, // nor a negative count
        {"TOOLS_A_2.0_setup.exe.qv!", PartialBytes("TOOLS", 0, 0, false), 0, false},   // bad tag
        {"TOOLS_A_2.0_setup.exe.qv!", PartialBytes("tools", 0, 0), 0, false},    // no such key
        {"TOOLS_A_2.0_setup.exe.qv!", std::string("QUIVERA!"), 0, false},       // short file
    };
    for (const Case& c : cases)
    {
        // A new catalogue for each case, so a download attached earlier cannot make a later case
        // pass.
        CAppCatalog catalog;
        ASSERT_TRUE(catalog.Load(m_strList.c_str(), FALSE));
        catalog.SetOwnVersion("1.9");
        std::string path = Download(c.pszName);
        WriteBytes(path, c.bytes);
        // The size must equal the record plus the received count: 572 + 5 = 577 is accepted, while
        // the case with 4 bytes has 576 and is refused. The result tells whether a download was
        // attached.
        EXPECT_EQ(catalog.ScanDownloads(), c.nState != 0) << c.pszName << " " << c.bytes.size();
        CAppEntry* pEntry = catalog.FindByKey("TOOLS");
        EXPECT_EQ(pEntry->GetDownloadState(), c.nState) << c.pszName << " " << c.bytes.size();
        EXPECT_EQ(Exists(path), c.bKept) << c.pszName << " " << c.bytes.size();
        if (c.nState == 1)
        {
            EXPECT_STREQ(pEntry->record.szPath, "http://127.0.0.1/upd/setup.exe");
            // Removing it deletes the partial file named after the record.
            pEntry->RemoveDownload();
            EXPECT_FALSE(Exists(path));
            EXPECT_EQ(pEntry->GetDownloadState(), 0);
            EXPECT_EQ(memcmp(pEntry->record.tag, "QUIVERA!", 8), 0);
            EXPECT_EQ(pEntry->record.szKey[0], '\0');
        }
        // Most cases share one file name, so whatever is left must go before the next case writes
        // its own.
        DeleteFileA(path.c_str());
    }
}

// An installer has no record inside, so key, second field and version come from its name, split at
// the underscores. Versions compare number by number: 1.10 beats 1.9 because 10 is greater than 9,
// although as text it would sort lower.
TEST_F(AppCatalogTest, InstallersNewerThanTheProgramAreAttachedWithTimeAndSizes)
{
    AddApp("Tools", m_exe.c_str());
    struct Case
    {
        const char* pszName;
        int nState;
    } cases[] = {
        {"TOOLS_A_2.0_setup.exe", 2},
        {"TOOLS_A_1.10_setup 1.exe", 2},          // 1.10 is newer than 1.9
        {"TOOLS_A_1.9_setup.exe", 0},             // the program's own version
        {"TOOLS_A_1.8_setup.exe", 0},
        {"tools_A_2.0_setup.exe", 0},             // keys are upper case
        {"TOOLS_A_2.0", 0},                       // three parts
        {"TOOLS_A_2.0_", 0},                      // no rest
        {"TOOLS_LONGSECOND_2.0_setup.exe", 0},    // a part longer than its field
        {"TOOLS_A_2.0.0.0.0_setup.exe", 0},
        {"TOOLS_A_2_0_setup", 0},                 // no extension
    };
    for (const Case& c : cases)
    {
        CAppCatalog catalog;
        ASSERT_TRUE(catalog.Load(m_strList.c_str(), FALSE));
        catalog.SetOwnVersion("1.9");
        std::string path = Download(c.pszName);
        WriteBytes(path, "installer bytes");
        EXPECT_EQ(catalog.ScanDownloads(), c.nState != 0) << c.pszName;
        CAppEntry* pEntry = catalog.FindByKey("TOOLS");
        EXPECT_EQ(pEntry->GetDownloadState(), c.nState) << c.pszName;
        // Unlike a refused partial file, an installer that does not fit stays on disk.
        EXPECT_TRUE(Exists(path)) << c.pszName;   // never deleted
        if (c.nState == 2)
        {
            // For a complete installer szPath holds the local file, whereas a partial download's
            // record holds the source address.
            EXPECT_STREQ(pEntry->record.szPath, path.c_str());
            // Read with the field width, since a value of eight characters has no terminator.
            EXPECT_EQ(GetRecordField(pEntry->record.szKey, 8), "TOOLS");
            EXPECT_EQ(GetRecordField(pEntry->record.szSecond, 8), "A");
            // The text "installer bytes" is 15 characters long; the file is complete, so both
            // sizes are the same.
            EXPECT_EQ(pEntry->record.nBytesDone, 15);
            EXPECT_EQ(pEntry->record.nTotalSize, 15);
            // The time depends on when the test runs, so only its length and the century are
            // checked.
            EXPECT_EQ(strlen(pEntry->record.szTime), 14u);
            EXPECT_EQ(strncmp(pEntry->record.szTime, "20", 2), 0);
            CString strFound;
            EXPECT_TRUE(catalog.FindCompletedDownload(strFound, FALSE));
            EXPECT_STREQ(strFound, path.c_str());
            // A disabled entry keeps its record but is passed over by the search until it is
            // enabled again.
            pEntry->nEnabled = 0;
            EXPECT_FALSE(catalog.FindCompletedDownload(strFound, FALSE));
            pEntry->nEnabled = 1;
            EXPECT_TRUE(catalog.FindCompletedDownload(strFound, TRUE));   // clears
            EXPECT_EQ(pEntry->GetDownloadState(), 0);
            EXPECT_FALSE(catalog.FindCompletedDownload(strFound, FALSE));
        }
        DeleteFileA(path.c_str());
    }
    // An empty installer is left alone; RemoveDownload deletes a complete one.
    {
        CAppCatalog catalog;
        ASSERT_TRUE(catalog.Load(m_strList.c_str(), FALSE));
        catalog.SetOwnVersion("1.9");
        WriteBytes(Download("TOOLS_A_2.0_empty.exe"), "");
        EXPECT_FALSE(catalog.ScanDownloads());
        DeleteFileA(Download("TOOLS_A_2.0_empty.exe").c_str());
        WriteBytes(Download("TOOLS_A_2.0_setup.exe"), "x");
        EXPECT_TRUE(catalog.ScanDownloads());
        catalog.FindByKey("TOOLS")->RemoveDownload();
        EXPECT_FALSE(Exists(Download("TOOLS_A_2.0_setup.exe")));
        EXPECT_EQ(catalog.FindByKey("TOOLS")->GetDownloadState(), 0);
    }
    // Without a download folder nothing is scanned.
    SetDownloadFolder(m_downloads.File("NoFolder").c_str());
    CAppCatalog catalog;
    ASSERT_TRUE(catalog.Load(m_strList.c_str(), FALSE));
    EXPECT_FALSE(catalog.ScanDownloads());
}

// The built name is key, second field, version and the last part of the source, joined by
// underscores. Sources that end in a slash, in ".." or in a name with a colon are refused, as is a
// key that is empty or holds backslashes, because the result could not be a plain file name in the
// folder. A source without any folder part gets the fixed name VaZiviz.exe.
TEST_F(AppCatalogTest, DownloadNamesStayInTheFolderAndFitTheRecord)
{
    std::string folder = m_downloads.File("Fresh");
    SetDownloadFolder(folder.c_str());
    struct Case
    {
        const char* pszKey;
        const char* pszSource;
        const char* pszName;   // nullptr: refused
    } cases[] = {
        {"TOOLS", "http://127.0.0.1/a/setup.exe", "TOOLS_B_3.1_setup.exe"},
        {"TOOLS", "C:\\temp\\local.exe", "TOOLS_B_3.1_local.exe"},
        {"TOOLS", "setup.exe", "TOOLS_B_3.1_VaZiviz.exe"},
        {"TOOLS", "http://127.0.0.1/a/", nullptr},
        {"TOOLS", "http://127.0.0.1/a/..", nullptr},
        {"TOOLS", "http://127.0.0.1/x:y.exe", nullptr},
        {"..\\..", "http://127.0.0.1/a/setup.exe", nullptr},
        {"", "http://127.0.0.1/a/setup.exe", nullptr},
    };
    for (const Case& c : cases)
    {
        DownloadHeader rec;
        InitDownloadHeader(&rec);
        memcpy(rec.szKey, c.pszKey, strlen(c.pszKey));
        memcpy(rec.szSecond, "B", 1);
        memcpy(rec.szVersion, "3.1", 3);
        strcpy(rec.szPath, c.pszSource);
        CString strPath;
        // A refusal shows in two ways, the FALSE result and a path that stays empty.
        EXPECT_EQ(BuildDownloadPath(rec, strPath), c.pszName != nullptr) << c.pszSource;
        if (c.pszName != nullptr)
            EXPECT_STREQ(strPath, (folder + "\\" + c.pszName).c_str());
        else
            EXPECT_TRUE(strPath.IsEmpty());
    }
    EXPECT_TRUE(PathIsDirectoryA(folder.c_str()));   // made when missing
    // A key of eight characters fills its field without a terminator.
    DownloadHeader rec;
    InitDownloadHeader(&rec);
    memcpy(rec.szKey, "ABCDEFGH", 8);
    memcpy(rec.szSecond, "B", 1);
    // The version fills its field as well, so reading either one up to a terminator would run on
    // into the bytes behind it.
    memcpy(rec.szVersion, "12345678", 8);
    strcpy(rec.szPath, "http://h/s.exe");
    CString strPath;
    ASSERT_TRUE(BuildDownloadPath(rec, strPath));
    EXPECT_STREQ(strPath, (folder + "\\ABCDEFGH_B_12345678_s.exe").c_str());
    // A source name that would overrun the path field is refused.
    std::string longName = "http://h/" + std::string(500, 'n') + ".exe";
    memset(rec.szPath, 0, sizeof(rec.szPath));
    memcpy(rec.szPath, longName.c_str(), sizeof(rec.szPath) - 1);
    EXPECT_FALSE(BuildDownloadPath(rec, strPath));
    // A file in place of the folder.
    SetDownloadFolder(m_exe.c_str());
    EXPECT_FALSE(BuildDownloadPath(rec, strPath));

    // SetCompletedDownload fills the fields from the entry's key, cutting texts at their width.
    CAppEntry entry;
    entry.strKey = "TOOLS";
    entry.SetCompletedDownload("1.2.3.4.5", "B", "C:\\d\\x.exe");
    EXPECT_EQ(GetRecordField(entry.record.szKey, 8), "TOOLS");
    // The version has nine characters and the field eight, so the final 5 is cut off and the
    // trailing dot stays.
    EXPECT_EQ(GetRecordField(entry.record.szVersion, 8), "1.2.3.4.");
    EXPECT_STREQ(entry.record.szPath, "C:\\d\\x.exe");
}

// Starting such an entry returns 0 and shows one message that names the entry and its command
// number.
TEST_F(AppCatalogTest, AnEntryWithoutExecutableSaysSo)
{
    CAppEntry entry;
    entry.strName = "工具";
    entry.nCommand = 1903;
    // The log is emptied so that the count of 1 below belongs to this call, and the answer is set
    // beforehand so that the test need not wait for a user.
    ovClearMessageLog();
    ovSetMessageAnswer(IDOK);
    EXPECT_EQ(entry.Execute(""), 0);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ(record.strText, "Error Command 工具(1903)!");
    // Puts the answer back to 0, as it is set outside the fixture and would otherwise carry over
    // to later tests.
    ovSetMessageAnswer(0);
}

} // namespace
