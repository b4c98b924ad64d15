#pragma once
// Helpers the terminal's test programs share.

#include <afxwin.h>
#include <shlwapi.h>
#include <shellapi.h>
#include <stdio.h>

#include <string>

// Removes a folder with all its content.
inline void DeleteFolderTree(const std::string& path)
{
    std::string from = path + '\0';
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    SHFileOperationA(&op);
}

// A fresh folder under the temporary folder, removed with its content.

class CTestFolder
{
public:
    explicit CTestFolder(const char* pszTag)
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_path = std::string(temp) + pszTag + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_path.c_str(), NULL);
    }
    ~CTestFolder() { DeleteFolderTree(m_path); }
    std::string File(const char* pszName) const { return m_path + "\\" + pszName; }
    bool Write(const char* pszName, const std::string& text) const
    {
        FILE* f = fopen(File(pszName).c_str(), "wb");
        if (f == nullptr)
            return false;
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
        return true;
    }
    // The file's bytes; empty when it cannot be read.
    std::string Read(const char* pszName) const
    {
        std::string bytes;
        FILE* f = fopen(File(pszName).c_str(), "rb");
        if (f == nullptr)
            return bytes;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
            bytes.append(buf, n);
        fclose(f);
        return bytes;
    }
    bool Exists(const char* pszName) const { return GetFileAttributesA(File(pszName).c_str()) != INVALID_FILE_ATTRIBUTES; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The application's registry key under a company name of this test process, removed with both
// roots' keys at the end: Software\<company>\VIVEDUR\OVKTALOR.
class CTestAppRegistry
{
public:
    CTestAppRegistry() : m_company("OvkTests" + std::to_string(GetCurrentProcessId()))
    {
        CWinApp* app = AfxGetApp();
        app->SetRegistryKey((m_company + "\\VIVEDUR").c_str());
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = _strdup("OVKTALOR");
    }
    ~CTestAppRegistry()
    {
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company).c_str());
        SHDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + m_company).c_str());
        AfxGetApp()->SetRegistryKey((LPCTSTR)NULL);
    }
    CTestAppRegistry(const CTestAppRegistry&) = delete;
    CTestAppRegistry& operator=(const CTestAppRegistry&) = delete;
    const std::string& Company() const { return m_company; }

private:
    std::string m_company;
};
