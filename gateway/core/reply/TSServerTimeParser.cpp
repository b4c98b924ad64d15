/*
 * Reads nothing from a reply but its page error or server time, and passes that on to the result.
 */
#include "TSServerTimeParser.h"

int CTSServerTimeParser::Parse(const char* reply)
{
    try {
        CTSComPtr<IXMLDOMDocument2> doc;
        if (!LoadReply(reply, doc))
            return 0;
        if (!ReadError(doc.Get())) {
            CTSComPtr<IXMLDOMNode> root;
            if (TSSelectFirstNode(doc.Get(), "/Result", root))
                ReadServerTime(root.Get());
        }
        // Answers 1 for a page error or a missing time too; 0 means the load failed or something
        // threw.
        return 1;
    } catch (...) {
        return 0;
    }
}

int CTSServerTimeParser::Fill(CTSResult* result)
{
    return FillServerTimeOnly(result);
}
