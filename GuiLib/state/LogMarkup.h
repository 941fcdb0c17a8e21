#pragma once

#include <string>

// Received text goes into the HTML log view as text: the markup around it is the program's own.

// & < > and " as entities.
std::string HtmlEscaped(const std::string& text);

// A line shown without markup of ours: as it stands when it holds nothing the view could take
// for markup, else escaped inside a span with its line breaks kept (the view reads a text that
// opens with a tag as HTML).
std::string PlainLogText(const std::string& text);
