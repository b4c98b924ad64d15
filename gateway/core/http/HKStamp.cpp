/*
 * Builds the t0 and t1 form fields that stamp a request. The four overloads end in the last one:
 * the others only supply the settings' clock or wrap a hasher as a function. Each failure leaves
 * the stamp empty.
 */
#include "HKStamp.h"

#include <stdio.h>

#include "FormBuilder.h"
#include "Sha1Hasher.h"
#include "TSSettings.h"

namespace {

// Clears a text that held the key before it is freed.
void Wipe(std::string& text)
{
    // SecureZeroMemory is not optimised away, as a plain memset before a free may be.
    if (!text.empty())
        SecureZeroMemory(&text[0], text.size());
    text.clear();
}

} // namespace

BOOL AddHKStamp(const char* u1, CSha1Hasher* hasher, std::string& stamp)
{
    SYSTEMTIME now;
    CTSSettings::Instance().Now(&now);
    return AddHKStamp(u1, now, hasher, stamp);
}

BOOL AddHKStamp(const char* u1, const SYSTEMTIME& now, CSha1Hasher* hasher, std::string& stamp)
{
    if (hasher == nullptr) {
        stamp.clear();
        return FALSE;
    }
    return AddHKStamp(u1, now,
                      [hasher](const char* text, std::string& out) {
                          return hasher->Hash(text, out) == 0 ? 1 : 0;
                      },
                      stamp);
}

BOOL AddHKStamp(const char* u1, const TSStampHash& hash, std::string& stamp)
{
    SYSTEMTIME now;
    CTSSettings::Instance().Now(&now);
    return AddHKStamp(u1, now, hash, stamp);
}

BOOL AddHKStamp(const char* u1, const SYSTEMTIME& now, const TSStampHash& hash, std::string& stamp)
{
    stamp.clear();
    if (!hash)
        return FALSE;
    char t0[32];
    // Padding makes month 3 "03", so a four-digit year gives 12 digits.
    snprintf(t0, sizeof(t0), "%04d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
             now.wMinute);
    std::string key = CTSSettings::Instance().StampKey();
    std::string text = u1 != nullptr ? u1 : "";
    text += t0;
    text += key;
    Wipe(key);
    std::string t1;
    const int hashed = hash(text.c_str(), t1);
    Wipe(text);
    // Without the length test, resize would pad a shorter hash with zero bytes.
    if (hashed != 1 || t1.size() < 16)
        return FALSE;
    t1.resize(16);
    CFormBuilder form('&', '=');
    form.AppendEncoded("t0");
    form.AppendEncoded(t0);
    form.AppendEncoded("t1");
    // Base64 may contain '+' and '/', which a form would misread; t0 is digits only.
    form.AppendEncoded(UrlEncode(t1));
    stamp = form.GetText();
    return TRUE;
}
