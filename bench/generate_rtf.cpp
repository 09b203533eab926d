// Writes a deterministic RTF document of about the given size to standard output, for the
// benchmarks. The default document looks like a word processor's: font, color and style
// tables, \pard\plain paragraphs, and runs of 20 to 80 characters that switch bold, italic,
// underline, strikeout, colors, fonts and sizes (half points included), with \'hh and \u
// characters among them. --worst-case changes style, size and color at every character.
//
//   generate_rtf MEGABYTES [--worst-case] > document.rtf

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

// Half points: 9, 10, 10.5, 11, 11.5, 12, 14 and 16 points.
constexpr int kHalfPoints[] = {18, 20, 21, 22, 23, 24, 28, 32};

class Generator {
public:
    explicit Generator(std::size_t targetBytes) : target_(targetBytes) {}

    void realistic() {
        out_ += kHeader;
        while (size() < target_) {
            out_ += "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault"
                    "\\f0\\fs24\\lang1033 ";
            const unsigned runs = 2 + random_.below(12);
            for (unsigned r = 0; r < runs; ++r) {
                realisticRun();
            }
            out_ += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid2425 \\par }\r\n";
            flushIfLarge();
        }
        finish();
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
        out_ += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 ";
        if (random_.chance(30)) out_ += "\\b";
        if (random_.chance(20)) out_ += "\\i";
        if (random_.chance(8)) out_ += "\\ul";
        if (random_.chance(4)) out_ += "\\strike";
        if (random_.chance(25)) out_ += "\\cf" + std::to_string(1 + random_.below(6));
        if (random_.chance(15)) out_ += "\\f" + std::to_string(random_.below(4));
        if (random_.chance(30)) out_ += "\\fs" + std::to_string(kHalfPoints[random_.below(std::size(kHalfPoints))]);
        out_ += "\\insrsid" + std::to_string(1000 + random_.below(9000)) + ' ';
        const std::size_t length = 20 + random_.below(61);
        std::size_t written = 0;
        while (written < length) {
            if (random_.chance(6)) {
                const std::string_view special = kSpecials[random_.below(std::size(kSpecials))];
                out_ += special;
                written += 2;
            } else {
                const std::string_view word = kWords[random_.below(std::size(kWords))];
                out_ += word;
                written += word.size();
            }
            out_ += ' ';
            ++written;
        }
        out_ += "}";
        if (random_.chance(30)) {
            out_ += "\r\n";  // word processors wrap long lines; RTF ignores the break
        }
    }

    std::size_t size() const { return flushed_ + out_.size(); }

    void flush() {
        std::fwrite(out_.data(), 1, out_.size(), stdout);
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

    std::size_t target_;
    std::string out_;
    std::size_t flushed_ = 0;
    Random random_;
};

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc >= 2 ? std::atof(argv[1]) : 0;
    const bool worstCase = argc >= 3 && std::strcmp(argv[2], "--worst-case") == 0;
    if (megabytes <= 0 || (argc >= 3 && !worstCase) || argc > 3) {
        std::fputs("usage: generate_rtf MEGABYTES [--worst-case] > document.rtf\n", stderr);
        return 2;
    }
    Generator generator(static_cast<std::size_t>(megabytes * 1e6));
    worstCase ? generator.worstCase() : generator.realistic();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
