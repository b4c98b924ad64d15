#pragma once
// CBrowserDocument: the stand-in's document, kept as its HTML text. Elements are found in the
// text each time they are used (the first element of a tag, an element by its id), so a lookup
// never reaches past the text's end, and an element changed by one call is found again by the
// next one.
#include <string>
#include <vector>

// Where an element sits in the document text (offsets into it).
struct BrowserElementSpan
{
    size_t open = 0;       // its '<'
    size_t openEnd = 0;    // just after the opening tag's '>'
    size_t innerEnd = 0;   // the closing tag's '<' (openEnd for an element without content)
    size_t end = 0;        // just after the closing tag (innerEnd without one)
    std::wstring tag;      // lower-case tag name
};

class CBrowserDocument
{
public:
    const std::wstring& Text() const { return m_text; }
    void SetText(const std::wstring& text) { m_text = text; }

    // The first element of a tag (case-insensitive); false when there is none.
    bool FindTag(const std::wstring& tag, BrowserElementSpan* span) const;
    // The first element whose id attribute is the id (case-sensitive, as ids are).
    bool FindById(const std::wstring& id, BrowserElementSpan* span) const;

    std::wstring InnerHtml(const BrowserElementSpan& span) const;
    std::wstring OuterHtml(const BrowserElementSpan& span) const;
    std::wstring InnerText(const BrowserElementSpan& span) const;
    // Replaces the element's content; the text is escaped, the markup taken as it is.
    void SetInnerText(const BrowserElementSpan& span, const std::wstring& text);
    void SetInnerHtml(const BrowserElementSpan& span, const std::wstring& html);
    // An attribute's value (entities decoded); false when the element lacks it.
    bool GetAttribute(const BrowserElementSpan& span, const std::wstring& name, std::wstring* value) const;
    // Sets (or adds) an attribute, written name="value".
    void SetAttribute(const BrowserElementSpan& span, const std::wstring& name, const std::wstring& value);

    // The head's and the body's markup (a document without a body element: the text after the
    // head, or the whole text); the text of a tag's first element ("" when there is none).
    std::wstring HeadHtml() const;
    std::wstring BodyHtml() const;
    std::wstring TagText(const std::wstring& tag) const;

    // The text a page shows: tags left out, the common entities decoded, script and style
    // contents dropped.
    static std::wstring PlainText(const std::wstring& html);
    static std::wstring Escape(const std::wstring& text, bool attribute);

private:
    struct Attribute
    {
        std::wstring name;   // lower-case
        size_t start = 0;    // the attribute's first character
        size_t valueStart = 0, valueEnd = 0;
        bool quoted = false;
        bool hasValue = false;
    };
    // Reads the tag starting at pos ('<'): its name (lower-case), whether it closes, where it
    // ends (after '>'), its attributes. False when no tag starts there.
    bool ReadTag(size_t pos, std::wstring* name, bool* closing, bool* selfClosing, size_t* end,
                 std::vector<Attribute>* attributes) const;
    // The first tag at or after *pos, comments passed over: *pos is moved to its '<' and it is
    // read as ReadTag reads it. False when none follows or a comment runs to the text's end.
    bool NextTag(size_t* pos, std::wstring* name, bool* closing, bool* selfClosing, size_t* end,
                 std::vector<Attribute>* attributes) const;
    bool SpanFrom(size_t pos, BrowserElementSpan* span) const;

    std::wstring m_text;
};
