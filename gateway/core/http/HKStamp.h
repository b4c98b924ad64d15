#pragma once
// The Hong Kong request stamp: t0 (local time, "yyyymmddhhmm") and t1 (the first 16 characters
// of the Base64 SHA-1 of U1, t0 and the stamp key, form-encoded).
#include <windows.h>

#include <functional>
#include <string>

class CSha1Hasher;

// Puts the Base64 SHA-1 of text into out: 1 on success, else 0.
typedef std::function<int(const char* text, std::string& out)> TSStampHash;

// Writes "t0=<12 digits>&t1=<encoded 16 characters>" into stamp at the settings' clock. FALSE,
// with stamp empty, when there is no hasher or hashing fails: the plain stamp text (which
// holds the key) is never sent.
BOOL AddHKStamp(const char* u1, CSha1Hasher* hasher, std::string& stamp);
// The same at the given local time.
BOOL AddHKStamp(const char* u1, const SYSTEMTIME& now, CSha1Hasher* hasher, std::string& stamp);
// The same with the hash of the stamp's owner (an empty function fails).
BOOL AddHKStamp(const char* u1, const TSStampHash& hash, std::string& stamp);
BOOL AddHKStamp(const char* u1, const SYSTEMTIME& now, const TSStampHash& hash, std::string& stamp);
