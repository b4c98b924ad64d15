// The hub's installation actions: installer switches on the application's registry keys of a
// company name of this test process, the version backup, the pending installer's start.
#include "OvcMgr.h"
#include "OvcCommandLineInfo.h"

#include <gtest/gtest.h>

#include <io.h>
#include <stdio.h>

#include <OVLog.h>
#include <ovCommon.h>

#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "CabinetReader.h"
#include "InstallerFixture.h"
#include "RegistryKey.h"
#include "TestFolder.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Command-line pairs.

struct PairCase
{
    // The full line, program path included; a pair with an empty first part is a value that
    // follows no switch.
    const char* pszLine;
    std::vector<std::pair<std::string, std::string>> pairs;
};

// The program path yields no pair. A switch takes the next token as its value even if that starts
// with a slash: "/Commit /SetUser u1" gives Commit with "/SetUser", then u1 without a switch.
// Quotes group words in the program path only, so a later "a b" splits at the blank, and a tab
// does not split at all.
TEST(OvcCommandLineInfo, TheCommandLineIsReadAsSwitchAndValuePairs)
{
    const PairCase cases[] = {
        {"ov.exe /Install a.exe,b.exe", {{"Install", "a.exe,b.exe"}}},
        {"  ov.exe   /SetOvs    h1/OVSSvr   ", {{"SetOvs", "h1/OVSSvr"}}},
        {"ov.exe /Commit /SetUser u1", {{"Commit", "/SetUser"}, {"", "u1"}}},
        {"ov.exe -SetUser", {{"SetUser", ""}}},
        {"ov.exe first /a\tb c", {{"", "first"}, {"a\tb", "c"}}},
        {"ov.exe \"a b\" /x", {{"", "\"a"}, {"", "b\""}, {"x", ""}}},
        {"\"C:\\Program Files\\ov.exe\" /GetOvs", {{"GetOvs", ""}}},
        {"ov.exe", {}},
    };
    for (const PairCase& c : cases)
    {
        SCOPED_TRACE(c.pszLine);
        COvcCommandLineInfo info(c.pszLine);
        std::vector<std::pair<std::string, std::string>> pairs;
        CString strSwitch, strValue;
        // FirstPair returns FALSE at once when nothing follows the program path, so such a line
        // leaves the list empty.
        for (BOOL b = info.FirstPair(strSwitch, strValue); b; b = info.NextPair(strSwitch, strValue))
            pairs.emplace_back((LPCTSTR)strSwitch, (LPCTSTR)strValue);
        EXPECT_EQ(c.pairs, pairs);
        // FirstPair starts over.
        if (!c.pairs.empty())
        {
            ASSERT_TRUE(info.FirstPair(strSwitch, strValue));
            EXPECT_EQ(c.pairs[0].first, (LPCTSTR)strSwitch);
        }
        else
        {
            EXPECT_FALSE(info.FirstPair(strSwitch, strValue));
        }
    }
    // The program path loses its quotes, while the command-line text keeps them and loses only the
    // blanks around it.
    COvcCommandLineInfo quoted("\"C:\\Program Files\\ov.exe\" /GetOvs");
    EXPECT_STREQ("C:\\Program Files\\ov.exe", quoted.GetProgramPath());
    EXPECT_STREQ("\"C:\\Program Files\\ov.exe\" /GetOvs", quoted.GetCommandLineText());
    COvcCommandLineInfo plain("  ov.exe /x  ");
    EXPECT_STREQ("ov.exe", plain.GetProgramPath());
    EXPECT_STREQ("ov.exe /x", plain.GetCommandLineText());
}

// Every log file of a test's log folder (the program's log closed first), lines ending in "\n".
std::string LogTextOf(const CTestFolder& folder)
{
    OvLog().Close();
    std::string text;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder.File("*.log").c_str(), &fd);
    // Without a log file the text is empty, so a search for an expected line fails in the test
    // itself.
    if (h == INVALID_HANDLE_VALUE)
        return text;
    do
        text += folder.Read(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());    // lines as "\n"
    return text;
}

// ---------------------------------------------------------------------------------------------
// Switches.

// The application's names for the switches: a company of this test process; records the
// application-list requests.
class CInstallContext : public IAppContext
{
public:
    // The process id in the company name keeps the registry keys of test runs at the same time
    // apart.
    CInstallContext() : m_strCompany(("OvkTests" + std::to_string(GetCurrentProcessId())).c_str()), m_strProduct("VIVEDUR") {}
    const CString& GetCompanyName() const override { return m_strCompany; }
    const CString& GetProductName() const override { return m_strProduct; }
    const CString& GetVersionText() const override { return m_strEmpty; }
    const CString& GetLangText() const override { return m_strEmpty; }
    const CString& GetEdition() const override { return m_strEmpty; }
    HINSTANCE GetInstanceHandle() const override { return NULL; }
    LPCTSTR GetCmdLineText() const override { return ""; }
    void SetPendingInstaller(LPCTSTR) override {}
    void ReadAppInitState() override {}
    // NULL is stored as "<self>", so the order of requests can be compared as plain texts.
    void RecordAppListOf(LPCTSTR pszFile) override { m_recorded.push_back(pszFile != NULL ? pszFile : "<self>"); }

    CString m_strCompany;
    CString m_strProduct;
    CString m_strEmpty;
    std::vector<std::string> m_recorded;
};

// A manager that counts its first steps.
class CCountingMgr : public CMgrBase
{
public:
    // The base class still does its work; the count only shows that a switch reached this manager.
    BOOL InitPre(int* pContinue) override
    {
        m_nInitPre++;
        return CMgrBase::InitPre(pContinue);
    }
    int m_nInitPre = 0;
};

// Each test gets its own application context, internal name, log folder and registry branch. The
// constructor replaces the process-wide settings and keeps the old ones; the destructor puts them
// back, so tests do not see each other's state.
class OvcMgrInstallTest : public ::testing::Test
{
protected:
    OvcMgrInstallTest() : m_log("ovkinstlog")
    {
        m_pSavedContext = GetAppContext();
        SetAppContext(&m_context);
        m_strSavedInternal = GetInternalName();
        SetInternalName("OVKTALOR");
        // The key of company and product, under which all the helpers below work; the tests pass
        // sub-keys with a leading backslash, or "" for this key itself.
        m_strBase = "SOFTWARE\\" + std::string((LPCTSTR)m_context.m_strCompany) + "\\VIVEDUR";
        // The hub's first steps run on these two counting managers, so a test can tell how often a
        // switch started them.
        m_hub.SetInstallListForTest({&m_mgr1, &m_mgr2});
        OvLog().Close();
        OvLog().storage(m_log.Path().c_str(), "OV", "Ov", false);
        ovClearMessageLog();
        ovSetMessageAnswer(IDOK);
    }
    ~OvcMgrInstallTest() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        // The body of the destructor runs before the members go, so the log is closed while its
        // folder object still exists.
        OvLog().Close();
        // One level above m_strBase: the company key goes with everything below it, including keys
        // a failed test left behind.
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\" + std::string((LPCTSTR)m_context.m_strCompany)).c_str());
        SetInternalName(m_strSavedInternal);
        // Has to happen before m_context is destroyed, or the global pointer would refer to a dead
        // member.
        SetAppContext(m_pSavedContext);
    }

    std::string LogText() { return LogTextOf(m_log); }

    // A string value under the application's machine key, "<missing>" when there is none.
    std::string Value(const std::string& subKey, const char* pszName)
    {
        // Opened for reading without the create argument; a missing key and a missing value both
        // end as "<missing>", which tests tell apart from a stored empty text.
        CRegistryKey key(HKEY_LOCAL_MACHINE, (m_strBase + subKey).c_str(), KEY_READ);
        char szValue[1024] = "";
        DWORD cb = sizeof(szValue);
        if (!key.QueryValue(pszName, (LPBYTE)szValue, &cb))
            return "<missing>";
        return szValue;
    }
    // Server and user settings lie below the internal name that the constructor sets.
    std::string Ovs(const char* pszName) { return Value("\\OVKTALOR\\Ovs", pszName); }

    void SetValue(const std::string& subKey, const char* pszName, const std::string& value)
    {
        // The last argument creates missing keys, so a test can write to a path of several levels
        // at once.
        CRegistryKey key(HKEY_LOCAL_MACHINE, (m_strBase + subKey).c_str(), KEY_ALL_ACCESS, TRUE);
        // The size includes the terminating zero, as a REG_SZ value needs. A failed ASSERT leaves
        // only this helper, not the calling test.
        ASSERT_TRUE(key.SetValue(pszName, (const BYTE*)value.c_str(), (DWORD)value.size() + 1, REG_SZ));
    }

    bool KeyExists(const std::string& subKey)
    {
        CRegistryKey key(HKEY_LOCAL_MACHINE, (m_strBase + subKey).c_str(), KEY_READ);
        return key.IsOpen() != 0;
    }

    // The texts pile up until ovClearMessageLog, so a test that counts messages clears them
    // between two commands.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < ovGetMessageCount(); i++)
        {
            OVMessageRecord record;
            if (ovGetMessage(i, &record))
                texts.push_back((LPCTSTR)record.strText);
        }
        return texts;
    }

    CTestFolder m_log;
    CInstallContext m_context;
    IAppContext* m_pSavedContext;
    CString m_strSavedInternal;
    std::string m_strBase;
    // Declared before the hub and so destroyed after it; the hub was given their addresses.
    CCountingMgr m_mgr1, m_mgr2;
    COvcMgr m_hub;
};

// Standard output of the calls made while it lives, kept in a file of the test folder.
class CStdoutCapture
{
public:
    CStdoutCapture(const CTestFolder& folder, const char* pszName) : m_folder(folder), m_name(pszName)
    {
        // Text buffered before the capture has to go to the real output, not into the file.
        fflush(stdout);
        // A second descriptor for the real output; without it there would be no way back after
        // freopen.
        m_nSaved = _dup(_fileno(stdout));
        // Binary mode keeps "\n" as one byte, so the captured text can be compared exactly.
        m_bOk = freopen(folder.File(pszName).c_str(), "wb", stdout) != NULL;
    }
    // Covers a test that leaves the block early through a failed ASSERT.
    ~CStdoutCapture() { Restore(); }
    std::string Text()
    {
        // Restoring flushes the last text into the file and lets go of it, so the read below sees
        // everything. Output after this call goes to the real stdout again.
        Restore();
        return m_folder.Read(m_name.c_str());
    }
    bool m_bOk;

private:
    void Restore()
    {
        // -1 marks the output as restored, so the destructor does nothing after Text has been
        // called.
        if (m_nSaved < 0)
            return;
        fflush(stdout);
        // Points the descriptor of stdout back at the real output, which also closes the capture
        // file.
        _dup2(m_nSaved, _fileno(stdout));
        _close(m_nSaved);
        m_nSaved = -1;
    }
    // A reference, so the folder has to outlive the capture; the fixture's m_log does.
    const CTestFolder& m_folder;
    std::string m_name;
    int m_nSaved;
};

// ProcessCommandLine returns 1 when the line held an action and the program should stop, even if
// that action only printed its usage.
TEST_F(OvcMgrInstallTest, SetOvsSetsThePrimaryServerAndGetOvsShowsIt)
{
    // Nothing stored yet.
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /GetOvs"));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("ServerIP:\t\t\nPrimary\t- UnDefined\nBackup\t- UnDefined", Messages()[0]);
    ovClearMessageLog();

    // An old backup server is stored first so that its clearing by SetOvs can be seen.
    SetValue("\\OVKTALOR\\Ovs", "Backup", "old/OVSSvr");
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /SetOvs h1/OVSSvr"));
    EXPECT_EQ("h1/OVSSvr", Ovs("Primary"));
    // The value exists but is empty, and GetOvs below shows it as UnDefined just like a missing
    // one.
    EXPECT_EQ("", Ovs("Backup"));
    EXPECT_TRUE(Messages().empty());

    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /GetOvs"));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("ServerIP:\t\t\nPrimary\t- h1/OVSSvr\nBackup\t- UnDefined", Messages()[0]);

    // No value: the usage on standard output, the servers unchanged, still an action.
    std::string usage;
    {
        CStdoutCapture out(m_log, "stdout.txt");
        ASSERT_TRUE(out.m_bOk);
        EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /SetOvs"));
        // Copied out of the block so that the comparison runs after the capture has ended.
        usage = out.Text();
    }
    EXPECT_EQ("* Error *\nUsage: ovc.exe /SetOvs <OvsIP> or /SetUser <UserID>", usage);
    EXPECT_EQ("h1/OVSSvr", Ovs("Primary"));
}

// Unlike SetOvs, SetUser accepts a missing value: it stores an empty user, which is how the
// automatic user is cleared.
TEST_F(OvcMgrInstallTest, SetUserTakesItsValueAndAnEmptyOneAsTheLastToken)
{
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /SetUser u2"));
    EXPECT_EQ("u2", Ovs("UserAuto"));
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /GetUser"));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("UseID:\t\t\nu2", Messages()[0]);

    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /SetUser"));
    // Empty, not "<missing>": the value was overwritten rather than deleted.
    EXPECT_EQ("", Ovs("UserAuto"));
    ovClearMessageLog();
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /GetUser"));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("UseID:\t\t\nUnDefined", Messages()[0]);
}

// A result of 0 means no installation action was found and the normal start continues.
TEST_F(OvcMgrInstallTest, UnknownSwitchesAndEmbeddingLetTheStartGoOn)
{
    for (const char* pszLine : {"ov.exe", "ov.exe /Embedding", "ov.exe -Embedding /Foo bar", "ov.exe value"})
        EXPECT_EQ(0, m_hub.ProcessCommandLine(pszLine)) << pszLine;
    // A switch right after another is that one's value.
    EXPECT_EQ(0, m_hub.ProcessCommandLine("ov.exe /Embedding /Rollback"));
    // The x is taken as the value of Embedding, so rollback is a switch of its own here; it also
    // matches in lower case.
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Embedding x /rollback"));
    EXPECT_NE(std::string::npos, LogText().find("--Ovc Cmd: Rollback-- \n"));
    // None of these lines, Rollback included, runs the managers' first steps or creates the
    // application key.
    EXPECT_EQ(0, m_mgr1.m_nInitPre);
    EXPECT_FALSE(KeyExists(""));
}

// Commit carries the values of the keys directly below OVC over to keys of the same name below the
// internal name, then removes OVC with all it holds. The 600-byte value, the values of OVC itself
// and deeper keys are not carried over and so go with it.
TEST_F(OvcMgrInstallTest, CommitMovesTheStagedShortValuesAndSetsOnlyEmptyServers)
{
    // OVC\S1 with a short and a 600-byte value; a value of OVC itself and a deeper key.
    SetValue("\\OVC\\S1", "Short", "x1");
    {
        CRegistryKey s1(HKEY_LOCAL_MACHINE, (m_strBase + "\\OVC\\S1").c_str(), KEY_ALL_ACCESS);
        std::string big(600, 'b');
        ASSERT_TRUE(s1.SetValue("Long", (const BYTE*)big.data(), (DWORD)big.size(), REG_BINARY));
    }
    SetValue("\\OVC", "Top", "t");
    SetValue("\\OVC\\S1\\Deep", "D", "d");
    SetValue("\\OVKTALOR\\Ovs", "Primary", "kept/OVSSvr");

    // The first item is meant for Primary and the second for Backup. Primary already holds a
    // server, so a is ignored, while b fills the missing Backup.
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Commit a,b"));
    EXPECT_EQ("x1", Value("\\OVKTALOR\\S1", "Short"));
    EXPECT_EQ("<missing>", Value("\\OVKTALOR\\S1", "Long"));
    EXPECT_EQ("<missing>", Value("\\OVKTALOR", "Top"));
    EXPECT_FALSE(KeyExists("\\OVKTALOR\\S1\\Deep"));
    EXPECT_FALSE(KeyExists("\\OVC"));
    EXPECT_EQ("kept/OVSSvr", Ovs("Primary"));
    EXPECT_EQ("b", Ovs("Backup"));
    std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("--Ovc Cmd: Commit-- \n"));
    EXPECT_NE(std::string::npos, log.find("OVC registry copy/delete finish\n"));
    // A server that was kept leaves no log line.
    EXPECT_EQ(std::string::npos, log.find("Set Ovs Server Primary"));
    EXPECT_NE(std::string::npos, log.find("Set Ovs Server Backup: b\n"));
}

// With no sub-key below OVC there is nothing to move, so the staging key is not deleted and the
// finish line is not logged; the servers are handled all the same.
TEST_F(OvcMgrInstallTest, CommitWithoutStagedKeysCopiesNothingButSetsTheServers)
{
    SetValue("\\OVC", "Top", "t");  // a staging key without sub-keys stays
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Commit p1/OVSSvr"));
    EXPECT_TRUE(KeyExists("\\OVC"));
    EXPECT_EQ("p1/OVSSvr", Ovs("Primary"));
    // One item only: Backup is not written at all, which differs from the empty text SetOvs
    // leaves.
    EXPECT_EQ("<missing>", Ovs("Backup"));
    std::string log = LogText();
    EXPECT_EQ(std::string::npos, log.find("OVC registry copy/delete finish"));
    EXPECT_NE(std::string::npos, log.find("Set Ovs Server Primary: p1/OVSSvr\n"));

    // An empty first item leaves the second as the backup.
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Commit ,b2"));
    EXPECT_EQ("p1/OVSSvr", Ovs("Primary"));
    EXPECT_EQ("b2", Ovs("Backup"));
}

// This switch writes to the current user's real Internet settings, outside the keys of the test
// company, so the fixture's cleanup does not cover it.
TEST_F(OvcMgrInstallTest, SetConnLimitRaisesBothLimitsToTwelve)
{
    const char* kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    const char* kNames[] = {"MaxConnectionsPer1_0Server", "MaxConnectionsPerServer"};
    // The user's values are restored afterwards.
    DWORD saved[2] = {};
    // Tells a value that was absent from one that was 0, since the two are restored in different
    // ways.
    bool had[2] = {};
    {
        CRegistryKey key(HKEY_CURRENT_USER, kKey, KEY_READ);
        for (int i = 0; i < 2; i++)
        {
            // Set again in each round, because the query takes the buffer size in and may change
            // it.
            DWORD cb = 4;
            had[i] = key.QueryValue(kNames[i], (LPBYTE)&saved[i], &cb) != 0;
        }
    }
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /SetConnLimit"));
    {
        CRegistryKey key(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS);
        for (int i = 0; i < 2; i++)
        {
            DWORD dw = 0, cb = 4, type = 0;
            // EXPECT and not ASSERT, so that a failed check does not skip the restoring below.
            EXPECT_TRUE(key.QueryValue(kNames[i], (LPBYTE)&dw, &cb, &type)) << kNames[i];
            EXPECT_EQ((DWORD)REG_DWORD, type);
            EXPECT_EQ(12u, dw) << kNames[i];
            // A value that existed gets its old number back; otherwise the new one is deleted.
            if (had[i])
                key.SetValue(kNames[i], (const BYTE*)&saved[i], 4, REG_DWORD);
            else
                RegDeleteValueA(key.GetHandle(), kNames[i]);
        }
    }
    EXPECT_NE(std::string::npos, LogText().find("--Ovc Cmd: SetConnLimit-- \n"));
}

// Each name in the comma list is recorded and followed by a request for the running program
// itself, so two names give four entries. The managers' first steps run once per command, not once
// per name.
TEST_F(OvcMgrInstallTest, InstallRecordsEveryNamedProgramAndRunsTheFirstSteps)
{
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Install a.exe,b.exe"));
    EXPECT_EQ((std::vector<std::string>{"a.exe", "<self>", "b.exe", "<self>"}), m_context.m_recorded);
    EXPECT_EQ(1, m_mgr1.m_nInitPre);
    EXPECT_EQ(1, m_mgr2.m_nInitPre);
    std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("--Ovc Cmd: Install-- a.exe,b.exe\n"));
    EXPECT_NE(std::string::npos, log.find("Make application registry information a.exe\n"));
    EXPECT_NE(std::string::npos, log.find("Make application registry information b.exe\n"));

    // No value: no program recorded, the first steps still run, the program stops.
    m_context.m_recorded.clear();
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Install"));
    EXPECT_TRUE(m_context.m_recorded.empty());
    // The count goes on from the first command: one run there and one here.
    EXPECT_EQ(2, m_mgr1.m_nInitPre);
}

TEST_F(OvcMgrInstallTest, UninstallRemovesTheWholeApplicationKey)
{
    SetValue("\\OVKTALOR\\Ovs", "Primary", "h1/OVSSvr");
    // Lies beside the internal name's key, so its removal shows that the whole product key goes
    // and not just one branch.
    SetValue("\\AppList\\History", "Hist0", "x");
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Uninstall"));
    EXPECT_FALSE(KeyExists(""));
    EXPECT_EQ(1, m_mgr1.m_nInitPre);
    std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("--Ovc Cmd: Uninstall-- \n"));
    EXPECT_NE(std::string::npos, log.find("Clean LM registry key: " + m_strBase + "\n"));

    // Without a product name the key would be the company's or SOFTWARE itself: nothing goes.
    SetValue("", "Marker", "m");
    // m_strBase was built in the constructor and still names the product, so Marker can be looked
    // up after the name is emptied.
    m_context.m_strProduct.Empty();
    // Still reported as a handled action, although nothing is removed.
    EXPECT_EQ(1, m_hub.ProcessCommandLine("ov.exe /Uninstall"));
    EXPECT_EQ("m", Value("", "Marker"));
}

// The function deletes the named key with its values and all levels below it, but leaves the
// parent.
TEST_F(OvcMgrInstallTest, DeleteRegistryTreeRemovesEveryLevel)
{
    SetValue("\\T\\A\\B", "v", "1");
    SetValue("\\T\\C", "v", "2");
    SetValue("\\T", "v", "3");
    // A missing root or an empty path is refused before anything is deleted; an empty path would
    // stand for the root key itself.
    EXPECT_FALSE(DeleteRegistryTree(NULL, (m_strBase + "\\T").c_str()));
    EXPECT_FALSE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, ""));
    EXPECT_TRUE(KeyExists("\\T\\A\\B"));
    EXPECT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, (m_strBase + "\\T").c_str()));
    EXPECT_FALSE(KeyExists("\\T"));
    EXPECT_TRUE(KeyExists(""));
}

// ---------------------------------------------------------------------------------------------
// Files: backup and the pending installer.

TEST(OvcMgrFilesTest, DeleteMatchingFilesRemovesThePatternsFilesOnly)
{
    CTestFolder folder("ovkmatch");
    folder.Write("a.cab", "a");
    folder.Write("b.cab", "b");
    folder.Write("c.txt", "c");
    // A folder whose name matches the pattern; it has to survive.
    CreateDirectoryA(folder.File("sub.cab").c_str(), NULL);
    EXPECT_TRUE(COvcMgr::DeleteMatchingFiles(folder.Path().c_str(), "*.cab"));
    EXPECT_FALSE(folder.Exists("a.cab"));
    EXPECT_FALSE(folder.Exists("b.cab"));
    EXPECT_TRUE(folder.Exists("c.txt"));
    EXPECT_TRUE(folder.Exists("sub.cab"));
    // A folder that does not exist counts as success, since there is nothing to delete. This path
    // ends in a backslash and the one above does not; both forms are accepted.
    EXPECT_TRUE(COvcMgr::DeleteMatchingFiles((folder.Path() + "\\missing\\").c_str(), "*.cab"));
}

// Program files and log have separate folders, so the log being written does not become part of
// the backup.
class OvcMgrBackupTest : public ::testing::Test
{
protected:
    OvcMgrBackupTest() : m_program("ovkprogram"), m_log("ovkbacklog")
    {
        OvLog().Close();
        OvLog().storage(m_log.Path().c_str(), "OV", "Ov", false);
    }
    ~OvcMgrBackupTest() override { OvLog().Close(); }
    std::string LogText() { return LogTextOf(m_log); }
    // The names of the folder's files matching the pattern.
    std::vector<std::string> Files(const std::string& pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        // The pattern may name a sub-folder, as in "Backup\*.cab", but the names returned are bare
        // file names.
        HANDLE h = FindFirstFileA(m_program.File(pattern.c_str()).c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(fd.cFileName);
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return names;
    }
    CTestFolder m_program;
    CTestFolder m_log;
};

// Builds a program folder with files, sub-folders and two old cabinets, backs it up, then unpacks
// the result and compares every file byte for byte.
TEST_F(OvcMgrBackupTest, TheBackupHoldsEveryTopLevelProgramFileAndReplacesTheOlderOnes)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 5; i++)
    {
        std::string bytes;
        // The files grow from 20000 to 100000 bytes, and their contents depend on both position
        // and file number, so mixed-up or cut data would be noticed.
        for (int j = 0; j < 20000 * (i + 1); j++)
            bytes += (char)((j * 7919 + i * 31) >> 3);
        files.emplace_back("file" + std::to_string(i) + ".dll", bytes);
    }
    files.emplace_back("ov.ini", "[Setting]\r\nA=1\r\n");
    for (const auto& f : files)
        ASSERT_TRUE(m_program.Write(f.first.c_str(), f.second));
    CreateDirectoryA(m_program.File("Log").c_str(), NULL);
    // A file in a sub-folder, which the backup has to leave out; the count of extracted names
    // checks this.
    m_program.Write("Log\\OV20261214.log", "old log");
    CreateDirectoryA(m_program.File("Backup").c_str(), NULL);
    // Two older cabinets, both of which have to go, while the note beside them stays.
    m_program.Write("Backup\\20200101000000_1.cab", "old");
    m_program.Write("Backup\\20200101000000_2.cab", "old");
    m_program.Write("Backup\\note.txt", "kept");

    COvcMgr hub;
    ASSERT_TRUE(hub.BackupVersion(m_program.Path().c_str()));
    std::vector<std::string> cabs = Files("Backup\\*.cab");
    ASSERT_EQ(1u, cabs.size());
    const std::string& name = cabs[0];
    // 14 digits of the time stamp and the six characters of "_1.cab" make 20.
    ASSERT_EQ(20u, name.size()) << name;
    EXPECT_EQ(std::string::npos, name.substr(0, 14).find_first_not_of("0123456789")) << name;
    EXPECT_EQ("_1.cab", name.substr(14));
    EXPECT_TRUE(m_program.Exists("Backup\\note.txt"));

    const std::string out = m_program.File("extracted");
    CreateDirectoryA(out.c_str(), NULL);
    std::vector<std::string> names;
    ASSERT_TRUE(ExtractCabinetSet(m_program.File("Backup"), name, out, &names));
    // An equal count means that nothing else, such as the old log or the note, got into the
    // cabinet.
    EXPECT_EQ(files.size(), names.size());
    // EXPECT_TRUE on the comparison keeps a failure from printing up to 100000 bytes of file
    // content.
    for (const auto& f : files)
        EXPECT_TRUE(f.second == m_program.Read(("extracted\\" + f.first).c_str())) << f.first;

    std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("VersionBackup Begin\n"));
    // The first 15 characters are the time stamp and the underscore: the log names the set without
    // cabinet number and extension.
    EXPECT_NE(std::string::npos, log.find("VersionBackup End: " + name.substr(0, 15) + " TimeCost: "));
}

// The failure has to show both in the result and in the log.
TEST_F(OvcMgrBackupTest, ABackupThatCannotBeWrittenIsReportedAsFailed)
{
    m_program.Write("a.dll", "a");
    // "Backup" is a file: its folder cannot be made.
    m_program.Write("Backup", "not a folder");
    COvcMgr hub;
    EXPECT_FALSE(hub.BackupVersion(m_program.Path().c_str()));
    EXPECT_NE(std::string::npos, LogText().find("InitCabinet Fail\n"));
}

// Options start with a slash or a dash and match in any case. A quoted path keeps its blanks and
// loses its quotes, an update list splits at semicolons, and a product code counts as a package.
// /forcerestart and /passive begin like the repair and package options but name nothing, and a
// final /i without a value finds nothing.
TEST(OvcMgrFilesTest, TheMsiexecPackagesOfAPendingTextAreFound)
{
    struct
    {
        const char* pszText;
        std::vector<std::string> packages;
    } cases[] = {
        {"/i update.msi /qn", {"update.msi"}},
        {"/qn /I \"C:\\My Files\\u p.msi\" REBOOT=0", {"C:\\My Files\\u p.msi"}},
        {"-package a.msi /update p1.msp;p2.msp", {"a.msi", "p1.msp", "p2.msp"}},
        {"/fa repair.msi /forcerestart", {"repair.msi"}},
        {"/x {12345678-1234-1234-1234-123456789012}", {"{12345678-1234-1234-1234-123456789012}"}},
        {"/jm adv.msi", {"adv.msi"}},
        {"/passive /norestart", {}},
        {"/i", {}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        CStringArray packages;
        BOOL bFound = COvcMgr::FindInstallerPackages(c.pszText, packages);
        std::vector<std::string> found;
        for (INT_PTR i = 0; i < packages.GetSize(); i++)
            found.push_back((LPCTSTR)packages[i]);
        EXPECT_EQ(!c.packages.empty(), bFound != FALSE) << c.pszText;
        // The list is compared only after a hit; its content on FALSE is not part of what is
        // tested.
        if (bFound)
        {
            EXPECT_EQ(c.packages, found) << c.pszText;
        }
    }
}

// RunPendingInstaller takes either the path of an installer or a text of msiexec options. It
// returns FALSE without starting anything when the check of the file fails or the options name no
// package, and logs the reason.
TEST_F(OvcMgrBackupTest, OnlyATrustedInstallerOrPackageIsStarted)
{
    COvcMgr hub;
    // An unsigned installer; an msiexec text whose package is unsigned or missing, or names none.
    const std::string unsignedPath = UnsignedInstallerPath();
    m_program.Write("update.msi", "not a package");
    // The quotes keep the path one argument even if the test folder's path contains blanks.
    const std::string msiText = "/i \"" + m_program.File("update.msi") + "\" /qn";
    for (const std::string& text : {unsignedPath, msiText, std::string("/i no_such.msi /qn"), std::string("/qn")})
        EXPECT_FALSE(hub.RunPendingInstaller(text.c_str())) << text;
    std::string log = LogText();
    // This line is logged for a start, so its absence shows that none of the four texts got that
    // far.
    EXPECT_EQ(std::string::npos, log.find("Ovc: Exec Image"));
    // Each kind of refusal has its own wording and ends with the path or text concerned.
    EXPECT_NE(std::string::npos, log.find("Ovc: installer not trusted, not started: " + unsignedPath));
    EXPECT_NE(std::string::npos, log.find("Ovc: installer package not trusted, not started: " + m_program.File("update.msi")));
    EXPECT_NE(std::string::npos, log.find("Ovc: installer names no package, not started: /qn"));

#ifdef OVK_SIGNED_INSTALLER
    // A signed installer (it does nothing when started).
    ASSERT_TRUE(TrustTestRoot());
    // Built only where a signed test installer is available; it shows that the refusals above do
    // not come from rejecting everything.
    EXPECT_TRUE(hub.RunPendingInstaller(SignedInstallerPath().c_str()));
    // The log is read again, because the text fetched earlier ends before this start.
    EXPECT_NE(std::string::npos, LogText().find("Ovc: Exec Image " + SignedInstallerPath()));
#endif
}

}  // namespace
