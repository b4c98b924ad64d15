// The history provider's data: fields of the data folder's text files, TA series, dates and news items.
#include "DBData.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

// Turns text files of the data folder into typed values and computes line series and dates for the
// rest of the provider. Lines are read and trimmed, split at a separator into fields, and the
// fields are then read by index with a fallback for missing ones; news lines use the same helpers.
// Series are computed from bars already in memory. Dates are yyyymmdd numbers and become day
// numbers where days have to be counted. The functions keep no state between calls.
Fields SplitText(const std::string& s, char sep)
{
    Fields out;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(sep, start);
        // Empty pieces are kept so that field positions stay fixed: "A||5" gives "A", "" and "5",
        // and an empty text gives one empty field.
        out.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return out;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Appends to lines without clearing it, and drops blank lines and those that begin with '#' after
// trimming.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[2048];
    while (fgets(buf, sizeof(buf), f)) {
        std::string line = Trim(buf);
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    fclose(f);
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<BYTE>& out)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    // Cleared only once the file is open, so a file that cannot be opened leaves the earlier
    // content in place.
    out.clear();
    BYTE buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
        if (out.size() + n > 16 * 1024 * 1024) break; // larger files are cut
        out.insert(out.end(), buf, buf + n);
    }
    fclose(f);
    return true;
}

void CopyText(char* to, size_t size, const std::string& from)
{
    // strncpy writes no terminator when the text fills the space, hence the explicit one below;
    // size must be at least 1.
    strncpy(to, from.c_str(), size - 1);
    to[size - 1] = 0;
}

// A missing or blank field gives def, but a field with text that is no number gives atoi's 0.
int Field(const Fields& f, size_t i, int def)
{
    return i < f.size() && !Trim(f[i]).empty() ? atoi(f[i].c_str()) : def;
}

std::string Text(const Fields& f, size_t i)
{
    return i < f.size() ? Trim(f[i]) : std::string();
}

// Periods of a parameter text ("5,10"): 1 to 4 numbers of 1 to 1000; empty when the text is
// not such a list.
std::vector<int> Periods(const std::string& text)
{
    std::vector<int> out;
    for (const std::string& piece : SplitText(text, ',')) {
        std::string t = Trim(piece);
        // One bad piece, such as the blank in "5,,10", rejects the whole list. The limit of four
        // matches the four value slots of a record in ComputeTA.
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos ||
            out.size() == 4)
            return std::vector<int>();
        int n = atoi(t.c_str());
        if (n < 1 || n > 1000) return std::vector<int>();
        out.push_back(n);
    }
    return out;
}

// One record per bar from the first bar where every line has a full window.
std::vector<HistRecord> ComputeTA(const TAKind& kind, const std::vector<int>& periods,
                                  const std::vector<HistRecord>& bars)
{
    std::vector<HistRecord> out;
    if (periods.empty()) return out;
    bool hl = kind.formula == "HL";
    std::vector<int> use = hl ? std::vector<int>(1, periods[0]) : periods;
    size_t longest = (size_t)*std::max_element(use.begin(), use.end());
    // With periods 5 and 10 the first record belongs to bar index 9; fewer than 10 bars give an
    // empty result.
    for (size_t i = longest - 1; i < bars.size(); ++i) {
        INT32 values[4] = {};
        for (size_t k = 0; k < use.size(); ++k) {
            size_t n = (size_t)use[k];
            if (hl) {
                INT32 high = bars[i].nHigh, low = bars[i].nLow;
                // The window is the n bars ending at i: for i = 9 and n = 5, j runs from 5 to 9.
                // Starting at longest - 1 keeps the unsigned i + 1 - n from wrapping.
                for (size_t j = i + 1 - n; j <= i; ++j) {
                    high = std::max(high, bars[j].nHigh);
                    low = std::min(low, bars[j].nLow);
                }
                values[0] = high;
                values[1] = low;
            } else {
                long long sum = 0;
                for (size_t j = i + 1 - n; j <= i; ++j)
                    sum += kind.formula == "VMA" ? bars[j].nVolume : bars[j].nClose;
                // Half the period is added to round to the nearest: five closes with the sum 503
                // give 505 / 5 = 101, and the sum 502 gives 100.
                values[k] = (INT32)((sum + (long long)n / 2) / (long long)n);
            }
        }
        HistRecord r = {};
        r.nDate = bars[i].nDate;
        r.nTime = bars[i].nTime;
        // The price fields carry line values here, first line in nOpen to fourth in nClose; unused
        // lines stay 0. For HL the highest is in nOpen and the lowest in nHigh.
        r.nOpen = values[0];
        r.nHigh = values[1];
        r.nLow = values[2];
        r.nClose = values[3];
        r.nSeqNo = bars[i].nSeqNo;
        out.push_back(r);
    }
    return out;
}

// Dates: yyyymmdd <-> day numbers (days since 1970-01-01).
bool ParseDate(const std::string& text, long& ymd)
{
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    ymd = atol(text.c_str());
    int m = (int)(ymd / 100 % 100), d = (int)(ymd % 100);
    return ymd / 10000 >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Years are counted from March, which puts the leap day last, and grouped in eras of 400 years
// with 146097 days. 19700101 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080, so the
// result is 0.
long DayNumber(long ymd)
{
    long y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
    y -= m <= 2;
    long era = y / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Undoes DayNumber: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence 19700101. The
// divisions truncate, so z + 719468 must not be negative.
long DateOfDay(long z)
{
    z += 719468;
    long era = z / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    long d = doy - (153 * mp + 2) / 5 + 1;
    long m = mp + (mp < 10 ? 3 : -9);
    long y = yoe + era * 400 + (m <= 2);
    return y * 10000 + m * 100 + d;
}

std::vector<std::string> ListOf(const std::string& text)
{
    std::vector<std::string> out;
    for (const std::string& piece : SplitText(text, ','))
        if (!Trim(piece).empty()) out.push_back(Trim(piece));
    return out;
}

NewsItem ParseNewsItem(const Fields& f)
{
    NewsItem n;
    n.time = Field(f, 0);
    n.importance = Field(f, 1);
    n.reporter = Text(f, 2);
    n.related = ListOf(Text(f, 3));
    n.categories = ListOf(Text(f, 4));
    n.title = Text(f, 5);
    std::string content;
    // Bars inside the content were split like separators; joining the fields from the seventh on
    // puts them back.
    for (size_t i = 6; i < f.size(); ++i) content += (i > 6 ? "|" : "") + f[i];
    // The replacement is as long as the two characters it replaces, so pos += 2 moves just past
    // it.
    for (size_t pos = 0; (pos = content.find("\\n", pos)) != std::string::npos; pos += 2)
        content.replace(pos, 2, "\r\n");
    n.content = Trim(content);
    return n;
}
