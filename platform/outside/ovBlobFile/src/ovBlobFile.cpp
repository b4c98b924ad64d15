/*
 * Turns a map of named byte strings into one flat file image and back. ssFileOpen checks its
 * arguments, builds a CBlobStore and, for reading, passes the bytes from ReadWhole to Load, which
 * walks them with a CReader cursor. From then on the item calls work on the map in memory. A
 * created store reaches the disk in Release, which also deletes the object, so Release must be the
 * last call on it.
 */
#include "ovBlobFile.h"

#include "ovkXml.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

const char kMagic[4] = {'O', 'V', 'B', 'F'};
const unsigned kVersion = 1;
// The cap keeps the size within a DWORD, so one ReadFile call can fetch the whole file.
const size_t kMaxFileBytes = 256u * 1024u * 1024u;

// Low byte first whatever the host order: 1 becomes 01 00 00 00.
void PutU32(std::string& out, unsigned v)
{
    for (int i = 0; i < 4; i++)
        out.push_back((char)((v >> (8 * i)) & 0xFF));
}

// The length prefix, not a terminator, ends the text, so items may hold zero bytes.
void PutText(std::string& out, const std::string& text)
{
    PutU32(out, (unsigned)text.size());
    out += text;
}

// Keeps a reference, so the string must outlive the reader. m_pos never passes the end, which is
// why the size minus m_pos cannot wrap below zero.
class CReader
{
public:
    explicit CReader(const std::string& data) : m_data(data) {}
    bool U32(unsigned& v)
    {
        if (m_data.size() - m_pos < 4)
            return false;
        v = 0;
        // Without the cast to unsigned char a byte such as 0xFF could sign-extend and set all the
        // higher bits.
        for (int i = 0; i < 4; i++)
            v |= (unsigned)(unsigned char)m_data[m_pos + i] << (8 * i);
        m_pos += 4;
        return true;
    }
    // When the bytes run short the length has already been consumed, so a reader that returned
    // false is not usable further; Load gives up at the first false.
    bool Text(std::string& text)
    {
        unsigned n = 0;
        if (!U32(n) || m_data.size() - m_pos < n)
            return false;
        text.assign(m_data, m_pos, n);
        m_pos += n;
        return true;
    }
    bool AtEnd() const { return m_pos == m_data.size(); }

private:
    const std::string& m_data;
    size_t m_pos = 0;
};

bool ReadWhole(LPCSTR pszPath, std::string& data)
{
    HANDLE h = ::CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart >= 0 && (ULONGLONG)size.QuadPart <= kMaxFileBytes;
    if (ok)
    {
        data.assign((size_t)size.QuadPart, '\0');
        DWORD nRead = 0;
        // An empty file counts as read; Load then rejects it, so the caller gets -3 and not -2.
        ok = data.empty() || (::ReadFile(h, &data[0], (DWORD)data.size(), &nRead, NULL) && nRead == data.size());
    }
    ::CloseHandle(h);
    return ok;
}

class CBlobStore : public IssFile
{
public:
    CBlobStore(LPCSTR pszPath, LPCSTR pszStore, bool bWritable)
        : m_path(pszPath), m_store(pszStore), m_bWritable(bWritable)
    {
    }

    // A false return may leave some items in the map, so the store must be discarded, as
    // ssFileOpen does. Of two items with one name the later wins.
    bool Load(const std::string& data)
    {
        if (data.size() < 4 || data.compare(0, 4, kMagic, 4) != 0)
            return false;
        const std::string body = data.substr(4);
        CReader in(body);
        unsigned version = 0, count = 0;
        std::string store;
        if (!in.U32(version) || version != kVersion || !in.Text(store) || store != m_store || !in.U32(count))
            return false;
        for (unsigned i = 0; i < count; i++)
        {
            std::string name, bytes;
            if (!in.Text(name) || !in.Text(bytes))
                return false;
            m_items[name] = bytes;
        }
        return in.AtEnd();
    }

    BOOL ItemExists(LPCSTR pszName) override { return pszName != NULL && m_items.count(pszName) != 0; }

    BOOL ItemCreate(LPCSTR pszName) override
    {
        if (!m_bWritable || pszName == NULL)
            return FALSE;
        // emplace leaves an existing item's bytes as they are.
        m_items.emplace(pszName, std::string());
        return TRUE;
    }

    long ItemGetSize(LPCSTR pszName) override
    {
        auto it = pszName != NULL ? m_items.find(pszName) : m_items.end();
        return it == m_items.end() ? -1 : (long)it->second.size();
    }

    long ItemRead(LPCSTR pszName, void* pBuffer, long nSize, long nOffset) override
    {
        auto it = pszName != NULL ? m_items.find(pszName) : m_items.end();
        if (it == m_items.end())
            return -1;
        const std::string& bytes = it->second;
        // A bad range or buffer gives 0, while -1 is kept for a missing item. An offset equal to
        // the size passes and copies nothing.
        if (nOffset < 0 || nSize < 0 || (size_t)nOffset > bytes.size() || (pBuffer == NULL && nSize > 0))
            return 0;
        // For a 3-byte item, nSize 8 at offset 2 gives min(8, 1) = 1.
        const size_t n = std::min((size_t)nSize, bytes.size() - (size_t)nOffset);
        if (n > 0)
            memcpy(pBuffer, bytes.data() + nOffset, n);
        return (long)n;
    }

    BOOL ItemWrite(LPCSTR pszName, const void* pData, long nSize) override
    {
        if (!m_bWritable || pszName == NULL || nSize < 0 || (pData == NULL && nSize > 0))
            return FALSE;
        m_items[pszName].assign((const char*)pData, (size_t)nSize);
        return TRUE;
    }

    int Release() override
    {
        int nResult = 0;
        if (m_bWritable)
        {
            std::string out(kMagic, 4);
            PutU32(out, kVersion);
            PutText(out, m_store);
            PutU32(out, (unsigned)m_items.size());
            // The map iterates in name order, so equal contents give equal files whatever the
            // order of the writes.
            for (const auto& item : m_items)
            {
                PutText(out, item.first);
                PutText(out, item.second);
            }
            if (ovkSaveFileSafe(m_path.c_str(), out.data(), out.size()) != 1)
                nResult = -4;
        }
        // Freed even when saving failed, so a failed save cannot be retried on this object.
        delete this;
        return nResult;
    }

private:
    std::string m_path;
    std::string m_store;
    bool m_bWritable;
    std::map<std::string, std::string> m_items;
};

} // namespace

int ssFileOpen(LPCSTR pszPath, LPCSTR pszStore, int /*nReserved*/, int nMode, IssFile** ppFile)
{
    if (ppFile == NULL)
        return -1;
    *ppFile = NULL;
    if (pszPath == NULL || *pszPath == 0 || pszStore == NULL || (nMode != ssModeRead && nMode != ssModeCreate))
        return -1;
    // Held as the concrete class because the destructor of IssFile is protected. Creating touches
    // no file yet; a save failure shows only in Release, as -4.
    CBlobStore* pStore = new CBlobStore(pszPath, pszStore, nMode == ssModeCreate);
    if (nMode == ssModeRead)
    {
        std::string data;
        if (!ReadWhole(pszPath, data))
        {
            delete pStore;
            return -2;
        }
        if (!pStore->Load(data))
        {
            delete pStore;
            return -3;
        }
    }
    *ppFile = pStore;
    return 0;
}
