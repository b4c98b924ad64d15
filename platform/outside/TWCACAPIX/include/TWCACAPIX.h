#pragma once
// The CA component "TWCACAPIX.CAPI": an automation object over CryptoAPI and the user's "MY"
// store that loads, signs with, imports, exports and re-protects PKCS#12 certificate files.
// Its members are called by dispatch id.
#include <windows.h>

// {C26A7C0F-819B-4D87-950A-6A8CAA50085F}
static const CLSID CLSID_TWCACAPIX = {0xC26A7C0F, 0x819B, 0x4D87, {0x95, 0x0A, 0x6A, 0x8C, 0xAA, 0x50, 0x08, 0x5F}};
#define TWCACAPIX_PROGID "TWCACAPIX.CAPI"

enum TwcaCapixDispId
{
    TWCA_ID_ERRORCODE = 1,      // () -> long: last error, 0 none, 8070 a prompt was cancelled
    TWCA_ID_ERRORMSG = 2,       // () -> text
    TWCA_ID_SERIAL = 3,         // () -> text: the loaded certificate's serial number (hex)
    TWCA_ID_SUBJECT = 4,        // () -> text
    TWCA_ID_ISSUER = 5,         // () -> text
    TWCA_ID_NOTBEFORE = 6,      // () -> text "yyyy/mm/dd hh:mm:ss" (UTC)
    TWCA_ID_NOTAFTER = 7,       // () -> text
    TWCA_ID_FINGERPRINT = 8,    // () -> text: SHA-1 of the certificate (hex)
    TWCA_ID_SIGN = 9,           // (data, signer id, detached, flags) -> text: base64 PKCS#7; "" on failure
    TWCA_ID_CHANGEDFILE = 17,   // () -> text: the file of the last password change
    TWCA_ID_LOAD = 18,          // (pfx path, password, flags) -> long
    TWCA_ID_IMPORT = 19,        // (base64 PKCS#12, flags) -> long; password by prompt 25
    TWCA_ID_EXPORT = 20,        // (pfx path, signer id, flags) -> long; password by prompt 26; 16 removes
    TWCA_ID_CHANGEPASSWORD = 22, // (pfx path) -> long; old by prompt 25, new by prompt 26
    TWCA_ID_BEGINLOAD = 23,     // () -> long: drops the loaded certificate
    TWCA_ID_PASSWORDPROMPT = 25, // (caption, prompt) -> long
    TWCA_ID_NEWPASSWORDPROMPT = 26, // (caption, prompt, confirmation prompt) -> long
    TWCA_ID_PASSWORDLENGTH = 27, // (minimum, maximum) -> long
};

#define TWCA_EXPORT_REMOVE 16
#define TWCA_SIGN_WITH_CERT 128
#define TWCA_ERR_CANCELLED 8070

// Settings (HKCU "Software\TWCACAPIX"): "Prompt25" / "Prompt26" answer the prompts without a
// window (a password, or "cancel"); "CallLog" names a file to which every call is appended as a
// line "id(arguments)" (texts quoted, passwords as "***").
#define TWCACAPIX_SETTINGS_KEY "Software\\TWCACAPIX"
