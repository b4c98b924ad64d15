/*
 * Turns XML bytes into the UTF-16 that MSXML takes and back into Big5, and replaces files by way
 * of a temporary. Loading goes from ovkXmlLoadFile to ovkXmlLoadText, which chooses the code page,
 * decodes through ToWide, cuts off the declaration and hands the rest to loadXML. Saving goes from
 * ovkXmlGetText, which encodes through ovkWideToBig5Xml, to ovkSaveFileSafe. The code keeps no
 * state between calls; what lasts is in the caller's document.
 */
#include "ovkXml.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

namespace {

// CLSID of "Msxml2.DOMDocument.3.0".
const CLSID kClsidDomDocument30 = {
    0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};

// IXMLDOMDocument.
const IID kIidXmlDomDocument = {
    0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// IXMLDOMDocument2.
const IID kIidXmlDomDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n";

// The white space of XML itself; a wider test such as iswspace would also take characters that XML
// counts as content.
bool IsSpaceW(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// Position just past a leading <?xml ...?> declaration, or 0 when there is none.
size_t DeclarationEnd(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && IsSpaceW(text[i]))
        ++i;
    // The size test keeps text[i + 5] below in range; at the end of the text compare sees an empty
    // piece and reports a difference.
    if (text.compare(i, 5, L"<?xml") != 0 || i + 5 >= text.size())
        return 0;
    // Tells the declaration from another instruction: <?xml-stylesheet has '-' here and stays in
    // the text.
    if (!IsSpaceW(text[i + 5]) && text[i + 5] != L'?')
        return 0;
    size_t end = text.find(L"?>", i + 5);
    return end == std::wstring::npos ? 0 : end + 2;
}

// Code page named by the declaration of narrow text: UTF-8 when it says so, else Big5.
UINT DeclaredCodePage(const char* text, size_t length)
{
    // The declaration is ASCII, so it can be searched before the encoding is known. One that does
    // not close within these 256 bytes counts as none, which means Big5.
    size_t scan = length < 256 ? length : 256;
    std::string head(text, scan);
    size_t start = head.find("<?xml");
    if (start == std::string::npos)
        return 950;
    size_t end = head.find("?>", start);
    if (end == std::string::npos)
        return 950;
    std::string decl = head.substr(start, end - start);
    for (char& c : decl)
        c = (char)tolower((unsigned char)c);
    size_t enc = decl.find("encoding");
    if (enc == std::string::npos)
        return 950;
    size_t q = decl.find_first_of("\"'", enc);
    if (q == std::string::npos)
        return 950;
    // Looks for the same kind of quote that opened the value: encoding='UTF-8' gives utf-8 after
    // the lower-casing above.
    size_t q2 = decl.find(decl[q], q + 1);
    if (q2 == std::string::npos)
        return 950;
    std::string name = decl.substr(q + 1, q2 - q - 1);
    // Other names, such as utf-16 or iso-8859-1, are read as Big5 too.
    return (name == "utf-8" || name == "utf8") ? CP_UTF8 : 950;
}

// Big5 with every broken character made whole: a lead byte whose next byte cannot end it
// becomes '?', so that the decoder does not swallow a quote or '<' behind it; a lead byte that
// ends the text is dropped. False (repaired untouched) when the text needs no repair.
bool RepairBig5(const char* text, size_t length, std::string& repaired)
{
    auto isLead = [](unsigned char b) { return b >= 0x81 && b <= 0xFE; };
    // Quotes (0x22, 0x27), the blank (0x20) and '<' (0x3C) lie below 0x40, so none of them can be
    // the second half of a character.
    auto isTrail = [](unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); };
    bool changed = false;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = (unsigned char)text[i];
        if (!isLead(b))
            continue;
        // Steps over both bytes of a whole character; its second byte may lie in the lead range
        // and must not be judged as a lead itself.
        if (i + 1 < length && isTrail((unsigned char)text[i + 1])) {
            ++i;
            continue;
        }
        // Copied at the first repair only. One byte replaces one byte, so i stays valid for both
        // text and copy.
        if (!changed)
            repaired.assign(text, length);
        changed = true;
        repaired[i] = '?';
        if (i + 1 == length)
            repaired.resize(i);
    }
    return changed;
}

// Decodes in two calls, one to measure and one to fill. An empty result stands for empty input,
// input over the limit and a failed conversion alike.
std::wstring ToWide(UINT cp, const char* text, size_t length)
{
    std::wstring out;
    if (length == 0 || length > OVKXML_MAX_BYTES)
        return out;
    std::string repaired;
    // text now points into repaired, which therefore has to live until the second conversion call.
    // A lone lead byte is repaired to nothing, hence the second test for length 0.
    if (cp == 950 && RepairBig5(text, length, repaired)) {
        text = repaired.c_str();
        length = repaired.size();
        if (length == 0)
            return out;
    }
    int n = MultiByteToWideChar(cp, 0, text, (int)length, nullptr, 0);
    if (n <= 0)
        return out;
    out.resize((size_t)n);
    MultiByteToWideChar(cp, 0, text, (int)length, &out[0], n);
    return out;
}

// True when the text carries a document type declaration ("<!DOCTYPE", any case): the only
// place where entities can be declared.
bool HasDoctype(const std::wstring& text)
{
    static const wchar_t kDoctype[] = L"<!DOCTYPE";
    const size_t n = sizeof(kDoctype) / sizeof(kDoctype[0]) - 1;
    // Goes on to the next "<!" after a miss, so a comment before the DOCTYPE does not hide it. The
    // search knows no context: the same letters inside a comment or CDATA section count as well.
    for (size_t i = text.find(L"<!"); i != std::wstring::npos; i = text.find(L"<!", i + 2)) {
        // Later matches would have even less text behind them, so the search can end here.
        if (text.size() - i < n)
            return false;
        size_t k = 2;
        while (k < n && towupper(text[i + k]) == kDoctype[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// Tells MSXML to refuse a DTD as well (an MSXML that knows no such property keeps the
// check above as the guard).
void ProhibitDtd(IXMLDOMDocument* pDoc)
{
    // The property stays set on the document: nothing here takes it back when the same document
    // later loads the program's own text.
    IXMLDOMDocument2* doc2 = nullptr;
    if (FAILED(pDoc->QueryInterface(kIidXmlDomDocument2, (void**)&doc2)) || !doc2)
        return;
    BSTR name = SysAllocString(L"ProhibitDTD");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    if (name)
        doc2->setProperty(name, value);
    SysFreeString(name);
    doc2->Release();
}

} // namespace

std::wstring ovkBig5ToWide(const char* text, size_t length)
{
    if (!text)
        return std::wstring();
    return ToWide(950, text, length);
}

std::string ovkWideToBig5Xml(const wchar_t* text, size_t length)
{
    std::string out;
    if (!text || length == 0 || length > OVKXML_MAX_BYTES)
        return out;
    BOOL usedDefault = FALSE;
    // Tries the whole text at once. usedDefault tells that some character had no Big5 form, and
    // then the slower loop below runs instead.
    int n = WideCharToMultiByte(950, 0, text, (int)length, nullptr, 0, nullptr, &usedDefault);
    if (n > 0 && !usedDefault) {
        out.resize((size_t)n);
        WideCharToMultiByte(950, 0, text, (int)length, &out[0], n, nullptr, nullptr);
        return out;
    }
    // Character by character; what Big5 lacks becomes a character reference.
    for (size_t i = 0; i < length; ++i) {
        size_t units = 1;
        unsigned long cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair so that it gives one reference: D83D DE00 is 0x10000 + (0x3D
            // << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        char buf[8];
        BOOL lost = FALSE;
        int m = WideCharToMultiByte(950, 0, text + i, (int)units, buf, sizeof(buf), nullptr,
                                    &lost);
        if (m > 0 && !lost) {
            out.append(buf, (size_t)m);
        } else {
            // The longest reference, &#x10FFFF;, takes 10 characters and the NUL.
            char ref[16];
            snprintf(ref, sizeof(ref), "&#x%lX;", cp);
            out += ref;
        }
        i += units - 1;
    }
    return out;
}

HRESULT ovkXmlCreate(IXMLDOMDocument** ppDoc)
{
    if (!ppDoc)
        return E_POINTER;
    *ppDoc = nullptr;
    IXMLDOMDocument* doc = nullptr;
    HRESULT hr = CoCreateInstance(kClsidDomDocument30, nullptr, CLSCTX_INPROC_SERVER,
                                  kIidXmlDomDocument, (void**)&doc);
    // The caller's pointer is already null here, so a failure leaves nothing to release; on
    // success the caller owns the one reference.
    if (FAILED(hr))
        return hr;
    doc->put_async(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    *ppDoc = doc;
    return S_OK;
}

int ovkXmlLoadText(IXMLDOMDocument* pDoc, const char* text, int length, int source)
{
    if (!pDoc || !text)
        return 0;
    size_t n;
    if (length < 0) {
        // Looks one byte past the limit, so a text of exactly the limit still finds its NUL, while
        // a longer one is refused without being measured further.
        const void* nul = memchr(text, 0, (size_t)OVKXML_MAX_BYTES + 1);
        if (!nul)
            return 0;
        n = (size_t)((const char*)nul - text);
    } else {
        n = (size_t)length;
    }
    if (n == 0 || n > OVKXML_MAX_BYTES)
        return 0;

    std::wstring wide;
    const unsigned char* b = (const unsigned char*)text;
    // Comes first, because the flag overrules both the byte-order marks and the declaration tested
    // below.
    if (source & OVKXML_BIG5_TEXT) {
        wide = ToWide(950, text, n);
    } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        // Whole UTF-16 units after the mark; an odd last byte is left out, so 7 bytes give (7 - 2)
        // / 2 = 2 units.
        wide.resize((n - 2) / 2);
        if (!wide.empty())
            memcpy(&wide[0], text + 2, wide.size() * sizeof(wchar_t));
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        wide = ToWide(CP_UTF8, text + 3, n - 3);
    } else {
        wide = ToWide(DeclaredCodePage(text, n), text, n);
    }
    // The text is UTF-16 by now, so an encoding name left in it would contradict what MSXML
    // receives. A text that was nothing but a declaration ends up empty and is refused.
    size_t skip = DeclarationEnd(wide);
    if (skip)
        wide.erase(0, skip);
    if (wide.empty())
        return 0;
    if (source & OVKXML_OUTSIDE_TEXT) {
        // Returns before the document is touched, so a refusal leaves its contents and properties
        // as they were.
        if (HasDoctype(wide))
            return 0;
        ProhibitDtd(pDoc);
    }

    BSTR bstr = SysAllocStringLen(wide.data(), (UINT)wide.size());
    if (!bstr)
        return 0;
    VARIANT_BOOL ok = VARIANT_FALSE;
    HRESULT hr = pDoc->loadXML(bstr, &ok);
    SysFreeString(bstr);
    // loadXML reports a parse error with S_FALSE, which SUCCEEDED accepts; ok has to be tested as
    // well.
    return SUCCEEDED(hr) && ok == VARIANT_TRUE ? 1 : 0;
}

int ovkXmlLoadFile(IXMLDOMDocument* pDoc, const char* path)
{
    if (!pDoc || !path)
        return 0;
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size;
    // Checked before the buffer is allocated; an empty file fails here without reaching the
    // parser.
    if (!GetFileSizeEx(h, &size) || size.QuadPart <= 0 ||
        size.QuadPart > (LONGLONG)OVKXML_MAX_BYTES) {
        CloseHandle(h);
        return 0;
    }
    std::string bytes((size_t)size.QuadPart, '\0');
    DWORD got = 0;
    BOOL ok = ReadFile(h, &bytes[0], (DWORD)bytes.size(), &got, nullptr);
    CloseHandle(h);
    // The file is shared for writing and may shrink after its size was taken; a short read is a
    // failure, not a shorter document.
    if (!ok || got != bytes.size())
        return 0;
    return ovkXmlLoadText(pDoc, bytes.data(), (int)bytes.size());
}

int ovkXmlGetText(IXMLDOMDocument* pDoc, std::string& text)
{
    // Cleared first, so a failure gives the caller an empty text and not the previous one.
    text.clear();
    if (!pDoc)
        return 0;
    // The document's own serialisation keeps characters as they are (a node's escapes
    // everything outside ASCII); its declaration, if any, is replaced by ours.
    BSTR xml = nullptr;
    if (FAILED(pDoc->get_xml(&xml)))
        return 0;
    std::wstring body;
    if (xml)
        body.assign(xml, SysStringLen(xml));
    SysFreeString(xml);
    size_t skip = DeclarationEnd(body);
    // Blanks at both ends go, so that repeated loading and saving adds no lines: "<?xml
    // version="1.0"?>\r\n<a/>\r\n" is cut to "<a/>" before our own line ends are put round it.
    while (skip < body.size() && IsSpaceW(body[skip]))
        ++skip;
    body.erase(0, skip);
    while (!body.empty() && IsSpaceW(body.back()))
        body.pop_back();
    text = kDeclaration;
    text += ovkWideToBig5Xml(body.data(), body.size());
    text += "\r\n";
    return 1;
}

int ovkXmlSaveFile(IXMLDOMDocument* pDoc, const char* path)
{
    std::string text;
    // The text is complete before the disk is touched, so a document that cannot be serialised
    // leaves the old file alone.
    if (!ovkXmlGetText(pDoc, text))
        return 0;
    return ovkSaveFileSafe(path, text.data(), text.size());
}

int ovkSaveFileSafe(const char* path, const void* data, size_t size)
{
    if (!path || !*path || (size && !data) || size > 0xFFFFFFFFu)
        return 0;
    // A read-only file is not replaced (Windows refuses the move; not every system does).
    const DWORD attrs = GetFileAttributesA(path);
    // A missing file gives INVALID_FILE_ATTRIBUTES, which has every bit set and would otherwise
    // look read-only.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY))
        return 0;
    std::string target = path;
    // The last separator, read character by character: a Big5 trail byte may be 0x5C.
    size_t slash = std::string::npos;
    for (size_t i = 0; i < target.size(); ++i) {
        if (IsDBCSLeadByte((BYTE)target[i]) && i + 1 < target.size())
            ++i;
        else if (target[i] == '\\' || target[i] == '/')
            slash = i;
    }
    // "a.dat" gives ".", "\a.dat" gives "\" and "C:\x\a.dat" gives "C:\x". The temporary must
    // share the target's volume, because the move below is not allowed to copy.
    std::string folder = slash == std::string::npos ? std::string(".")
                                                    : target.substr(0, slash ? slash : 1);
    char temp[MAX_PATH];
    // GetTempFileNameA takes folders up to MAX_PATH - 14 characters. With the number 0 it creates
    // the file at once, so each failure from here on has to delete it.
    if (folder.size() >= MAX_PATH - 14 || !GetTempFileNameA(folder.c_str(), "ovk", 0, temp))
        return 0;
    HANDLE h = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DeleteFileA(temp);
        return 0;
    }
    bool ok = true;
    const char* p = (const char*)data;
    size_t left = size;
    while (ok && left > 0) {
        // Pieces of 1 MiB: 2.5 MiB go out as 1, 1 and 0.5. With size 0 the loop is skipped and an
        // empty file replaces the target.
        DWORD chunk = left > (1u << 20) ? (1u << 20) : (DWORD)left;
        DWORD written = 0;
        ok = WriteFile(h, p, chunk, &written, nullptr) && written == chunk;
        p += chunk;
        left -= chunk;
    }
    // Flushed before the move, so that the target's name does not come to stand for data not yet
    // written out.
    if (ok)
        ok = FlushFileBuffers(h) != 0;
    // The handle shares nothing, so it must be closed before the file can be moved or deleted.
    CloseHandle(h);
    if (ok)
        ok = MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileA(temp);
    return ok ? 1 : 0;
}
