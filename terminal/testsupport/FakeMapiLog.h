#pragma once
// The stand-in Simple MAPI library of the mail tests: which copy the next load finds, and what
// its calls were given. Copies live in <test program folder>\mapi-fake\full (every entry point)
// and ...\nosend (no MAPISendMail).

#include <windows.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

struct FakeMapiCall
{
    std::string name;
    std::map<std::string, std::string> args;

    // The field's value ("(null)" for a null pointer, strings in double quotes); empty when absent.
    std::string Arg(const char* pszName) const
    {
        auto it = args.find(pszName);
        return it == args.end() ? std::string() : it->second;
    }
};

inline std::string FakeMapiFolder(const char* pszKind)
{
    char exe[MAX_PATH] = "";
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string dir(exe);
    return dir.substr(0, dir.find_last_of('\\')) + "\\mapi-fake\\" + pszKind;
}

// %TEMP%\ovkfakemapi-<pid>: the log is this + ".log", the n-th attachment copy this + "-n.att".
inline std::string FakeMapiLogBase()
{
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + "ovkfakemapi-" + std::to_string(GetCurrentProcessId());
}

inline std::vector<FakeMapiCall> ReadFakeMapiLog()
{
    std::vector<FakeMapiCall> calls;
    std::ifstream in(FakeMapiLogBase() + ".log", std::ios::binary);
    for (std::string line; std::getline(in, line);)
    {
        FakeMapiCall call;
        size_t start = 0;
        for (bool first = true;; first = false)
        {
            const size_t tab = line.find('\t', start);
            const std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            if (first)
                call.name = field;
            else
            {
                const size_t eq = field.find('=');
                call.args[field.substr(0, eq)] = eq == std::string::npos ? std::string() : field.substr(eq + 1);
            }
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        calls.push_back(call);
    }
    return calls;
}

inline std::string ReadFakeMapiFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wine prefers its own mapi32 to a library of that name found on the search path unless told
// otherwise: the test prefix's per-user overrides take a native copy first, then Wine's own. The
// value is left set (other test programs of the prefix may be loading the stand-in meanwhile); a
// process with no MAPI32.DLL on its search path still gets Wine's own.
inline void PreferNativeMapi()
{
    HKEY hKey = NULL;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", 0, NULL, 0, KEY_SET_VALUE, NULL, &hKey,
                        NULL) == ERROR_SUCCESS)
    {
        static const char kOrder[] = "native,builtin";
        RegSetValueExA(hKey, "mapi32", 0, REG_SZ, (const BYTE*)kOrder, sizeof(kOrder));
        RegCloseKey(hKey);
    }
}

// While it lives, loading "MAPI32.DLL" by name finds the chosen stand-in (the test program's
// folder holds none); the log and the copies start empty and are removed at the end. Unload
// every library object that loaded it before the scope ends.
class CFakeMapiScope
{
public:
    explicit CFakeMapiScope(const char* pszKind = "full")
    {
        Clear();
        PreferNativeMapi();
        SetDllDirectoryA(FakeMapiFolder(pszKind).c_str());
    }
    ~CFakeMapiScope()
    {
        SetDllDirectoryA(NULL);
        Clear();
    }
    static void Clear()
    {
        const std::string base = FakeMapiLogBase();
        DeleteFileA((base + ".log").c_str());
        for (int i = 1; i <= 16; ++i)
            DeleteFileA((base + "-" + std::to_string(i) + ".att").c_str());
    }

private:
    CFakeMapiScope(const CFakeMapiScope&);
    CFakeMapiScope& operator=(const CFakeMapiScope&);
};
