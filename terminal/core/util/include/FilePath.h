#pragma once
// CFilePath: a file-system path held as text, split and rebuilt with the C run-time path
// functions. Parts as handed out: drive without ":", directory without its final "\"
// (unless it is a single character), extension without its ".". Nothing throws.
#include <windows.h>

#include <string>

class CFilePath
{
public:
    CFilePath() {}
    CFilePath(const char* psz) : m_path(psz != NULL ? psz : "") {}
    CFilePath(const std::string& str) : m_path(str) {}
    virtual ~CFilePath() {}

    void Assign(const char* psz) { m_path = psz != NULL ? psz : ""; }
    const char* c_str() const { return m_path.c_str(); }

    void Split(std::string* pDrive, std::string* pDir, std::string* pName, std::string* pExt) const;
    std::string GetDriveDir() const;
    std::string GetNameExt() const;
    void SetParts(const char* pszDrive, const char* pszDir, const char* pszName, const char* pszExt);
    void SetNameExt(const char* pszNameExt);
    void SetExtension(const char* pszExt);
    void SetTempDir();

    BOOL Exists() const;
    BOOL FolderExists() const;
    BOOL Delete(BOOL bForce);
    BOOL SetCurrentFolder() const;
    BOOL CreateFolder(BOOL bRecursive);
    BOOL MakeTempFile(const char* pszPrefix);

private:
    std::string m_path;
};

// Text helpers of the path code.
void AppendBackslash(std::string& str);
void RemoveLastChar(std::string& str, char ch);
void RemoveFinalBackslash(std::string& str);
void RemoveFirstChar(std::string& str, char ch);
void RemoveFirstBackslash(std::string& str);
