// SPDX-License-Identifier: MIT
#include "rules/rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "errors.h"
#include "model/memo.h"

using namespace tagwright;

namespace {

const std::filesystem::path kRulesData = std::filesystem::path(TAGWRIGHT_TEST_DATA) / "rules";

TTextToFind ColorRule(std::uint32_t color, std::string tag) {
    return {.Kind = RuleKind::Color, .TagName = std::move(tag), .Color = static_cast<TColor>(color)};
}
TTextToFind FormatRule(TFontStyles style, std::string tag) {
    return {.Kind = RuleKind::Format, .TagName = std::move(tag), .Style = style};
}
TTextToFind SizeRule(std::int32_t size, std::string tag) {
    return {.Kind = RuleKind::Size, .TagName = std::move(tag), .Size = size};
}

std::string KindName(const TTextToFind& rule) { return std::string(kRuleKindNames.name(rule.Kind)); }

// Every field, so that a table mismatch prints readably.
std::vector<std::string> Describe(const TTextsToFind& table) {
    std::vector<std::string> rows;
    for (const TTextToFind& r : table) {
        rows.push_back(KindName(r) + " open=" + std::to_string(r.IsOpen) + " style=" + std::to_string(r.Style) +
                       " color=" + std::to_string(r.Color) + " size=" + std::to_string(r.Size) + " tag='" +
                       r.TagName + "'");
    }
    return rows;
}

std::string NotAnInteger(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

const TTextsToFind kThreeGroups = {FormatRule(fsBold, "b"), ColorRule(0x000000FF, "red"), SizeRule(14, "big")};

struct RulesFileCase {
    const char* file;
    TTextsToFind expected;
    std::string message;  // empty: loads without failure
};

// Loads a fixture into a fresh table; returns the failure message, if any.
std::string LoadInto(const std::filesystem::path& path, Memo& memo, TTextsToFind& table) {
    try {
        LoadRules(memo, table, path.string());
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(LoadRules, ReadsEachFixtureIntoTheExpectedTable) {
    const RulesFileCase cases[] = {
        {"empty.ini", {}, ""},
        {"single_break.ini", {}, ""},
        {"three_groups.ini", kThreeGroups, ""},
        {"three_groups_no_final_break.ini", kThreeGroups, ""},
        {"last_format_without_tag.ini", {SizeRule(14, "big"), FormatRule(fsBold, "")}, ""},
        {"last_size_without_value.ini", {FormatRule(fsItalic, "i"), SizeRule(0, "")}, NotAnInteger("")},
        {"last_color_without_value.ini", {ColorRule(0, "")}, NotAnInteger("")},
        // The groups after the empty line start at it and at "big": neither is a kind line.
        {"empty_line_shifts_groups.ini", {ColorRule(0x000000FF, "red")}, ""},
        // "#size", "#SIZE", " #Size", "#Size " and "#Size<tab>" are not kind lines.
        {"kind_not_exact.ini", {FormatRule(fsBold, "f")}, ""},
        // "bold", "ITALIC", "Bold " and "Underline" still make rules, which match no character.
        {"format_unknown_values.ini",
         {FormatRule(kUnknownFormatStyle, "b"), FormatRule(kUnknownFormatStyle, "i"),
          FormatRule(kUnknownFormatStyle, "b2"), FormatRule(kUnknownFormatStyle, "u")},
         ""},
        // "  14", "$E", "0xE" and "xE".
        {"size_values_read.ini",
         {SizeRule(14, "spaces"), SizeRule(14, "dollar"), SizeRule(14, "zero-x"), SizeRule(14, "x")},
         ""},
        {"size_trailing_space.ini", {SizeRule(0, "")}, NotAnInteger("14 ")},
        // Rules before a failure stay; the group after it is never read.
        {"size_unit.ini", {FormatRule(fsBold, "b"), SizeRule(0, "")}, NotAnInteger("14pt")},
        {"size_leading_tab.ini", {SizeRule(0, "")}, NotAnInteger("\t14")},
        {"size_signed_hex.ini", {SizeRule(0, "")}, NotAnInteger("-$FF")},
        {"color_not_a_name.ini", {ColorRule(0x80000008, "auto"), ColorRule(0, "")}, NotAnInteger("Red")},
        {"lf_breaks.ini", kThreeGroups, ""},
        {"cr_breaks.ini", kThreeGroups, ""},
        // Lines "#Format", "", "Bold", "", "b", "": the value is empty and "Bold" is the tag.
        {"lf_cr_breaks.ini", {FormatRule(kUnknownFormatStyle, "Bold")}, ""},
        // The mark stays in line 0, so the first group's kind line is no kind.
        {"byte_order_mark.ini", {ColorRule(0x000000FF, "red"), SizeRule(14, "big")}, ""},
        {"long_tag_line.ini", {FormatRule(fsBold, std::string(4096, 't'))}, ""},
        {"nul_mid_line.ini", {FormatRule(fsBold, "bo")}, ""},
        {"identical_groups.ini", {ColorRule(0x000000FF, "red"), ColorRule(0x000000FF, "red")}, ""},
        {"windows1252_tag.ini", {FormatRule(fsItalic, "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D")}, ""},
    };
    for (const RulesFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        Memo memo;
        TTextsToFind table;
        EXPECT_EQ(LoadInto(kRulesData / c.file, memo, table), c.message);
        EXPECT_EQ(Describe(table), Describe(c.expected));
    }
}

class LoadRulesInWorkingDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rules_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        memo_.LoadFromBytes("earlier");
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    // The default name, resolved against the working directory.
    std::string LoadDefault() {
        try {
            LoadRules(memo_, table_);
        } catch (const Exception& e) {
            return e.what();
        }
        return {};
    }

    void ExpectNothingLoaded() const {
        EXPECT_TRUE(table_.empty());
        EXPECT_EQ(memo_.Text(), "earlier");
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
    Memo memo_;
    TTextsToFind table_;
};

TEST_F(LoadRulesInWorkingDirectory, MissingFileOrFolderFailsToOpenFormatIni) {
    EXPECT_EQ(LoadDefault(), "Cannot open file Format.ini");
    ExpectNothingLoaded();

    std::filesystem::create_directory(dir_ / kRulesFileName);
    EXPECT_EQ(LoadDefault(), "Cannot open file Format.ini");
    ExpectNothingLoaded();
}

TEST_F(LoadRulesInWorkingDirectory, FileBeyondCapacityAddsNoRule) {
    std::ofstream(kRulesFileName, std::ios::binary) << "#Format\r\nBold\r\nb\r\n";
    std::filesystem::resize_file(kRulesFileName, Memo::kCapacityBytes + 1);
    EXPECT_EQ(LoadDefault(), "Text exceeds memo capacity");
    ExpectNothingLoaded();
}

TEST_F(LoadRulesInWorkingDirectory, ReadsFormatIniFromTheWorkingDirectory) {
    std::filesystem::copy_file(kRulesData / "three_groups.ini", kRulesFileName);
    EXPECT_EQ(LoadDefault(), "");
    EXPECT_EQ(Describe(table_), Describe(kThreeGroups));
    EXPECT_EQ(memo_.Strings(0), "#Format");
}

namespace {

// The field a structure rule's value went into, as numbers, so that a word read into the
// wrong value shows.
std::string StructureValue(const TTextToFind& r) {
    const auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
    switch (r.Kind) {
    case RuleKind::Link: return "link=" + number(r.Link);
    case RuleKind::Align: return "align=" + number(r.Align);
    case RuleKind::Heading: return "level=" + number(r.Level);
    case RuleKind::List: return "list=" + number(r.List.kind) + "/" + number(r.List.numbers);
    case RuleKind::ListItem: return "item=" + number(r.Item);
    case RuleKind::Table: return "part=" + number(r.Part);
    case RuleKind::FontMap: return "family='" + r.Family + "'";
    case RuleKind::Quote:
    case RuleKind::Code: return "naming=" + number(r.Naming);
    default: break;
    }
    std::string families;
    for (const std::string& family : r.Families) families += "'" + family + "' ";
    return "families=[ " + families + "]";
}

// The newer kinds' fields, and their template filled in for red (#AnyColor, #AnyBackground) or 24 points
// on a base of 12 (#AnySize), so that a parsed template shows in what it writes.
std::vector<std::string> DescribeExtensions(const TTextsToFind& table) {
    std::vector<std::string> rows;
    for (const TTextToFind& r : table) {
        std::string colors;
        for (const TColor color : r.ExcludedColors) colors += " " + std::to_string(color);
        if (IsStructureKind(r.Kind)) {
            rows.push_back(KindName(r) + " " + StructureValue(r) + " tag='" + r.TagName + "' filled='" + r.Template.expandField("x.org") + "'");
            continue;
        }
        rows.push_back(KindName(r) + " style=" + std::to_string(r.Style) + " size=" + std::to_string(r.Size) +
                       (r.BodySize ? " body" : "") + " excluded=[" + colors + " ] tag='" + r.TagName + "' filled='" +
                       (r.Kind == RuleKind::AnyColor || r.Kind == RuleKind::AnyBackground ? r.Template.expandColor(0x0000FF)
                                              : r.Kind == RuleKind::AnySize ? r.Template.expandSize(24, 12) : "") + "'");
    }
    return rows;
}

struct ExtensionCase {
    const char* name;
    std::string file;
    std::vector<std::string> expected;
    RuleOptions options;
    std::string message;  // empty: parses without failure
};

}  // namespace

TEST(ParseRules, ReadsTheNewerKindsAndOptions) {
    const ExtensionCase cases[] = {
        {"styles joined by plus", "#Style\nBold+Italic\nbi\n#Style\nStrikeout\ns\n",
         {"#Style style=3 size=0 excluded=[ ] tag='bi' filled=''",
          "#Style style=8 size=0 excluded=[ ] tag='s' filled=''"}, {}, ""},
        {"color list and template", "#AnyColor\nclWindowText,clBlack,$00FF0000,255\n[color={color}]\n",
         {"#AnyColor style=0 size=0 excluded=[ -2147483640 0 16711680 255 ] tag='[color={color}]' filled='[color=#ff0000]'"},
         {}, ""},
        {"background colors left out", "#AnyBackground\nclWhite,$00F7F3EC\nbgcolor={color}\n",
         {"#AnyBackground style=0 size=0 excluded=[ 16777215 16249836 ] tag='bgcolor={color}' filled='bgcolor=#ff0000'"}, {}, ""},
        {"post backgrounds", "#Option\nPostBackground\nclWhite,$00F7F3EC\n", {}, {.postBackgrounds = {0xFFFFFF, 0xF7F3EC}}, ""},
        {"bad post background", "#Option\nPostBackground\n#ffffff\n", {}, {}, "Format.ini line 3: '#ffffff' is not a valid integer value"},
        {"empty color list", "#AnyColor\n\nc={color}\n", {"#AnyColor style=0 size=0 excluded=[ ] tag='c={color}' filled='c=#ff0000'"}, {}, ""},
        {"every size field", "#AnySize\nbody\n{pt} {px} {percent} {html} {css}\n",
         {"#AnySize style=0 size=0 body excluded=[ ] tag='{pt} {px} {percent} {html} {css}' filled='24 32 200 6 xx-large'"}, {}, ""},
        {"ranges clamp", "#AnySize\n12\n{percent:50-150} {px:8-20} {pt:1-1638}\n",
         {"#AnySize style=0 size=12 excluded=[ ] tag='{percent:50-150} {px:8-20} {pt:1-1638}' filled='150 20 24'"}, {}, ""},
        {"a brace without its pair is text", "#AnySize\n10\nsize={pt\n",
         {"#AnySize style=0 size=10 excluded=[ ] tag='size={pt' filled='size={pt'"}, {}, ""},
        {"options", "#Option\nNesting\nnested\n#Option\nClosing\nname\n#Option\nWhitespace\ntrim\n#Option\nEscape\n[noparse][[/noparse]\n",
         {}, {.nested = true, .closeByName = true, .trim = true, .escape = "[noparse][[/noparse]"}, ""},
        {"classic values of options", "#Option\nNesting\nnested\n#Option\nNesting\ncrossing\n#Option\nEscape\n\n", {}, {}, ""},
        {"kind lines are exact", "#style\nBold\nb\n#Option \nNest\nx\n", {}, {}, ""},
        // Line numbers count from 1; the rules before a fault stay, the faulty group adds nothing.
        {"unknown style", "#Format\nBold\nb\n#Style\nBold+Bolt\nx\n", {}, {}, "Format.ini line 5: unknown style 'Bolt' (Bold, Italic, Underline, Strikeout)"},
        {"empty style", "#Style\n\nx\n", {}, {}, "Format.ini line 2: unknown style '' (Bold, Italic, Underline, Strikeout)"},
        {"unknown option", "#Option\nNesting\nnested\n#Option\nNest\nnested\n", {}, {.nested = true},
         "Format.ini line 5: unknown option 'Nest' (Nesting, Closing, Whitespace, Escape, Markup, PostLimit, TagLimit, CellSeparator, FontNames, HeadingShows, LinkStyle, PostBackground, BlankLines)"},
        {"structure kinds", "#Link\nany\nurl={url}\n#Link\nself\nurl\n#Align\ncenter\nalign=center\n#Heading\n2\nh2\n"
                            "#List\nlower-roman\nlist=i\n#ListItem\nclosed\nli\n#Table\nheader\nth\n#Font\nCalibri,Arial\nfont={font}\n"
                            "#FontMap\nCalibri\nArial\n#Option\nCellSeparator\n | \n",
         {"#Link link=0 tag='url={url}' filled='url=x.org'", "#Link link=1 tag='url' filled='url'",
          "#Align align=1 tag='align=center' filled=''", "#Heading level=2 tag='h2' filled=''",
          "#List list=1/3 tag='list=i' filled=''", "#ListItem item=1 tag='li' filled=''",
          "#Table part=2 tag='th' filled=''", "#Font families=[ 'Calibri' 'Arial' ] tag='font={font}' filled='font=x.org'",
          "#FontMap family='Calibri' tag='Arial' filled=''"},
         {.cellSeparator = " | "}, ""},
        // Every word of each structure kind reads into its own value.
        {"every structure value", "#Link\nany\na\n#Align\nleft\nl\n#Align\nright\nr\n#Align\njustify\nj\n#Heading\n1\nh1\n"
                                  "#Heading\n6\nh6\n#List\nbullet\nb\n#List\ndecimal\nd\n#List\nlower-letter\nla\n"
                                  "#List\nupper-letter\nua\n#List\nupper-roman\nur\n#ListItem\nopen\no\n#Table\ntable\nt\n"
                                  "#Table\nrow\nr\n#Table\ncell\nc\n",
         {"#Link link=0 tag='a' filled='a'", "#Align align=0 tag='l' filled=''", "#Align align=2 tag='r' filled=''",
          "#Align align=3 tag='j' filled=''", "#Heading level=1 tag='h1' filled=''", "#Heading level=6 tag='h6' filled=''",
          "#List list=0/0 tag='b' filled=''", "#List list=1/0 tag='d' filled=''", "#List list=1/1 tag='la' filled=''",
          "#List list=1/2 tag='ua' filled=''", "#List list=1/4 tag='ur' filled=''", "#ListItem item=0 tag='o' filled=''",
          "#Table part=0 tag='t' filled=''", "#Table part=1 tag='r' filled=''", "#Table part=3 tag='c' filled=''"},
         {}, ""},
        // Families are trimmed where they are read; an empty item names none.
        {"font families trimmed", "#Font\n Calibri , ,\tCourier New\t\nfont={font}\n#Font\n\nf={font}\n#FontMap\n Calibri \nArial\n",
         {"#Font families=[ 'Calibri' 'Courier New' ] tag='font={font}' filled='font=x.org'",
          "#Font families=[ ] tag='f={font}' filled='f=x.org'", "#FontMap family='Calibri' tag='Arial' filled=''"},
         {}, ""},
        {"unknown link value", "#Link\nall\nurl={url}\n", {}, {}, "Format.ini line 2: unknown link value 'all' (any, self, email)"},
        {"unknown link field", "#Link\nany\nurl={href}\n", {}, {}, "Format.ini line 3: unknown url field '{href}' ({url})"},
        // The address fills the first field, the query is empty.
        {"e-mail link", "#Link\nemail\nemail={address}{query}\n", {"#Link link=2 tag='email={address}{query}' filled='email=x.org'"}, {}, ""},
        {"url field in an e-mail link", "#Link\nemail\nemail={url}\n", {}, {}, "Format.ini line 3: unknown email field '{url}' ({address}, {query}, {attributes})"},
        // A named quotation's and code block's tag line is a template of the name.
        {"quotations and code", "#Quote\nplain\nquote\n#Quote\nauthor\nquote=\"{author}\"\n#Code\nplain\ncode\n#Code\nlanguage\ncode={language}\n",
         {"#Quote naming=0 tag='quote' filled=''", "#Quote naming=1 tag='quote=\"{author}\"' filled='quote=\"x.org\"'",
          "#Code naming=0 tag='code' filled=''", "#Code naming=1 tag='code={language}' filled='code=x.org'"},
         {}, ""},
        {"unknown quote value", "#Quote\nname\nquote\n", {}, {}, "Format.ini line 2: unknown quote value 'name' (plain, author)"},
        {"unknown code value", "#Code\nlang\ncode\n", {}, {}, "Format.ini line 2: unknown code value 'lang' (plain, language)"},
        {"unknown author field", "#Quote\nauthor\nquote={name}\n", {}, {}, "Format.ini line 3: unknown author field '{name}' ({author})"},
        {"quotation without a tag", "#Quote\nplain\n\n", {}, {}, "Format.ini line 3: #Quote needs a tag line"},
        {"unknown alignment", "#Align\ncentre\ncenter\n", {}, {}, "Format.ini line 2: unknown alignment 'centre' (left, center, right, justify)"},
        {"heading level out of range", "#Heading\n7\nh7\n", {}, {}, "Format.ini line 2: unknown heading level '7' (1, 2, 3, 4, 5, 6)"},
        {"unknown list style", "#List\nnumber\nlist=1\n", {}, {},
         "Format.ini line 2: unknown list style 'number' (bullet, decimal, lower-letter, upper-letter, lower-roman, upper-roman)"},
        {"unknown list item form", "#ListItem\nclose\nli\n", {}, {}, "Format.ini line 2: unknown list item form 'close' (open, closed)"},
        {"unknown table part", "#Table\ncolumn\ntd\n", {}, {}, "Format.ini line 2: unknown table part 'column' (table, row, header, cell)"},
        {"structure rule without a tag", "#Align\nright\n\n", {}, {}, "Format.ini line 3: #Align needs a tag line"},
        {"font map without a family", "#FontMap\n\nArial\n", {}, {}, "Format.ini line 2: #FontMap needs the family it maps"},
        {"unknown font field", "#Font\n\nfont={family}\n", {}, {}, "Format.ini line 3: unknown font field '{family}' ({font})"},
        {"unknown option value", "#Option\nNesting\nyes\n", {}, {}, "Format.ini line 3: unknown value 'yes' for Nesting (nested, crossing)"},
        {"unknown closing", "#Option\nClosing\nName\n", {}, {}, "Format.ini line 3: unknown value 'Name' for Closing (name, whole)"},
        {"unknown whitespace", "#Option\nWhitespace\n\n", {}, {}, "Format.ini line 3: unknown value '' for Whitespace (trim, keep)"},
        {"font names", "#Option\nFontNames\nascii\n#Option\nFontNames\nany\n#Option\nFontNames\nascii\n", {}, {.asciiFontNames = true}, ""},
        {"what headings show", "#Option\nHeadingShows\nsize,bold\n#Option\nHeadingShows\nsize\n", {}, {.headingShows = {.bold = false, .size = true}}, ""},
        {"headings that show nothing", "#Option\nHeadingShows\nbold\n#Option\nHeadingShows\n\n", {}, {.headingShows = {.bold = false, .size = false}}, ""},
        {"unknown heading look", "#Option\nHeadingShows\nbold,italic\n", {}, {},
         "Format.ini line 3: unknown value 'italic' for HeadingShows (bold, size, separated by commas)"},
        {"unknown font names", "#Option\nFontNames\nlatin\n", {}, {}, "Format.ini line 3: unknown value 'latin' for FontNames (ascii, any)"},
        {"link style", "#Option\nLinkStyle\ndocument\n#Option\nLinkStyle\nforum\n", {}, {.forumLinkStyle = true}, ""},
        {"link style the document's", "#Option\nLinkStyle\nforum\n#Option\nLinkStyle\ndocument\n", {}, {}, ""},
        {"unknown link style", "#Option\nLinkStyle\nForum\n", {}, {}, "Format.ini line 3: unknown value 'Forum' for LinkStyle (forum, document)"},
        {"unknown size field", "#AnySize\nbody\n[size={pts}]\n", {}, {}, "Format.ini line 3: unknown size field '{pts}' ({pt}, {px}, {percent}, {html}, {css}, {ratio})"},
        {"ratio with a decimal body", "#AnySize\nbody\nsize={ratio:10.5:1-50}\n",
         {"#AnySize style=0 size=0 body excluded=[ ] tag='size={ratio:10.5:1-50}' filled='size=21'"}, {}, ""},
        {"ratio without a scale", "#AnySize\nbody\n{ratio:13}\n", {}, {},
         "Format.ini line 3: bad ratio field '{ratio:13}' ({ratio:BODY:LOW-HIGH}: BODY the forum's body size above 0, at most two decimals; LOW-HIGH whole numbers from 1 to 9999)"},
        {"ratio with three decimals", "#AnySize\nbody\n{ratio:10.125:1-50}\n", {}, {},
         "Format.ini line 3: bad ratio field '{ratio:10.125:1-50}' ({ratio:BODY:LOW-HIGH}: BODY the forum's body size above 0, at most two decimals; LOW-HIGH whole numbers from 1 to 9999)"},
        {"ratio of a zero body", "#AnySize\nbody\n{ratio:0:1-50}\n", {}, {},
         "Format.ini line 3: bad ratio field '{ratio:0:1-50}' ({ratio:BODY:LOW-HIGH}: BODY the forum's body size above 0, at most two decimals; LOW-HIGH whole numbers from 1 to 9999)"},
        {"markup and post limit", "#Option\nMarkup\nb,QUOTE,*,img2\n#Option\nPostLimit\n65535 bytes\n", {},
         {.markup = {"b", "quote", "*", "img2"}, .postLimit = {65535, PostUnit::Bytes}}, ""},
        {"post limit in html characters", "#Option\nPostLimit\n60000 html-characters\n", {},
         {.postLimit = {60000, PostUnit::HtmlCharacters}}, ""},
        {"tag limit", "#Option\nTagLimit\n5000\n", {}, {.tagLimit = 5000}, ""},
        {"tag limit of zero", "#Option\nTagLimit\n0\n", {}, {}, "Format.ini line 3: bad tag limit '0' (a whole number above 0)"},
        {"tag limit with a unit", "#Option\nTagLimit\n5000 tags\n", {}, {}, "Format.ini line 3: bad tag limit '5000 tags' (a whole number above 0)"},
        {"bad markup name", "#Option\nMarkup\nb,,i\n", {}, {},
         "Format.ini line 3: bad tag name '' for Markup (names of letters, digits, - and _, or one of * @ + #, separated by commas)"},
        {"post limit without a unit", "#Option\nPostLimit\n60000\n", {}, {},
         "Format.ini line 3: bad post limit '60000' (a whole number above 0, a space, then characters, bytes or html-characters)"},
        {"post limit of zero", "#Option\nPostLimit\n0 bytes\n", {}, {},
         "Format.ini line 3: bad post limit '0 bytes' (a whole number above 0, a space, then characters, bytes or html-characters)"},
        {"reversed range", "#AnySize\nbody\n{px:36-8}\n", {}, {}, "Format.ini line 3: bad range in '{px:36-8}' (low-high, whole numbers from 1 to 2184)"},
        {"range beyond the notation", "#AnySize\nbody\n{html:0-7}\n", {}, {}, "Format.ini line 3: bad range in '{html:0-7}' (low-high, whole numbers from 1 to 7)"},
        {"not a size", "#AnySize\nbig\n{pt}\n", {}, {}, "Format.ini line 2: 'big' is not a size (a whole number of points, or body)"},
        {"size zero", "#AnySize\n0\n{pt}\n", {}, {}, "Format.ini line 2: '0' is not a size (a whole number of points, or body)"},
        {"size in another notation", "#AnySize\n$E\n{pt}\n", {}, {}, "Format.ini line 2: '$E' is not a size (a whole number of points, or body)"},
        {"size field in a color template", "#AnyColor\n\n{pt}\n", {}, {}, "Format.ini line 3: unknown color field '{pt}' ({color})"},
        {"bad color in the list", "#AnyColor\nclBlack,Red\n{color}\n", {}, {}, "Format.ini line 2: 'Red' is not a valid integer value"},
        {"items are not trimmed", "#AnyColor\nclBlack, clRed\n{color}\n", {}, {}, "Format.ini line 2: ' clRed' is not a valid integer value"},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Memo memo;
        memo.LoadFromBytes(c.file);
        TTextsToFind table;
        std::string message;
        try {
            ParseRules(memo, table);
        } catch (const ERulesError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message);
        if (c.name == std::string("unknown style")) {
            EXPECT_EQ(Describe(table), Describe({FormatRule(fsBold, "b")}));
        } else {
            EXPECT_EQ(DescribeExtensions(table), c.expected);
        }
        EXPECT_EQ(table.options, c.options);
    }
}

TEST(ParseRules, NewerKindsMakeAClassicReaderSkipNothingItKnows) {
    // The classic groups around newer ones read as before, and a classic file uses no extension.
    Memo memo;
    memo.LoadFromBytes("#Format\nBold\nb\n#Style\nItalic\ni\n#Size\n14\nbig\n");
    TTextsToFind table;
    ParseRules(memo, table);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(Describe(TTextsToFind{table[0], table[2]}), Describe({FormatRule(fsBold, "b"), SizeRule(14, "big")}));
    EXPECT_TRUE(UsesExtensions(table));
    table.erase(table.begin() + 1);
    EXPECT_FALSE(UsesExtensions(table));
    table.options.trim = true;
    EXPECT_TRUE(UsesExtensions(table));
    table.clear();
    EXPECT_EQ(table.options, RuleOptions{}) << "a cleared table holds no options either";
}

TEST_F(LoadRulesInWorkingDirectory, MessagesNameTheFileAsGivenWithoutItsFolder) {
    std::filesystem::create_directory("presets");
    std::ofstream("presets/phpbb.ini", std::ios::binary) << "#Option\nNesting\nyes\n";
    try {
        LoadRules(memo_, table_, "presets/phpbb.ini");
        ADD_FAILURE() << "no error";
    } catch (const ERulesError& e) {
        EXPECT_STREQ(e.what(), "phpbb.ini line 3: unknown value 'yes' for Nesting (nested, crossing)");
    }
}

TEST(TagTemplate, SizeFieldsRoundAndClamp) {
    struct Case {
        const char* field;
        std::int32_t points;
        std::int32_t base;
        const char* expected;
    };
    const Case cases[] = {
        {"{pt}", 24, 12, "24"},
        {"{pt:10-20}", 24, 12, "20"},
        {"{pt:10-20}", 7, 12, "10"},
        {"{px}", 9, 12, "12"},
        {"{px}", 10, 12, "13"},  // 13.33
        {"{px}", 11, 12, "15"},  // 14.67
        {"{px}", 1, 12, "1"},
        {"{px}", 1638, 12, "2184"},
        {"{px:14-30}", 10, 12, "14"},
        {"{percent}", 18, 12, "150"},
        {"{percent}", 7, 12, "58"},    // 58.33
        {"{percent}", 15, 8, "188"},   // 187.5, half up
        {"{percent}", 1638, 1, "1000"},
        {"{percent:50-150}", 24, 12, "150"},
        {"{percent:50-150}", 4, 12, "50"},
        {"{html}", 7, 12, "1"},
        {"{html}", 11, 12, "3"},  // between 10 and 12: the larger
        {"{html}", 13, 12, "4"},
        {"{html}", 16, 12, "5"},
        {"{html}", 30, 12, "7"},  // between 24 and 36: the larger
        {"{html}", 1638, 12, "7"},
        {"{html:2-6}", 36, 12, "6"},
        {"{html:2-6}", 7, 12, "2"},
        {"{css}", 7, 12, "xx-small"},
        {"{css}", 8, 12, "x-small"},
        {"{css}", 11, 12, "medium"},  // between 10 and 12: the larger
        {"{css}", 30, 12, "xx-large"},
        {"{css:2-6}", 7, 12, "x-small"},
        {"{css:2-6}", 30, 12, "x-large"},
        // A forum's scale: its body size times the ratio to the document's, on the same side of
        // the forum's body as the size is of the document's.
        {"{ratio:100:20-200}", 16, 12, "133"},
        {"{ratio:100:20-200}", 101, 100, "101"},  // 101 is not rounded back to the body's 100
        {"{ratio:100:20-200}", 199, 200, "99"},
        {"{ratio:100:20-200}", 1638, 12, "200"},
        {"{ratio:100:20-200}", 1, 12, "20"},
        {"{ratio:10:1-99}", 10, 8, "13"},   // 12.5: the larger above the body
        {"{ratio:10:1-99}", 6, 8, "7"},     // 7.5: the smaller below it
        {"{ratio:10.5:1-50}", 16, 17, "10"},  // 9.88, below the forum's 10.5
        {"{ratio:10.5:1-50}", 18, 17, "11"},  // 11.1
        {"{ratio:10.5:1-50}", 13, 12, "11"},  // 11.375
        {"{ratio:10.5:1-50}", 14, 12, "12"},  // 12.25
        {"{ratio:13:8-72}", 12, 12, "13"},  // the body itself, were it asked for
        {"{ratio:13:14-72}", 1, 12, "14"},  // no room below the body: the clamp wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " of " + std::to_string(c.points) + " on " + std::to_string(c.base));
        EXPECT_EQ(TagTemplate::parseSize(c.field, {"Format.ini", 3}).expandSize(c.points, c.base), c.expected);
    }
    EXPECT_EQ(TagTemplate::parseColor("[color={color}]", {"Format.ini", 3}).expandColor(0x00123456), "[color=#563412]");
    EXPECT_EQ(TagTemplate::parseColor("{color}", {"Format.ini", 3}).expandColor(clWindowText), "#000000");
}
