#pragma once
// A service's gateway plug-in: its file (a bare name, loaded from the program's folder only),
// started with the service's init document, and its host requests with the result documents read.
#include "KRProxy2.h"

struct ITSPlugin;

class CKRPlugin
{
public:
    CKRPlugin();
    ~CKRPlugin();
    CKRPlugin(const CKRPlugin&) = delete;
    CKRPlugin& operator=(const CKRPlugin&) = delete;

    // Loads the file and keeps what to start it with; FALSE for a name with a folder part, a
    // missing file or one without the plug-in's export.
    BOOL Open(const std::string& strFile, const std::string& strInitDocument);
    BOOL IsOpen() const { return m_pPlugin != NULL; }
    // One host request (the plug-in started first when another user of its module started it
    // since); TRUE with the document read, FALSE when none came or it is no result document.
    BOOL Request(int nMarket, int nFunction, const std::vector<std::string>& user,
                 const std::vector<std::string>& signature, const std::vector<std::vector<std::string>>& params,
                 KRPluginResult& result);
    void Close();

    // TRUE for a file name without folder, drive or parent step.
    static BOOL IsBareFileName(const std::string& strFile);

private:
    HMODULE m_hModule = NULL;
    ITSPlugin* m_pPlugin = NULL;
    std::string m_strInitDocument;
};
