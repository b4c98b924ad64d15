/*
 * Cuts a caller's text into a tree of tokens without copying it: each token is a pointer and a
 * length into the same buffer. A token owns its child list and the list owns its tokens, so
 * deleting a token frees the tree below it but not the text. The buffer must therefore outlive the
 * tokens.
 */
#include "bytes/TextToken.h"

#include "bytes/FieldTokens.h"

CTextToken::CTextToken(char* text, int length)
    : m_pText(text), m_nLength(text && length > 0 ? length : 0), m_pChildren(nullptr)
{
}

CTextToken::~CTextToken()
{
    delete m_pChildren;
}

CTextTokenList* CTextToken::Split(TCHAR sep, int mode)
{
    if (m_pChildren || !m_pText)
        return m_pChildren;
    CTextTokenList* list = new CTextTokenList(sep);
    int start = 0;
    // Runs one step past the last character so that the final part is closed too; no NUL is
    // written there, since that place lies outside the token.
    for (int i = 0; i <= m_nLength; ++i) {
        bool end = (i == m_nLength);
        if (!end && m_pText[i] != sep)
            continue;
        if (!end)
            m_pText[i] = 0;
        if (i > start)
            list->m_items.Add(new CTextToken(m_pText + start, i - start));
        start = i + 1;
        // In mode 1 "a,b,c" gives "a" and "b,c", while ",b" gives "b" alone.
        if (!end && mode == 1) {
            if (m_nLength > start)
                list->m_items.Add(new CTextToken(m_pText + start, m_nLength - start));
            break;
        }
    }
    m_pChildren = list;
    return list;
}

CString CTextToken::GetText() const
{
    return m_nLength > 0 ? CString(m_pText, m_nLength) : CString();
}

int CTextToken::GetInt() const
{
    return RTTokenInt(m_pText, m_nLength);
}

int CTextToken::GetRelInt(int base) const
{
    return RTTokenRelInt(m_pText, m_nLength, base);
}

TCHAR CTextToken::GetChar() const
{
    return RTTokenChar(m_pText, m_nLength);
}

int CTextToken::GetTime() const
{
    if (m_nLength != 6)
        AfxThrowUserException();
    return RTTokenTime(m_pText, m_nLength);
}

time_t CTextToken::GetDate() const
{
    return RTTokenDate(m_pText, m_nLength);
}

CTextTokenList::~CTextTokenList()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete (CTextToken*)m_items[i];
}

CTextToken* CTextTokenList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return (CTextToken*)m_items[index];
}

CTextToken* CTextTokenList::First()
{
    m_nPos = -1;
    return Next();
}

CTextToken* CTextTokenList::Next()
{
    // The position does not move at the end, so further calls keep giving null.
    if (m_nPos + 1 >= GetCount())
        return nullptr;
    ++m_nPos;
    return GetAt(m_nPos);
}
