#pragma once
// What the feed data model needs of the provider that owns it.
#include <afx.h>
#include <afxcoll.h>

class CFieldTable;

class CFeedOwner
{
public:
    virtual ~CFeedOwner() {}

    // The provider's field table (loaded before the configuration).
    virtual const CFieldTable* GetFieldTable() const = 0;
    // Data root of the stores: exchange folders are made under it.
    virtual CString GetDataFolder() const = 0;
    // Hands a pull request to the backup puller; 0 when there is none (not connected).
    virtual int QueueBackupPull(LPCTSTR name, int kind, const CStringArray& params) = 0;
};
