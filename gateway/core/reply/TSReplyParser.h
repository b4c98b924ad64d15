#pragma once
// Base of the reply parsers, one class per broker page: the page's error and server time, the
// five operations the dispatcher drives and the readers and converters the parsers share.
#include <windows.h>
#include <msxml2.h>

#include <string>

#include "TSResult.h"
#include "TSXmlDoc.h"

class CTSReplyParser
{
public:
    CTSReplyParser();
    virtual ~CTSReplyParser();
    CTSReplyParser(const CTSReplyParser&) = delete;
    CTSReplyParser& operator=(const CTSReplyParser&) = delete;

    // Called once right after the parser is made. Base: nothing.
    virtual void Prepare();
    // Reads the reply text. Base: reads nothing, 1.
    virtual int Parse(const char* reply);
    // Writes into the result. Base: writes nothing, 1.
    virtual int Fill(CTSResult* result);
    // A reply that did not load as a broker reply: code 8100 (ErrCode and Desc empty), 1. With an
    // error stored: code 8200, ErrCode and Desc set, 1. Without: code 0, 0.
    virtual int ReportError(CTSResult* result);

    void SetPassThrough(const std::string& text) { m_strPassThrough = text; }
    const std::string& GetPassThrough() const { return m_strPassThrough; }
    const std::string& GetErrorCode() const { return m_strErrorCode; }
    const std::string& GetErrorMessage() const { return m_strErrorMessage; }
    const std::string& GetServerTime() const { return m_strServerTime; }
    // True when the reply given to Parse did not load as a broker reply (LoadReply failed): the
    // request then answers as a transport failure.
    bool IsReplyUnreadable() const { return m_bReplyUnreadable; }

    // Loads the reply into doc: 1 when it is XML whose root element is Result. Otherwise 0, doc
    // holds nothing and the reply counts as unreadable. Never throws.
    int LoadReply(const char* reply, CTSComPtr<IXMLDOMDocument2>& doc);

    // "/Result/Error": only when there is exactly one, its Code and Msg (empty when absent) are
    // stored; 1 when either is non-empty. None or several: 0, nothing stored.
    int ReadError(IXMLDOMNode* doc);
    // Page error, then the server time of "/Result": 1 when the page's error was read (nothing
    // more to read).
    int ReadHead(IXMLDOMNode* doc);
    // The usual Parse: the reply loaded (0 when it does not), ReadHead (1 on a page error), then
    // what body(doc) answers; a throw: 0, what was read stays.
    template <class TBody>
    int ParseAfterHead(const char* reply, TBody body)
    {
        try {
            CTSComPtr<IXMLDOMDocument2> doc;
            if (!LoadReply(reply, doc))
                return 0;
            if (ReadHead(doc.Get()))
                return 1;
            return body(doc.Get());
        } catch (...) {
            return 0;
        }
    }
    // ErrCode and ErrMsg of an element (outputs emptied first); 1 when either is non-empty.
    static int ReadErrorAttrs(IXMLDOMNode* element, std::string& code, std::string& message);
    // Empties the server time, then reads the element's ServerTime: 1, or 0 when absent or null.
    int ReadServerTime(IXMLDOMNode* element);
    // ReportError, then (without a page error, where the page passes it) the server time into
    // result: true when the
    // page's error was reported (nothing more to write). result must not be null.
    bool FillHead(CTSResult* result);
    // The usual Fill: nothing for a null result, else FillHead and, without a page error, body();
    // what was written before a throw stays. 1.
    template <class TBody>
    int FillAfterHead(CTSResult* result, TBody body)
    {
        if (result == nullptr)
            return 1;
        try {
            if (!FillHead(result))
                body();
        } catch (...) {
            // The result keeps what was written.
        }
        return 1;
    }
    // Fill of a parser that hands on only the server time.
    int FillServerTimeOnly(CTSResult* result);

    // Reads the attributes in order into values[0..count): the number read before the first
    // one absent (or unreadable); the rest stay as they were. values must hold count texts.
    static int ReadAttrs(IXMLDOMNode* element, const char* const* names, int count,
                         std::string* values);

    // "B" to "1", "S" to "2", else empty.
    static std::string SideToCode(const std::string& text);
    // By the first character: "F" to "1", "I" to "2", "R" to "0", else (and empty) empty.
    static std::string CondToCode(const std::string& text);
    // By the first character: '0' 0, '1' 1, '2' 2, else (and empty) 3.
    static int DigitToInt(const std::string& text);
    // The part before / after the first blank; a text without a blank whole.
    static std::string BeforeBlank(const std::string& text);
    static std::string AfterBlank(const std::string& text);
    // A "date time" text: the part after the first blank, empty when there is no blank.
    static std::string TimeAfterBlank(const std::string& text);

protected:
    std::string m_strPassThrough;
    std::string m_strErrorCode;
    std::string m_strErrorMessage;
    std::string m_strSpare;
    std::string m_strServerTime;
    bool m_bReplyUnreadable = false;
    // False on pages whose server time does not reach the result (FillHead leaves it alone).
    bool m_bPassServerTime = true;
};
