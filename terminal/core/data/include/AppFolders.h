#pragma once
// CAppFolders: the folder layout under the installation folder (the root), and the loaders
// of the main XML configuration and of the default pane settings "def.xml".
#include <afxwin.h>

#include "XmlDoc.h"

// The global default pane record as "def.xml" holds it; the pages own the record and install
// their store with SetDefaultPaneStore before the file is read or written.
class IDefaultPaneStore
{
public:
    // The file's text: the Big5 declaration line, the "Page" element with the default record
    // written into it (version 100) and a line feed; FALSE when it cannot be written.
    virtual BOOL WriteDefaultPaneText(CString& strText) = 0;
    // Reads a record from the document; only a record read whole becomes the default record.
    // FALSE (default record unchanged) when it does not read.
    virtual BOOL ReadDefaultPane(const CXmlDoc& doc) = 0;

protected:
    virtual ~IDefaultPaneStore() {}
};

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

    // "def.xml" of the user data folder.
    void SetDefaultPaneStore(IDefaultPaneStore* pStore) { m_pPaneStore = pStore; }
    IDefaultPaneStore* GetDefaultPaneStore() const { return m_pPaneStore; }
    CString GetDefaultPaneFile() const { return GetUserDataDir() + "\\def.xml"; }
    // 0 when the file is missing or does not parse (the file stays; no store installed: 0);
    // else 1, the default record taken from it only when its record reads whole.
    BOOL LoadDefaultPaneRecord();
    // Writes the default record to a temporary file of the user data folder and moves it over
    // "def.xml" (a read-only one included); then announces type 14 to every registered
    // application. 0 on failure: the previous file stays, the error is recorded (35061, or the
    // file error) and nothing is announced.
    BOOL SaveDefaultPaneRecord();

private:
    CString m_strRoot;
    CString m_strConfigName;
    IDefaultPaneStore* m_pPaneStore;
};

CAppFolders& GetAppFolders();

// Error code of a memory failure while the configuration resource is read.
const UINT OVK_ERR_CONFIG_MEMORY = 20003;
// Error code of a default pane file that could not be written.
const UINT OVK_ERR_DEFAULT_PANE = 35061;
// Application message announcing a new "def.xml".
const int OVK_APPMSG_DEFAULT_PANE = 14;
// Format version of the default pane record in "def.xml".
const int OVK_DEFAULT_PANE_VERSION = 100;
