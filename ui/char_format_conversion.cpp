// SPDX-License-Identifier: MIT
#include "char_format_conversion.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace charformat {
namespace {

constexpr int kTwipsProperty = QTextFormat::UserProperty + 1;
// Qt hashes a list of families by its type alone, so formats that differ only in their family
// share a hash, and every insertion of text compares its format with each of them: the
// family's own hash, unseeded so that it is the same in every run, tells them apart.
constexpr int kFamilyHashProperty = QTextFormat::UserProperty + 2;
constexpr int kRoleProperty = QTextFormat::UserProperty + 3;  // absent for Body
constexpr int kLinkStyleProperty = QTextFormat::UserProperty + 4;  // absent when not set
constexpr int kTwipsPerPoint = 20;
constexpr int kTwipsPerPixel = 15;  // 1440 twips per inch / 96 pixels per inch

// Qt's HTML import writes "small", "large", <h1> ... as a size step around the medium size;
// these are the factors Qt itself applies to the base size for the steps -2 to +4.
constexpr std::array<double, 7> kSizeStepFactors = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};

std::int32_t twips(const QTextCharFormat& format) {
    const tagwright::CharFormat fallback;
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        const double points = format.fontPointSize();
        // The exact twips win while they still agree with the displayed size.
        if (format.hasProperty(kTwipsProperty)) {
            const int twips = format.intProperty(kTwipsProperty);
            if (std::abs(twips / double(kTwipsPerPoint) - points) < 0.001) return twips;
        }
        if (points > 0) return static_cast<std::int32_t>(std::lround(points * kTwipsPerPoint));
    }
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        if (pixels > 0) return pixels * kTwipsPerPixel;
    }
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        const int step = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6);
        return static_cast<std::int32_t>(std::lround(fallback.heightTwips * kSizeStepFactors[step]));
    }
    return fallback.heightTwips;
}

// The first family Qt names, else the single one an HTML import gives, else the default.
std::string familyOf(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) return families.front().toStdString();
    const QString single = format.stringProperty(QTextFormat::FontFamily);
    if (!single.isEmpty()) return single.toStdString();
    return tagwright::CharFormat{}.family;
}

// No brush is automatic: the editor's own text color, or no background.
tagwright::Color colorOf(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) return tagwright::Color::Automatic();
    const QColor color = brush.color();
    return tagwright::Color::Rgb(std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
                                 (std::uint32_t(color.blue()) << 16));
}

QBrush brushOf(const tagwright::Color& color) {
    if (color.automatic) return QBrush(Qt::NoBrush);
    const std::uint32_t rgb = color.rgb;
    return QBrush(QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)));
}

// fromQt's format with the default family.
tagwright::CharFormat withoutFamily(const QTextCharFormat& format) {
    tagwright::CharFormat result;
    result.heightTwips = twips(format);
    result.bold = format.fontWeight() >= QFont::DemiBold;
    result.italic = format.fontItalic();
    result.underline = format.fontUnderline();
    result.strikeout = format.fontStrikeOut();
    result.foreground = colorOf(format.foreground());
    result.background = colorOf(format.background());
    return result;
}

}  // namespace

QTextCharFormat toQt(const tagwright::CharFormat& format) {
    QTextCharFormat result;
    const QString family = QString::fromStdString(format.family);
    result.setFontFamilies(QStringList{family});
    result.setProperty(kFamilyHashProperty, int(qHash(family, 0)));
    result.setFontPointSize(format.heightTwips / double(kTwipsPerPoint));
    result.setProperty(kTwipsProperty, format.heightTwips);
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    result.setFontStrikeOut(format.strikeout);
    if (format.role != tagwright::TextRole::Body) result.setProperty(kRoleProperty, int(format.role));
    if (format.linkStyle) result.setProperty(kLinkStyleProperty, true);
    result.setForeground(brushOf(format.foreground));
    if (!format.background.automatic) result.setBackground(brushOf(format.background));
    return result;
}

tagwright::CharFormat fromQt(const QTextCharFormat& format) {
    tagwright::CharFormat result = withoutFamily(format);
    result.family = familyOf(format);
    result.role = roleOf(format);
    result.linkStyle = format.boolProperty(kLinkStyleProperty);
    return result;
}

tagwright::TextRole roleOf(const QTextCharFormat& format) {
    switch (format.intProperty(kRoleProperty)) {
    case int(tagwright::TextRole::ListLabel): return tagwright::TextRole::ListLabel;
    case int(tagwright::TextRole::CellSeparator): return tagwright::TextRole::CellSeparator;
    default: return tagwright::TextRole::Body;
    }
}

QTextCharFormat asBody(QTextCharFormat format) {
    format.clearProperty(kRoleProperty);
    return format;
}

tagwright::Attributes attributesOf(const QTextCharFormat& format) { return withoutFamily(format).attributes(); }

}  // namespace charformat
