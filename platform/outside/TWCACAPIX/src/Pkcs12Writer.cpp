// PKCS#12 writing.
#include "Pkcs12Writer.h"

#include <cstdio>

namespace {

// Builds a password-protected PKCS#12 file in memory from one certificate and its RSA private key.
// WritePkcs12 exports the key, encrypts key and certificate separately, nests them in DER
// structures and adds a MAC over the whole content. Small functions return finished DER elements,
// so a structure is written as nested calls from the inside out, with the lengths computed on the
// way. Pkcs12Derive turns the password into encryption keys, IVs and the MAC key, and CryptoAPI
// does the hashing, the encryption and the random salts.
typedef std::vector<BYTE> Bytes;

// Used for the encryption and the MAC alike. The count is also written into the file, and a reader
// takes it from there.
const int kIterations = 2048;

// Owns a provider handle without a stored key container, enough for hashing, random bytes and
// imported keys. If both providers fail to open, Get returns 0, which users must test before going
// on.
class CProvider
{
public:
    CProvider()
    {
        if (!::CryptAcquireContextA(&m_h, NULL, MS_ENH_RSA_AES_PROV_A, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
            ::CryptAcquireContextA(&m_h, NULL, MS_ENHANCED_PROV_A, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT);
    }
    ~CProvider()
    {
        if (m_h)
            ::CryptReleaseContext(m_h, 0);
    }
    HCRYPTPROV Get() const { return m_h; }

private:
    HCRYPTPROV m_h = 0;
};

bool Sha1(HCRYPTPROV prov, const Bytes& data, Bytes* out)
{
    HCRYPTHASH h = 0;
    if (!::CryptCreateHash(prov, CALG_SHA1, 0, 0, &h))
        return false;
    bool ok = ::CryptHashData(h, data.data(), (DWORD)data.size(), 0) != FALSE;
    DWORD n = 20;
    // The input has been hashed by now, so out may be the same object as data. Pkcs12Derive relies
    // on that when it hashes h into itself; clearing out any earlier would destroy the input.
    out->assign(20, 0);
    ok = ok && ::CryptGetHashParam(h, HP_HASHVAL, out->data(), &n, 0);
    ::CryptDestroyHash(h);
    return ok;
}

// DER.
Bytes Tlv(BYTE tag, const Bytes& content)
{
    Bytes out;
    out.push_back(tag);
    const size_t n = content.size();
    // Lengths below 128 take one byte. Longer ones take a count byte and then the length, highest
    // byte first: 300 is 0x012C, collected as 2C 01 and written out as 82 01 2C.
    if (n < 0x80)
        out.push_back((BYTE)n);
    else
    {
        BYTE len[8];
        int k = 0;
        for (size_t v = n; v != 0; v >>= 8)
            len[k++] = (BYTE)(v & 0xff);
        out.push_back((BYTE)(0x80 | k));
        while (k > 0)
            out.push_back(len[--k]);
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Seq(std::initializer_list<Bytes> parts) { return Tlv(0x30, Cat(parts)); }
Bytes Set(std::initializer_list<Bytes> parts) { return Tlv(0x31, Cat(parts)); }
Bytes Octets(const Bytes& b) { return Tlv(0x04, b); }
Bytes Explicit0(const Bytes& b) { return Tlv(0xA0, b); }
Bytes Null() { return Bytes{0x05, 0x00}; }
// An unsigned big-endian integer.
Bytes IntBig(const BYTE* p, size_t n)
{
    // DER wants the shortest form, so leading zero bytes go, but one byte is kept for the value 0.
    // Int(2048) becomes 02 02 08 00 this way.
    while (n > 1 && *p == 0)
    {
        p++;
        n--;
    }
    Bytes c;
    // A set top bit would make the number negative, so a zero byte goes in front: 0x80 is written
    // as 02 02 00 80.
    if (n == 0 || (*p & 0x80))
        c.push_back(0);
    c.insert(c.end(), p, p + n);
    return Tlv(0x02, c);
}
Bytes Int(unsigned v)
{
    BYTE b[4] = {(BYTE)(v >> 24), (BYTE)(v >> 16), (BYTE)(v >> 8), (BYTE)v};
    return IntBig(b, 4);
}
// An integer stored little-endian (as in CryptoAPI key blobs).
Bytes IntLittle(const BYTE* p, size_t n)
{
    Bytes big(p, p + n);
    Bytes rev(big.rbegin(), big.rend());
    return IntBig(rev.data(), rev.size());
}
Bytes Oid(const char* dotted)
{
    unsigned long parts[32];
    int n = 0;
    const char* s = dotted;
    while (*s && n < 32)
    {
        parts[n++] = strtoul(s, (char**)&s, 10);
        if (*s == '.')
            s++;
    }
    Bytes c;
    // The first two numbers share one byte, so 1.2 gives 1 * 40 + 2 = 42. The text must therefore
    // have at least two parts.
    c.push_back((BYTE)(parts[0] * 40 + parts[1]));
    for (int i = 2; i < n; i++)
    {
        BYTE tmp[8];
        int k = 0;
        unsigned long v = parts[i];
        // The number is split into groups of seven bits, lowest first, and written out in reverse.
        // All but the last byte carry the top bit: 840 is 6 * 128 + 72 and becomes 86 48.
        tmp[k++] = (BYTE)(v & 0x7f);
        while (v >>= 7)
            tmp[k++] = (BYTE)(0x80 | (v & 0x7f));
        while (k > 0)
            c.push_back(tmp[--k]);
    }
    return Tlv(0x06, c);
}

const char kOidRsa[] = "1.2.840.113549.1.1.1";
const char kOidPbeSha13Des[] = "1.2.840.113549.1.12.1.3";
const char kOidShroudedKeyBag[] = "1.2.840.113549.1.12.10.1.2";
const char kOidCertBag[] = "1.2.840.113549.1.12.10.1.3";
const char kOidX509Cert[] = "1.2.840.113549.1.9.22.1";
const char kOidLocalKeyId[] = "1.2.840.113549.1.9.21";
const char kOidData[] = "1.2.840.113549.1.7.1";
const char kOidEncryptedData[] = "1.2.840.113549.1.7.6";
const char kOidSha1[] = "1.3.14.3.2.26";

// The password as BMPString with its terminator (empty for no password).
Bytes BmpPassword(const std::string& password)
{
    Bytes out;
    const int n = ::MultiByteToWideChar(CP_ACP, 0, password.data(), (int)password.size(), NULL, 0);
    std::wstring w(n, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, password.data(), (int)password.size(), &w[0], n);
    // Each character is written with its high byte first, so "ab" becomes 00 61 00 62 00 00 with
    // the terminator.
    for (wchar_t c : w)
    {
        out.push_back((BYTE)(c >> 8));
        out.push_back((BYTE)c);
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

bool Encrypt3Des(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes* out)
{
    CProvider prov;
    if (!prov.Get())
        return false;
    // The layout CryptoAPI expects for importing a bare key: the header, the key size and then the
    // key bytes. The key passed in must have at least 24 bytes.
    struct
    {
        BLOBHEADER hdr;
        DWORD cb;
        BYTE key[24];
    } blob = {};
    blob.hdr.bType = PLAINTEXTKEYBLOB;
    blob.hdr.bVersion = CUR_BLOB_VERSION;
    blob.hdr.aiKeyAlg = CALG_3DES;
    blob.cb = 24;
    memcpy(blob.key, key.data(), 24);
    HCRYPTKEY hKey = 0;
    if (!::CryptImportKey(prov.Get(), (const BYTE*)&blob, sizeof(blob), 0, 0, &hKey))
        return false;
    ::SecureZeroMemory(&blob, sizeof(blob));
    DWORD mode = CRYPT_MODE_CBC;
    bool ok = ::CryptSetKeyParam(hKey, KP_MODE, (const BYTE*)&mode, 0) && ::CryptSetKeyParam(hKey, KP_IV, iv.data(), 0);
    DWORD n = (DWORD)plain.size();
    out->assign(plain.begin(), plain.end());
    // Padding adds one to eight bytes, so eight spare bytes always suffice. Sixteen bytes of plain
    // text become 24; n then holds the real size and the buffer is cut to it.
    out->resize(plain.size() + 8);
    ok = ok && ::CryptEncrypt(hKey, 0, TRUE, 0, out->data(), &n, (DWORD)out->size());
    if (ok)
        out->resize(n);
    ::CryptDestroyKey(hKey);
    return ok;
}

// Encrypts under PBE-SHA1-3DES; the algorithm identifier with its parameters and the cipher text.
bool PbeEncrypt(const std::string& password, const Bytes& plain, Bytes* pAlgId, Bytes* pCipher)
{
    CProvider prov;
    // A new salt for each call, so the key and the certificate are encrypted under different keys
    // although the password is the same.
    Bytes salt(8);
    if (!prov.Get() || !::CryptGenRandom(prov.Get(), 8, salt.data()))
        return false;
    Bytes key, iv;
    // The id byte keeps the results apart: 1 gives the 24-byte key, 2 the 8-byte IV, and
    // WritePkcs12 uses 3 for the MAC key.
    if (!Pkcs12Derive(password, salt, kIterations, 1, 24, &key) || !Pkcs12Derive(password, salt, kIterations, 2, 8, &iv))
        return false;
    const bool ok = Encrypt3Des(key, iv, plain, pCipher);
    ::SecureZeroMemory(key.data(), key.size());
    *pAlgId = Seq({Oid(kOidPbeSha13Des), Seq({Octets(salt), Int(kIterations)})});
    return ok;
}

// The certificate's private key as PrivateKeyInfo (RSA).
bool PrivateKeyInfo(PCCERT_CONTEXT pCert, Bytes* pOut, std::string* pError)
{
    HCRYPTPROV_OR_NCRYPT_KEY_HANDLE hProv = 0;
    DWORD keySpec = 0;
    BOOL bFree = FALSE;
    if (!::CryptAcquireCertificatePrivateKey(pCert, 0, NULL, &hProv, &keySpec, &bFree))
    {
        *pError = "the certificate has no private key";
        return false;
    }
    HCRYPTKEY hKey = 0;
    Bytes blob;
    DWORD n = 0;
    bool ok = ::CryptGetUserKey(hProv, keySpec, &hKey) && ::CryptExportKey(hKey, 0, PRIVATEKEYBLOB, 0, NULL, &n);
    // The error is saved before the releases below, which could replace it.
    const DWORD dwError = ok ? 0 : ::GetLastError();
    if (ok)
    {
        blob.resize(n);
        ok = ::CryptExportKey(hKey, 0, PRIVATEKEYBLOB, 0, blob.data(), &n) != FALSE;
    }
    if (hKey)
        ::CryptDestroyKey(hKey);
    // The handle may belong to the certificate context, so it is released only when the call above
    // said so.
    if (bFree)
        ::CryptReleaseContext(hProv, 0);
    if (!ok)
    {
        char sz[80];
        snprintf(sz, sizeof(sz), "the private key cannot be exported (%lu, %08lX)", (unsigned long)keySpec,
                 (unsigned long)(dwError != 0 ? dwError : ::GetLastError()));
        *pError = sz;
        return false;
    }
    const size_t head = sizeof(BLOBHEADER) + sizeof(RSAPUBKEY);
    if (blob.size() < head)
    {
        *pError = "the private key is not an RSA key";
        return false;
    }
    const RSAPUBKEY* pub = (const RSAPUBKEY*)(blob.data() + sizeof(BLOBHEADER));
    // The sizes of the key parts follow from the modulus length. For 2048 bits b8 is 256 and b16
    // is 128, so the blob needs at least 20 + 2 * 256 + 5 * 128 = 1172 bytes. The check must come
    // before the pointers below are formed.
    const size_t b8 = pub->bitlen / 8, b16 = pub->bitlen / 16;
    if (pub->magic != 0x32415352 || blob.size() < head + b8 * 2 + b16 * 5)
    {
        *pError = "the private key is not an RSA key";
        return false;
    }
    // The blob stores its parts without separators, and the private exponent d comes last. The DER
    // sequence wants d right after the public exponent, so the order changes below, and IntLittle
    // turns each number round.
    const BYTE* p = blob.data() + head;
    const BYTE* mod = p;
    const BYTE* p1 = mod + b8;
    const BYTE* p2 = p1 + b16;
    const BYTE* e1 = p2 + b16;
    const BYTE* e2 = e1 + b16;
    const BYTE* coef = e2 + b16;
    const BYTE* d = coef + b16;
    const DWORD pubexp = pub->pubexp;
    const Bytes rsa = Seq({Int(0), IntLittle(mod, b8), Int(pubexp), IntLittle(d, b8), IntLittle(p1, b16),
                           IntLittle(p2, b16), IntLittle(e1, b16), IntLittle(e2, b16), IntLittle(coef, b16)});
    *pOut = Seq({Int(0), Seq({Oid(kOidRsa), Null()}), Octets(rsa)});
    ::SecureZeroMemory(blob.data(), blob.size());
    return true;
}

} // namespace

bool HmacSha1(const Bytes& key, const Bytes& data, Bytes* pOut)
{
    CProvider prov;
    if (!prov.Get())
        return false;
    Bytes k = key;
    // A key longer than the 64-byte hash block is replaced by its hash, and a shorter one is
    // filled up with zeros.
    if (k.size() > 64 && !Sha1(prov.Get(), key, &k))
        return false;
    k.resize(64, 0);
    Bytes inner(64), outer(64);
    for (int i = 0; i < 64; i++)
    {
        inner[i] = k[i] ^ 0x36;
        outer[i] = k[i] ^ 0x5c;
    }
    inner.insert(inner.end(), data.begin(), data.end());
    Bytes h;
    if (!Sha1(prov.Get(), inner, &h))
        return false;
    outer.insert(outer.end(), h.begin(), h.end());
    return Sha1(prov.Get(), outer, pOut);
}

bool Pkcs12Derive(const std::string& password, const Bytes& salt, int iterations, BYTE id, size_t n, Bytes* pOut)
{
    CProvider prov;
    if (!prov.Get())
        return false;
    const size_t v = 64, u = 20;
    // An empty password adds no bytes at all here, whereas BmpPassword would return the two bytes
    // of the terminator.
    const Bytes pw = password.empty() ? Bytes() : BmpPassword(password);
    Bytes I;
    for (size_t i = 0; !salt.empty() && i < v * ((salt.size() + v - 1) / v); i++)
        I.push_back(salt[i % salt.size()]);
    for (size_t i = 0; !pw.empty() && i < v * ((pw.size() + v - 1) / v); i++)
        I.push_back(pw[i % pw.size()]);
    pOut->clear();
    // Each round yields 20 bytes. The 24-byte key takes two rounds and is cut at the end, while
    // the IV and the MAC key need only one.
    while (pOut->size() < n)
    {
        Bytes A(v, id);
        A.insert(A.end(), I.begin(), I.end());
        Bytes h;
        if (!Sha1(prov.Get(), A, &h))
            return false;
        // Counting starts at 1 because the hash above was the first iteration.
        for (int r = 1; r < iterations; r++)
            if (!Sha1(prov.Get(), h, &h))
                return false;
        pOut->insert(pOut->end(), h.begin(), h.end());
        if (pOut->size() >= n)
            break;
        Bytes B(v);
        for (size_t i = 0; i < v; i++)
            B[i] = h[i % u];
        // I_j = (I_j + B + 1) mod 2^(8v) for every v-byte block.
        for (size_t j = 0; j < I.size(); j += v)
        {
            // Starting with 1 supplies the "+ 1" of the formula. The sum runs from the last byte
            // to the first: FF + 01 + 1 is 0x101, which stores 01 and carries 1. The carry out of
            // the first byte is dropped, which is the modulus.
            unsigned carry = 1;
            for (size_t k = v; k-- > 0;)
            {
                carry += (unsigned)I[j + k] + B[k];
                I[j + k] = (BYTE)carry;
                carry >>= 8;
            }
        }
    }
    pOut->resize(n);
    return true;
}

bool WritePkcs12(PCCERT_CONTEXT pCert, const std::string& password, Bytes* pOut, std::string* pError)
{
    pOut->clear();
    Bytes keyInfo;
    if (!PrivateKeyInfo(pCert, &keyInfo, pError))
        return false;
    CProvider prov;
    Bytes keyId;
    if (!prov.Get() || !Sha1(prov.Get(), Bytes(pCert->pbCertEncoded, pCert->pbCertEncoded + pCert->cbCertEncoded), &keyId))
    {
        *pError = "no hash provider";
        return false;
    }
    // Both bags get the same local key id, the SHA-1 of the certificate, so that a reader can
    // match the key to its certificate.
    const Bytes attrs = Set({Seq({Oid(kOidLocalKeyId), Set({Octets(keyId)})})});

    Bytes keyAlg, keyCipher;
    const bool keyOk = PbeEncrypt(password, keyInfo, &keyAlg, &keyCipher);
    ::SecureZeroMemory(keyInfo.data(), keyInfo.size());
    if (!keyOk)
    {
        *pError = "the key cannot be encrypted";
        return false;
    }
    // The key is already encrypted inside its bag, so its content goes in as plain data; the
    // certificate bag is encrypted as a whole below.
    const Bytes keyBag = Seq({Oid(kOidShroudedKeyBag), Explicit0(Seq({keyAlg, Octets(keyCipher)})), attrs});
    const Bytes keyContents = Seq({keyBag});

    const Bytes cert(pCert->pbCertEncoded, pCert->pbCertEncoded + pCert->cbCertEncoded);
    const Bytes certBag = Seq({Oid(kOidCertBag), Explicit0(Seq({Oid(kOidX509Cert), Explicit0(Octets(cert))})), attrs});
    Bytes certAlg, certCipher;
    if (!PbeEncrypt(password, Seq({certBag}), &certAlg, &certCipher))
    {
        *pError = "the certificate cannot be encrypted";
        return false;
    }
    const Bytes certInfo = Seq({Oid(kOidEncryptedData),
                                Explicit0(Seq({Int(0), Seq({Oid(kOidData), certAlg, Tlv(0x80, certCipher)})}))});
    const Bytes keyInfoCI = Seq({Oid(kOidData), Explicit0(Octets(keyContents))});
    const Bytes authSafe = Seq({certInfo, keyInfoCI});

    // The MAC has its own salt and covers the bytes of authSafe without the octet string wrapped
    // round them later. A reader with the wrong password derives another MAC key and so notices
    // the mismatch.
    Bytes macSalt(8), macKey, mac;
    if (!::CryptGenRandom(prov.Get(), 8, macSalt.data()) || !Pkcs12Derive(password, macSalt, kIterations, 3, 20, &macKey) ||
        !HmacSha1(macKey, authSafe, &mac))
    {
        *pError = "the MAC cannot be made";
        return false;
    }
    const Bytes macData = Seq({Seq({Seq({Oid(kOidSha1), Null()}), Octets(mac)}), Octets(macSalt), Int(kIterations)});
    *pOut = Seq({Int(3), Seq({Oid(kOidData), Explicit0(Octets(authSafe))}), macData});
    return true;
}
