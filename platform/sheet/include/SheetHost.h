#pragma once
// The spreadsheet program's stand-in: its object model as dispatch objects (application,
// command bars, bars, controls, popups, buttons with their Click events, ranges) over a grid of
// cells shown in a window, the per-user COM add-ins it loads at start, and the DDE links of array
// formulas. Every member called is recorded, one line each. Wine's DDE library loses the item of
// a 64-bit client's advise start, so the links are requested again every 100 ms instead.
#include <windows.h>
#include <oaidl.h>
#include <ddeml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSheetObject;
class CSheetBar;
class CSheetControlImpl;
class CSheetControl;

// Office's and the spreadsheet's interface ids the objects answer (as dispatch interfaces).
extern const IID IID_SheetApplication;        // _Application
extern const IID IID_SheetRange;              // Range
extern const IID IID_SheetCommandBars;        // _CommandBars
extern const IID IID_SheetCommandBar;         // CommandBar
extern const IID IID_SheetCommandBarControls; // CommandBarControls
extern const IID IID_SheetCommandBarControl;  // CommandBarControl
extern const IID IID_SheetCommandBarButton;   // _CommandBarButton
extern const IID IID_SheetCommandBarPopup;    // CommandBarPopup
extern const IID IID_SheetButtonEvents;       // _CommandBarButtonEvents
extern const IID IID_SheetExtensibility;      // IDTExtensibility2

// The add-in connection interface as the program calls it.
struct ISheetExtensibility : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, int connectMode, IDispatch* addInInst,
                                                   SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDisconnection(int removeMode, SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;
};

// The per-user add-in key of the spreadsheet program.
#define SHEET_ADDINS_KEY "Software\\Microsoft\\Office\\Excel\\Addins"

// Last row and column of a sheet.
const int kSheetRows = 1048576;
const int kSheetColumns = 16384;

struct SheetCell
{
    std::string value;   // entered value or a link's data
    std::string formula; // array formula of the cell's area, empty for a plain value
};

class CSheetHost
{
public:
    CSheetHost();
    ~CSheetHost();
    CSheetHost(const CSheetHost&) = delete;
    CSheetHost& operator=(const CSheetHost&) = delete;

    // The application object (one reference added for the caller).
    IDispatch* Application();

    // Add-ins: every sub-key of the per-user add-in key with LoadBehavior 3 is created by its
    // ProgID and connected (OnConnection, ConnectMode 0 "after startup"). The number connected.
    int LoadAddins();
    // Disconnects (RemoveMode 0) and releases every loaded add-in; the temporary bars and
    // controls are dropped as the program drops them when it closes.
    void UnloadAddins(bool dropTemporary = true);
    // One add-in object connected as LoadAddins does; the HRESULT of OnConnection.
    HRESULT ConnectAddin(IUnknown* addin);
    HRESULT DisconnectAddin(IUnknown* addin);
    int AddinCount() const { return (int)m_addins.size(); }

    // Cells (1-based).
    void SetActiveCell(int row, int column);
    int ActiveRow() const { return m_activeRow; }
    int ActiveColumn() const { return m_activeColumn; }
    void SetCell(int row, int column, const std::string& value);
    // The text the cell shows ("" for an empty cell).
    std::string CellText(int row, int column) const;
    std::string CellFormula(int row, int column) const;
    int CellCount() const { return (int)m_cells.size(); }

    // Command bars. The active menu bar exists from the start.
    CSheetBar* MenuBar() const { return m_menuBar; }
    int BarCount() const { return (int)m_bars.size(); }
    CSheetBar* Bar(int index) const; // 1-based
    CSheetBar* FindBar(const std::string& name) const;
    // Adds a popup control to the menu bar, as an earlier run would have left it.
    CSheetControl* AddMenuPopup(const std::string& caption, bool temporary);
    // Clicks a control by its caption (in a bar or a popup, first found); FALSE when none.
    BOOL Click(const std::string& caption);

    // Calls and events, one line each ("CommandBars.Add(...)").
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    bool Called(const std::string& prefix) const;
    // Messages the add-ins showed in message boxes (not shown while recording).
    void Record(const std::string& line) { m_calls.push_back(line); }

    // The DDE links of array formulas: the link of the area's formula is started when the formula
    // is set; its data fill the area (rows by CR LF, columns by tab).
    int LinkCount() const { return (int)m_links.size(); }
    // Called after a link's data changed a cell.
    void SetCellChangedHandler(std::function<void(int row, int column)> fn) { m_onCellChanged = fn; }

    // The script of a test run, one command a line:
    //   click <caption> | cell <A1> | set <A1> <value> | expect <A1> <text> | wait <A1> <text> <ms>
    // FALSE at the first command that fails; the failing line in *error.
    BOOL RunScript(const std::string& script, std::string* error);

    // The window: the bars shown above the grid.
    HWND CreateWindowShown(int x, int y, int width, int height);
    HWND Window() const { return m_hwnd; }
    void Paint(HDC dc, const RECT& rc);

    // A1 addresses.
    static bool ParseAddress(const std::string& text, int* row, int* column);
    static std::string Address(int row, int column);

    // Internal to the objects.
    void AddBar(CSheetBar* bar);
    void RemoveBar(CSheetBar* bar);
    HRESULT SetFormulaArray(int row, int column, int rows, int columns, const std::string& formula);
    void Changed();

private:
    struct Link;
    static HDDEDATA CALLBACK DdeCallback(UINT type, UINT fmt, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                         ULONG_PTR, ULONG_PTR);
    void FillLink(Link& link, const std::string& text);
    void DropLinksIn(int row, int column, int rows, int columns);
    static void CALLBACK LinkTimer(HWND, UINT, UINT_PTR, DWORD);
    void RequestLinks();
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    IDispatch* m_app = nullptr;
    CSheetBar* m_menuBar = nullptr;
    std::vector<CSheetBar*> m_bars; // one reference each
    std::map<std::pair<int, int>, SheetCell> m_cells;
    int m_activeRow = 1, m_activeColumn = 1;
    std::vector<std::string> m_calls;
    std::vector<IUnknown*> m_addins;
    DWORD m_ddeInst = 0;
    std::vector<std::unique_ptr<Link>> m_links;
    UINT_PTR m_linkTimer = 0;
    std::function<void(int, int)> m_onCellChanged;
    HWND m_hwnd = nullptr;
};

// A command bar of the host (the menu bar or one added).
class CSheetBar
{
public:
    virtual ~CSheetBar() {}
    virtual const std::string& Name() const = 0;
    virtual bool Visible() const = 0;
    virtual bool Temporary() const = 0;
    virtual int ControlCount() const = 0;
    virtual CSheetControl* Control(int index) const = 0; // 1-based
    virtual IDispatch* Dispatch() = 0;                   // no reference added
};

// A control of a bar or a popup.
class CSheetControl
{
public:
    virtual ~CSheetControl() {}
    virtual int Type() const = 0; // 1 button, 10 popup
    virtual const std::string& Caption() const = 0;
    virtual const std::string& Tag() const = 0;
    virtual const std::string& Tooltip() const = 0;
    virtual int Style() const = 0;
    virtual bool Visible() const = 0;
    virtual bool Enabled() const = 0;
    virtual bool Temporary() const = 0;
    // The face pasted (a copy owned by the control), null without one.
    virtual HBITMAP Face() const = 0;
    virtual int ControlCount() const = 0;                // popup items
    virtual CSheetControl* Control(int index) const = 0; // 1-based
    virtual int SinkCount() const = 0;                   // connected button-event sinks
    virtual IDispatch* Dispatch() = 0;                   // no reference added
};
