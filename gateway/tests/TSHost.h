#pragma once
// A host of the plug-in as the trading layer loads it: tsNorvane.dll copied into an install
// folder "<tmp>\app\bin\" and loaded from there; result documents read back through MSXML.
#include <windows.h>
#include <msxml2.h>

#include <string>

#include "ITSPlugin.h"
#include "TSRecords.h"

typedef int(__cdecl* TSGetObjectProc)(ITSPlugin**);

class CTSHost
{
public:
    CTSHost();
    ~CTSHost();   // unloads the library and removes the install folder
    CTSHost(const CTSHost&) = delete;
    CTSHost& operator=(const CTSHost&) = delete;

    // Copies the built library into the install folder and loads it.
    bool Load();
    HMODULE Module() const { return m_module; }
    TSGetObjectProc GetObjectProc() const { return m_getObject; }
    ITSPlugin* Plugin() const { return m_plugin; }

    const std::string& AppFolder() const { return m_app; }   // <tmp>\app
    std::string LogFolder() const { return m_app + "\\Log"; }
    bool LogFolderExists() const;
    // Every log file of the Log folder, concatenated.
    std::string ReadLog() const;

    // Init with the two base URLs.
    int InitWith(const std::string& stock, const std::string& hk);
    // Request; the document (or "" when out was left null) in document.
    int Request(int market, int function, const CTSTexts& user, const CTSTexts& signature,
                const TSRecordList* parameters, std::string& document);

    // A folder under the temporary folder, new for each call.
    static std::string MakeTempFolder(const char* prefix);
    static void RemoveTree(const std::string& folder);
    static std::string ReadFile(const std::string& path);

private:
    std::string m_root;
    std::string m_app;
    HMODULE m_module;
    TSGetObjectProc m_getObject;
    ITSPlugin* m_plugin;
};

// A result document read back through MSXML.
class CResultDoc
{
public:
    CResultDoc() = default;
    ~CResultDoc();
    CResultDoc(const CResultDoc&) = delete;
    CResultDoc& operator=(const CResultDoc&) = delete;

    bool Load(const std::string& text);
    // The root's Code attribute as a number (-1 when absent).
    int Code() const;
    // The text of the first node at xpath ("<none>" when there is none).
    std::string Text(const char* xpath) const;
    // The attribute of the first node at xpath ("<none>" when there is none).
    std::string Attr(const char* xpath, const char* name) const;
    int Count(const char* xpath) const;

private:
    IXMLDOMDocument* m_doc = nullptr;
};
