/*
 * Writes a dialog template word by word in the order Windows reads it: header, caption and font,
 * then one record per control. The constructor must lay down the header exactly, as AddItem later
 * raises the control count at a fixed index. A pointer from Get holds only until the next AddItem,
 * which may move the vector's storage.
 */
#include "MemDialogTemplate.h"

CMemDialogTemplate::CMemDialogTemplate(DWORD dwStyle, short cx, short cy, const char* pszCaption, WORD nPointSize,
                                       const char* pszFace)
{
    // DS_SETFONT tells Windows that a point size and face name follow the caption; without it they
    // would be misread.
    Dword(dwStyle | DS_SETFONT);
    Dword(0);
    // Two DWORDs come before this word, so its index is 4, which is kCountWord.
    m_words.push_back(0); // controls
    for (short v : {(short)0, (short)0, cx, cy})
        m_words.push_back((WORD)v);
    m_words.push_back(0); // menu
    m_words.push_back(0); // class
    Text(pszCaption);
    m_words.push_back(nPointSize);
    Text(pszFace);
}

void CMemDialogTemplate::AddItem(DWORD dwStyle, short x, short y, short cx, short cy, WORD nID, WORD nClass,
                                 const char* pszText)
{
    // items start on a DWORD boundary
    if (m_words.size() % 2 != 0)
        m_words.push_back(0);
    Dword(dwStyle);
    Dword(0);
    for (short v : {x, y, cx, cy})
        m_words.push_back((WORD)v);
    m_words.push_back(nID);
    // 0xFFFF announces a predefined class number in the next word instead of a class name.
    m_words.push_back(0xFFFF);
    m_words.push_back(nClass);
    Text(pszText);
    m_words.push_back(0); // no creation data
    ++m_words[kCountWord];
}

void CMemDialogTemplate::Dword(DWORD v)
{
    m_words.push_back(LOWORD(v));
    m_words.push_back(HIWORD(v));
}

void CMemDialogTemplate::Text(const char* psz)
{
    // The length -1 includes the terminator. A text that cannot be converted gives 0 and is stored
    // as an empty string, which keeps the following fields in place.
    const int nLen = ::MultiByteToWideChar(950, 0, psz, -1, NULL, 0);
    std::vector<wchar_t> wide(nLen > 0 ? nLen : 1, L'\0');
    if (nLen > 0)
        ::MultiByteToWideChar(950, 0, psz, -1, wide.data(), nLen);
    for (const wchar_t* p = wide.data(); *p != 0; ++p)
        m_words.push_back((WORD)*p);
    m_words.push_back(0);
}
