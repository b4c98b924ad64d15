#pragma once
// The trading services file in a folder of the test program's own: test programs that run at the
// same time would otherwise share the one beside the programs.

#include <KRObj.h>

#include <string>

#include "TestFolder.h"

class CKRConfigScope
{
public:
    CKRConfigScope() : m_folder("krconfig")
    {
        KRSetConfigFolder(m_folder.Path().c_str());
        m_strPath = KRGetConfigPath();
    }
    ~CKRConfigScope() { KRSetConfigFolder(""); }
    CKRConfigScope(const CKRConfigScope&) = delete;
    CKRConfigScope& operator=(const CKRConfigScope&) = delete;
    // The services file's path in that folder.
    const std::string& Path() const { return m_strPath; }

private:
    CTestFolder m_folder;
    std::string m_strPath;
};
