// Writes a deterministic RTF document of about the given size to standard output, for the
// benchmarks. The default document looks like a word processor's: font, color and style
// tables, \pard\plain paragraphs, and runs of 20 to 80 characters that switch bold, italic,
// underline, strikeout, colors, fonts and sizes (half points included), with \'hh and \u
// characters among them. --worst-case changes style, size and color at every character.
// --docx writes the same random runs as a DOCX package whose word/document.xml is about the
// given size, formatted as Word formats them.
//
//   generate_rtf MEGABYTES [--worst-case] > document.rtf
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

// Half points: 9, 10, 10.5, 11, 11.5, 12, 14 and 16 points.
constexpr int kHalfPoints[] = {18, 20, 21, 22, 23, 24, 28, 32};

class Generator {
public:
    // With docx the document part is kept for writeDocx; otherwise it goes to standard output.
    Generator(std::size_t targetBytes, bool docx) : target_(targetBytes), docx_(docx) {}

    void realistic() {
        out_ += docx_ ? kDocxHeader : kHeader;
        while (size() < target_) {
            out_ += docx_ ? "<w:p><w:pPr><w:spacing w:after=\"160\" w:line=\"259\" w:lineRule=\"auto\"/></w:pPr>"
                          : "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault"
                            "\\f0\\fs24\\lang1033 ";
            const unsigned runs = 2 + random_.below(12);
            for (unsigned r = 0; r < runs; ++r) {
                realisticRun();
            }
            out_ += docx_ ? "</w:p>\r\n" : "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid2425 \\par }\r\n";
            flushIfLarge();
        }
        if (docx_) {
            out_ += kDocxFooter;
            flush();
        } else {
            finish();
        }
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
        out_ += kHeader;
        out_ += "\\pard\\plain ";
        unsigned previous = 0;
        for (std::size_t i = 0; size() < target_; ++i) {
            // Each character differs from the one before in style, size and color.
            const unsigned state = (previous + 1 + random_.below(2)) % 3;
            previous = state;
            static constexpr std::string_view kFormats[] = {"\\b\\cf2\\fs24 ", "\\i\\cf3\\fs28 ", "\\cf0\\fs20 "};
            out_ += '{';
            out_ += kFormats[state];
            out_ += static_cast<char>('a' + random_.below(26));
            out_ += '}';
            if (i % 64 == 63) {
                out_ += "\\par\r\n";
                flushIfLarge();
            }
        }
        finish();
    }

private:
    void realisticRun() {
        // The random choices come in the same order for both formats.
        const bool bold = random_.chance(30);
        const bool italic = random_.chance(20);
        const bool underline = random_.chance(8);
        const bool strike = random_.chance(4);
        const int color = random_.chance(25) ? static_cast<int>(1 + random_.below(6)) : -1;
        const int font = random_.chance(15) ? static_cast<int>(random_.below(4)) : -1;
        const int halfPoints = random_.chance(30) ? kHalfPoints[random_.below(std::size(kHalfPoints))] : 0;
        const unsigned rsid = 1000 + random_.below(9000);
        if (docx_) {
            out_ += "<w:r w:rsidRPr=\"00" + std::to_string(100000 + rsid) + "\"><w:rPr>";
            if (font >= 0) {
                const std::string name(kFontNames[font]);
                out_ += "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\"/>";
            }
            if (bold) out_ += "<w:b/><w:bCs/>";
            if (italic) out_ += "<w:i/><w:iCs/>";
            if (strike) out_ += "<w:strike/>";
            if (color >= 0) out_ += "<w:color w:val=\"" + std::string(kColorsXml[color - 1]) + "\"/>";
            if (halfPoints > 0) out_ += "<w:sz w:val=\"" + std::to_string(halfPoints) + "\"/><w:szCs w:val=\"" + std::to_string(halfPoints) + "\"/>";
            if (underline) out_ += "<w:u w:val=\"single\"/>";
            out_ += "</w:rPr><w:t xml:space=\"preserve\">";
        } else {
            out_ += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 ";
            if (bold) out_ += "\\b";
            if (italic) out_ += "\\i";
            if (underline) out_ += "\\ul";
            if (strike) out_ += "\\strike";
            if (color >= 0) out_ += "\\cf" + std::to_string(color);
            if (font >= 0) out_ += "\\f" + std::to_string(font);
            if (halfPoints > 0) out_ += "\\fs" + std::to_string(halfPoints);
            out_ += "\\insrsid" + std::to_string(rsid) + ' ';
        }
        const std::size_t length = 20 + random_.below(61);
        std::size_t written = 0;
        while (written < length) {
            if (random_.chance(6)) {
                const unsigned special = random_.below(std::size(kSpecials));
                out_ += docx_ ? kSpecialsXml[special] : kSpecials[special];
                written += 2;
            } else {
                const std::string_view word = kWords[random_.below(std::size(kWords))];
                out_ += word;
                written += word.size();
            }
            out_ += ' ';
            ++written;
        }
        out_ += docx_ ? "</w:t></w:r>" : "}";
        if (random_.chance(30) && !docx_) {
            out_ += "\r\n";  // word processors wrap long lines; RTF ignores the break
        }
    }

    std::size_t size() const { return flushed_ + out_.size(); }

    void flush() {
        if (docx_) {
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
        out_ += "}\r\n";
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
    bool docx_;
    std::string document_;  // the DOCX document part, kept for writeDocx
    std::string out_;
    std::size_t flushed_ = 0;
    Random random_;
};

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc >= 2 ? std::atof(argv[1]) : 0;
    const bool worstCase = argc == 3 && std::strcmp(argv[2], "--worst-case") == 0;
    const bool docx = argc == 4 && std::strcmp(argv[2], "--docx") == 0;
    if (megabytes <= 0 || (argc == 3 && !worstCase) || (argc == 4 && !docx) || argc > 4) {
        std::fputs("usage: generate_rtf MEGABYTES [--worst-case] > document.rtf\n"
                   "       generate_rtf MEGABYTES --docx document.docx\n", stderr);
        return 2;
    }
    Generator generator(static_cast<std::size_t>(megabytes * 1e6), docx);
    if (docx) {
        generator.realistic();
        return generator.writeDocx(argv[3]) ? 0 : 1;
    }
    worstCase ? generator.worstCase() : generator.realistic();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
