#pragma once
// The bulk-refresh calls of the market-data object and the exchange list, as the settings
// update dialog and the automatic refresh after a login make them. The program uses the
// exports; a test may put in its own table and put the exports back (NULL).
#include <afxwin.h>
#include <afxcoll.h>

#include <KNRecords.h>

// Refresh items (masks of the setting and group refresh).
const unsigned long REFRESH_EXCHANGES = 0x80000000ul;
const unsigned long REFRESH_SYSCONFIG = 0x20000000ul;
const unsigned long REFRESH_NEWSKINDS = 0x10000000ul;
const unsigned long REFRESH_GROUPS = 0x08000000ul;
const unsigned long REFRESH_ALL_SETTINGS = REFRESH_EXCHANGES | REFRESH_SYSCONFIG | REFRESH_NEWSKINDS;

struct SettingsRefreshCalls
{
    int (*Begin)(const char* pszDBServer, const char* pszAuth);
    int (*Setting)(unsigned long mask, unsigned long* done, int flag);
    int (*Group)(unsigned long mask, unsigned long* done, int flag);
    int (*Symbol)(CUIntArray& in, CUIntArray& out, int flag);
    int (*End)();
    int (*Abort)();
    int (*GetExch)(ExchInfo** out, int* count, int flag);
};
const SettingsRefreshCalls& GetSettingsRefreshCalls();
void SetSettingsRefreshCalls(const SettingsRefreshCalls* pCalls);

// The two texts a refresh begins with: the history server the login named (empty without one)
// and the market-data key of the user profile.
void GetRefreshBeginTexts(CString& strDBServer, CString& strAuth);

// One exchange record: its code (sign-extended as the symbol refresh takes it) and its name.
UINT ExchCodeOf(const ExchInfo& info);
CString ExchNameOf(const ExchInfo& info);

// The exchange list read once: the records copied out of the library's array.
class CExchList
{
public:
    // Reads the list through the table; FALSE when the library gives none.
    BOOL Read();
    int GetCount() const { return (int)m_codes.GetSize(); }
    UINT GetCode(int i) const { return m_codes[i]; }
    const CString& GetName(int i) const { return m_names[i]; }
    // The name of the first record with the code (empty when none).
    CString NameOf(UINT nCode) const;
    void RemoveAll();

private:
    CUIntArray m_codes;
    CStringArray m_names;
};

// Refreshes the symbol data of one exchange; TRUE when the library reports that exchange done.
BOOL RefreshOneExchange(UINT nCode, int nFlag);
