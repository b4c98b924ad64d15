/*
 * Pairs a page's Row, built as attributes, with the texts of the record expected from it. The
 * functions return a fresh list, so a test can change one with With or Without and keep the rest
 * complete. The expected records follow the order of the output, which for some pages differs from
 * the attribute order, and a few of their texts are computed or converted. The underwriting
 * query's record is completed by a function, since its last two texts depend on the case.
 */
#pragma once
// Complete Rows of the statement and underwriting pages, their attributes in each page's read
// order, with the records they give; the underwriting status texts as Big5 bytes.
#include <string>

#include "ReplyRows.h"
#include "ResultRecords.h"

// eTrans: 23 attributes; F7, F9 and F11 sum to 2.
inline TSRowAttrs TransRow()
{
    return {
        {"TDate", "20240102"}, {"Action", "A"},   {"StockID", "2330"}, {"StockName", "台積電"},
        {"OT", "0"},           {"TT", "1"},       {"BS", "B"},         {"Price", "61.5"},
        {"Qty", "1000"},       {"Net", "-61587"}, {"F1", "f1"},        {"F2", "f2"},
        {"F3", "f3"},          {"F4", "f4"},      {"F5", "f5"},        {"F6", "f6"},
        {"F7", "-5"},          {"F8", "f8"},      {"F9", "7"},         {"F10", "f10"},
        {"F11", ""},           {"F12", "f12"},    {"F13", "f13"},
    };
}
// The 2 near the end is F7 + F9 + F11 = -5 + 7 + 0, the empty F11 counting as 0. StockName, F4 and
// F12 give no text of their own.
const TSRecordTexts kTransRecord = {"20240102", "",   "2330",   "1",  "1",  "0", "1000", "61.5", "f2",
                                    "f3",       "f1", "-61587", "f8", "f6", "2", "f5",   "f10",  "f13"};

// eRtPosition: 22 attributes.
inline TSRowAttrs RtPositionRow()
{
    return {
        {"StockID", "2330"},  {"StockName", "台積電"}, {"Qty0Info1", "500"},   {"Qty0Info2", "10"}, {"Qty0Info3", "20"},
        {"Qty0Info4", "0"},   {"Qty0Info5", "200"},    {"Qty1Info1", "100"},   {"Qty1Info2", "1"},  {"Qty1Info3", "2"},
        {"Qty1Info4", "30"},  {"Qty1Info5", "50"},     {"Qty2Info1", "1,000"}, {"Qty2Info2", "3"},  {"Qty2Info3", "4"},
        {"Qty2Info4", "5.5"}, {"Qty2Info5", "1"},      {"Qty3Info1", "-7"},    {"Qty3Info2", "0"},  {"Qty3Info3", "0"},
        {"Qty3Info4", "0"},   {"Qty3Info5", "8"},
    };
}
// After StockID come four groups of six: Info1, a computed text, Info2, Info4, Info3, Info5. The
// computed one is Info1 + Info4 - Info5: 100 + 30 - 50 = 80. Numbers count up to their first
// non-digit, so 1,000 and 5.5 give 1 + 5 - 1 = 5, while their own texts pass unchanged.
const TSRecordTexts kRtPositionRecord = {
    "2330",  "500", "300", "10",  "0", "20", "200", "100", "80", "1", "30", "2", "50",
    "1,000", "5",   "3",   "5.5", "4", "1",  "-7",  "-15", "0",  "0", "0",  "8",
};

// S0013: 9 attributes.
inline TSRowAttrs InventoryRow()
{
    return {
        {"STK_NO", "2330"},      {"STOCK_TYPE", "0"},      {"LAVE_STOCK_NOS", "2500"},
        {"PRICE_AVG", "607.25"}, {"PAYMENT_T", "1821738"}, {"RECEIPT", "304646"},
        {"INCOME", "12908"},     {"INCOMERATE", "0.71"},   {"MPRICE", "612"},
    };
}
const TSRecordTexts kInventoryRecord = {"2330", "0", "2500", "607.25", "1821738", "304646", "12908", "0.71", "612"};

// The status texts as Big5 bytes.
const char kCanSubscribe[] = "\xa5\x69\xa5\xd3\xc1\xca";                        // 可申購
const char kCanCancel[] = "\xa5\x69\xa8\xfa\xae\xf8";                           // 可取消
// Holds all the bytes of kCanSubscribe after its first two, so only a comparison of the whole text
// tells them apart.
const char kNeither[] = "\xa4\xa3\xa5\x69\xa5\xd3\xc1\xca\x2f\xa8\xfa\xae\xf8"; // 不可申購/取消
const char kClosed[] = "\xa4\x77\xba\x49\xa4\xee";                              // 已截止

// eQueryUnderwriting: 14 attributes.
inline TSRowAttrs QueryUnderwritingRow()
{
    return {
        {"StockID", "6901"},   {"StockName", "新股"}, {"StockType", "1"},    {"Price", "50.25"},
        {"Qty1", "1000"},      {"Qty2", "20"},        {"Date1", "20240101"}, {"Date2", "20240102"},
        {"Date3", "20240103"}, {"Date4", "20240104"}, {"Date5", "20240105"}, {"Date6", "20240106"},
        {"Status", ""},        {"Msg", ""},
    };
}
const TSRecordTexts kQueryUnderwritingTexts = {"6901",     "新股",     "1",        "50.25",    "1000",     "20",
                                               "20240101", "20240102", "20240103", "20240104", "20240105", "20240106"};

// Appends the status code and its text as texts 13 and 14 to a copy of the shared twelve; neither
// pointer may be null.
inline TSRecordTexts QueryUnderwritingRecord(const char* code, const char* text)
{
    TSRecordTexts record = kQueryUnderwritingTexts;
    record.push_back(code);
    record.push_back(text);
    return record;
}

// eListUnderwriting: 15 attributes.
inline TSRowAttrs ListUnderwritingRow()
{
    return {
        {"StockID", "6901"},    {"StockName", "新股"}, {"StockType", "1"},    {"Price1", "12345"},
        {"Price2", "13000"},    {"Qty1", "1000"},      {"Qty2", "20"},        {"BrokerID", "9A00"},
        {"BrokerName", "券商"}, {"Date1", "20240101"}, {"Date2", "20240102"}, {"Date3", "20240103"},
        {"Date4", "20240104"},  {"Date5", "20240105"}, {"Date6", "20240106"},
    };
}
// Price1 is in hundredths, so 12345 becomes 123.45. Price2, BrokerID and BrokerName are not in the
// record, which leaves 12 texts of the 15 attributes.
const TSRecordTexts kListUnderwritingRecord = {"6901",     "新股",     "1",        "123.45",   "1000",     "20",
                                               "20240101", "20240102", "20240103", "20240104", "20240105", "20240106"};
