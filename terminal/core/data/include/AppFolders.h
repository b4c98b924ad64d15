#pragma once
// CAppFolders: the folder layout under the installation folder (the root), and the loaders
// of the main XML configuration and of the default pane settings "def.xml".
#include <afxwin.h>

#include "XmlDoc.h"

// A colour scheme as the folder object loads it: the built-in presets from a resource.
class IColorPresetLoader
{
public:
    virtual BOOL LoadPresets(UINT nResourceId) = 0;

protected:
    virtual ~IColorPresetLoader() {}
};

// The built-in colour-set document (TEXTFILE).
const UINT OVK_COLORSET_RESOURCE = 141;

class CAppFolders
{
public:
    CAppFolders();

    // Root = folder of the module's file (without the final "\").
    BOOL SetRoot(HINSTANCE hInstance);
    void SetRootPath(LPCTSTR pszRoot);
    CString GetRoot() const { return m_strRoot; }

    CString GetSystemPageDir() const { return m_strRoot + "\\System\\Page"; }
    CString GetSystemLayoutDir() const { return m_strRoot + "\\System\\Layout"; }
    CString GetUserPageDir() const { return m_strRoot + "\\User\\Page"; }
    CString GetUserLayoutDir() const { return m_strRoot + "\\User\\Layout"; }
    CString GetUserFavoriteDir() const { return m_strRoot + "\\User\\Favorite"; }
    CString GetUserRecentDir() const { return m_strRoot + "\\User\\Recent"; }
    CString GetUserDataDir() const { return m_strRoot + "\\User\\Data"; }
    // The seven folders above, in the order the start-up builds them.
    static int GetFolderCount() { return 7; }
    CString GetFolder(int nIndex) const;

    // The Windows temporary folder; empty on failure.
    static CString GetTempFolder();
    // A new unique file "ovk*.tmp" in the temporary folder (created); empty on failure.
    static CString MakeTempFileName();

    // Name of the main configuration: the program file's stem (before its first "."; "OV"
    // becomes "OVK") + ".XML", upper-cased. SetMainConfigName overrides it (empty: derived).
    CString GetMainConfigName() const;
    void SetMainConfigName(LPCTSTR pszName) { m_strConfigName = pszName; }
    // The file of that name in the root when it parses (a file that does not parse is
    // renamed "<name>.bad", replacing an older one), else the RCDATA resource of that name; 0
    // when neither loads; a memory exception records error 20003.
    BOOL LoadMainConfig(CXmlDoc& doc) const;

    // FALSE for null, else the scheme's load of the built-in colour sets (TEXTFILE 141).
    static BOOL LoadDefaultColorSet(IColorPresetLoader* pColorSet);

    // Reads "def.xml" of the user data folder again; 0 (previous definitions kept) when it
    // does not load.
    BOOL ReloadPageDefs();
    const CXmlDoc& GetPageDefs() const { return m_pageDefs; }

private:
    CString m_strRoot;
    CString m_strConfigName;
    CXmlDoc m_pageDefs;
};

CAppFolders& GetAppFolders();

// Error code of a memory failure while the configuration resource is read.
const UINT OVK_ERR_CONFIG_MEMORY = 20003;
