#pragma once
// The text of an enhanced metafile's text record, for tests that print into a metafile.

#include <afxwin.h>

#include <string>

// Whether the record draws text; its text then into text (wide text in code page nCodePage).
inline bool MetafileRecordText(const ENHMETARECORD* pRec, std::string& text, UINT nCodePage = 950)
{
    if (pRec->iType != EMR_EXTTEXTOUTA && pRec->iType != EMR_EXTTEXTOUTW)
        return false;
    const EMREXTTEXTOUTA* p = reinterpret_cast<const EMREXTTEXTOUTA*>(pRec);
    const BYTE* pBase = reinterpret_cast<const BYTE*>(pRec);
    if (pRec->iType == EMR_EXTTEXTOUTA)
    {
        text.assign(reinterpret_cast<const char*>(pBase + p->emrtext.offString), p->emrtext.nChars);
        return true;
    }
    const wchar_t* w = reinterpret_cast<const wchar_t*>(pBase + p->emrtext.offString);
    char buf[512] = "";
    ::WideCharToMultiByte(nCodePage, 0, w, (int)p->emrtext.nChars, buf, sizeof(buf) - 1, NULL, NULL);
    text = buf;
    return true;
}
