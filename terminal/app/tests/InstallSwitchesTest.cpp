// The installer switches of the installed program: each one acts on the machine's application
// key and ends the program before its windows. The machine key is saved before and restored.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "InstalledProgram.h"

namespace {

// The application's machine key (Software\<company>\<product>), copied aside while it lives.
class CMachineKeyGuard
{
public:
    // The key is the part of kAppListKey before "\AppList", so the guard covers the whole
    // application key and not just the list below it. The process id in the backup name keeps two
    // test processes from writing to the same backup.
    CMachineKeyGuard()
        : m_key(std::string(kAppListKey).substr(0, std::string(kAppListKey).find("\\AppList"))),
          m_backup("Software\\OvkInstallSwitchesBackup" + std::to_string(GetCurrentProcessId()))
    {
        HKEY hKey = NULL;
        // Remembers whether there was a key at all. Without this, a machine that never had the key
        // could not be told from one where the copy failed, and Saved() needs that difference.
        m_bHad = RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_key.c_str(), 0, KEY_READ, &hKey) == ERROR_SUCCESS;
        if (m_bHad)
        {
            HKEY hBackup = NULL;
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_backup.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hBackup, NULL);
            // With NULL as the subkey, RegCopyTreeA copies the values and subkeys of hKey itself.
            // A backup key that could not be created leaves hBackup NULL, which counts as not
            // saved.
            m_bSaved = hBackup != NULL && RegCopyTreeA(hKey, NULL, hBackup) == ERROR_SUCCESS;
            if (hBackup != NULL)
                RegCloseKey(hBackup);
            RegCloseKey(hKey);
        }
    }
    ~CMachineKeyGuard()
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key.c_str());
        if (m_bHad && m_bSaved)
        {
            HKEY hKey = NULL, hBackup = NULL;
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_key.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL);
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_backup.c_str(), 0, KEY_READ, &hBackup);
            if (hKey != NULL && hBackup != NULL)
                RegCopyTreeA(hBackup, NULL, hKey);
            if (hKey != NULL)
                RegCloseKey(hKey);
            if (hBackup != NULL)
                RegCloseKey(hBackup);
        }
        // The backup is the source of the copy above, so it goes last. When there was no key at
        // the start no backup was made, and this call finds nothing to delete.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_backup.c_str());
    }
    // Also true when the machine had no key, because then there is nothing to lose. SetUp asks
    // this before it deletes anything.
    bool Saved() const { return !m_bHad || m_bSaved; }
    const std::string& Key() const { return m_key; }

private:
    std::string m_key;
    std::string m_backup;
    bool m_bHad = false;
    bool m_bSaved = false;
};

// Each test starts without the machine key and with a fresh installed copy. A test plants values
// with Set or SetText, runs the program to its end with Run, then reads the registry, the logs or
// the recorded boxes.
class InstallSwitches : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp before the delete below, and the test body is then not
        // run.
        ASSERT_TRUE(m_guard.Saved());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_guard.Key().c_str());
    }

    // Runs the program with the switches to its end (at most 60 s); its standard output.
    std::string Run(const std::string& args)
    {
        // A file per run: a process the program started may still hold the one before.
        std::string outPath = m_prog.Dir() + "\\stdout" + std::to_string(++m_nRuns) + ".txt";
        SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
        // The inheritable handle lets the program write straight to the file. FILE_SHARE_READ lets
        // the file be read below even while a process started by the program still has it open.
        HANDLE hOut = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, NULL);
        EXPECT_NE(INVALID_HANDLE_VALUE, hOut);
        std::string cmd = "\"" + m_prog.Dir() + "\\ovkTALOR.exe\" " + args;
        // CreateProcessA gets no environment block below, so the program inherits the test's own
        // variables. They are set just before the start and removed right after it, so they do not
        // reach other processes started later.
        SetEnvironmentVariableA("OV_MSGBOX_ANSWER", "1");
        SetEnvironmentVariableA("OV_MSGBOX_LOG", (m_prog.Dir() + "\\boxes.log").c_str());
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = hOut;
        si.hStdError = hOut;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION pi = {};
        std::vector<char> buf(cmd.begin(), cmd.end());
        buf.push_back('\0');
        BOOL bStarted = CreateProcessA(NULL, buf.data(), NULL, NULL, TRUE, 0, NULL, m_prog.Dir().c_str(), &si, &pi);
        SetEnvironmentVariableA("OV_MSGBOX_ANSWER", NULL);
        SetEnvironmentVariableA("OV_MSGBOX_LOG", NULL);
        // The child has its own inherited handle, so the test's copy can go at once, also when the
        // start failed.
        CloseHandle(hOut);
        EXPECT_TRUE(bStarted) << cmd;
        if (!bStarted)
            return std::string();
        // The start failure has already returned, so pi holds valid handles from here on. A
        // time-out is recorded as a failure, but the function goes on, so the handles are still
        // closed and the output so far is returned.
        if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0)
        {
            ADD_FAILURE() << "the program did not end: " << args;
            TerminateProcess(pi.hProcess, 1);
            // TerminateProcess only begins the ending. The wait lets the process go before its
            // output is read or another run starts.
            WaitForSingleObject(pi.hProcess, 10000);
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        // The switches end the program before the manager window exists.
        EXPECT_EQ(nullptr, FindWindowA(kFrameMgrClass, NULL)) << args;
        return ReadFile(outPath);
    }

    // Every log file of the installed copy.
    std::string Log()
    {
        // Joins the files in the order the folder lists them, which need not be by time, so
        // callers look for single texts and not for a sequence across files. No folder or no file
        // gives an empty string.
        std::string text;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((m_prog.Dir() + "\\Log\\*.log").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return text;
        do
            text += ReadFile(m_prog.Dir() + "\\Log\\" + fd.cFileName);
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return text;
    }

    // sub is appended directly to the key, so it starts with a backslash, or is empty for the key
    // itself. "<missing>" also stands for a value that is not a string or does not fit into 1024
    // bytes; an existing empty string gives "".
    std::string Value(const std::string& sub, const char* pszName)
    {
        char buf[1024] = "";
        DWORD size = sizeof(buf);
        if (RegGetValueA(HKEY_LOCAL_MACHINE, (m_guard.Key() + sub).c_str(), pszName, RRF_RT_REG_SZ, NULL, buf, &size) !=
            ERROR_SUCCESS)
            return "<missing>";
        return buf;
    }
    std::string Ovs(const char* pszName) { return Value("\\OVKTALOR\\Ovs", pszName); }
    void Set(const std::string& sub, const char* pszName, const void* pData, DWORD cb, DWORD type)
    {
        HKEY hKey = NULL;
        // RegCreateKeyExA also makes the missing parent keys, which is needed because SetUp has
        // deleted the whole tree. A failure here ends only this helper, not the calling test.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, (m_guard.Key() + sub).c_str(), 0, NULL, 0,
                                                 KEY_ALL_ACCESS, NULL, &hKey, NULL));
        RegSetValueExA(hKey, pszName, 0, type, (const BYTE*)pData, cb);
        RegCloseKey(hKey);
    }
    void SetText(const std::string& sub, const char* pszName, const std::string& text)
    {
        // The stored size includes the terminating zero: "x1" takes 3 bytes.
        Set(sub, pszName, text.c_str(), (DWORD)text.size() + 1, REG_SZ);
    }
    bool Exists(const std::string& sub)
    {
        HKEY hKey = NULL;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (m_guard.Key() + sub).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
        return true;
    }

    // Members are destroyed in reverse order: m_prog ends its processes and deletes its folder
    // first, then the guard restores the key.
    CMachineKeyGuard m_guard;
    CInstalledProgram m_prog;
    int m_nRuns = 0;
};

TEST_F(InstallSwitches, SetOvsSetsTheServerGetOvsShowsItAndWithoutValueTheUsageIsPrinted)
{
    // Planted so that the run has something to clear: /SetOvs with a single server must leave
    // Backup as an empty string, not "<missing>".
    SetText("\\OVKTALOR\\Ovs", "Backup", "old/OVSSvr");
    Run("/SetOvs h1/OVSSvr");
    EXPECT_EQ("h1/OVSSvr", Ovs("Primary"));
    EXPECT_EQ("", Ovs("Backup"));
    EXPECT_EQ("", m_prog.Boxes());

    // Standard output is in text mode: its line end is "\r\n".
    EXPECT_EQ("* Error *\r\nUsage: ovc.exe /SetOvs <OvsIP> or /SetUser <UserID>", Run("/SetOvs"));
    EXPECT_EQ("h1/OVSSvr", Ovs("Primary"));

    Run("/GetOvs");
    // The box record writes a line break as the two characters "\n", so the search text has an
    // escaped backslash, while the tabs are real ones. The emptied Backup is shown as "UnDefined".
    EXPECT_NE(std::string::npos, m_prog.Boxes().find("ServerIP:\t\t\\nPrimary\t- h1/OVSSvr\\nBackup\t- UnDefined"))
        << m_prog.Boxes();
}

TEST_F(InstallSwitches, CommitCopiesTheShortStagedValuesAndSetsOnlyTheEmptyBackup)
{
    SetText("\\OVC\\S1", "Short", "x1");
    // 600 bytes against the 3 bytes of "x1": the long value must stay behind while the short one
    // is copied.
    std::string big(600, 'b');
    Set("\\OVC\\S1", "Long", big.data(), (DWORD)big.size(), REG_BINARY);
    SetText("\\OVKTALOR\\Ovs", "Primary", "kept/OVSSvr");
    Run("/Commit a,b");
    EXPECT_EQ("x1", Value("\\OVKTALOR\\S1", "Short"));
    char buf[1024];
    // The buffer is larger than the 600 bytes on purpose. With a smaller one the read would fail
    // for lack of room even if the value had been copied, and the check would pass wrongly.
    DWORD size = sizeof(buf);
    EXPECT_NE(ERROR_SUCCESS, RegGetValueA(HKEY_LOCAL_MACHINE, (m_guard.Key() + "\\OVKTALOR\\S1").c_str(), "Long",
                                          RRF_RT_ANY, NULL, buf, &size));
    EXPECT_FALSE(Exists("\\OVC"));
    EXPECT_EQ("kept/OVSSvr", Ovs("Primary"));
    // Of "a,b" only the second part is taken: Primary already had a value and keeps it, while
    // Backup was missing.
    EXPECT_EQ("b", Ovs("Backup"));
    EXPECT_NE(std::string::npos, Log().find("OVC registry copy/delete finish"));
}

// These values belong to the current user and lie outside the guarded machine key, so the test
// saves and restores them itself.
TEST_F(InstallSwitches, SetConnLimitRaisesBothUserLimitsToTwelve)
{
    const char* kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    const char* kNames[] = {"MaxConnectionsPer1_0Server", "MaxConnectionsPerServer"};
    DWORD saved[2] = {};
    bool had[2] = {};
    for (int i = 0; i < 2; i++)
    {
        DWORD size = 4;
        had[i] = RegGetValueA(HKEY_CURRENT_USER, kKey, kNames[i], RRF_RT_REG_DWORD, NULL, &saved[i], &size) == ERROR_SUCCESS;
    }
    Run("/SetConnLimit");
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &hKey));
    for (int i = 0; i < 2; i++)
    {
        DWORD value = 0, size = 4;
        EXPECT_EQ(ERROR_SUCCESS, RegGetValueA(hKey, NULL, kNames[i], RRF_RT_REG_DWORD, NULL, &value, &size));
        EXPECT_EQ(12u, value) << kNames[i];
        // Restored in the same pass as the check. The checks are non-fatal, so a wrong value does
        // not skip this. A value that was not there before is deleted, not set to 0.
        if (had[i])
            RegSetValueExA(hKey, kNames[i], 0, REG_DWORD, (const BYTE*)&saved[i], 4);
        else
            RegDeleteValueA(hKey, kNames[i]);
    }
    RegCloseKey(hKey);
}

TEST_F(InstallSwitches, SetUserAsTheLastTokenEmptiesTheAutomaticUser)
{
    SetText("\\OVKTALOR\\Ovs", "UserAuto", "u1");
    // Without a value this switch clears the user, unlike /SetOvs, which prints its usage and
    // keeps the old server.
    Run("/SetUser");
    EXPECT_EQ("", Ovs("UserAuto"));
    Run("/SetUser u2");
    EXPECT_EQ("u2", Ovs("UserAuto"));
}

TEST_F(InstallSwitches, InstallRecordsTheApplicationsAndRegistersTheServicesUninstallRemovesTheKey)
{
    // A second program with the same version block, named on the switch.
    ASSERT_TRUE(CopyFileA((m_prog.Dir() + "\\ovkTALOR.exe").c_str(), (m_prog.Dir() + "\\x.exe").c_str(), FALSE));
    Run("/Install x.exe");
    // The log lines name x.exe, the file given on the switch, but the recorded executable is still
    // ovkTALOR.exe.
    EXPECT_EQ("ovkTALOR.exe", ReadAppListValue("Executable"));
    EXPECT_EQ("1.10.0.0", ReadAppListValue("Version"));
    EXPECT_EQ(Today(), ReadAppListValue("InstallDate"));
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("--Ovc Cmd: Install-- x.exe")) << log;
    EXPECT_NE(std::string::npos, log.find("Make application registry information x.exe"));

    // The market-data and login objects are served by this copy now.
    for (const char* clsid : {"{FC567F4D-B343-41bc-A4DC-F38B83AA9732}", "{8D352491-0635-4afa-A67C-FB1F316847E4}"})
    {
        char server[MAX_PATH] = "";
        DWORD size = sizeof(server);
        std::string key = std::string("CLSID\\") + clsid + "\\LocalServer32";
        ASSERT_EQ(ERROR_SUCCESS, RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), NULL, RRF_RT_REG_SZ, NULL, server, &size))
            << clsid;
        // The registered path may be in the short 8.3 form, so it is expanded before the
        // comparison, which ignores case as Windows paths do.
        char longPath[MAX_PATH] = "";
        GetLongPathNameA(server, longPath, MAX_PATH);
        EXPECT_STRCASEEQ((m_prog.Dir() + "\\ovkTALOR.exe").c_str(), longPath) << clsid;
    }

    Run("/Uninstall");
    EXPECT_FALSE(Exists(""));
    EXPECT_NE(std::string::npos, Log().find("Clean LM registry key: SOFTWARE\\"));
}

}  // namespace
