#pragma once
// The one place where XML text meets MSXML: Big5 files and resources in, Big5 files out.
//
// MSXML 3 under Wine cannot read or write encoding="big5", so text is converted here:
// loading turns the bytes into UTF-16 (code page 950 unless the declaration names UTF-8,
// or a UTF-16 byte-order mark is present) and hands MSXML the text without its declaration;
// saving writes <?xml version="1.0" encoding="big5"?> and the document in Big5, characters
// that Big5 lacks as character references.
#include <windows.h>
#include <msxml2.h>

#include <string>

// Largest file or text the helpers read (64 MiB).
#define OVKXML_MAX_BYTES (64u * 1024u * 1024u)

// MSXML 3 DOM document ("Msxml2.DOMDocument.3.0"): synchronous, no validation, no
// external resolution. COM must be initialised on the calling thread.
HRESULT ovkXmlCreate(IXMLDOMDocument** ppDoc);

// Where a text comes from. Text the program wrote itself (files, resources) keeps its full
// form; outside text (network replies) may declare no DTD: a document type declaration is
// refused before MSXML sees the text, so no entity of a reply is ever expanded.
// OVKXML_BIG5_TEXT, added to either: the bytes are Big5 whatever the declaration names (or a
// byte-order mark suggests), for peers whose declarations do not tell their text's encoding.
enum { OVKXML_OWN_TEXT = 0, OVKXML_OUTSIDE_TEXT = 1, OVKXML_BIG5_TEXT = 2 };

// Loads Big5 text (length -1: up to the NUL). 1 when it parsed, else 0.
int ovkXmlLoadText(IXMLDOMDocument* pDoc, const char* text, int length,
                   int source = OVKXML_OWN_TEXT);

// Loads a file. 1 when it was read and parsed, else 0.
int ovkXmlLoadFile(IXMLDOMDocument* pDoc, const char* path);

// The document as Big5 text: the declaration line, then the document's nodes (an
// existing xml declaration of the document is replaced). 1 or 0.
int ovkXmlGetText(IXMLDOMDocument* pDoc, std::string& text);

// Saves the document as Big5 (see ovkXmlGetText) through ovkSaveFileSafe. 1 or 0.
int ovkXmlSaveFile(IXMLDOMDocument* pDoc, const char* path);

// Writes the bytes to a temporary file in the target's folder and moves it over the
// target (replace, write-through) only when the write succeeded. 1 or 0; on failure the
// previous file is untouched and no temporary file is left.
int ovkSaveFileSafe(const char* path, const void* data, size_t size);

// Conversions used by the above (code page 950, Big5).
std::wstring ovkBig5ToWide(const char* text, size_t length);
std::string ovkWideToBig5Xml(const wchar_t* text, size_t length);
