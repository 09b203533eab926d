// SPDX-License-Identifier: MIT
// Writes a deterministic RTF document of about the given size to standard output, for the
// benchmarks. The default document looks like a word processor's: font, color and style
// tables, \pard\plain paragraphs, and runs of 20 to 80 characters that switch bold, italic,
// underline, strikeout, colors, fonts and sizes (half points included), with \'hh and \u
// characters among them. --worst-case changes style, size and color at every character.
// --docx writes the same random runs as a DOCX package whose word/document.xml is about the
// given size, formatted as Word formats them; --html writes them as HTML, the way Google Docs
// puts them on the clipboard: paragraphs of spans whose style attribute spells out every
// property of the run. --structure writes RTF whose paragraphs also have the structure word
// processors give a document: centred paragraphs, headings, bulleted lists, tables of three
// columns and hyperlinks among the runs.
//
//   generate_rtf MEGABYTES [--worst-case] [--html] > document
//   generate_rtf MEGABYTES --structure > document
//   generate_rtf MEGABYTES --docx document.docx

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// splitmix64: the same sequence on every platform and library, unlike std distributions.
class Random {
public:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, bound).
    unsigned below(unsigned bound) { return static_cast<unsigned>(next() % bound); }
    bool chance(unsigned percent) { return below(100) < percent; }

private:
    std::uint64_t state_ = 20240611;
};

constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1033"
    "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
    "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"
    "{\\f2\\fmodern\\fcharset0\\fprq1 Courier New;}{\\f3\\fswiss\\fcharset0\\fprq2 Calibri;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;"
    "\\red0\\green128\\blue0;\\red128\\green0\\blue128;\\red255\\green128\\blue0;}\r\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\f0\\fs24\\lang1033 \\snext0 Normal;}"
    "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}}\r\n"
    "{\\*\\generator Tagwright benchmark generator 1.0;}"
    "{\\info{\\title Benchmark document}{\\author Tagwright}{\\creatim\\yr2024\\mo6\\dy11\\hr9\\min30}}\r\n"
    "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\\viewkind1\\uc1\r\n";

constexpr std::string_view kWords[] = {
    "the", "report", "shows", "that", "quarterly", "figures", "rose", "by", "seven", "percent",
    "while", "costs", "fell", "in", "every", "region", "our", "team", "will", "review",
    "contract", "terms", "before", "signing", "and", "deliver", "a", "summary", "to", "board",
    "members", "next", "week", "please", "note", "changes", "schedule", "for", "meeting", "room"};

// Accented and non-Latin characters as word processors write them.
constexpr std::string_view kSpecials[] = {
    "caf\\'e9", "M\\'fcller", "na\\'efve", "\\'93quoted\\'94", "\\u8364?", "\\u1046?\\u1080?",
    "\\u945?\\u946?", "\\emdash ", "\\tab ", "\\~", "\\u26085?\\u26412?"};

// The same characters as WordprocessingML text (UTF-8; a tab is its own element).
constexpr std::string_view kSpecialsXml[] = {
    "caf\xC3\xA9", "M\xC3\xBCller", "na\xC3\xAFve", "\xE2\x80\x9Cquoted\xE2\x80\x9D", "\xE2\x82\xAC",
    "\xD0\x96\xD0\xB8", "\xCE\xB1\xCE\xB2", "\xE2\x80\x94", "</w:t><w:tab/><w:t xml:space=\"preserve\">",
    "\xC2\xA0", "\xE6\x97\xA5\xE6\x9C\xAC"};

constexpr std::string_view kFontNames[] = {"Times New Roman", "Arial", "Courier New", "Calibri"};
constexpr std::string_view kColorsXml[] = {"000000", "FF0000", "0000FF", "008000", "800080", "FF8000"};

constexpr std::string_view kDocxHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
constexpr std::string_view kDocxFooter =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></w:body></w:document>";
constexpr std::string_view kDocxStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults>"
    "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/>"
    "</w:rPr></w:rPrDefault></w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
    "<w:name w:val=\"Normal\"/></w:style></w:styles>";
// The same characters in HTML, UTF-8.
constexpr std::string_view kHtmlSpecials[] = {
    "caf\xC3\xA9", "M\xC3\xBCller", "na\xC3\xAFve", "\xE2\x80\x9Cquoted\xE2\x80\x9D", "&euro;", "\xD0\x96\xD0\xB8",
    "&alpha;&beta;", "&mdash;", "\t", "&nbsp;", "\xE6\x97\xA5\xE6\x9C\xAC"};
static_assert(std::size(kHtmlSpecials) == std::size(kSpecials));

constexpr std::string_view kHtmlHeader =
    "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>Benchmark document</title>\r\n"
    "<style>p { margin: 0 0 8pt; font-family: 'Times New Roman', serif; font-size: 12pt; }</style></head>\r\n<body>\r\n";

// The colors and fonts of the RTF tables, by the same numbers.
constexpr std::string_view kHtmlColors[] = {"", "#000000", "#ff0000", "#0000ff", "#008000", "#800080", "#ff8000"};
constexpr std::string_view kHtmlFonts[] = {"'Times New Roman'", "Arial", "'Courier New'", "Calibri"};

// Half points: 9, 10, 10.5, 11, 11.5, 12, 14 and 16 points.
constexpr int kHalfPoints[] = {18, 20, 21, 22, 23, 24, 28, 32};

// One run's formatting as drawn: 0 or -1 where the run keeps the paragraph's.
struct RunFormat {
    bool bold = false, italic = false, underline = false, strike = false;
    unsigned color = 0;
    int font = -1;
    int halfPoints = -1;
};

class Generator {
public:
    enum class Output { Rtf, Html, Docx };

    // A DOCX's document part is kept for writeDocx; the other outputs go to standard output.
    Generator(std::size_t targetBytes, Output output) : target_(targetBytes), output_(output) {}

    void realistic() {
        out_ += output_ == Output::Docx ? kDocxHeader : output_ == Output::Html ? kHtmlHeader : kHeader;
        while (size() < target_) {
            out_ += output_ == Output::Docx
                        ? "<w:p><w:pPr><w:spacing w:after=\"160\" w:line=\"259\" w:lineRule=\"auto\"/></w:pPr>"
                    : output_ == Output::Html
                        ? "<p dir=\"ltr\" style=\"line-height:1.38;margin-top:0pt;margin-bottom:0pt;\">"
                        : rtfParagraphStart("\\ql");
            const unsigned runs = 2 + random_.below(12);
            for (unsigned r = 0; r < runs; ++r) {
                realisticRun();
            }
            out_ += output_ == Output::Docx   ? "</w:p>\r\n"
                    : output_ == Output::Html ? "</p>\r\n"
                                              : kRtfParagraphEnd;
            flushIfLarge();
        }
        if (output_ == Output::Docx) {
            out_ += kDocxFooter;
            flush();
        } else {
            finish();
        }
    }

    // RTF paragraphs as realistic() writes them, some centred, some headings, and bulleted lists
    // and tables among them; some runs are hyperlinks.
    void structured() {
        out_ += kHeader;
        while (size() < target_) {
            const unsigned shape = shape_.below(100);
            if (shape < 4) {
                table();
            } else if (shape < 12) {
                for (unsigned item = 0, items = 2 + shape_.below(4); item < items; ++item) {
                    out_ += rtfParagraphStart("\\ql", "{\\pntext\\f0 \\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent360{\\pntxtb\\'95}}\\fi-360\\li720 ");
                    linkedRuns(1 + shape_.below(4));
                    out_ += kRtfParagraphEnd;
                }
            } else {
                out_ += rtfParagraphStart(shape < 20 ? "\\qc" : shape < 23 ? "\\ql\\outlinelevel0" : "\\ql");
                linkedRuns(2 + shape_.below(12));
                out_ += kRtfParagraphEnd;
            }
            flushIfLarge();
        }
        finish();
    }

    // The DOCX package of what realistic() made, written to `path`.
    bool writeDocx(const char* path) const {
        int error = 0;
        zip_t* archive = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive == nullptr) return false;
        const auto add = [&](const char* name, std::string_view bytes) {
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            return source != nullptr && zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) >= 0;
        };
        const bool added = add("[Content_Types].xml", kContentTypes) && add("_rels/.rels", kRelationships) &&
                           add("word/document.xml", document_) && add("word/styles.xml", kDocxStyles);
        return zip_close(archive) == 0 && added;
    }

    void worstCase() {
        const bool html = output_ == Output::Html;
        out_ += html ? kHtmlHeader : kHeader;
        out_ += html ? "<p>" : "\\pard\\plain ";
        unsigned previous = 0;
        for (std::size_t i = 0; size() < target_; ++i) {
            // Each character differs from the one before in style, size and color.
            const unsigned state = (previous + 1 + random_.below(2)) % 3;
            previous = state;
            static constexpr std::string_view kFormats[] = {"\\b\\cf2\\fs24 ", "\\i\\cf3\\fs28 ", "\\cf0\\fs20 "};
            static constexpr std::string_view kHtmlFormats[] = {
                "<b style=\"color:#ff0000;font-size:12pt\">", "<i style=\"color:#0000ff;font-size:14pt\">",
                "<span style=\"font-size:10pt\">"};
            static constexpr std::string_view kHtmlEnds[] = {"</b>", "</i>", "</span>"};
            out_ += html ? kHtmlFormats[state] : "{";
            if (!html) out_ += kFormats[state];
            out_ += static_cast<char>('a' + random_.below(26));
            out_ += html ? kHtmlEnds[state] : "}";
            if (i % 64 == 63) {
                out_ += html ? "</p>\r\n<p>" : "\\par\r\n";
                flushIfLarge();
            }
        }
        finish();
    }

private:
    static constexpr std::string_view kRtfParagraphEnd = "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid2425 \\par }\r\n";

    // A paragraph's words as Word writes them, with its alignment (and outline level) and what
    // goes in front of its text.
    static std::string rtfParagraphStart(std::string_view alignment, std::string_view prefix = {}) {
        std::string start = "\\pard\\plain \\ltrpar";
        start.append(alignment).append(" \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\f0\\fs24\\lang1033 ");
        return start.append(prefix);
    }

    // Runs of which one in twenty is a hyperlink.
    void linkedRuns(unsigned count) {
        for (unsigned r = 0; r < count; ++r) {
            const bool link = shape_.chance(5);
            if (link) out_ += "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/" + std::to_string(shape_.below(1000)) + "\"}{\\fldrslt ";
            realisticRun();
            if (link) out_ += "}}";
        }
    }

    // Two to four rows of three cells, each of a few runs.
    void table() {
        for (unsigned row = 0, rows = 2 + shape_.below(3); row < rows; ++row) {
            out_ += "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\r\n";
            for (unsigned cell = 0; cell < 3; ++cell) {
                out_ += "\\pard\\plain \\ltrpar\\ql\\intbl\\f0\\fs24 ";
                linkedRuns(1 + shape_.below(3));
                out_ += "\\cell\r\n";
            }
            out_ += "\\row\r\n";
        }
    }

    // The random draws are the same for every output, so all documents hold the same runs.
    void realisticRun() {
        RunFormat format;
        format.bold = random_.chance(30);
        format.italic = random_.chance(20);
        format.underline = random_.chance(8);
        format.strike = random_.chance(4);
        if (random_.chance(25)) format.color = 1 + random_.below(6);
        if (random_.chance(15)) format.font = static_cast<int>(random_.below(4));
        if (random_.chance(30)) format.halfPoints = kHalfPoints[random_.below(std::size(kHalfPoints))];
        const unsigned revision = 1000 + random_.below(9000);
        switch (output_) {
            case Output::Rtf: openRtfRun(format, revision); break;
            case Output::Html: openHtmlRun(format); break;
            case Output::Docx: openDocxRun(format, revision); break;
        }
        const std::size_t length = 20 + random_.below(61);
        std::size_t written = 0;
        while (written < length) {
            if (random_.chance(6)) {
                const unsigned special = random_.below(std::size(kSpecials));
                out_ += output_ == Output::Docx   ? kSpecialsXml[special]
                        : output_ == Output::Html ? kHtmlSpecials[special]
                                                  : kSpecials[special];
                written += 2;
            } else {
                const std::string_view word = kWords[random_.below(std::size(kWords))];
                out_ += word;
                written += word.size();
            }
            out_ += ' ';
            ++written;
        }
        out_ += output_ == Output::Docx ? "</w:t></w:r>" : output_ == Output::Html ? "</span>" : "}";
        // RTF writers wrap long lines, which RTF reads as nothing; HTML would read a blank.
        if (random_.chance(30) && output_ == Output::Rtf) {
            out_ += "\r\n";
        }
    }

    void openRtfRun(const RunFormat& format, unsigned revision) {
        out_ += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 ";
        if (format.bold) out_ += "\\b";
        if (format.italic) out_ += "\\i";
        if (format.underline) out_ += "\\ul";
        if (format.strike) out_ += "\\strike";
        if (format.color != 0) out_ += "\\cf" + std::to_string(format.color);
        if (format.font >= 0) out_ += "\\f" + std::to_string(format.font);
        if (format.halfPoints >= 0) out_ += "\\fs" + std::to_string(format.halfPoints);
        out_ += "\\insrsid" + std::to_string(revision) + ' ';
    }

    // As Word writes a run: its properties in w:rPr, then the text.
    void openDocxRun(const RunFormat& format, unsigned revision) {
        out_ += "<w:r w:rsidRPr=\"00" + std::to_string(100000 + revision) + "\"><w:rPr>";
        if (format.font >= 0) {
            const std::string name(kFontNames[format.font]);
            out_ += "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\"/>";
        }
        if (format.bold) out_ += "<w:b/><w:bCs/>";
        if (format.italic) out_ += "<w:i/><w:iCs/>";
        if (format.strike) out_ += "<w:strike/>";
        if (format.color != 0) out_ += "<w:color w:val=\"" + std::string(kColorsXml[format.color - 1]) + "\"/>";
        if (format.halfPoints >= 0) {
            const std::string halfPoints = std::to_string(format.halfPoints);
            out_ += "<w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/>";
        }
        if (format.underline) out_ += "<w:u w:val=\"single\"/>";
        out_ += "</w:rPr><w:t xml:space=\"preserve\">";
    }

    // As Google Docs puts a run on the clipboard: one span whose style spells out every property.
    void openHtmlRun(const RunFormat& format) {
        const int halfPoints = format.halfPoints >= 0 ? format.halfPoints : 24;
        out_ += "<span style=\"font-size:" + std::to_string(halfPoints / 2) + (halfPoints % 2 ? ".5pt" : "pt");
        out_.append(";font-family:").append(kHtmlFonts[format.font >= 0 ? format.font : 0]);
        if (format.color != 0) out_.append(";color:").append(kHtmlColors[format.color]);
        out_ += ";background-color:transparent;font-weight:";
        out_ += format.bold ? "700" : "400";
        out_ += ";font-style:";
        out_ += format.italic ? "italic" : "normal";
        out_ += ";font-variant:normal;text-decoration:";
        out_ += format.underline && format.strike ? "underline line-through"
                : format.underline                ? "underline"
                : format.strike                   ? "line-through"
                                                  : "none";
        out_ += ";vertical-align:baseline;white-space:pre;white-space:pre-wrap;\">";
    }

    std::size_t size() const { return flushed_ + out_.size(); }

    void flush() {
        if (output_ == Output::Docx) {
            document_ += out_;
        } else {
            std::fwrite(out_.data(), 1, out_.size(), stdout);
        }
        flushed_ += out_.size();
        out_.clear();
    }

    void flushIfLarge() {
        if (out_.size() > (1u << 20)) {
            flush();
        }
    }

    void finish() {
        out_ += output_ == Output::Html ? "</p>\r\n</body></html>\r\n" : "}\r\n";
        flush();
    }

    static constexpr std::string_view kContentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>";
    static constexpr std::string_view kRelationships =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";

    std::size_t target_;
    Output output_;
    std::string document_;  // the DOCX document part, kept for writeDocx
    std::string out_;
    std::size_t flushed_ = 0;
    Random random_;
    Random shape_;  // the structure's draws, apart from the runs'
};

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc >= 2 ? std::atof(argv[1]) : 0;
    const bool docx = argc == 4 && std::strcmp(argv[2], "--docx") == 0;
    bool worstCase = false;
    bool html = false;
    bool structure = false;
    bool known = true;
    for (int i = 2; i < argc && !docx; ++i) {
        if (std::strcmp(argv[i], "--worst-case") == 0) {
            worstCase = true;
        } else if (std::strcmp(argv[i], "--html") == 0) {
            html = true;
        } else if (std::strcmp(argv[i], "--structure") == 0) {
            structure = true;
        } else {
            known = false;
        }
    }
    if (megabytes <= 0 || !known || (structure && (worstCase || html))) {
        std::fputs("usage: generate_rtf MEGABYTES [--worst-case] [--html] > document\n"
                   "       generate_rtf MEGABYTES --structure > document\n"
                   "       generate_rtf MEGABYTES --docx document.docx\n", stderr);
        return 2;
    }
    using Output = Generator::Output;
    Generator generator(static_cast<std::size_t>(megabytes * 1e6),
                        docx ? Output::Docx : html ? Output::Html : Output::Rtf);
    if (docx) {
        generator.realistic();
        return generator.writeDocx(argv[3]) ? 0 : 1;
    }
    if (structure) {
        generator.structured();
    } else {
        worstCase ? generator.worstCase() : generator.realistic();
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
