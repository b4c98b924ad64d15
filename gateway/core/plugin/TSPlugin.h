#pragma once
// The plug-in object the host drives through ITSPlugin: base URLs from the init document,
// one engine from Init to Close, requests serialised by a lock.
#include <windows.h>

#include <string>

#include "ITSPlugin.h"

class CTSEngine;

class CTSPlugin : public ITSPlugin
{
public:
    CTSPlugin();
    virtual ~CTSPlugin();   // the engine is freed only by Close
    CTSPlugin(const CTSPlugin&) = delete;
    CTSPlugin& operator=(const CTSPlugin&) = delete;

    void Close() override;
    int GetBrokerCode(char* buffer) override;
    int GetDisplayName(char* buffer) override;
    int Init(const char* document) override;
    int SetUserInfo(const char* proxy, const char* bypass, const char* third, const char* fourth) override;
    int Request(int market, int function, const TSTextList* user, const TSTextList* signature,
                const TSRecordList* parameters, char** out) override;
    HBITMAP GetLogo() override;

    const std::string& GetStockServer() const { return m_strStockServer; }
    const std::string& GetHKStockServer() const { return m_strHKStockServer; }
    CTSEngine* GetEngine() const { return m_pEngine; }

    // The module whose resources and folder the object uses: the one holding this code.
    static HMODULE OwnModule();
    // "<folder above the module's folder>\Log".
    static std::string LogFolder(HMODULE module);
    // Hands the document to the host as a CoTaskMemAlloc text; an earlier text is freed.
    static bool GiveText(const std::string& document, char** out);

private:
    int InitUnsafe(const char* document);
    int RequestLocked(int market, int function, const TSTextList* user, const TSTextList* signature,
                      const TSRecordList* parameters, std::string& document);

    std::string m_strStockServer;
    std::string m_strHKStockServer;
    CTSEngine* m_pEngine;
    CRITICAL_SECTION m_lock;
};
