#pragma once
// CMemDialogTemplate: a dialog template built in memory (the window's style, size, caption and
// font, then its controls), for dialogs and property pages made without a resource. Texts are
// Big5 and are stored as UTF-16 as the template wants them.
#include <windows.h>

#include <vector>

class CMemDialogTemplate
{
public:
    // Predefined control classes of an item.
    enum { kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kListBox = 0x0083 };

    CMemDialogTemplate(DWORD dwStyle, short cx, short cy, const char* pszCaption, WORD nPointSize, const char* pszFace);
    // Adds a control of a predefined class; the template counts it.
    void AddItem(DWORD dwStyle, short x, short y, short cx, short cy, WORD nID, WORD nClass, const char* pszText);
    int GetItemCount() const { return m_words[kCountWord]; }
    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(m_words.data()); }

private:
    enum { kCountWord = 4 };
    void Dword(DWORD v);
    void Text(const char* psz);

    std::vector<WORD> m_words;
};
