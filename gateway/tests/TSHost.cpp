#include "TSHost.h"

#include <objbase.h>

#include "ovkXml.h"

namespace
{
// Counts the folders made by this process. Together with the process id it keeps names apart:
// process 1234 gets ovkgw1234_1, then ovkgw1234_2.
LONG g_folders = 0;

// IXMLDOMDocument2, named here so that no import library must carry it.
const IID kIidXmlDomDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

std::string ExeFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

std::string NarrowOf(BSTR text)
{
    if (text == nullptr)
        return "";
    // With length -1 the count includes the terminator, which the resize below drops: one Chinese
    // character gives n = 3 and a string of 2 bytes. If the conversion fails, n is 0; the buffer
    // still has one element to point at and the result is empty.
    const int n = WideCharToMultiByte(950, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 1, '\0');
    WideCharToMultiByte(950, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}

std::wstring WideOf(const char* text);

// A BSTR for the length of one call.
class CBstr
{
public:
    explicit CBstr(const char* text) : m_b(SysAllocString(WideOf(text).c_str())) {}
    ~CBstr() { SysFreeString(m_b); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    // Lends the string without giving it up. A temporary CBstr lives to the end of the full
    // expression, long enough for the call it is passed to, but the pointer must not be kept after
    // that.
    operator BSTR() const { return m_b; }

private:
    BSTR m_b;
};

std::wstring WideOf(const char* text)
{
    const int n = MultiByteToWideChar(950, 0, text, -1, nullptr, 0);
    std::wstring out(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(950, 0, text, -1, &out[0], n);
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}
}

CTSHost::CTSHost() : m_module(nullptr), m_getObject(nullptr), m_plugin(nullptr) {}

CTSHost::~CTSHost()
{
    // The library goes first, because Windows does not delete a DLL file while it is loaded and
    // the folder would stay behind.
    if (m_module != nullptr)
        FreeLibrary(m_module);
    if (!m_root.empty())
        RemoveTree(m_root);
}

std::string CTSHost::MakeTempFolder(const char* prefix)
{
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + prefix + std::to_string(GetCurrentProcessId()) + "_" +
                         std::to_string(InterlockedIncrement(&g_folders));
    // Process ids are reused, so a folder of the same name may be left from an earlier run; it is
    // emptied away before the new one is made.
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void CTSHost::RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::string name = data.cFileName;
            // Following these two entries would recurse into the same folder without end, or climb
            // out of it into the parent.
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(find, &data));
        // An open search handle keeps the folder in use, so it is closed before RemoveDirectoryA,
        // which also needs the folder to be empty.
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

std::string CTSHost::ReadFile(const std::string& path)
{
    std::string text;
    // Sharing for write and delete lets a log be read while its writer still has it open. A file
    // that cannot be opened reads as empty text.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD got = 0;
    // The leading :: picks the Windows function over the member of the same name. A successful
    // read of 0 bytes marks the end of the file.
    while (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

// A false return leaves the folder, and the library if it was loaded, to the destructor.
bool CTSHost::Load()
{
    m_root = MakeTempFolder("ovkgw");
    m_app = m_root + "\\app";
    const std::string bin = m_app + "\\bin";
    CreateDirectoryA(m_app.c_str(), nullptr);
    CreateDirectoryA(bin.c_str(), nullptr);
    const std::string target = bin + "\\tsNorvane.dll";
    if (!CopyFileA((ExeFolder() + "\\tsNorvane.dll").c_str(), target.c_str(), FALSE))
        return false;
    m_module = LoadLibraryA(target.c_str());
    if (m_module == nullptr)
        return false;
    m_getObject = reinterpret_cast<TSGetObjectProc>(reinterpret_cast<void*>(GetProcAddress(m_module, "GetTSObject")));
    return m_getObject != nullptr && m_getObject(&m_plugin) == 1 && m_plugin != nullptr;
}

bool CTSHost::LogFolderExists() const
{
    const DWORD attrs = GetFileAttributesA(LogFolder().c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CTSHost::ReadLog() const
{
    std::string text;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((LogFolder() + "\\*.log").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return text;
    do
        text += ReadFile(LogFolder() + "\\" + data.cFileName);
    while (FindNextFileA(find, &data));
    FindClose(find);
    return text;
}

int CTSHost::InitWith(const std::string& stock, const std::string& hk)
{
    // The URLs are put into the XML as they stand, so an ampersand in one must already be written
    // as an entity.
    const std::string doc = "<TSInitData><StockServer>" + stock + "</StockServer><HKStockServer>" + hk +
                            "</HKStockServer></TSInitData>";
    return m_plugin->Init(doc.c_str());
}

int CTSHost::Request(int market, int function, const CTSTexts& user, const CTSTexts& signature,
                     const TSRecordList* parameters, std::string& document)
{
    char* out = nullptr;
    const int result = m_plugin->Request(market, function, user.Get(), signature.Get(), parameters, &out);
    document = out != nullptr ? out : "";
    // The document is allocated with the COM task allocator and belongs to the caller; it is
    // copied into the string before it is freed.
    if (out != nullptr)
        CoTaskMemFree(out);
    return result;
}

CResultDoc::~CResultDoc()
{
    if (m_doc != nullptr)
        m_doc->Release();
}

bool CResultDoc::Load(const std::string& text)
{
    // The document is created on the first load and kept, so the XPath setting also holds for
    // later loads.
    if (m_doc == nullptr)
    {
        if (FAILED(ovkXmlCreate(&m_doc)))
            return false;
        // XPath, not the older pattern language (whose indexes count from 0).
        IXMLDOMDocument2* doc2 = nullptr;
        if (SUCCEEDED(m_doc->QueryInterface(kIidXmlDomDocument2, (void**)&doc2)))
        {
            VARIANT v;
            v.vt = VT_BSTR;
            v.bstrVal = SysAllocString(L"XPath");
            doc2->setProperty(CBstr("SelectionLanguage"), v);
            VariantClear(&v);
            doc2->Release();
        }
    }
    return ovkXmlLoadText(m_doc, text.c_str(), (int)text.size(), OVKXML_OUTSIDE_TEXT) == 1;
}

int CResultDoc::Code() const
{
    const std::string code = Attr("/Result", "Code");
    return code == "<none>" ? -1 : atoi(code.c_str());
}

std::string CResultDoc::Text(const char* xpath) const
{
    IXMLDOMNode* node = nullptr;
    if (m_doc == nullptr || m_doc->selectSingleNode(CBstr(xpath), &node) != S_OK)
        return "<none>";
    BSTR text = nullptr;
    node->get_text(&text);
    const std::string out = NarrowOf(text);
    SysFreeString(text);
    node->Release();
    return out;
}

std::string CResultDoc::Attr(const char* xpath, const char* name) const
{
    IXMLDOMNode* node = nullptr;
    if (m_doc == nullptr || m_doc->selectSingleNode(CBstr(xpath), &node) != S_OK)
        return "<none>";
    std::string out = "<none>";
    IXMLDOMElement* element = nullptr;
    if (SUCCEEDED(node->QueryInterface(IID_IXMLDOMElement, (void**)&element)))
    {
        VARIANT value;
        VariantInit(&value);
        // A missing attribute gives S_FALSE and a null variant, so both the result and the type
        // are checked before the string is read.
        if (element->getAttribute(CBstr(name), &value) == S_OK && value.vt == VT_BSTR)
            out = NarrowOf(value.bstrVal);
        VariantClear(&value);
        element->Release();
    }
    node->Release();
    return out;
}

int CResultDoc::Count(const char* xpath) const
{
    IXMLDOMNodeList* list = nullptr;
    // No match gives 0; -1 means that there is no document or that the XPath is invalid.
    if (m_doc == nullptr || FAILED(m_doc->selectNodes(CBstr(xpath), &list)) || list == nullptr)
        return -1;
    long n = 0;
    list->get_length(&n);
    list->Release();
    return (int)n;
}
