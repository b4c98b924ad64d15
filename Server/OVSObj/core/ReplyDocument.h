#pragma once
// A reply of the login web service loaded into an MSXML DOM, with the few reads the
// readers need. Texts are ANSI (Big5).
#include <windows.h>
#include <msxml2.h>

#include <string>
#include <vector>

class CReplyDocument
{
public:
    // Largest reply body parsed.
    static const int MaxBody = 4 * 1024 * 1024;

    CReplyDocument();
    ~CReplyDocument();
    CReplyDocument(const CReplyDocument&) = delete;
    CReplyDocument& operator=(const CReplyDocument&) = delete;

    // false when the body is not XML (or too large); initialises COM for the call if needed.
    bool Load(const char* body, int length);

    IXMLDOMNode* Root() const { return m_root; }          // the document node
    // First node of a relative path, or null (caller releases).
    static IXMLDOMNode* Find(IXMLDOMNode* from, const char* path);
    static std::vector<IXMLDOMNode*> FindAll(IXMLDOMNode* from, const char* path);  // caller releases each
    static void ReleaseAll(std::vector<IXMLDOMNode*>& nodes);
    static std::string Text(IXMLDOMNode* node);
    static std::string Xml(IXMLDOMNode* node);
    static std::string Name(IXMLDOMNode* node);
    static bool Attribute(IXMLDOMNode* node, const char* name, std::string& value);
    static std::vector<IXMLDOMNode*> Children(IXMLDOMNode* node);                  // element children
    static std::string Trim(const std::string& text);

    // Envelope code of an element: 1 when the code is 0. *bad when "Code" is not a number.
    static int ReadResultCode(IXMLDOMNode* element, int& code, std::string& text, bool* bad);

private:
    IXMLDOMDocument* m_doc;
    IXMLDOMNode* m_root;
    bool m_comInit;
};

std::string OvsWideToAnsi(const wchar_t* text, int length = -1);
std::wstring OvsAnsiToWide(const char* text, int length = -1);
