/*
 * Turns the service's XML replies into login state and hands that state out as copies. The five
 * public readers go through Read, which checks the code of Result, then the code of Data, and only
 * then stores what its kind of reply carries. A login reply refills the texts, lists and server
 * data, while a rights reply replaces the rights lists only when they differ. m_lock guards the
 * stored state. The rights lists are heap objects owned by the inherited map, so they must be
 * deleted through FreeRights or handed over as in CopyFrom.
 */
#include "LoginInfo.h"

#include "OvsBlockTable.h"
#include "OvsLog.h"
#include "ReplyDocument.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace
{
// The index is the kind number taken by GetAuthList, and the text is both the map key and the
// element name in a reply, so order and spelling are fixed.
const char* const kKinds[3] = {"Exch", "News", "App"};

// Bounds for lists read from a reply.
const size_t kMaxListEntries = 4096;

// Zero-padded copy for fixed-width record fields. A text that fills the field leaves no
// terminator, so such a field must be read by its width.
void CopyField(char* field, size_t width, const std::string& text)
{
    memset(field, 0, width);
    memcpy(field, text.data(), std::min(width, text.size()));
}

// Zero-terminated copy, cut to fit.
void CopyText(char* field, size_t width, const std::string& text)
{
    memset(field, 0, width);
    memcpy(field, text.data(), std::min(width - 1, text.size()));
}

// Reads a number from the first maxChars characters only: with a limit of 7, "123456789" gives
// 1234567. Empty or non-numeric text gives 0.
int ParseLimited(const std::string& text, size_t maxChars)
{
    return atoi(text.substr(0, maxChars).c_str());
}

typedef std::map<std::string, CAuthList> CRightsTable;

// Builds the lists from elements such as ExchAuth/Exch below data. The object itself is not
// touched, so Read can compare the result with the stored lists before it replaces them.
CRightsTable ReadRights(IXMLDOMNode* data)
{
    CRightsTable table;
    for (const char* kind : kKinds)
    {
        // Indexing creates the entry even when the reply has no such elements, so an absent list
        // becomes an empty one and the table has three keys each time.
        CAuthList& list = table[kind];
        char path[64];
        snprintf(path, sizeof(path), "%sAuth/%s", kind, kind);
        std::vector<IXMLDOMNode*> nodes = CReplyDocument::FindAll(data, path);
        for (size_t i = 0; i < nodes.size() && i < kMaxListEntries; ++i)
        {
            AuthInfo record;
            // Clears padding bytes and absent attributes too; without this SameList could see
            // equal records as different.
            memset(&record, 0, sizeof(record));
            std::string value;
            if (CReplyDocument::Attribute(nodes[i], "ID", value))
                CopyField(record.szID, sizeof(record.szID), value);
            if (CReplyDocument::Attribute(nodes[i], "StartDate", value))
                CopyField(record.szStartDate, sizeof(record.szStartDate), value);
            if (CReplyDocument::Attribute(nodes[i], "EndDate", value))
                CopyField(record.szEndDate, sizeof(record.szEndDate), value);
            // Only the first character counts, and only as a capital: "Yes" gives 1, "y" and an
            // empty text give 0.
            if (CReplyDocument::Attribute(nodes[i], "Valid", value))
                record.nValid = (!value.empty() && value[0] == 'Y') ? 1 : 0;
            list.push_back(record);
        }
        CReplyDocument::ReleaseAll(nodes);
    }
    return table;
}

// Order counts: the same records in another sequence make the lists differ. The empty check keeps
// memcmp away from the null pointer that data() may give for an empty vector.
bool SameList(const CAuthList& a, const CAuthList& b)
{
    return a.size() == b.size() && (a.empty() || memcmp(a.data(), b.data(), a.size() * sizeof(AuthInfo)) == 0);
}

// RAII release of one DOM node.
struct CNode
{
    explicit CNode(IXMLDOMNode* p = nullptr) : node(p) {}
    ~CNode()
    {
        if (node != nullptr)
            node->Release();
    }
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;
    IXMLDOMNode* node;
};
}

CLoginInfo::CLoginInfo() : m_rtPort(-1), m_resultCode(-1)
{
    Reset();
}

CLoginInfo::~CLoginInfo()
{
    Reset();
}

// Deletes each list before emptying the map, since the map holds plain pointers and RemoveAll
// alone would leak them. The callers hold m_lock.
void CLoginInfo::FreeRights()
{
    POSITION pos = GetStartPosition();
    while (pos != NULL)
    {
        CString key;
        void* value = nullptr;
        GetNextAssoc(pos, key, value);
        delete static_cast<CAuthList*>(value);
    }
    RemoveAll();
}

void CLoginInfo::FreePLX()
{
    m_plx = CPLXData();
}

void CLoginInfo::Reset()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Both numbers go back to -1. A login reply without RTPort leaves port 0 instead, so the two
    // cases can be told apart.
    m_resultCode = -1;
    m_rtPort = -1;
    for (CString* text : {&m_exch, &m_news, &m_app, &m_lastAuthTime, &m_knKey, &m_sessionKey, &m_htmlServer,
                          &m_dbServer, &m_rtServer, &m_lastError, &m_keyTime, &m_rtPullServer, &m_defExch,
                          &m_defExchPush, &m_sysMsgSeq, &m_userIDFull, &m_exchPeriod, &m_userMenu,
                          &m_serverTime, &m_autoLogoutTime})
        text->Empty();
    FreeRights();
    m_helpSites.RemoveAll();
    FreePLX();
}

// The rights lists change owner instead of being copied, so other has none afterwards. Both locks
// are held to the end, so no other thread sees the lists half moved through the locked methods.
void CLoginInfo::CopyFrom(CLoginInfo& other)
{
    // Without this, FreeRights below would delete the very lists that are to be moved.
    if (&other == this)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::lock_guard<std::recursive_mutex> otherLock(other.m_lock);
    m_exch = other.m_exch;
    m_news = other.m_news;
    m_app = other.m_app;
    m_lastAuthTime = other.m_lastAuthTime;
    m_knKey = other.m_knKey;
    m_sessionKey = other.m_sessionKey;
    m_htmlServer = other.m_htmlServer;
    m_dbServer = other.m_dbServer;
    m_rtServer = other.m_rtServer;
    m_rtPort = other.m_rtPort;
    m_keyTime = other.m_keyTime;
    m_sysMsgSeq = other.m_sysMsgSeq;
    m_userIDFull = other.m_userIDFull;
    m_exchPeriod = other.m_exchPeriod;
    m_userMenu = other.m_userMenu;
    m_serverTime = other.m_serverTime;
    m_autoLogoutTime = other.m_autoLogoutTime;
    // The rights lists move.
    FreeRights();
    POSITION pos = other.GetStartPosition();
    while (pos != NULL)
    {
        CString key;
        void* value = nullptr;
        other.GetNextAssoc(pos, key, value);
        SetAt(key, value);
    }
    // Only the map entries go; deleting the lists here would leave this object with dangling
    // pointers.
    other.RemoveAll();
    m_helpSites.RemoveAll();
    pos = other.m_helpSites.GetStartPosition();
    while (pos != NULL)
    {
        CString key, value;
        other.m_helpSites.GetNextAssoc(pos, key, value);
        m_helpSites.SetAt(key, value);
    }
    m_extra.RemoveAll();
    pos = other.m_extra.GetStartPosition();
    while (pos != NULL)
    {
        CString key, value;
        other.m_extra.GetNextAssoc(pos, key, value);
        m_extra.SetAt(key, value);
    }
    m_plx = other.m_plx;
}

int CLoginInfo::ReadTimeReply(const char* body, int length)
{
    return Read(RK_Time, body, length);
}

int CLoginInfo::ReadLoginReply(const char* body, int length)
{
    return Read(RK_Login, body, length);
}

int CLoginInfo::ReadSessionReply(const char* body, int length)
{
    return Read(RK_Session, body, length);
}

int CLoginInfo::ReadRightsReply(const char* body, int length)
{
    return Read(RK_Rights, body, length);
}

int CLoginInfo::ReadPlainReply(const char* body, int length)
{
    return Read(RK_Plain, body, length);
}

// Common reader behind the five public ones. Result has its own code, and the Data element inside
// it has another; the first must be 0 before the second is looked at. The value returned is also
// kept as the result code.
int CLoginInfo::Read(ReadKind kind, const char* body, int length)
{
    // Parsing touches no shared state, so it runs before the lock is taken and other threads can
    // read the old login meanwhile.
    CReplyDocument doc;
    bool isXml = doc.Load(body, length);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!isXml)
    {
        // Never the previous reply's code: an unreadable reply is a failure.
        m_resultCode = OVS_RESULT_MALFORMED;
        if (kind == RK_Session)
            m_sessionKey.Empty();
        return OVS_RESULT_MALFORMED;
    }

    int code = 0;
    std::string text;
    bool bad = false;
    auto missing = [&]() {
        // A reply without its elements is a failure; its text becomes the last error.
        m_lastError = CReplyDocument::Trim(CReplyDocument::Text(doc.Root())).c_str();
        return OVS_RESULT_MALFORMED;
    };
    // Last step of each path once the XML is loaded. It narrows a rights result to 0, 2 or 4, so a
    // code of 1 comes back as OVS_RESULT_MALFORMED, and it drops the session key after a failed
    // session reply.
    auto finish = [&](int result) {
        if (kind == RK_Rights && result != 0 && result != 2 && result != 4)
            result = OVS_RESULT_MALFORMED;
        if (kind == RK_Session && result != 0)
            m_sessionKey.Empty();
        m_resultCode = result;
        return result;
    };

    CNode result(CReplyDocument::Find(doc.Root(), "Result"));
    if (result.node == nullptr)
        return finish(missing());
    CReplyDocument::ReadResultCode(result.node, code, text, &bad);
    if (bad)
        return finish(OVS_RESULT_MALFORMED);
    if (code != 0)
    {
        m_lastError = text.c_str();
        return finish(code);
    }
    CNode data(CReplyDocument::Find(result.node, "Data"));
    if (data.node == nullptr)
        return finish(missing());
    CReplyDocument::ReadResultCode(data.node, code, text, &bad);
    if (bad)
        return finish(OVS_RESULT_MALFORMED);
    // For login and rights replies 2 and 4 do not stop the reading; their text is still kept as
    // the last error. Time, session and plain replies stop at anything but 0.
    bool goesOn = (kind == RK_Login || kind == RK_Rights) && (code == 2 || code == 4);
    if (code != 0)
        m_lastError = text.c_str();
    else
        m_lastError.Empty();
    if (code != 0 && !goesOn)
        return finish(code);

    switch (kind)
    {
    case RK_Time:
    {
        CNode timeNode(CReplyDocument::Find(data.node, "Time"));
        if (timeNode.node == nullptr)
            return finish(missing());
        // Kept for the login reply, which falls back on it when it has no ServerTime.
        m_keyTime = CReplyDocument::Text(timeNode.node).c_str();
        return finish(code);
    }
    case RK_Session:
    case RK_Plain:
        return finish(code);
    case RK_Rights:
    {
        CRightsTable table = ReadRights(data.node);
        // Code 0 is turned into 4 when the lists in the reply differ from the stored ones, so the
        // caller learns of the change without comparing them.
        if (code == 0)
        {
            // Keys are unique in both tables, so equal counts plus every stored key found in the
            // reply mean the same set of keys.
            bool same = GetCount() == INT_PTR(table.size());
            POSITION pos = GetStartPosition();
            while (same && pos != NULL)
            {
                CString key;
                void* value = nullptr;
                GetNextAssoc(pos, key, value);
                auto it = table.find(std::string((LPCSTR)key));
                same = it != table.end() && SameList(*static_cast<CAuthList*>(value), it->second);
            }
            if (!same)
            {
                FreeRights();
                for (auto& entry : table)
                    SetAt(entry.first.c_str(), new CAuthList(std::move(entry.second)));
                code = 4;
            }
        }
        return finish(code);
    }
    case RK_Login:
        break;
    }

    // Login reply.
    m_exch.Empty();
    m_news.Empty();
    m_app.Empty();
    m_defExchPush.Empty();
    m_defExch.Empty();
    m_autoLogoutTime.Empty();
    m_userMenu.Empty();
    m_serverTime = m_keyTime;
    struct CField
    {
        const char* name;
        CString* target;
    };
    CString rtPort;
    bool hasPort = false;
    const CField fields[] = {
        {"Exch", &m_exch},
        {"News", &m_news},
        {"App", &m_app},
        {"LastAuthTime", &m_lastAuthTime},
        {"KNKey", &m_knKey},
        {"SessionKey", &m_sessionKey},
        {"HTMLServer", &m_htmlServer},
        {"DBServer", &m_dbServer},
        {"RTServer", &m_rtServer},
        {"RTServerPull", &m_rtPullServer},
        {"RTPort", &rtPort},
        {"DefExch", &m_defExch},
        {"DefExchPush", &m_defExchPush},
        {"SysMsgSeq", &m_sysMsgSeq},
        {"UserIDFull", &m_userIDFull},
        {"ExchPeriod", &m_exchPeriod},
        {"UserMenu", &m_userMenu},
        {"ServerTime", &m_serverTime},
        {"AutoLogoutTime", &m_autoLogoutTime},
    };
    // An absent element leaves its target alone. The fields emptied above then stay empty, while
    // others, such as KNKey and HTMLServer, keep their earlier value.
    for (const CField& field : fields)
    {
        CNode node(CReplyDocument::Find(data.node, field.name));
        if (node.node == nullptr)
            continue;
        std::string value;
        // The menu's first child is kept as XML, since plain text would lose its tags. Without a
        // child the text is taken.
        if (field.target == &m_userMenu)
        {
            IXMLDOMNode* child = nullptr;
            if (SUCCEEDED(node.node->get_firstChild(&child)) && child != nullptr)
            {
                value = CReplyDocument::Xml(child);
                child->Release();
            }
            else
                value = CReplyDocument::Text(node.node);
        }
        else
            value = CReplyDocument::Text(node.node);
        *field.target = CReplyDocument::Trim(value).c_str();
        if (field.target == &rtPort)
            hasPort = true;
    }
    m_rtPort = hasPort ? atoi(rtPort) : 0;
    // No session key remains after a login reply, even if the loop above read one; SetSessionKey
    // can supply it afterwards.
    m_sessionKey.Empty();

    // The old lists go first, because SetAt would overwrite their pointers without deleting them.
    FreeRights();
    CRightsTable table = ReadRights(data.node);
    for (auto& entry : table)
        SetAt(entry.first.c_str(), new CAuthList(std::move(entry.second)));

    // Help sites.
    m_helpSites.RemoveAll();
    std::vector<IXMLDOMNode*> sites = CReplyDocument::FindAll(data.node, "HelpSite/App");
    for (size_t i = 0; i < sites.size() && i < kMaxListEntries; ++i)
    {
        std::string id, help;
        CReplyDocument::Attribute(sites[i], "ID", id);
        CReplyDocument::Attribute(sites[i], "Help", help);
        // Long texts are cut to 127 and 2047 characters. An entry without an ID is skipped, and of
        // two with the same ID the later one stays.
        id = id.substr(0, 127);
        help = help.substr(0, 2047);
        if (!id.empty())
            m_helpSites.SetAt(id.c_str(), help.c_str());
    }
    CReplyDocument::ReleaseAll(sites);

    // Order-report service block.
    FreePLX();
    CNode plx(CReplyDocument::Find(data.node, "QVPLX"));
    if (plx.node != nullptr)
    {
        auto childText = [&](IXMLDOMNode* parent, const char* name) {
            CNode child(CReplyDocument::Find(parent, name));
            return CReplyDocument::Trim(CReplyDocument::Text(child.node));
        };
        m_plx.strBID = childText(plx.node, "BID");
        m_plx.strSID = childText(plx.node, "SID");
        m_plx.nACCFlag = ParseLimited(childText(plx.node, "ACCFlag"), 7);
        m_plx.strTDServer = childText(plx.node, "TDServer");
        std::vector<IXMLDOMNode*> msgs = CReplyDocument::FindAll(plx.node, "NDServers/Msg");
        for (size_t i = 0; i < msgs.size() && i < kMaxListEntries; ++i)
        {
            OVSNDServer entry;
            memset(&entry, 0, sizeof(entry));
            CNode server(CReplyDocument::Find(msgs[i], "NDServer"));
            CNode port(CReplyDocument::Find(msgs[i], "NDServerPort"));
            // A Msg lacking its server or port element still adds an entry, all zeros, so
            // positions follow the reply up to the list limit.
            if (server.node != nullptr && port.node != nullptr)
            {
                std::string value;
                CReplyDocument::Attribute(msgs[i], "ID", value);
                CopyText(entry.szID, sizeof(entry.szID), value);
                CReplyDocument::Attribute(msgs[i], "Type", value);
                entry.wType = WORD(ParseLimited(value, 7));
                CopyText(entry.szNDServer, sizeof(entry.szNDServer),
                         CReplyDocument::Trim(CReplyDocument::Text(server.node)));
                entry.wPort = WORD(atoi(CReplyDocument::Trim(CReplyDocument::Text(port.node)).c_str()));
            }
            m_plx.ndServers.push_back(entry);
        }
        CReplyDocument::ReleaseAll(msgs);
        std::vector<IXMLDOMNode*> aids = CReplyDocument::FindAll(plx.node, "AIDs/AID");
        for (size_t i = 0; i < aids.size() && i < kMaxListEntries; ++i)
        {
            // Joins the texts with commas: A1, A2 and A3 become "A1,A2,A3".
            if (!m_plx.strAIDs.empty())
                m_plx.strAIDs += ',';
            m_plx.strAIDs += CReplyDocument::Trim(CReplyDocument::Text(aids[i]));
        }
        CReplyDocument::ReleaseAll(aids);
    }

    // Extra elements.
    m_extra.RemoveAll();
    CNode extra(CReplyDocument::Find(data.node, "Extra"));
    if (extra.node != nullptr)
    {
        std::vector<IXMLDOMNode*> children = CReplyDocument::Children(extra.node);
        // Each child is stored whole under its element name; of children with the same name the
        // last one stays.
        for (size_t i = 0; i < children.size() && i < kMaxListEntries; ++i)
            m_extra.SetAt(CReplyDocument::Name(children[i]).c_str(), CReplyDocument::Xml(children[i]).c_str());
        CReplyDocument::ReleaseAll(children);
    }
    return finish(code);
}

const char* CLoginInfo::GetItemLabel(int flag)
{
    switch (flag)
    {
    case LIF_Exch: return "Exch";
    case LIF_News: return "News";
    case LIF_App: return "App";
    case LIF_LastAuthTime: return "LastAuthTime";
    case LIF_KNKey: return "KNKey";
    case LIF_SessionKey: return "SessionKey";
    case LIF_DefExch: return "DefExch";
    case LIF_DefExchPush: return "DefExchPush";
    case LIF_SysMsgSeq: return "SysMsgSeq";
    case LIF_UserIDFull: return "UserIDFull";
    case LIF_ExpiredPeriod: return "ExpiredPeriod";
    case LIF_UserMenu: return "UserMenu";
    case LIF_KeyTime: return "KeyTime";
    case LIF_ServerTime: return "ServerTime";
    case LIF_AutoLogoutTime: return "AutoLogoutTime";
    case LIF_ServerHtml: return "ServerHtml";
    case LIF_ServerKNDB: return "ServerKNDB";
    case LIF_ServerKNRT: return "ServerKNRT";
    case LIF_ServerRTPull: return "ServerRTPull";
    default: return "";
    }
}

// Takes a copy under the lock and logs after releasing it, so slow logging does not hold up other
// threads. An unknown flag gives an empty text.
CString CLoginInfo::GetItem(int flag)
{
    CString value;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        switch (flag)
        {
        case LIF_Exch: value = m_exch; break;
        case LIF_News: value = m_news; break;
        case LIF_App: value = m_app; break;
        case LIF_LastAuthTime: value = m_lastAuthTime; break;
        case LIF_KNKey: value = m_knKey; break;
        case LIF_SessionKey: value = m_sessionKey; break;
        case LIF_DefExch: value = m_defExch; break;
        case LIF_DefExchPush: value = m_defExchPush; break;
        case LIF_SysMsgSeq: value = m_sysMsgSeq; break;
        case LIF_UserIDFull: value = m_userIDFull; break;
        case LIF_ExpiredPeriod: value = m_exchPeriod; break;
        case LIF_UserMenu: value = m_userMenu; break;
        case LIF_KeyTime: value = m_keyTime; break;
        case LIF_ServerTime: value = m_serverTime; break;
        case LIF_AutoLogoutTime: value = m_autoLogoutTime; break;
        case LIF_ServerHtml: value = m_htmlServer; break;
        case LIF_ServerKNDB: value = m_dbServer; break;
        case LIF_ServerKNRT: value = m_rtServer; break;
        case LIF_ServerRTPull: value = m_rtPullServer; break;
        default: break;
        }
    }
    // A new flag for a secret item must be added here, or its value is logged in full.
    bool secret = flag == LIF_KNKey || flag == LIF_SessionKey;
    OvsLog()(7).Write("GetInfo: %s-%s\n", GetItemLabel(flag), secret ? "***" : (LPCSTR)value);
    return value;
}

int CLoginInfo::GetIntItem(int flag)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (flag == LIF_RTPort)
        return m_rtPort;
    if (flag == LIF_ResultCode)
        return m_resultCode;
    return -1;
}

void CLoginInfo::SetSessionKey(const char* key)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_sessionKey = key != nullptr ? key : "";
}

CString CLoginInfo::GetHelpSite(const char* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CString value;
    if (id == nullptr || !m_helpSites.Lookup(id, value))
        value.Empty();
    return value;
}

void CLoginInfo::SetHelpSite(const char* id, const char* url)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_helpSites.SetAt(id != nullptr ? id : "", url != nullptr ? url : "");
}

CString CLoginInfo::GetExtra(const char* name)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CString value;
    if (name == nullptr || !m_extra.Lookup(name, value))
        value.Empty();
    return value;
}

void CLoginInfo::SetExtra(const char* name, const char* xml)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_extra.SetAt(name != nullptr ? name : "", xml != nullptr ? xml : "");
}

// Guards the index into kKinds: 0, 1 and 2 pass, -1 and 3 do not.
bool CLoginInfo::IsAuthKind(int kind)
{
    return kind >= 0 && kind < int(sizeof(kKinds) / sizeof(kKinds[0]));
}

// Gives a copy, so the caller can use the list without the lock even while a later reply deletes
// the stored one. The output is emptied first and so holds no old entries on failure.
bool CLoginInfo::GetAuthList(int kind, CAuthList& out)
{
    out.clear();
    if (!IsAuthKind(kind))
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    void* value = nullptr;
    if (!Lookup(kKinds[kind], value) || value == nullptr)
        return false;
    out = *static_cast<CAuthList*>(value);
    return true;
}

void CLoginInfo::GetKNSInfo(OVSKNSInfo* block)
{
    if (block == nullptr)
        return;
    memset(block, 0, sizeof(*block));
    // A text of 128 bytes or more is copied without a terminator; a shorter one is ended by the
    // zeros set above.
    auto put = [](char* field, const CString& text) {
        memcpy(field, (LPCSTR)text, std::min<size_t>(128, size_t(text.GetLength())));
    };
    put(block->szKNDBServer, GetItem(LIF_ServerKNDB));
    put(block->szKNRTServer, GetItem(LIF_ServerKNRT));
    put(block->szRTPullServer, GetItem(LIF_ServerRTPull));
    put(block->szHtmlServer, GetItem(LIF_ServerHtml));
    // The mask keeps the low 16 bits, so the -1 left by Reset goes out as 65535.
    block->wRTPort = WORD(GetIntItem(LIF_RTPort) & 0xFFFF);
}

void CLoginInfo::GetPLXInfo(OVSPLXInfo* block)
{
    if (block == nullptr)
        return;
    // The ids must be freed before memset wipes them. The caller's block must therefore hold zeros
    // or the ids of an earlier call, never uninitialised memory.
    OvsBlockFree(block->dwAIDs);
    OvsBlockFree(block->dwNDServers);
    memset(block, 0, sizeof(*block));
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CopyText(block->szBID, sizeof(block->szBID), m_plx.strBID);
    CopyText(block->szSID, sizeof(block->szSID), m_plx.strSID);
    block->nACCFlag = m_plx.nACCFlag;
    CopyText(block->szTDServer, sizeof(block->szTDServer), m_plx.strTDServer);
    if (!m_plx.strAIDs.empty())
        block->dwAIDs = OvsBlockAdd(m_plx.strAIDs.c_str(), m_plx.strAIDs.size() + 1);
    if (!m_plx.ndServers.empty())
    {
        block->dwNDServers = OvsBlockAdd(m_plx.ndServers.data(), m_plx.ndServers.size() * sizeof(OVSNDServer));
        // When no block id was given the count is 0 too, so it never promises entries that cannot
        // be fetched.
        block->nNDServerCount = block->dwNDServers != 0 ? INT32(m_plx.ndServers.size()) : 0;
    }
}

int CLoginInfo::ResultCode()
{
    return GetIntItem(LIF_ResultCode);
}

CString CLoginInfo::LastError()
{
    // The copy is made under the lock, since the next reply may replace the text.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_lastError;
}

void CLoginInfo::SetLastError(const char* text)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_lastError = text != nullptr ? text : "";
}
