// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/run_sink.h"

namespace tagwright {

// Reads HTML bytes into the run stream with libxml2's HTML parser: the character format a
// word processor shows (elements, <font>, style attributes, <style> rules with simple
// selectors, inheritance), paragraphs for block elements and <br>, tables as the RTF reader
// reads them. Nothing is ever loaded from outside the bytes. Malformed HTML is read as far as
// it goes; exceptions come only from the sink.
void ReadHtml(std::string_view bytes, RunSink& sink);

// True when the bytes, after an optional byte-order mark and blanks, begin as HTML does:
// "<!DOCTYPE html", "<html", a comment or any tag; or an XML prolog followed by an html root.
bool LooksLikeHtml(std::string_view bytes);

}  // namespace tagwright
