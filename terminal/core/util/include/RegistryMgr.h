#pragma once
// CRegistryMgr: the kit's registry manager bound to the application's key
// (<root>\Software\<registry key>\<profile name>), opening every key with one access mask,
// for example HKEY_LOCAL_MACHINE with KEY_WRITE (0x20006) for the "Settings" values.
#include <afxwin.h>
#include <afxcoll.h>

#include "XTRegistryManager.h"

class CRegistryMgr : public CXTRegistryManager
{
public:
    CRegistryMgr(HKEY hRoot = HKEY_LOCAL_MACHINE, REGSAM access = KEY_READ);
    ~CRegistryMgr() override;

    // Every value of the section as text (DWORDs in decimal) into the map; the count.
    int EnumSectionValues(LPCTSTR pszSection, CMapStringToString& map);

    REGSAM GetAccess() const { return m_access; }

protected:
    HKEY GetAppRegistryKey() override;
    HKEY GetSectionKey(LPCTSTR pszSection) override;

private:
    // The application's two names, taken from the application object when first needed.
    BOOL LoadNames();

    REGSAM m_access;
    CString m_strRegistryKey;
    CString m_strProfileName;
};
