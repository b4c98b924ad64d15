#pragma once
// The text of an enhanced metafile's text record, for tests that print into a metafile.

#include <afxwin.h>

#include <string>
#include <vector>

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

// The records draw (a callable taking a CDC*) leaves in a screen-compatible enhanced metafile: each
// text, and with bOrigins each viewport origin as "origin x,y".
template <class Draw>
std::vector<std::string> DrawMetafileTexts(Draw draw, bool bOrigins = false)
{
    std::vector<std::string> texts;
    HDC hRef = ::GetDC(NULL);
    HDC hEmf = ::CreateEnhMetaFileA(hRef, NULL, NULL, NULL);
    ::ReleaseDC(NULL, hRef);
    if (hEmf == NULL)
        return texts;
    CDC dc;
    dc.Attach(hEmf);
    draw(&dc);
    dc.Detach();
    HENHMETAFILE hMeta = ::CloseEnhMetaFile(hEmf);
    if (hMeta == NULL)
        return texts;
    struct Sink
    {
        std::vector<std::string>* pTexts;
        bool bOrigins;
        static int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
        {
            const Sink* pSink = reinterpret_cast<const Sink*>(lParam);
            std::string s;
            if (MetafileRecordText(pRecord, s))
                pSink->pTexts->push_back(s);
            else if (pSink->bOrigins && pRecord->iType == EMR_SETVIEWPORTORGEX)
            {
                const EMRSETVIEWPORTORGEX* p = reinterpret_cast<const EMRSETVIEWPORTORGEX*>(pRecord);
                pSink->pTexts->push_back("origin " + std::to_string(p->ptlOrigin.x) + "," + std::to_string(p->ptlOrigin.y));
            }
            return 1;
        }
    };
    Sink sink = {&texts, bOrigins};
    ::EnumEnhMetaFile(NULL, hMeta, Sink::Collect, &sink, NULL);
    ::DeleteEnhMetaFile(hMeta);
    return texts;
}
