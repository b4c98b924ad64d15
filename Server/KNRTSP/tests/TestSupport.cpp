/*
 * Builds the surroundings the data-model tests share. CTestOwner answers the objects' questions
 * and records their pulls instead of sending them, and CTestItem makes a small configuration from
 * which MakeSymbol creates allocated symbols. RT turns readable text into feed text, so the same
 * parsers run as on real input. The other helpers handle temporary folders, read integers out of
 * raw records and check the heap.
 */
#include "TestSupport.h"

#include <algorithm>
#include <malloc.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

CTestOwner::CTestOwner()
{
    // EXPECT, not ASSERT: a fatal assertion returns from the function, which does not compile in a
    // constructor.
    EXPECT_EQ(1, m_table.Load(GetModuleHandle(nullptr)));
}

int CTestOwner::QueueBackupPull(LPCTSTR name, int kind, const CStringArray& params)
{
    RecordedPull pull;
    pull.name = name;
    pull.kind = kind;
    for (INT_PTR i = 0; i < params.GetSize(); ++i)
        pull.params.push_back((LPCTSTR)params[i]);
    m_pulls.push_back(pull);
    return 1;
}

RTText RT(const char* readable)
{
    // The three spelling characters are replaced wherever they stand, so a test text cannot
    // contain one as data.
    std::string s(readable);
    for (char& c : s) {
        if (c == '~')
            c = '\x04';
        else if (c == '|')
            c = '\x05';
        else if (c == '^')
            c = '\x06';
    }
    return RTText(s);
}

CString RTC(const char* readable)
{
    return CString(RT(readable).c_str());
}

// Empties the folder before removing it, since RemoveDirectoryA fails on a folder that still has
// contents.
static void RemoveTree(const CString& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(dir + "\\*", &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            CString name = fd.cFileName;
            // Following these two would recurse into the same folder without end, or climb into
            // its parent.
            if (name == "." || name == "..")
                continue;
            CString path = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(dir);
}

std::vector<std::string> FilesIn(LPCTSTR folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(CString(folder) + "\\*", &fd);
    // A folder that cannot be listed gives an empty result, the same as one without files.
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    // The order of FindNextFileA depends on the file system; sorting lets tests compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

CTempFolder::CTempFolder()
{
    static LONG serial = 0;
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    // The serial number keeps two folders apart when they are made within the same tick of one
    // process. The path from GetTempPathA already ends with a backslash.
    m_path.Format("%sknrt%lu_%lu_%ld", tmp, GetCurrentProcessId(), GetTickCount(),
                  InterlockedIncrement(&serial));
    CreateDirectoryA(m_path, nullptr);
}

CTempFolder::~CTempFolder()
{
    RemoveTree(m_path);
}

BOOL FolderExists(LPCTSTR path)
{
    DWORD attr = GetFileAttributesA(path);
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

CTestItem::CTestItem(CTestOwner* owner, int headerType, int symbolType)
    : m_map(owner, nullptr)
{
    m_pItem = new CItemConfig(owner, &m_map);
    m_pItem->m_nHeaderType = headerType;
    m_pItem->m_nSymbolType = symbolType;
    m_pItem->m_strList = "TestList";
    m_map.m_items.Add(m_pItem);
}

CTestItem::~CTestItem()
{
}

CTickConfig* CTestItem::AddTick(int tickId, int tickType, int time, int index)
{
    return m_pItem->AddTick(tickId, tickType, time, index);
}

CFixPageConfig* CTestItem::AddFixPage(int attrType, int count, int size)
{
    return m_pItem->AddFixPage(attrType, count, size);
}

CSymbolObject* CTestItem::MakeSymbol(LPCTSTR id, int exchange)
{
    CSymbolObject* symbol =
        new CSymbolObject(m_pItem->m_pOwner, exchange, RTSymbolKey(id), id, m_pItem, "");
    // EXPECT again, as a function that returns a value cannot use ASSERT; the symbol is returned
    // even when allocation failed.
    EXPECT_EQ(1, symbol->EnsureAllocated());
    EXPECT_EQ(1, symbol->EnsureLoaded());
    return symbol;
}

INT32 DayEndValue(int year, int month, int day)
{
    struct tm tm = {};
    // struct tm counts years from 1900 and months from 0, so 2024-01-15 becomes 124, 0, 15.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_sec = 59;
    // -1 leaves it to mktime to find out whether daylight saving applies on that day.
    tm.tm_isdst = -1;
    return (INT32)mktime(&tm);
}

INT32 ReadI32(const BYTE* p)
{
    INT32 v;
    // Copied byte by byte because record fields may stand at odd offsets, such as the price at
    // offset 1 of a snapshot record.
    memcpy(&v, p, 4);
    return v;
}

INT16 ReadI16(const BYTE* p)
{
    INT16 v;
    memcpy(&v, p, 2);
    return v;
}

bool HeapIsIntact()
{
    // Two heaps are checked: _heapchk walks that of the C runtime, and HeapValidate with a null
    // block walks the whole process heap.
    return _heapchk() == _HEAPOK && HeapValidate(GetProcessHeap(), 0, nullptr);
}
