// SPDX-License-Identifier: MIT
#pragma once

#include <QTextCharFormat>

#include <string>

#include "model/char_format.h"
#include "model/format_table.h"

// The one place where the engine's CharFormat and Qt's QTextCharFormat meet.
//
// The height is kept exactly: Qt's point size is a display value, so the twips travel in a
// user property next to it (159 twips would not survive a round trip through a qreal point
// size otherwise). The family is stored as written even when the display substitutes another
// font. Automatic color is "no foreground brush", no background "no background brush". A text
// role other than Body travels in a user property, so that a list label or a cell's tab stays
// what it is through the window; so does the mark of the document's link look.
namespace charformat {

QTextCharFormat toQt(const tagwright::CharFormat& format);

// Reads a format written by toQt, or one that Qt's HTML import made: a missing family or size
// falls back to the engine's default, pixel sizes count at 96 pixels per inch.
tagwright::CharFormat fromQt(const QTextCharFormat& format);

// The three attributes the scan reads, as the engine's CharFormat::attributes() gives them from
// fromQt's format, without reading the family: these reads run once per step of a scan, and
// the family is the costly part of a whole conversion.
tagwright::Attributes attributesOf(const QTextCharFormat& format);
// The role as fromQt reads it.
tagwright::TextRole roleOf(const QTextCharFormat& format);
// `format` as text inserted into the document takes it: with the Body role.
QTextCharFormat asBody(QTextCharFormat format);

}  // namespace charformat
