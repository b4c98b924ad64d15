#pragma once
// CAppConfig: what the program reads from the main XML configuration (URL table now; menus,
// tick modes and catalogues come with their own issue).
#include <afxwin.h>

class CAppConfig
{
public:
    CAppConfig();
    virtual ~CAppConfig();

    // Loads the main configuration; 0 when it cannot be loaded.
    BOOL Load();
    // Reads the configuration again with its further maps; 0 on failure.
    BOOL LoadMoreMaps();
    // Frees what the configuration built (menus) at shutdown.
    void Clear();

    // "Url" of "//Urls/Item[@Type='%d']"; 0 when the document, item or attribute is missing.
    BOOL GetUrlByType(int nType, CString& strUrl) const;

    BOOL IsLoaded() const { return m_bLoaded; }

private:
    BOOL m_bLoaded;
};

CAppConfig& GetAppConfig();
