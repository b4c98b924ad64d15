#pragma once
// XML compared by its content, not by how a writer quoted and spaced it: an element as its name,
// its attributes sorted by name and its children in order; blank-only text is dropped.
#include <string>

// The canonical text of the document element of xml (Big5), or "<unreadable>".
std::string XmlCanon(const std::string& xml);
// The canonical text of what the Info element of a result document holds (its element
// children in order); "" for an empty Info, "<none>" without one, "<unreadable>".
std::string InfoCanon(const std::string& document);
