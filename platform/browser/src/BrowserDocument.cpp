/*
 * Reads and edits HTML directly in the one string m_text, without building a tree. ReadTag parses
 * a single tag at an offset, NextTag walks from tag to tag with it, and SpanFrom pairs an opening
 * tag with its closing tag; FindTag and FindById use these to fill a BrowserElementSpan. The
 * getters cut text out of a span, and the setters splice new text in. Spans are plain offsets into
 * m_text, so an edit can make earlier spans stale: find the element again after a change.
 */
#include "BrowserDocument.h"

#include <cwctype>

namespace
{
// The colon admits prefixed names such as o:p. '!' is not in the set, so ReadTag finds no name in
// <!DOCTYPE html> and rejects it.
bool IsNameChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
           c == L'_' || c == L':';
}

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f';
}

// Changes ASCII letters alone and keeps the length, so an offset found in a lowered copy also fits
// the original; BodyHtml and PlainText depend on that.
std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = (wchar_t)(c - L'A' + L'a');
    return text;
}

// Expects a lower-case name, as ReadTag gives it. SpanFrom ends these elements at their opening
// tag.
bool IsVoid(const std::wstring& tag)
{
    static const wchar_t* const tags[] = {L"br", L"img", L"input", L"meta", L"link", L"hr", L"area", L"base",
                                          L"col", L"param", L"embed", L"source", L"wbr"};
    for (const wchar_t* t : tags)
        if (tag == t) return true;
    return false;
}

// One pass from left to right that never reads its own output again: &amp;lt; becomes &lt; and not
// <. An entity outside the table stays as written.
std::wstring Decode(const std::wstring& text)
{
    static const struct
    {
        const wchar_t* name;
        wchar_t ch;
    } entities[] = {{L"&nbsp;", L' '}, {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'},
                    {L"&#39;", L'\''}, {L"&apos;", L'\''}};
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == L'&') {
            bool done = false;
            for (const auto& e : entities) {
                const size_t n = wcslen(e.name);
                if (text.compare(i, n, e.name) == 0) {
                    out += e.ch;
                    i += n;
                    done = true;
                    break;
                }
            }
            if (done) continue;
        }
        out += text[i++];
    }
    return out;
}
} // namespace

// Works on one input character at a time, so an & it has written is not escaped again. A single
// quote can stay, because SetAttribute puts values in double quotes.
std::wstring CBrowserDocument::Escape(const std::wstring& text, bool attribute)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"':
            if (attribute) {
                out += L"&quot;";
                break;
            }
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

// Parses the tag whose '<' stands at pos and sets *end just past its '>'. False means that no tag
// starts there or that the text ends first; the outputs may then be partly written and must not be
// used. Attribute offsets point into m_text, and the values there are still undecoded.
bool CBrowserDocument::ReadTag(size_t pos, std::wstring* name, bool* closing, bool* selfClosing, size_t* end,
                               std::vector<Attribute>* attributes) const
{
    const std::wstring& t = m_text;
    const size_t n = t.size();
    if (pos >= n || t[pos] != L'<') return false;
    size_t i = pos + 1;
    *closing = i < n && t[i] == L'/';
    if (*closing) ++i;
    const size_t nameStart = i;
    while (i < n && IsNameChar(t[i])) ++i;
    if (i == nameStart) return false;
    *name = Lower(t.substr(nameStart, i - nameStart));
    *selfClosing = false;
    if (attributes) attributes->clear();
    while (i < n) {
        while (i < n && IsSpace(t[i])) ++i;
        if (i >= n) break;
        if (t[i] == L'>') {
            *end = i + 1;
            return true;
        }
        // The slash marks the tag as self-closing for now. An attribute with a value after it
        // takes the mark back, so <x / a=1> counts as an opening tag.
        if (t[i] == L'/') {
            *selfClosing = true;
            ++i;
            continue;
        }
        Attribute a;
        a.start = i;
        const size_t attrName = i;
        while (i < n && !IsSpace(t[i]) && t[i] != L'=' && t[i] != L'>' && t[i] != L'/') ++i;
        // Reached on a '=' with no name before it; without this step i would stay put and the loop
        // would not end.
        if (i == attrName) {
            ++i;   // a stray character
            continue;
        }
        a.name = Lower(t.substr(attrName, i - attrName));
        // j looks ahead so that spaces around '=' are allowed. If no '=' comes, i still stands
        // right after the name and the next word is read as an attribute of its own.
        size_t j = i;
        while (j < n && IsSpace(t[j])) ++j;
        if (j < n && t[j] == L'=') {
            ++j;
            while (j < n && IsSpace(t[j])) ++j;
            a.hasValue = true;
            if (j < n && (t[j] == L'"' || t[j] == L'\'')) {
                const wchar_t q = t[j];
                // A '>' or the other kind of quote inside the value does not end it, so the search
                // is for the same quote character.
                const size_t close = t.find(q, j + 1);
                if (close == std::wstring::npos) return false;   // the tag never ends
                a.quoted = true;
                a.valueStart = j + 1;
                a.valueEnd = close;
                i = close + 1;
            } else {
                a.valueStart = j;
                while (j < n && !IsSpace(t[j]) && t[j] != L'>') ++j;
                a.valueEnd = j;
                i = j;
            }
            *selfClosing = false;
        }
        if (attributes) attributes->push_back(a);
    }
    return false;
}

// On success *pos is the tag's '<', not the place after it: a caller must go on from *end, or it
// gets the same tag again. When nothing is found *pos keeps its value.
bool CBrowserDocument::NextTag(size_t* pos, std::wstring* name, bool* closing, bool* selfClosing, size_t* end,
                               std::vector<Attribute>* attributes) const
{
    const std::wstring& t = m_text;
    size_t i = *pos;
    while ((i = t.find(L'<', i)) != std::wstring::npos) {
        // Tags inside a comment do not count. A comment that never ends hides the rest of the
        // text.
        if (t.compare(i, 4, L"<!--") == 0) {
            const size_t c = t.find(L"-->", i + 4);
            if (c == std::wstring::npos) return false;
            i = c + 3;
            continue;
        }
        if (ReadTag(i, name, closing, selfClosing, end, attributes)) {
            *pos = i;
            return true;
        }
        ++i;
    }
    return false;
}

bool CBrowserDocument::SpanFrom(size_t pos, BrowserElementSpan* span) const
{
    std::wstring name;
    bool closing = false, selfClosing = false;
    size_t end = 0;
    if (!ReadTag(pos, &name, &closing, &selfClosing, &end, nullptr) || closing) return false;
    span->open = pos;
    span->openEnd = end;
    span->tag = name;
    span->innerEnd = end;
    span->end = end;
    // Here innerEnd and end both equal openEnd, which SetInnerHtml takes as the sign that there is
    // no closing tag.
    if (selfClosing || IsVoid(name)) return true;
    // The matching closing tag, counting nested elements of the same tag.
    int depth = 1;
    size_t i = end;
    std::wstring other;
    bool otherClosing = false, otherSelf = false;
    size_t otherEnd = 0;
    // In <div><div></div></div> the outer tag ends at 5. The inner opening tag raises depth to 2,
    // the closing tag at 10 lowers it to 1, and the one at 16 makes it 0, so innerEnd is 16 and
    // end is 22.
    while (NextTag(&i, &other, &otherClosing, &otherSelf, &otherEnd, nullptr)) {
        if (other == name) {
            if (otherClosing && --depth == 0) {
                span->innerEnd = i;
                span->end = otherEnd;
                return true;
            }
            if (!otherClosing && !otherSelf) ++depth;
        }
        i = otherEnd;
    }
    // Never closed: the element runs to the text's end.
    span->innerEnd = m_text.size();
    span->end = m_text.size();
    return true;
}

// Gives the first opening tag of that name in text order; the case of the argument does not
// matter.
bool CBrowserDocument::FindTag(const std::wstring& tag, BrowserElementSpan* span) const
{
    const std::wstring want = Lower(tag);
    size_t i = 0;
    std::wstring name;
    bool closing = false, selfClosing = false;
    size_t end = 0;
    while (NextTag(&i, &name, &closing, &selfClosing, &end, nullptr)) {
        if (!closing && name == want) return SpanFrom(i, span);
        i = end;
    }
    return false;
}

// The id must match exactly, case included, after entities are decoded. The first of several equal
// ids wins, and an empty id finds nothing even where the text has id="".
bool CBrowserDocument::FindById(const std::wstring& id, BrowserElementSpan* span) const
{
    if (id.empty()) return false;
    const std::wstring& t = m_text;
    size_t i = 0;
    std::vector<Attribute> attributes;
    std::wstring name;
    bool closing = false, selfClosing = false;
    size_t end = 0;
    while (NextTag(&i, &name, &closing, &selfClosing, &end, &attributes)) {
        if (!closing)
            for (const Attribute& a : attributes)
                if (a.name == L"id" && a.hasValue &&
                    Decode(t.substr(a.valueStart, a.valueEnd - a.valueStart)) == id)
                    return SpanFrom(i, span);
        i = end;
    }
    return false;
}

std::wstring CBrowserDocument::InnerHtml(const BrowserElementSpan& span) const
{
    // Catches a span that no longer fits the text. A stale span that still fits passes unnoticed.
    if (span.innerEnd > m_text.size() || span.openEnd > span.innerEnd) return std::wstring();
    return m_text.substr(span.openEnd, span.innerEnd - span.openEnd);
}

std::wstring CBrowserDocument::OuterHtml(const BrowserElementSpan& span) const
{
    if (span.end > m_text.size() || span.open > span.end) return std::wstring();
    return m_text.substr(span.open, span.end - span.open);
}

std::wstring CBrowserDocument::InnerText(const BrowserElementSpan& span) const
{
    return PlainText(InnerHtml(span));
}

// Inserts html as it is, so plain text has to come through SetInnerText. Does nothing when the
// span's offsets do not fit the text.
void CBrowserDocument::SetInnerHtml(const BrowserElementSpan& span, const std::wstring& html)
{
    if (span.end > m_text.size() || span.openEnd > span.innerEnd || span.innerEnd > span.end) return;
    if (span.end == span.openEnd) {
        // No closing tag: <x/> gets a content and one; an empty element (<br>) takes none.
        if (IsVoid(span.tag) || span.openEnd < 2 || m_text[span.openEnd - 2] != L'/') return;
        // With html "x", <p id="a"/> is cut to <p id="a" by dropping the last two characters, and
        // then becomes <p id="a">x</p>.
        std::wstring open = m_text.substr(span.open, span.openEnd - span.open - 2);
        while (!open.empty() && IsSpace(open.back())) open.pop_back();
        m_text.replace(span.open, span.openEnd - span.open, open + L">" + html + L"</" + span.tag + L">");
        return;
    }
    m_text.replace(span.openEnd, span.innerEnd - span.openEnd, html);
}

void CBrowserDocument::SetInnerText(const BrowserElementSpan& span, const std::wstring& text)
{
    // Escaped, a<b is stored as a&lt;b and stays text; InnerText decodes it back.
    SetInnerHtml(span, Escape(text, false));
}

// An attribute without '=' gives true and an empty value. A missing one gives false and leaves
// *value as it was, so a caller can preset it.
bool CBrowserDocument::GetAttribute(const BrowserElementSpan& span, const std::wstring& name,
                                    std::wstring* value) const
{
    std::wstring tag;
    bool closing = false, selfClosing = false;
    size_t end = 0;
    std::vector<Attribute> attributes;
    if (!ReadTag(span.open, &tag, &closing, &selfClosing, &end, &attributes)) return false;
    const std::wstring want = Lower(name);
    for (const Attribute& a : attributes)
        if (a.name == want) {
            *value = a.hasValue ? Decode(m_text.substr(a.valueStart, a.valueEnd - a.valueStart)) : std::wstring();
            return true;
        }
    return false;
}

void CBrowserDocument::SetAttribute(const BrowserElementSpan& span, const std::wstring& name,
                                    const std::wstring& value)
{
    std::wstring tag;
    bool closing = false, selfClosing = false;
    size_t end = 0;
    std::vector<Attribute> attributes;
    if (!ReadTag(span.open, &tag, &closing, &selfClosing, &end, &attributes)) return;
    const std::wstring want = Lower(name);
    const std::wstring quoted = L"\"" + Escape(value, true) + L"\"";
    for (const Attribute& a : attributes)
        if (a.name == want) {
            // Three cases for an attribute that exists: hidden gets ="v" after its name, a quoted
            // value is replaced together with its quotes (hence -1 and +2), and a bare value gains
            // quotes. The name keeps its spelling in the text.
            if (!a.hasValue) {
                m_text.insert(a.start + a.name.size(), L"=" + quoted);
            } else if (a.quoted) {
                m_text.replace(a.valueStart - 1, a.valueEnd - a.valueStart + 2, quoted);
            } else {
                m_text.replace(a.valueStart, a.valueEnd - a.valueStart, quoted);
            }
            return;
        }
    // A new attribute goes before the tag's end ('>' or '/>').
    size_t at = end - 1;
    if (at > span.open && m_text[at - 1] == L'/') --at;
    m_text.insert(at, L" " + want + L"=" + quoted);
}

std::wstring CBrowserDocument::HeadHtml() const
{
    BrowserElementSpan span;
    return FindTag(L"head", &span) ? InnerHtml(span) : std::wstring();
}

// Without a body tag, the body is what follows the head, up to the last </html if there is one.
// With neither tag the whole text is a fragment and counts as the body.
std::wstring CBrowserDocument::BodyHtml() const
{
    BrowserElementSpan span;
    if (FindTag(L"body", &span)) return InnerHtml(span);
    if (FindTag(L"head", &span)) {
        std::wstring rest = m_text.substr(span.end);
        const size_t close = Lower(rest).rfind(L"</html");
        return close == std::wstring::npos ? rest : rest.substr(0, close);
    }
    return m_text;
}

std::wstring CBrowserDocument::TagText(const std::wstring& tag) const
{
    BrowserElementSpan span;
    return FindTag(tag, &span) ? InnerText(span) : std::wstring();
}

// Drops tags and comments and decodes the text between them. Tags leave no space or line break
// behind: a<br>b gives ab.
std::wstring CBrowserDocument::PlainText(const std::wstring& html)
{
    std::wstring out;
    const std::wstring lower = Lower(html);
    size_t i = 0;
    const size_t n = html.size();
    while (i < n) {
        if (html[i] != L'<') {
            const size_t next = html.find(L'<', i);
            const size_t stop = next == std::wstring::npos ? n : next;
            out += Decode(html.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (html.compare(i, 4, L"<!--") == 0) {
            const size_t c = html.find(L"-->", i + 4);
            i = c == std::wstring::npos ? n : c + 3;
            continue;
        }
        const size_t close = html.find(L'>', i);
        // A '<' that is never closed ends the output; the text after it is dropped.
        if (close == std::wstring::npos) break;
        // Script and style contents show nothing.
        for (const wchar_t* skip : {L"script", L"style"}) {
            const size_t len = wcslen(skip);
            // The character after the name is checked so that a longer name such as <styles> is
            // not taken for <style>.
            if (lower.compare(i + 1, len, skip) == 0 && (i + 1 + len >= n || !IsNameChar(lower[i + 1 + len]))) {
                const size_t endTag = lower.find(std::wstring(L"</") + skip, close);
                const size_t after = endTag == std::wstring::npos ? n : lower.find(L'>', endTag);
                i = after == std::wstring::npos ? n : after;
                break;
            }
        }
        // After a skipped script or style, i stands on the '>' of its closing tag; otherwise it is
        // still on the '<' and close + 1 leaves the tag. In <style>a</style>b, i is 15 here and
        // goes on at 16, the b.
        i = i < n ? (html[i] == L'>' ? i + 1 : close + 1) : n;
    }
    return out;
}
