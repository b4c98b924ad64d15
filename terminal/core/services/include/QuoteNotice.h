// CQuoteNotice: the market-data notice as a window receives it. The market-data manager and the
// quote-data manager send KN_NOTIFY_MESSAGE (1124) with wParam the event code (KNN_*) and lParam
// the notify record's payload, valid only while the message is handled. This class is the one
// reader of the payload's layout: a window builds it from the message and switches on Kind().
// Every accessor answers its default (0, empty, NULL) for an event that does not carry the field
// and for a message without payload.
#pragma once

#include <afx.h>

#include "KNProxyApi.h"

class CQuoteNotice
{
public:
    enum
    {
        kSymbolSize = 16,       // symbol key: text[16] at 0
        kMaxFields = 16,        // changed field ids of a symbol, tick or tick-array change
        kTickRecordSize = 44,   // the tick record of a tick change
        kTAParamSize = 20,      // parameter bytes of a TA-data or background TA event
    };

    CQuoteNotice(WPARAM wParam, LPARAM lParam);

    // The event code: one of KNN_*.
    int Kind() const { return m_nKind; }
    BOOL HasPayload() const { return m_p != NULL; }
    const BYTE* Payload() const { return m_p; }

    // Symbol key of the events about one symbol (sunrise, symbol, tick, tick-list, DB, TA, history,
    // stock news, fixed page, tick array, HTML data); empty for the others.
    BOOL HasSymbol() const { return m_szSymbol[0] != '\0'; }
    LPCSTR Symbol() const { return m_szSymbol; }
    BOOL IsFor(LPCSTR pszID) const;

    // Symbol, tick and tick-array changes: the changed field (tick) ids and current indexes.
    int FieldCount() const;
    int FieldId(int i) const;
    int CurrentIndex(int i) const;
    BOOL HasField(int nFieldId) const;
    BOOL IsPull() const;
    // Tick change: the tick record (kTickRecordSize bytes); NULL for other events.
    const BYTE* TickRecord() const;

    // System status.
    int SystemStatus() const;
    // Exchange events (exchange change, symbol change of an exchange, its start and end, trade list).
    int ExchangeId() const;
    // The data kind of a DB-data, info-data, trade-info or extend-data change.
    int DataType() const;
    // Group type of a group-type or group change; the group id of a group change.
    int GroupType() const;
    CString GroupId() const;

    // Symbol tick-list change.
    int TickListId() const;
    int TickListStart() const;
    int TickListTotal() const;

    // TA-data and history changes (TA id for TA data only; frequency also of background TA data).
    int TADataId() const;
    int Frequency() const;
    // TA-data and background TA data: the parameter text (at most kTAParamSize bytes).
    CString TAParam() const;

    // News events (provider change, sunrise, tick, tick list, detail).
    CString NewsProvider() const;
    CString NewsDate() const;
    int NewsIndex() const;     // news tick: current index; news detail: sequence number
    int NewsStart() const;     // news tick list
    int NewsCount() const;     // news tick list

    // Stock news headline and detail.
    CString StockNewsRequestDate() const;   // detail
    int StockNewsSeqNo() const;             // detail

    // Fixed-page change: the offset text.
    CString FixPageOffset() const;

    // Background processing status.
    int BackProcTotal() const;
    int BackProcCount() const;
    DWORD BackProcWorker() const;
    BOOL BackProcOver() const;

    // Relogin: the date (8) and time (6) texts.
    CString ReloginDate() const;
    CString ReloginTime() const;

    // HTML data change: the item's ID as the sink wrote it (at most 15 characters, blanks kept),
    // the data kind (at most 16) and its parameter (at most 256).
    CString HtmlID() const;
    CString HtmlType() const;
    CString HtmlParam() const;

    // The symbol change of an exchange: the number of ids (at most ten in the record), each id
    // (a blank-padded 15-byte cell), the exchange and the update type (0 update, 1 add, else remove).
    // The total is the number of ids the event named, as stored (it may exceed the ten cells).
    int ExchSymbolCount() const;
    int ExchSymbolTotal() const;
    const char* ExchSymbolCells() const;
    // Id i (0 to ExchSymbolCount() - 1) without its padding blanks.
    CString ExchSymbolID(int i) const;
    int ExchSymbolUpdateType() const;

private:
    BOOL Is(int nKind) const { return m_p != NULL && m_nKind == nKind; }
    INT16 Short(int nOffset) const;
    INT32 Int(int nOffset) const;
    CString Text(int nOffset, int nSize) const;

    int m_nKind;
    const BYTE* m_p;
    char m_szSymbol[kSymbolSize + 1];
};
