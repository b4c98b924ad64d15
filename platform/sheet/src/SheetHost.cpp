// The spreadsheet stand-in's host: cells, bars, add-ins, DDE links of array formulas, the test
// script and the window.
#include "SheetHost.h"
#include "SheetObjects.h"

#include <ddeml.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <sstream>

// Runs a small spreadsheet inside one process: a sparse map of cells, an ordered list of command
// bars, the connected add-ins and a window that paints them. Add-ins receive the application
// object in OnConnection and work back through it on cells and bars, after which Changed asks for
// a repaint. An array formula becomes a DDE link whose text FillLink spreads over its cells, once
// on creation and then from a timer, so messages must be pumped for links to refresh. RunScript
// drives the same methods from text lines and stops at the first failure.
IDispatch* SheetNewApplication(CSheetHost* host);
CSheetBar* SheetNewBar(CSheetHost* host, const std::string& name, bool temporary, bool visible);
void SheetReleaseBar(CSheetBar* bar);
CSheetControl* SheetAddPopup(CSheetHost* host, CSheetBar* bar, const std::string& caption, bool temporary);
void SheetDropTemporary(CSheetBar* bar);
void SheetFireClick(CSheetControl* control);

namespace
{
// The timer and DDE callbacks get no context pointer, so they find their host here. It is set when
// a host first starts DDE and cleared in that host's destructor; meanwhile a second host stores
// its array formulas without linking them.
CSheetHost* g_ddeHost = nullptr; // the host whose DDE instance runs (one per process)
const char kMenuBarName[] = "Worksheet Menu Bar";
const UINT kLinkPeriodMs = 100;
} // namespace

// One linked array formula and the area it fills, with row and column 1-based at the top left. The
// link owns its DDE instance, conversation and item handle until DropLinksIn gives them back. A
// null conv marks a conversation the server has ended: the link stays listed and its cells keep
// their last values.
struct CSheetHost::Link
{
    DWORD inst = 0;
    HCONV conv = nullptr;
    HSZ item = 0;
    int row, column, rows, columns;
};

// The menu bar goes in first and RemoveBar refuses it, so it stays at index 1 and is painted
// topmost.
CSheetHost::CSheetHost()
{
    m_app = SheetNewApplication(this);
    m_menuBar = SheetNewBar(this, kMenuBarName, false, true);
    m_bars.push_back(m_menuBar);
}

CSheetHost::~CSheetHost()
{
    // Add-ins go first because their OnDisconnection may still call into the application, its bars
    // and its cells, which must exist until then.
    UnloadAddins();
    // The rectangle covers the whole sheet, so the links on it overlap and are closed before the
    // host's own DDE instance ends.
    DropLinksIn(1, 1, kSheetRows, kSheetColumns);
    if (m_linkTimer != 0) KillTimer(nullptr, m_linkTimer);
    if (m_ddeInst != 0) {
        DdeUninitialize(m_ddeInst);
        if (g_ddeHost == this) g_ddeHost = nullptr;
    }
    for (CSheetBar* bar : m_bars) SheetReleaseBar(bar);
    m_bars.clear();
    m_app->Release();
    if (m_hwnd) DestroyWindow(m_hwnd);
}

// The caller receives a reference of its own and must release it; the host keeps the one it got at
// construction.
IDispatch* CSheetHost::Application()
{
    m_app->AddRef();
    return m_app;
}

// m_addins holds one reference per connected add-in, taken here and given back in DisconnectAddin.
// An object without the extensibility interface is turned away before anything is recorded or
// stored.
HRESULT CSheetHost::ConnectAddin(IUnknown* addin)
{
    ISheetExtensibility* ext = nullptr;
    HRESULT hr = addin->QueryInterface(IID_SheetExtensibility, (void**)&ext);
    if (FAILED(hr)) return hr;
    SAFEARRAY* custom = nullptr;
    // Recorded before the call, so that whatever the add-in causes during OnConnection comes after
    // this entry in the log.
    Record("OnConnection");
    hr = ext->OnConnection(m_app, 0, nullptr, &custom);
    ext->Release();
    addin->AddRef();
    m_addins.push_back(addin);
    Changed();
    return hr;
}

HRESULT CSheetHost::DisconnectAddin(IUnknown* addin)
{
    ISheetExtensibility* ext = nullptr;
    HRESULT hr = addin->QueryInterface(IID_SheetExtensibility, (void**)&ext);
    if (FAILED(hr)) return hr;
    SAFEARRAY* custom = nullptr;
    Record("OnDisconnection");
    hr = ext->OnDisconnection(0, &custom);
    ext->Release();
    // The add-in is looked up only after OnDisconnection has returned, and the list's reference is
    // released after the entry is erased, so the list does not hold a dead pointer.
    auto it = std::find(m_addins.begin(), m_addins.end(), addin);
    if (it != m_addins.end()) {
        m_addins.erase(it);
        addin->Release();
    }
    Changed();
    return hr;
}

// Each subkey of the add-ins key is named after a ProgID. Its object is created in-process and
// passed to ConnectAddin. A subkey that can't be opened, has no fitting LoadBehavior or whose
// class can't be created is passed over, and the loop goes on with the next one.
int CSheetHost::LoadAddins()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SHEET_ADDINS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    int loaded = 0;
    char name[256];
    for (DWORD i = 0;; i++) {
        // RegEnumKeyExA overwrites the length with that of the name it found, so the full buffer
        // size has to be set again for each subkey.
        DWORD cch = sizeof(name);
        if (RegEnumKeyExA(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        DWORD behavior = 0, cb = sizeof(behavior), type = 0;
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
        LONG rc = RegQueryValueExA(sub, "LoadBehavior", nullptr, &type, (BYTE*)&behavior, &cb);
        RegCloseKey(sub);
        // Only a DWORD value of exactly 3 lets the add-in load; another type or number skips it.
        if (rc != ERROR_SUCCESS || type != REG_DWORD || behavior != 3) continue;
        wchar_t wide[256];
        MultiByteToWideChar(CP_ACP, 0, name, -1, wide, 256);
        CLSID clsid;
        IUnknown* addin = nullptr;
        if (FAILED(CLSIDFromProgID(wide, &clsid)) ||
            FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&addin))) {
            Record(std::string("load failed ") + name);
            continue;
        }
        Record(std::string("load ") + name);
        ConnectAddin(addin);
        // Drops the creation reference. From here on the add-in lives on the one ConnectAddin
        // took.
        addin->Release();
        loaded++;
    }
    RegCloseKey(key);
    return loaded;
}

// Add-ins are disconnected from the last connected to the first. With dropTemporary the bars are
// then swept: a temporary bar goes as a whole, while a lasting bar loses just its temporary
// controls.
void CSheetHost::UnloadAddins(bool dropTemporary)
{
    while (!m_addins.empty()) DisconnectAddin(m_addins.back());
    if (!dropTemporary) return;
    // The program closes: temporary bars and controls go.
    for (size_t i = 0; i < m_bars.size();) {
        if (m_bars[i]->Temporary()) {
            SheetReleaseBar(m_bars[i]);
            // The index stays put after an erase, because the next bar has moved into this
            // position.
            m_bars.erase(m_bars.begin() + (long)i);
        } else {
            SheetDropTemporary(m_bars[i]);
            i++;
        }
    }
    Changed();
}

void CSheetHost::SetActiveCell(int row, int column)
{
    m_activeRow = row;
    m_activeColumn = column;
    Changed();
}

void CSheetHost::SetCell(int row, int column, const std::string& value)
{
    // Must come before the write. DropLinksIn erases the whole area of an overlapping array
    // formula, so the new value would be lost with it if it were stored first.
    DropLinksIn(row, column, 1, 1);
    // An empty value removes the entry, so a cleared cell and one that was never set look the same
    // to CellText and CellFormula.
    if (value.empty())
        m_cells.erase({row, column});
    else
        m_cells[{row, column}] = SheetCell{value, ""};
    Changed();
}

std::string CSheetHost::CellText(int row, int column) const
{
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? std::string() : it->second.value;
}

std::string CSheetHost::CellFormula(int row, int column) const
{
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? std::string() : it->second.formula;
}

// Indexes are 1-based as in the object model: with two bars, 1 and 2 are valid, while 0 and 3 give
// null.
CSheetBar* CSheetHost::Bar(int index) const
{
    if (index < 1 || index > (int)m_bars.size()) return nullptr;
    return m_bars[(size_t)index - 1];
}

// Names are compared exactly, including case, and the first match in bar order wins.
CSheetBar* CSheetHost::FindBar(const std::string& name) const
{
    for (CSheetBar* bar : m_bars)
        if (bar->Name() == name) return bar;
    return nullptr;
}

void CSheetHost::AddBar(CSheetBar* bar)
{
    m_bars.push_back(bar);
    Changed();
}

// The menu bar and unknown bars are left alone. The list's reference is released, so the bar lives
// on only while a client still holds it.
void CSheetHost::RemoveBar(CSheetBar* bar)
{
    auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    if (it == m_bars.end() || bar == m_menuBar) return;
    m_bars.erase(it);
    SheetReleaseBar(bar);
    Changed();
}

// The returned popup belongs to the menu bar. The caller gets no reference and must not release
// it.
CSheetControl* CSheetHost::AddMenuPopup(const std::string& caption, bool temporary)
{
    CSheetControl* c = SheetAddPopup(this, m_menuBar, caption, temporary);
    Changed();
    return c;
}

// Looks for a button (type 1) by its exact caption, on each bar and one level down inside its
// popups. The first match in bar order is fired. Hidden and disabled buttons match too.
BOOL CSheetHost::Click(const std::string& caption)
{
    for (CSheetBar* bar : m_bars) {
        for (int i = 1; i <= bar->ControlCount(); i++) {
            CSheetControl* c = bar->Control(i);
            if (c->Type() == 1 && c->Caption() == caption) {
                Record("click " + caption);
                SheetFireClick(c);
                // Leaves at once: the handlers that just ran may have added or removed controls
                // and bars, so the loops must not go on with their old positions.
                return TRUE;
            }
            for (int k = 1; k <= c->ControlCount(); k++) {
                CSheetControl* item = c->Control(k);
                if (item->Type() == 1 && item->Caption() == caption) {
                    Record("click " + caption);
                    SheetFireClick(item);
                    return TRUE;
                }
            }
        }
    }
    return FALSE;
}

// An entry counts when it begins with the prefix, so "link failed" finds a failed link whatever
// its formula. An empty prefix matches as soon as anything has been recorded.
bool CSheetHost::Called(const std::string& prefix) const
{
    for (const std::string& c : m_calls)
        if (c.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// Reads one to three capital letters, then one to eight digits. Letters count in base 26 without a
// zero: "AB12" gives 1, then 1 * 26 + 2 = 28, so column 28 and row 12. Lower case, a missing part
// or a place outside the sheet gives false, and row and column are then left untouched.
bool CSheetHost::ParseAddress(const std::string& text, int* row, int* column)
{
    size_t i = 0;
    long col = 0;
    while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z' && i < 3) {
        col = col * 26 + (text[i] - 'A' + 1);
        i++;
    }
    if (i == 0 || i >= text.size() || col > kSheetColumns) return false;
    long r = 0;
    for (size_t k = i; k < text.size(); k++) {
        // The digit limit keeps r at 99999999 at most, which fits a 32-bit long. A fourth letter
        // also ends up here and is rejected as a non-digit.
        if (text[k] < '0' || text[k] > '9' || k - i > 7) return false;
        r = r * 10 + (text[k] - '0');
    }
    if (r < 1 || r > kSheetRows) return false;
    *row = (int)r;
    *column = (int)col;
    return true;
}

std::string CSheetHost::Address(int row, int column)
{
    std::string letters;
    // The reverse of ParseAddress. Taking one off before dividing makes up for the missing zero
    // digit: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", so "AB"; 26 gives "Z" and stops.
    for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), (char)('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

void CSheetHost::Changed()
{
    if (m_hwnd) InvalidateRect(m_hwnd, nullptr, FALSE);
}

// ---- DDE links of array formulas ----

HRESULT CSheetHost::SetFormulaArray(int row, int column, int rows, int columns, const std::string& formula)
{
    // "=app|topic!'item'" (the item may be unquoted).
    if (formula.size() < 2 || formula[0] != '=') return E_INVALIDARG;
    // For "=Srv|Top!'x'" the bar is at 4 and the bang at 8, which gives app "Srv", topic "Top" and
    // item "x". The bang is searched from the bar on, so one inside the application name is not
    // taken for it.
    const size_t bar = formula.find('|');
    const size_t bang = formula.find('!', bar == std::string::npos ? 0 : bar);
    // Application and topic must each have at least one character. This is checked before any cell
    // or link is touched, so a malformed formula leaves the sheet as it was.
    if (bar == std::string::npos || bang == std::string::npos || bar < 2 || bang <= bar + 1) return E_INVALIDARG;
    const std::string app = formula.substr(1, bar - 1);
    const std::string topic = formula.substr(bar + 1, bang - bar - 1);
    std::string item = formula.substr(bang + 1);
    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') item = item.substr(1, item.size() - 2);

    // Old links go before the new formula is stored, since dropping them erases cells that may lie
    // in the new area.
    DropLinksIn(row, column, rows, columns);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) m_cells[{row + r, column + c}] = SheetCell{"", formula};
    Changed();

    if (m_ddeInst == 0) {
        // The formula stays in the cells with empty values, and the call still succeeds.
        if (g_ddeHost != nullptr && g_ddeHost != this) return S_OK; // links served by one host only
        if (DdeInitializeA(&m_ddeInst, DdeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
            m_ddeInst = 0;
            return S_OK;
        }
        g_ddeHost = this;
    }
    // Each link has a conversation of its own, on a client instance of its own: items requested
    // one after another on one conversation came back shifted (the second empty, the third with
    // the second's data), and a second conversation of one instance to a topic did not connect.
    std::unique_ptr<Link> link(new Link());
    if (DdeInitializeA(&link->inst, DdeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) link->inst = 0;
    // This handle is kept with the link, because the timer requests the same item again and again.
    // The application and topic handles serve just the connect and are freed right after it.
    HSZ hszItem = link->inst != 0 ? DdeCreateStringHandleA(link->inst, item.c_str(), CP_WINANSI) : 0;
    HCONV conv = nullptr;
    if (link->inst != 0) {
        HSZ hszApp = DdeCreateStringHandleA(link->inst, app.c_str(), CP_WINANSI);
        HSZ hszTopic = DdeCreateStringHandleA(link->inst, topic.c_str(), CP_WINANSI);
        conv = DdeConnect(link->inst, hszApp, hszTopic, nullptr);
        DdeFreeStringHandle(link->inst, hszApp);
        DdeFreeStringHandle(link->inst, hszTopic);
    }
    if (conv == nullptr) {
        // No server: the cells show the error value of a link.
        Record("link failed " + formula);
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < columns; c++) m_cells[{row + r, column + c}].value = "#N/A";
        if (link->inst != 0) {
            if (hszItem != 0) DdeFreeStringHandle(link->inst, hszItem);
            DdeUninitialize(link->inst);
        }
        return S_OK;
    }
    link->conv = conv;
    link->item = hszItem;
    link->row = row;
    link->column = column;
    link->rows = rows;
    link->columns = columns;
    // A synchronous request waits in a message loop of its own, up to ten seconds here, so the
    // link timer can fire meanwhile. The link is not in m_links yet, so RequestLinks can't start a
    // second request on it. Without an answer the cells stay empty until a later tick brings data.
    HDDEDATA data = DdeClientTransaction(nullptr, 0, conv, hszItem, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
    if (data) {
        DWORD n = 0;
        LPBYTE p = DdeAccessData(data, &n);
        // The text ends at its first zero byte or at the end of the block, so data without a
        // terminator is not read past its length.
        FillLink(*link, std::string((const char*)p, n > 0 ? strnlen((const char*)p, n) : 0));
        DdeUnaccessData(data);
        DdeFreeDataHandle(data);
    }
    Record("link " + formula);
    m_links.push_back(std::move(link));
    // Wine's DDE library loses the item of a 64-bit client's advise start (the server is handed a
    // null item, and the conversation takes no further request): the links are requested again
    // on a timer instead of an advise loop.
    if (m_linkTimer == 0) m_linkTimer = SetTimer(nullptr, 0, kLinkPeriodMs, LinkTimer);
    return S_OK;
}

void CALLBACK CSheetHost::LinkTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_ddeHost != nullptr) g_ddeHost->RequestLinks();
}

void CSheetHost::RequestLinks()
{
    for (size_t i = 0; i < m_links.size(); i++) {
        Link& l = *m_links[i];
        // The server has ended this conversation; the link's cells keep what they last showed.
        if (l.conv == nullptr) continue;
        HDDEDATA data = DdeClientTransaction(nullptr, 0, l.conv, l.item, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
        // No answer within five seconds, or no data: the old values stay and the next tick tries
        // again.
        if (data == nullptr) continue;
        DWORD n = 0;
        LPBYTE p = DdeAccessData(data, &n);
        std::string text((const char*)p, n > 0 ? strnlen((const char*)p, n) : 0);
        DdeUnaccessData(data);
        DdeFreeDataHandle(data);
        // The request above dispatches messages, and a handler may have dropped this link while it
        // waited. The text is used only if the same link still stands at this position.
        if (i < m_links.size() && m_links[i].get() == &l) FillLink(l, text);
    }
}

// Splits the text into rows at CR LF and into columns at tabs, then lays it over the link's area.
// For a 2 by 2 area "a\tb\r\nc" gives a, b, c and "#N/A", the value for places the text does not
// reach; surplus text is ignored.
void CSheetHost::FillLink(Link& link, const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    // The comparison includes the end of the text, so empty text still gives one row with one
    // empty column, and a closing CR LF gives a further row of that kind.
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> cols;
        std::string line = text.substr(start, end - start);
        size_t s = 0;
        while (true) {
            size_t t = line.find('\t', s);
            cols.push_back(line.substr(s, t == std::string::npos ? std::string::npos : t - s));
            if (t == std::string::npos) break;
            s = t + 1;
        }
        rows.push_back(cols);
        start = end + 2;
    }
    for (int r = 0; r < link.rows; r++)
        for (int c = 0; c < link.columns; c++) {
            std::string v = (size_t)r < rows.size() && (size_t)c < rows[(size_t)r].size() ? rows[(size_t)r][(size_t)c]
                                                                                            : std::string("#N/A");
            SheetCell& cell = m_cells[{link.row + r, link.column + c}];
            // The listener hears only of values that differ, so a server repeating the same text
            // every tick causes no notifications. The value is stored first, so a listener reading
            // the cell sees the new one.
            if (cell.value != v) {
                cell.value = v;
                if (m_onCellChanged) m_onCellChanged(link.row + r, link.column + c);
            }
        }
    Changed();
}

void CSheetHost::DropLinksIn(int row, int column, int rows, int columns)
{
    for (size_t i = 0; i < m_links.size();) {
        Link& l = *m_links[i];
        // Two areas overlap when each starts before the other ends, in rows and in columns. A link
        // on rows 2 to 4 (row 2, rows 3) is not touched by a drop at row 5, since 5 < 2 + 3 is
        // false.
        const bool overlap = l.row < row + rows && row < l.row + l.rows && l.column < column + columns &&
                             column < l.column + l.columns;
        if (!overlap) {
            i++;
            continue;
        }
        // The handle and the conversation belong to the link's instance, so they are given back
        // before that instance ends.
        DdeFreeStringHandle(l.inst, l.item);
        if (l.conv != nullptr) DdeDisconnect(l.conv);
        DdeUninitialize(l.inst);
        // The whole area of the old formula is cleared.
        for (int r = 0; r < l.rows; r++)
            for (int c = 0; c < l.columns; c++) m_cells.erase({l.row + r, l.column + c});
        m_links.erase(m_links.begin() + (long)i);
    }
}

HDDEDATA CALLBACK CSheetHost::DdeCallback(UINT type, UINT fmt, HCONV conv, HSZ, HSZ hsz2, HDDEDATA data, ULONG_PTR,
                                          ULONG_PTR)
{
    CSheetHost* host = g_ddeHost;
    if (host == nullptr) return 0;
    if (type == XTYP_ADVDATA && fmt == CF_TEXT) {
        for (auto& l : host->m_links) {
            if (l->conv == conv && hsz2 != 0 && DdeCmpStringHandles(l->item, hsz2) == 0) {
                DWORD n = 0;
                LPBYTE p = DdeAccessData(data, &n);
                host->FillLink(*l, std::string((const char*)p, n > 0 ? strnlen((const char*)p, n) : 0));
                DdeUnaccessData(data);
                return (HDDEDATA)DDE_FACK;
            }
        }
        return DDE_FNOTPROCESSED;
    }
    if (type == XTYP_DISCONNECT) {
        // The handle is no longer valid once the partner has left. Clearing it keeps RequestLinks
        // and DropLinksIn from using it.
        for (auto& l : host->m_links)
            if (l->conv == conv) l->conv = nullptr;
    }
    return 0;
}

// ---- script ----

BOOL CSheetHost::RunScript(const std::string& script, std::string* error)
{
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string cmd, a;
        words >> cmd >> a;
        std::string rest;
        std::getline(words, rest);
        // Just the one separating space is removed, so "set B2 two words" stores "two words" and
        // further leading spaces remain part of the value. With nothing after the address, set
        // clears the cell.
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        int row = 0, col = 0;
        bool ok = true;
        if (cmd == "click")
            ok = Click(line.substr(6)) != FALSE;
        else if (cmd == "cell")
            ok = ParseAddress(a, &row, &col) && (SetActiveCell(row, col), true);
        else if (cmd == "set")
            ok = ParseAddress(a, &row, &col) && (SetCell(row, col, rest), true);
        else if (cmd == "expect")
            ok = ParseAddress(a, &row, &col) && CellText(row, col) == rest;
        else if (cmd == "wait") {
            // wait <A1> <ms>: until the cell shows a text
            ok = ParseAddress(a, &row, &col);
            DWORD until = GetTickCount() + (DWORD)atoi(rest.c_str());
            // The signed difference stays right when the tick count wraps: with until at 0x10 and
            // the clock at 0xFFFFFFF0 it is 32, so the wait goes on.
            while (ok && CellText(row, col).empty() && (LONG)(until - GetTickCount()) > 0) {
                MSG msg;
                // Pumping messages is what lets the link timer run; without it a linked cell could
                // not fill during the wait.
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
                // Sleeps until a message arrives, for 20 ms at most, so the cell and the deadline
                // are looked at regularly without a busy loop.
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            }
            ok = ok && !CellText(row, col).empty();
        } else
            ok = false;
        Record("script " + line + (ok ? "" : " -> failed"));
        if (!ok) {
            if (error) *error = line;
            return FALSE;
        }
    }
    return TRUE;
}

// ---- window ----

namespace
{
// Pixel sizes used by Paint: the row number column, a cell's width, the height of a row and of the
// column header, and the height of a bar.
const int kHeaderW = 40, kCellW = 72, kRowH = 20, kBarH = 26;
}

HWND CSheetHost::CreateWindowShown(int x, int y, int width, int height)
{
    // The window class is registered once per process and shared by the windows of later hosts.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "OvkSheetHost";
        RegisterClassA(&wc);
        registered = true;
    }
    // The host travels as the creation parameter; WndProc stores it in WM_NCCREATE, before this
    // call returns.
    m_hwnd = CreateWindowExA(0, "OvkSheetHost", "Sheet1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height, nullptr,
                             nullptr, GetModuleHandleA(nullptr), this);
    return m_hwnd;
}

LRESULT CALLBACK CSheetHost::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        CREATESTRUCTA* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)cs->lpCreateParams);
    }
    // Null for messages that arrive ahead of WM_NCCREATE; these fall through to the default
    // handling.
    CSheetHost* host = reinterpret_cast<CSheetHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_PAINT && host != nullptr) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        host->Paint(dc, rc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Paint covers the whole client area from a bitmap, so erasing first would only cause flicker.
    if (msg == WM_ERASEBKGND) return 1;
    // The window may be closed before the host goes. Clearing the handle keeps Changed and the
    // destructor from using a destroyed window.
    if (msg == WM_DESTROY && host != nullptr) host->m_hwnd = nullptr;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// Draws everything into a bitmap and copies it to the window in one step. The bars come first,
// since their number decides where the grid starts.
void CSheetHost::Paint(HDC dc, const RECT& rc)
{
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    FillRect(mem, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "MingLiU");
    HGDIOBJ oldFont = SelectObject(mem, font);
    SetBkMode(mem, TRANSPARENT);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);

    // Bars: the menu bar, then each visible bar with its buttons.
    int y = 0;
    for (CSheetBar* bar : m_bars) {
        if (!bar->Visible()) continue;
        RECT band = {0, y, rc.right, y + kBarH};
        FillRect(mem, &band, face);
        int x = 4;
        for (int i = 1; i <= bar->ControlCount(); i++) {
            CSheetControl* c = bar->Control(i);
            if (!c->Visible()) continue;
            SIZE sz;
            GetTextExtentPoint32A(mem, c->Caption().c_str(), (int)c->Caption().size(), &sz);
            // Layout example for a caption 30 wide with a face: x starts at 4, the face is drawn
            // at 6, x becomes 24, the text stands at 28, and the next control starts at 24 + 40 +
            // 4 = 68.
            int w = sz.cx + 10;
            if (c->Face() != nullptr) {
                HDC fdc = CreateCompatibleDC(mem);
                HGDIOBJ o = SelectObject(fdc, c->Face());
                BitBlt(mem, x + 2, y + 5, 16, 16, fdc, 0, 0, SRCCOPY);
                SelectObject(fdc, o);
                DeleteDC(fdc);
                x += 20;
            }
            TextOutA(mem, x + 4, y + 6, c->Caption().c_str(), (int)c->Caption().size());
            x += w + 4;
            if (bar != m_menuBar) {
                RECT sep = {x - 3, y + 4, x - 2, y + kBarH - 4};
                FillRect(mem, &sep, (HBRUSH)GetStockObject(GRAY_BRUSH));
            }
        }
        y += kBarH;
    }
    // Grid.
    const int top = y;
    HPEN grid = CreatePen(PS_SOLID, 1, RGB(208, 208, 208));
    HGDIOBJ oldPen = SelectObject(mem, grid);
    RECT head = {0, top, rc.right, top + kRowH};
    FillRect(mem, &head, face);
    RECT side = {0, top, kHeaderW, rc.bottom};
    FillRect(mem, &side, face);
    // The extra one covers a column cut off at the edge: at a width of 500, 460 / 72 = 6 full
    // columns fit, and a seventh starts at 472. Rows are counted the same way.
    const int columns = (rc.right - kHeaderW) / kCellW + 1;
    const int rows = (rc.bottom - top - kRowH) / kRowH + 1;
    for (int c = 0; c < columns; c++) {
        int x = kHeaderW + c * kCellW;
        std::string name = Address(1, c + 1);
        // The address is made for row 1, so removing its last character leaves just the letters:
        // "AB1" becomes "AB".
        name.pop_back();
        TextOutA(mem, x + kCellW / 2 - 4, top + 3, name.c_str(), (int)name.size());
        MoveToEx(mem, x, top, nullptr);
        LineTo(mem, x, rc.bottom);
    }
    for (int r = 0; r < rows; r++) {
        int yy = top + kRowH + r * kRowH;
        std::string n = std::to_string(r + 1);
        TextOutA(mem, 6, yy + 3, n.c_str(), (int)n.size());
        MoveToEx(mem, 0, yy, nullptr);
        LineTo(mem, rc.right, yy);
    }
    for (const auto& cell : m_cells) {
        const int r = cell.first.first, c = cell.first.second;
        if (r > rows || c > columns || cell.second.value.empty()) continue;
        // Cells are 1-based. Row 2, column 3 starts at 40 + 2 * 72 + 3 = 187 across and at top +
        // 20 + 20 + 3 down.
        RECT box = {kHeaderW + (c - 1) * kCellW + 3, top + kRowH + (r - 1) * kRowH + 3, kHeaderW + c * kCellW - 2,
                    top + kRowH + r * kRowH};
        if (!cell.second.formula.empty()) SetTextColor(mem, RGB(0, 0, 160));
        DrawTextA(mem, cell.second.value.c_str(), (int)cell.second.value.size(), &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        SetTextColor(mem, RGB(0, 0, 0));
    }
    // The active cell.
    if (m_activeRow <= rows && m_activeColumn <= columns) {
        HPEN active = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
        SelectObject(mem, active);
        // Without the null brush the rectangle would be filled and hide the cell's text.
        SelectObject(mem, GetStockObject(NULL_BRUSH));
        Rectangle(mem, kHeaderW + (m_activeColumn - 1) * kCellW, top + kRowH + (m_activeRow - 1) * kRowH,
                  kHeaderW + m_activeColumn * kCellW + 1, top + kRowH + m_activeRow * kRowH + 1);
        // A pen can't be deleted while it is selected, so the grid pen takes its place first.
        SelectObject(mem, grid);
        DeleteObject(active);
    }
    SelectObject(mem, oldPen);
    DeleteObject(grid);
    BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldFont);
    DeleteObject(font);
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
}
