#pragma once
// What the request list asks of its owner for the Hong Kong request stamp: the Base64 SHA-1
// of a text. The engine implements it.
#include <string>

class CSha1Hasher;

class ITSStampHasher
{
public:
    // 1 when out holds the hash of text, else 0.
    virtual int HashStamp(const char* text, std::string& out) = 0;
    // The hasher itself, for AddHKStamp (null when there is none).
    virtual CSha1Hasher* GetStampHasher() = 0;

protected:
    ~ITSStampHasher() {}
};
