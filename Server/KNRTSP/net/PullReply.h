#pragma once
// Reply envelope of a pull: "V1", a two-digit code, a two-digit data type, then the data.
#include <afx.h>

class CPullReply
{
public:
    CPullReply();
    virtual ~CPullReply();

    // Takes the body (new[]-allocated, NUL-terminated after length bytes) when it is at least
    // 4 bytes long and starts with "V1": then 1 and the reply owns it. Otherwise 0 and the
    // buffer stays with the caller.
    int Set(char* buffer, int length);
    // Frees the body; the reply is empty again.
    void Clear();

    CString GetVersion() const { return CString(m_szVersion); }
    // Code of the envelope; -1 when its two characters are not digits (or nothing was set).
    int GetCode() const { return m_nCode; }
    // Data type from bytes 4-5; -1 when the body is shorter or they are not digits.
    int GetType() const;
    // The data from byte 6 as text (up to its first NUL); empty when there is none.
    CString GetText() const;
    // Raw data from byte 6; null and 0 for the base envelope.
    virtual const BYTE* GetData(int* length) const;
    int GetLength() const { return m_nLength; }

protected:
    char m_szVersion[3];
    int m_nCode;
    char* m_pBody;
    int m_nLength;

private:
    CPullReply(const CPullReply&) = delete;
    CPullReply& operator=(const CPullReply&) = delete;
};

// The same envelope with access to the data as raw bytes.
class CPullReplyBin : public CPullReply
{
public:
    const BYTE* GetData(int* length) const override;
};
