/*
 * Gives a test a folder of its own for files: the constructor creates it and the destructor
 * deletes it with what the test wrote.
 */
#pragma once
// A fresh folder under the temporary folder, removed with its content.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>

#include <string>

class CTestFolder
{
public:
    explicit CTestFolder(const char* pszTag)
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        // GetTempPathA ends its result with a backslash, so the tag follows directly. The process
        // id keeps test programs that run at the same time apart.
        m_path = std::string(temp) + pszTag + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_path.c_str(), NULL);
    }
    ~CTestFolder()
    {
        // SHFileOperation reads a list of paths that ends with two null characters; c_str()
        // supplies the second one.
        std::string from = m_path + '\0';
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }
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
    bool Exists(const char* pszName) const { return GetFileAttributesA(File(pszName).c_str()) != INVALID_FILE_ATTRIBUTES; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
