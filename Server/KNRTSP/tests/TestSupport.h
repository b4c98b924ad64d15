#pragma once
// Shared parts of the data-model tests: an owner with the shipped field table and a record of
// the pulls it was asked for, feed-text spelling, and symbols built from hand-made items.
#include <afx.h>
#include <afxcoll.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FeedOwner.h"
#include "frames/FieldTable.h"
#include "objects/Exch.h"
#include "objects/FeedConfig.h"
#include "objects/MapStore.h"
#include "objects/SymbolObject.h"

struct RecordedPull
{
    std::string name;
    int kind;
    std::vector<std::string> params;
};

class CTestOwner : public CFeedOwner
{
public:
    CTestOwner();
    const CFieldTable* GetFieldTable() const override { return &m_table; }
    CString GetDataFolder() const override { return m_folder; }
    int QueueBackupPull(LPCTSTR name, int kind, const CStringArray& params) override;

    CFieldTable m_table;
    CString m_folder;
    std::vector<RecordedPull> m_pulls;
};

// Feed text written readably: '~' is 0x04, '|' is 0x05, '^' is 0x06.
struct RTText : std::string
{
    explicit RTText(const std::string& s) : std::string(s) {}
    operator LPCTSTR() const { return c_str(); }
};
RTText RT(const char* readable);
CString RTC(const char* readable);

// A temporary folder removed with its contents at destruction.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

BOOL FolderExists(LPCTSTR path);
// Names of the files (not folders) in a folder, sorted.
std::vector<std::string> FilesIn(LPCTSTR folder);

// An item of one symbol type with its own map, built without a document.
class CTestItem
{
public:
    CTestItem(CTestOwner* owner, int headerType, int symbolType = 1);
    ~CTestItem();
    CTickConfig* AddTick(int tickId, int tickType, int time, int index = 0);
    CFixPageConfig* AddFixPage(int attrType, int count, int size);
    // A symbol with both storage groups allocated (caller deletes).
    CSymbolObject* MakeSymbol(LPCTSTR id = "2330", int exchange = 1);

    CMapStore m_map;
    CItemConfig* m_pItem;   // owned by m_map
};

// Local time value of y-m-d at 23:59:59 (what dates become in records).
INT32 DayEndValue(int year, int month, int day);
INT32 ReadI32(const BYTE* p);
INT16 ReadI16(const BYTE* p);
// Whether the C runtime's heap is intact.
bool HeapIsIntact();
