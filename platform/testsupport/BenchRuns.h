#pragma once
// The benchmark programs' timing: a step repeated (after an optional warm-up), its times taken
// with the performance counter, and one report line of a figure: its median, 90th percentile,
// least and most. Shared by the benchmarks of the services and of the terminal, and by the bench
// modes of the showcase programs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

// Seconds of the performance counter.
inline double BenchSeconds()
{
    static const double s_dFrequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return (double)f.QuadPart;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return (double)t.QuadPart / s_dFrequency;
}

// Units of a figure: how many of them make a second.
const double BENCH_MS = 1e3;
const double BENCH_US = 1e6;
const double BENCH_NS = 1e9;

class CBenchRuns
{
public:
    // pszWhat names the figure in its report line, pszUnit follows each value ("ms per tick");
    // a timed span of s seconds counts as s * dPerSecond units.
    CBenchRuns(const char* pszWhat, const char* pszUnit, double dPerSecond = BENCH_MS, int nDecimals = 2)
        : m_strWhat(pszWhat), m_strUnit(pszUnit), m_dPerSecond(dPerSecond), m_nDecimals(nDecimals)
    {
    }

    // The GDI batch is flushed at the end of each timed span (painting into memory DCs).
    CBenchRuns& FlushGdi()
    {
        m_bFlushGdi = true;
        return *this;
    }
    // No line per run on standard output.
    CBenchRuns& Quiet()
    {
        m_bQuiet = true;
        return *this;
    }
    // Another percentile in the report line, after the 90th (0.99: "p99").
    CBenchRuns& AlsoPercentile(double p)
    {
        m_extra.push_back(p);
        return *this;
    }
    // What the count at the end of the report line counts ("runs", "ticks").
    CBenchRuns& Counting(const char* pszCounted)
    {
        m_strCounted = pszCounted;
        return *this;
    }

    // nSteps calls of step(i), not timed: buffers grown, fonts measured.
    template <class Step> CBenchRuns& Warm(int nSteps, Step step)
    {
        for (int i = 0; i < nSteps; ++i)
            step(i);
        return *this;
    }
    // nRuns runs of nSteps calls of step(i) each (i counting on across the runs); each run adds
    // one value, its time divided by dPer (per 1,000 rows of 20 repaints of 50 rows: 1.0).
    template <class Step> CBenchRuns& Runs(int nRuns, int nSteps, double dPer, Step step)
    {
        if (m_strCounted.empty())
            m_strCounted = "runs";
        int i = 0;
        for (int r = 0; r < nRuns; ++r)
        {
            const double t0 = BenchSeconds();
            for (int k = 0; k < nSteps; ++k)
                step(i++);
            if (m_bFlushGdi)
                ::GdiFlush();
            AddRun((BenchSeconds() - t0) * m_dPerSecond / dPer);
        }
        return *this;
    }
    // nCount calls of step(i), each timed alone and added.
    template <class Step> CBenchRuns& Each(int nCount, Step step)
    {
        for (int i = 0; i < nCount; ++i)
            Time([&] { step(i); });
        return *this;
    }
    // One call of step timed and added; its value.
    template <class Step> double Time(Step step)
    {
        const double t0 = BenchSeconds();
        step();
        if (m_bFlushGdi)
            ::GdiFlush();
        const double dValue = (BenchSeconds() - t0) * m_dPerSecond;
        Add(dValue);
        return dValue;
    }
    // A value measured by the caller, in the figure's unit.
    void Add(double dValue) { m_values.push_back(dValue); }
    // A run's value, added and printed on its own line.
    void AddRun(double dValue)
    {
        Add(dValue);
        if (!m_bQuiet)
            printf("%s, run %d: %.*f %s\n", m_strWhat.c_str(), (int)m_values.size(), m_nDecimals, dValue,
                   m_strUnit.c_str());
    }

    size_t Count() const { return m_values.size(); }
    bool Empty() const { return m_values.empty(); }
    const std::vector<double>& Values() const { return m_values; }
    // The middle value (the mean of the two middle ones for an even count); 0 without values.
    double Median() const
    {
        std::vector<double> v = Sorted();
        if (v.empty())
            return 0;
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    // The value at fraction p (0 to 1) of the sorted values, nearest rank; 0 without values.
    double Percentile(double p) const
    {
        std::vector<double> v = Sorted();
        if (v.empty())
            return 0;
        const size_t at = (size_t)(p * (double)(v.size() - 1) + 0.5);
        return v[std::min(at, v.size() - 1)];
    }
    double Min() const { return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end()); }
    double Max() const { return m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end()); }

    // "<what>: median X <unit> (p90 X, min X, max X; N runs)", with a note after the count.
    std::string Line(const char* pszNote = NULL) const
    {
        const int d = m_nDecimals;
        std::string s = Format("%s: median %.*f %s (p90 %.*f", m_strWhat.c_str(), d, Median(), m_strUnit.c_str(), d,
                               Percentile(0.9));
        for (double p : m_extra)
            s += Format(", p%d %.*f", (int)(p * 100 + 0.5), d, Percentile(p));
        s += Format(", min %.*f, max %.*f; %d %s", d, Min(), d, Max(), (int)m_values.size(),
                    m_strCounted.empty() ? "samples" : m_strCounted.c_str());
        if (pszNote != NULL && *pszNote)
            s += std::string(", ") + pszNote;
        return s + ")";
    }
    // The report line on standard output.
    void Print(const char* pszNote = NULL) const
    {
        printf("%s\n", Line(pszNote).c_str());
        fflush(stdout);
    }
    // The report line written to a file.
    bool Write(FILE* pFile, const char* pszNote = NULL) const
    {
        return pFile != NULL && fprintf(pFile, "%s\n", Line(pszNote).c_str()) > 0;
    }

    // A text of the printf format with the values (a figure's name or note).
    template <class... Values> static std::string Format(const char* pszFormat, Values... values)
    {
        char sz[512];
        snprintf(sz, sizeof(sz), pszFormat, values...);
        return sz;
    }

private:
    std::vector<double> Sorted() const
    {
        std::vector<double> v = m_values;
        std::sort(v.begin(), v.end());
        return v;
    }

    std::string m_strWhat;
    std::string m_strUnit;
    std::string m_strCounted;
    double m_dPerSecond;
    int m_nDecimals;
    bool m_bFlushGdi = false;
    bool m_bQuiet = false;
    std::vector<double> m_extra;
    std::vector<double> m_values;
};

// A benchmark's count argument: argv[nIndex] when given (at least 1), else nDefault.
inline int BenchArg(int argc, char** argv, int nIndex, int nDefault)
{
    return argc > nIndex ? std::max(1, atoi(argv[nIndex])) : nDefault;
}

// The arguments of a showcase's bench mode, "<out file> [runs]", and its report file.
class CBenchFile
{
public:
    // False without a file name.
    bool Parse(const char* pszArgs, int nDefaultRuns)
    {
        char szPath[MAX_PATH] = {0};
        m_nRuns = nDefaultRuns;
        if (pszArgs == NULL || sscanf(pszArgs, "%259s %d", szPath, &m_nRuns) < 1 || m_nRuns < 1)
            return false;
        m_strPath = szPath;
        return true;
    }
    int Runs() const { return m_nRuns; }
    const std::string& Path() const { return m_strPath; }
    // The figures' report lines, the file written anew.
    bool Write(std::initializer_list<const CBenchRuns*> figures, const char* pszNote = NULL) const
    {
        FILE* pFile = fopen(m_strPath.c_str(), "w");
        if (pFile == NULL)
            return false;
        bool bOk = true;
        for (const CBenchRuns* p : figures)
            bOk = p->Write(pFile, pszNote) && bOk;
        fclose(pFile);
        return bOk;
    }

private:
    std::string m_strPath;
    int m_nRuns = 1;
};
