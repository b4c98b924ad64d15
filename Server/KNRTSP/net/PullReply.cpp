// Reply envelope of a pull.
#include "net/PullReply.h"

#include "bytes/PackedText.h"

#include <string.h>

// Gives -1 for anything but two ASCII digits, which no valid pair can yield: "07" gives 7, "4x"
// gives -1.
static int TwoDigits(const char* p)
{
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

CPullReply::CPullReply() : m_nCode(-1), m_pBody(NULL), m_nLength(0)
{
    m_szVersion[0] = m_szVersion[1] = m_szVersion[2] = 0;
}

CPullReply::~CPullReply()
{
    Clear();
}

void CPullReply::Clear()
{
    delete[] m_pBody;
    m_pBody = NULL;
    m_nLength = 0;
    m_nCode = -1;
    m_szVersion[0] = m_szVersion[1] = m_szVersion[2] = 0;
}

int CPullReply::Set(char* buffer, int length)
{
    // Four bytes are the least that hold version and code. Both checks come before Clear, so a
    // refused buffer leaves the earlier body in place.
    if (!buffer || length < 4)
        return 0;
    if (buffer[0] != 'V' || buffer[1] != '1')
        return 0;
    Clear();
    m_szVersion[0] = buffer[0];
    m_szVersion[1] = buffer[1];
    m_nCode = TwoDigits(buffer + 2);
    m_pBody = buffer;
    m_nLength = length;
    return 1;
}

int CPullReply::GetType() const
{
    // Set accepts bodies of 4 or 5 bytes, so the type at bytes 4 and 5 needs its own length check.
    if (!m_pBody || m_nLength < 6)
        return -1;
    return TwoDigits(m_pBody + 4);
}

CString CPullReply::GetText() const
{
    if (!m_pBody || m_nLength <= 6)
        return CString();
    // The data is packed digit text.
    return DecodePackedText(reinterpret_cast<const BYTE*>(m_pBody) + 6, m_nLength - 6);
}

const BYTE* CPullReply::GetData(int* length) const
{
    if (length)
        *length = 0;
    return NULL;
}

const BYTE* CPullReplyBin::GetData(int* length) const
{
    if (!m_pBody || m_nLength <= 6) {
        if (length)
            *length = 0;
        return NULL;
    }
    if (length)
        *length = m_nLength - 6;
    // Points into the body itself, so it is valid only until Clear, the next successful Set or
    // destruction.
    return reinterpret_cast<const BYTE*>(m_pBody + 6);
}
