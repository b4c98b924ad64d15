#pragma once
// The history provider's data: fields of the data folder's text files, the records it hands
// out (allocated for the caller), TA series computed from bars, dates and news items.
#include "KNDBSP.h"

#include <objbase.h>
#include <string.h>

#include <string>
#include <vector>

typedef std::vector<std::string> Fields;

Fields SplitText(const std::string& s, char sep);
std::string Trim(const std::string& s);
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
bool ReadFileBytes(const std::string& path, std::vector<BYTE>& out);
void CopyText(char* to, size_t size, const std::string& from);
int Field(const Fields& f, size_t i, int def = 0);
std::string Text(const Fields& f, size_t i);

// Allocates count records of T for the caller (CoTaskMemAlloc); false when it cannot.
template <class T>
bool HandOut(const std::vector<T>& records, BYTE** out)
{
    *out = nullptr;
    if (records.empty()) return true;
    void* p = CoTaskMemAlloc(records.size() * sizeof(T));
    if (!p) return false;
    memcpy(p, records.data(), records.size() * sizeof(T));
    *out = static_cast<BYTE*>(p);
    return true;
}

// Hands out the records and their count.
template <class T, class N>
BOOL HandOutList(const std::vector<T>& records, BYTE** out, N* count)
{
    if (!HandOut(records, out)) return FALSE;
    *count = (N)records.size();
    return TRUE;
}

struct Exchange
{
    int id = 0;
    std::string code, name;
    int timeZone = 480;
};

struct BackHistJob
{
    int exchange = 0, type = 0, taId = 0, freq = 0;
    std::string param;
    std::vector<std::string> ids;
    size_t next = 0;
    bool aborted = false;
};

// A technical-analysis kind: A|id|name|default parameter|line count|formula.
struct TAKind
{
    int id = 0;
    // formula: MA (close), VMA (volume), HL (highest / lowest), FILE (a series of the symbol's
    // own: ta\<exchange>_<id>_<kind>_<frequency>.txt, lines of a date and 1-4 values)
    std::string name, param, formula;
    int lines = 1;
};

// Periods of a parameter text ("5,10"): 1 to 4 numbers of 1 to 1000; empty when the text is
// not such a list.
std::vector<int> Periods(const std::string& text);

// One record per bar from the first bar where every line has a full window.
std::vector<HistRecord> ComputeTA(const TAKind& kind, const std::vector<int>& periods,
                                  const std::vector<HistRecord>& bars);

// Dates: yyyymmdd <-> day numbers (days since 1970-01-01).
bool ParseDate(const std::string& text, long& ymd);
long DayNumber(long ymd);
long DateOfDay(long z);

// One news item of a provider and date, a line of news\<provider>_<date>.txt:
// time (hhmmss)|importance|reporter|related ids|category codes|title|content ("\n": new line).
struct NewsItem
{
    int time = 0, importance = 0;
    std::string reporter, title, content;
    std::vector<std::string> related, categories;
};

std::vector<std::string> ListOf(const std::string& text);
NewsItem ParseNewsItem(const Fields& f);
