// The symbol file: named string arrays per symbol ID and named integers per symbol type, held for
// every stock data object of the program and written to one file.
//
// File lines (tab-separated):
//   S <symbol ID> <name> <count> <string>...
//   T <symbol type> <name> <value>
#include "ovStock.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{

// Changes stay in these maps until fnUpdateSymbolFile writes them out. An empty path means the
// values are held in memory only.
struct SymbolStore
{
    std::string path;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> arrays; // (ID, name)
    std::map<std::pair<int, std::string>, int> ints;                                // (type, name)
};

SymbolStore& Store()
{
    // Built on the first call, so it does not depend on the order in which other static objects
    // are initialised.
    static SymbolStore s_store;
    return s_store;
}

// Tabs and line ends separate the parts of the file, so a text containing one would be split when
// read back.
BOOL IsStorableText(const char* psz)
{
    for (; *psz != '\0'; ++psz)
        if (*psz == '\t' || *psz == '\r' || *psz == '\n')
            return FALSE;
    return TRUE;
}

BOOL IsStorableName(LPCSTR pszName)
{
    return pszName != NULL && *pszName != '\0' && IsStorableText(pszName);
}

// Keeps empty parts, also a trailing one, so an array holding empty strings comes back with the
// same count.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

// A whole decimal number; FALSE for anything else.
BOOL ParseInt(const std::string& text, long& nValue)
{
    // Needed because strtol stops at once on an empty text, and the test for the terminator below
    // would then pass.
    if (text.empty())
        return FALSE;
    char* pEnd = NULL;
    nValue = strtol(text.c_str(), &pEnd, 10);
    return *pEnd == '\0';
}

// Takes one line of the file into the store. A line that fits neither form is skipped without an
// error, and a repeated key replaces the earlier entry.
void ReadLine(SymbolStore& store, const std::string& line)
{
    const std::vector<std::string> parts = SplitTabs(line);
    long nCount = 0, nValue = 0;
    // The stated count must match the strings present: six parts leave 6 - 4 = 2 values, so the
    // count has to be 2.
    if (parts.size() >= 4 && parts[0] == "S" && !parts[1].empty() && !parts[2].empty() && ParseInt(parts[3], nCount) &&
        nCount >= 0 && (size_t)nCount == parts.size() - 4)
        store.arrays[{parts[1], parts[2]}] = std::vector<std::string>(parts.begin() + 4, parts.end());
    else if (parts.size() == 4 && parts[0] == "T" && ParseInt(parts[1], nCount) && !parts[2].empty() &&
             ParseInt(parts[3], nValue))
        store.ints[{(int)nCount, parts[2]}] = (int)nValue;
}

std::string KeyID(const CStockKey* pKey)
{
    char szID[OVSTOCK_MAXID + 1] = {0};
    pKey->GetID(szID);
    return szID;
}

} // namespace

// Switches to another file and loads it. Values in memory are dropped first, including any not yet
// written. A NULL or empty path succeeds with an empty store.
BOOL ovStockSetSymbolFile(LPCSTR pszPath)
{
    SymbolStore& store = Store();
    store.arrays.clear();
    store.ints.clear();
    store.path = pszPath != NULL ? pszPath : "";
    if (store.path.empty())
        return TRUE;
    FILE* pFile = fopen(store.path.c_str(), "rb");
    // A file that does not exist yet is a success with an empty store; one that exists but cannot
    // be opened returns FALSE.
    if (pFile == NULL)
        return ::GetFileAttributesA(store.path.c_str()) == INVALID_FILE_ATTRIBUTES;
    std::string line;
    int ch;
    while ((ch = fgetc(pFile)) != EOF)
    {
        if (ch == '\n')
        {
            // Lines may end in CR LF or LF alone, as the file is opened in binary mode and nothing
            // is translated.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            ReadLine(store, line);
            line.clear();
        }
        else
            line += (char)ch;
    }
    // The last line counts even without a line end.
    if (!line.empty())
        ReadLine(store, line);
    const BOOL bOK = !ferror(pFile);
    fclose(pFile);
    return bOK;
}

CString ovStockGetSymbolFile()
{
    return Store().path.c_str();
}

// Returns 0 for an unknown name as well as for an empty array; fnStockDataGetStringArray tells the
// two apart by its result.
int CStockKey::fnStockDataGetSizeOfStringArray(LPCSTR pszName)
{
    if (pszName == NULL)
        return 0;
    const auto it = Store().arrays.find({KeyID(this), pszName});
    return it != Store().arrays.end() ? (int)it->second.size() : 0;
}

BOOL CStockKey::fnStockDataGetStringArray(LPCSTR pszName, CStringArray& arrValues)
{
    arrValues.RemoveAll();
    if (pszName == NULL)
        return FALSE;
    const auto it = Store().arrays.find({KeyID(this), pszName});
    if (it == Store().arrays.end())
        return FALSE;
    for (const std::string& value : it->second)
        arrValues.Add(value.c_str());
    return TRUE;
}

// Replaces the symbol's array in memory. All strings are checked before the store is changed, so
// one unusable string leaves the old array whole. An empty array is stored as such and does not
// remove the entry.
BOOL CStockKey::fnStockDataSetStringArray(LPCSTR pszName, const CStringArray& arrValues)
{
    const std::string id = KeyID(this);
    if (id.empty() || !IsStorableName(pszName))
        return FALSE;
    std::vector<std::string> values;
    for (int i = 0; i < arrValues.GetSize(); ++i)
    {
        if (!IsStorableText(arrValues[i]))
            return FALSE;
        values.push_back((LPCSTR)arrValues[i]);
    }
    Store().arrays[{id, pszName}] = values;
    return TRUE;
}

// The value belongs to the symbol type, so all keys of the same type share it.
int CStockKey::fnSymbolTypeGetInt(LPCSTR pszName, int nDefault)
{
    if (pszName == NULL)
        return nDefault;
    const auto it = Store().ints.find({GetSymbolType(), pszName});
    return it != Store().ints.end() ? it->second : nDefault;
}

BOOL CStockKey::fnSymbolTypeSetInt(LPCSTR pszName, int nValue)
{
    const int nType = GetSymbolType();
    // Type 0 cannot be given values.
    if (nType == 0 || !IsStorableName(pszName))
        return FALSE;
    Store().ints[{nType, pszName}] = nValue;
    return TRUE;
}

// Writes the whole store, not just this key's entries, and fails when no path is set. An array "x"
// with values a and b becomes S, the ID, x, 2, a, b, separated by tabs.
BOOL CStockKey::fnUpdateSymbolFile()
{
    const SymbolStore& store = Store();
    if (store.path.empty())
        return FALSE;
    std::string text;
    for (const auto& entry : store.arrays)
    {
        text += "S\t" + entry.first.first + "\t" + entry.first.second + "\t" + std::to_string(entry.second.size());
        for (const std::string& value : entry.second)
            text += "\t" + value;
        text += "\r\n";
    }
    for (const auto& entry : store.ints)
        text += "T\t" + std::to_string(entry.first.first) + "\t" + entry.first.second + "\t" +
                std::to_string(entry.second) + "\r\n";

    // The text goes to a temporary file beside the target, which is replaced only once writing and
    // closing have succeeded, so a failed write leaves the old file in place.
    const std::string temp = store.path + ".tmp";
    FILE* pFile = fopen(temp.c_str(), "wb");
    if (pFile == NULL)
        return FALSE;
    const BOOL bWritten = fwrite(text.data(), 1, text.size(), pFile) == text.size();
    // Closing flushes buffered data, so a write error may show up only here.
    const BOOL bClosed = fclose(pFile) == 0;
    if (!bWritten || !bClosed ||
        !::MoveFileExA(temp.c_str(), store.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ::DeleteFileA(temp.c_str());
        return FALSE;
    }
    return TRUE;
}
