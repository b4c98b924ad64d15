#pragma once
// CReportScheme: the report windows' colour scheme (1 light, the first one, 0 dark) and their
// colour table by colour id.
#include <afxwin.h>

class CReportScheme
{
public:
    enum { Dark = 0, Light = 1 };

    CReportScheme() : m_nScheme(Light) {}
    explicit CReportScheme(int nScheme) : m_nScheme(nScheme) {}

    int Get() const { return m_nScheme; }
    void Set(int nScheme) { m_nScheme = nScheme; }
    operator int() const { return m_nScheme; }

    COLORREF GetColor(int nId) const { return GetColor(nId, m_nScheme); }
    // Light for any scheme but 0. An id outside the tables: 2 the background, any other the text.
    static COLORREF GetColor(int nId, int nScheme);

private:
    int m_nScheme;
};
