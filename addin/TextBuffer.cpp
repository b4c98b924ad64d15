// The field lists' text buffer and the frequency names of link items.
#include "TextBuffer.h"

#include <stdlib.h>
#include <string.h>

namespace
{
// Collects text in one heap block that grows by this many characters, and maps frequency codes to
// names. The block is kept terminated and one byte larger than the capacity, and Clear empties the
// text without shrinking it.
const int kStep = 1024;
}

CTextBuffer::CTextBuffer() : m_pText(static_cast<char*>(malloc(kStep + 1))), m_nLength(0), m_nCapacity(kStep)
{
    if (m_pText == nullptr) AfxThrowMemoryException();
    m_pText[0] = '\0';
}

CTextBuffer::~CTextBuffer()
{
    free(m_pText);
}

void CTextBuffer::Append(const char* psz)
{
    if (psz == nullptr) return;
    const size_t n = strlen(psz);
    // Keeping one step in reserve means the rounded-up capacity below cannot overflow an int.
    if (n > (size_t)(INT_MAX - kStep - m_nLength)) AfxThrowMemoryException();
    if (m_nLength + (int)n > m_nCapacity) {
        int cap = m_nCapacity;
        while (m_nLength + (int)n > cap) cap += kStep;
        // With 1000 characters held and 1500 to add, cap goes from 1024 to 3072 and 3073 bytes are
        // asked for. A failed realloc leaves the old block valid, so m_pText changes only
        // afterwards.
        char* p = static_cast<char*>(realloc(m_pText, (size_t)cap + 1));
        if (p == nullptr) AfxThrowMemoryException();
        m_pText = p;
        m_nCapacity = cap;
    }
    memcpy(m_pText + m_nLength, psz, n + 1);
    m_nLength += (int)n;
}

void CTextBuffer::Clear()
{
    m_nLength = 0;
    m_pText[0] = '\0';
}

int FreqTypeName(int nCode, CString& strName)
{
    static const char* const kNames[] = {"Tick",  "1Min",          "5Min",           "10Min",
                                         "15Min", "30Min",         "60Min",          "Day",
                                         "Week",  "Month",         "NormalizedDay",  "NormalizedWeek",
                                         "NormalizedMonth", "Quarter", "HYear",     "Year"};
    if (nCode < 1 || nCode > 16) return 0;
    strName = kNames[nCode - 1];
    return 1;
}
