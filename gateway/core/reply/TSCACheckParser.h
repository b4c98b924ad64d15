#pragma once
// The two certificate checks of market 1: the broker's XML is handed on inside the result's
// Info text instead of as records. The sign check (eCASignCheck, request id 10) hands on the
// reply's Data element whole; the status check (eCAStatusCheck, id 11) the CA elements that
// carry a Type. Neither reads the server time.
#include "GrowBuffer.h"
#include "TSReplyParser.h"

class CTSCACheckParser : public CTSReplyParser
{
public:
    // A page error: code 8200 and nothing more. Else code 0, an empty server time and the
    // Info text. 1.
    int Fill(CTSResult* result) override;
    // The reply loaded, its page error (1, nothing more read), then the check's Info: what
    // ReadInfo answers. A reply that does not load: 0. A failure on the way empties the Info: 0.
    int Parse(const char* reply) override;

    // The Info text Parse gave (empty after a failure).
    std::string GetInfo() const;

protected:
    CTSCACheckParser();

    // The check's Info from the loaded reply: 1, or 0 when the reply lacks what it hands on.
    virtual int ReadInfo(IXMLDOMNode* doc) = 0;

    CGrowBuffer m_info;
};

class CTSCASignCheckParser : public CTSCACheckParser
{
protected:
    // "<Info>", the XML of "/Result/Data", "</Info>": 1. Without Data: 0.
    int ReadInfo(IXMLDOMNode* doc) override;
};

class CTSCAStatusCheckParser : public CTSCACheckParser
{
protected:
    // "<Info><Data>", the XML of each "/Result/Data/CA" whose Type is present and not empty,
    // "</Data></Info>": 1. Without CA elements: 0 (the Info stays empty).
    int ReadInfo(IXMLDOMNode* doc) override;
};
