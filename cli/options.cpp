// SPDX-License-Identifier: MIT
#include "options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "errors.h"
#include "formats/document_format.h"
#include "rules/dialects.h"
#include "rules/rules.h"
#include "wrapped_text.h"

namespace tagwright::cli {
namespace {

// The longest line of the --help text.
constexpr std::size_t kHelpWidth = 80;

enum class OptionId { Rules, Dialect, From, Output, To, OutputDir, Inspect, Quiet, Split, PostLimit, Help, Version };

struct OptionSpec {
    OptionId id;
    char shortName;  // '\0' when there is none
    std::string_view longName;
    bool takesValue;
};

constexpr std::array<OptionSpec, 12> kOptionTable = {{
    {OptionId::Rules, 'r', "rules", true},
    {OptionId::Dialect, '\0', "dialect", true},
    {OptionId::From, '\0', "from", true},
    {OptionId::Output, 'o', "output", true},
    {OptionId::To, 't', "to", true},
    {OptionId::OutputDir, 'd', "output-dir", true},
    {OptionId::Inspect, '\0', "inspect", false},
    {OptionId::Quiet, 'q', "quiet", false},
    {OptionId::Split, '\0', "split", false},
    {OptionId::PostLimit, '\0', "post-limit", true},
    {OptionId::Help, 'h', "help", false},
    {OptionId::Version, '\0', "version", false},
}};

const OptionSpec* FindLong(std::string_view name) {
    const auto it = std::find_if(kOptionTable.begin(), kOptionTable.end(),
                                 [&](const OptionSpec& spec) { return spec.longName == name; });
    return it == kOptionTable.end() ? nullptr : &*it;
}

const OptionSpec* FindShort(char name) {
    const auto it = std::find_if(kOptionTable.begin(), kOptionTable.end(),
                                 [&](const OptionSpec& spec) { return spec.shortName == name; });
    return it == kOptionTable.end() ? nullptr : &*it;
}

std::int64_t ParsePostLimit(const std::string& value) {
    std::int64_t limit = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
    if (value.empty() || value[0] == '-' || value[0] == '+' || error != std::errc{} || end != value.data() + value.size() || limit < 1) {
        throw UsageError("--post-limit needs a whole number above 0, not '" + value + "'");
    }
    return limit;
}

OutputFormat ParseFormat(const std::string& value) {
    if (value == "text") {
        return OutputFormat::Text;
    }
    if (value == "rtf") {
        return OutputFormat::Rtf;
    }
    if (value == "html") {
        return OutputFormat::Html;
    }
    throw UsageError("unknown output format '" + value + "' (use text, rtf or html)");
}

// Walks the arguments left to right; --help and --version end the walk where they stand.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    Options parse() {
        options_.rulesPath = kRulesFileName;
        bool optionsEnded = false;
        for (index_ = 0; index_ < arguments_.size() && options_.action == Action::Run; ++index_) {
            const std::string& argument = arguments_[index_];
            if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
                options_.inputs.push_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument.starts_with("--")) {
                parseLong(std::string_view(argument).substr(2));
            } else {
                parseShortGroup(std::string_view(argument).substr(1));
            }
        }
        if (options_.action == Action::Run) {
            check();
        }
        return options_;
    }

private:
    void parseLong(std::string_view body) {
        const auto equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const OptionSpec* spec = FindLong(name);
        if (spec == nullptr) {
            throw UsageError("unknown option '--" + std::string(name) + "'");
        }
        if (!spec->takesValue) {
            if (equals != std::string_view::npos) {
                throw UsageError("option '--" + std::string(name) + "' takes no value");
            }
            apply(*spec, {});
        } else if (equals != std::string_view::npos) {
            apply(*spec, std::string(body.substr(equals + 1)));
        } else {
            apply(*spec, nextValue("--" + std::string(name)));
        }
    }

    // "-qt rtf", "-trtf" and "-t rtf" all work: a value option takes the rest of its group or
    // the next argument.
    void parseShortGroup(std::string_view group) {
        for (std::size_t i = 0; i < group.size() && options_.action == Action::Run; ++i) {
            const OptionSpec* spec = FindShort(group[i]);
            if (spec == nullptr) {
                throw UsageError("unknown option '" + std::string{'-', group[i]} + "'");
            }
            if (!spec->takesValue) {
                apply(*spec, {});
            } else if (i + 1 < group.size()) {
                apply(*spec, std::string(group.substr(i + 1)));
                return;
            } else {
                apply(*spec, nextValue(std::string{'-', group[i]}));
            }
        }
    }

    std::string nextValue(const std::string& optionName) {
        if (index_ + 1 >= arguments_.size()) {
            throw UsageError("option '" + optionName + "' needs a value");
        }
        return arguments_[++index_];
    }

    void apply(const OptionSpec& spec, std::string value) {
        switch (spec.id) {
            case OptionId::Rules:
                options_.rulesPath = std::move(value);
                rulesGiven_ = true;
                break;
            case OptionId::Dialect: applyDialect(value); break;
            case OptionId::From: applyFrom(value); break;
            case OptionId::Output: options_.outputFile = std::move(value); break;
            case OptionId::To:
                options_.format = ParseFormat(value);
                formatGiven_ = true;
                break;
            case OptionId::OutputDir: options_.outputDir = std::move(value); break;
            case OptionId::Inspect: options_.inspect = true; break;
            case OptionId::Quiet: options_.quiet = true; break;
            case OptionId::Split: options_.split = true; break;
            case OptionId::PostLimit:
                options_.postLimit = ParsePostLimit(value);
                options_.split = true;
                break;
            case OptionId::Help: options_.action = Action::ShowHelp; break;
            case OptionId::Version: options_.action = Action::ShowVersion; break;
        }
    }

    // "help" lists the dialects; any other value names the preset that replaces the rules file.
    void applyDialect(const std::string& name) {
        if (name == "help") {
            options_.action = Action::ListDialects;
            return;
        }
        try {
            options_.rulesPath = DialectPath(name);
        } catch (const Exception& error) {
            throw UsageError(error.what());
        }
        dialectGiven_ = true;
    }

    // The forum whose posts the inputs are, named as --dialect names it.
    void applyFrom(const std::string& name) {
        std::string names;
        for (const Dialect& dialect : Dialects()) {
            if (dialect.name == name) {
                options_.fromForum = name;
                return;
            }
            names += (names.empty() ? "" : ", ") + dialect.name;
        }
        throw UsageError("unknown forum '" + name + "' for --from (" + names + ")");
    }

    void check() {
        if (rulesGiven_ && dialectGiven_) {
            throw UsageError("--dialect and --rules cannot be used together");
        }
        auto& inputs = options_.inputs;
        const bool namedInputs = !inputs.empty();
        if (!namedInputs) {
            inputs.push_back("-");
        }
        if (std::count(inputs.begin(), inputs.end(), "-") > 1) {
            throw UsageError("standard input ('-') can be read only once");
        }
        if (options_.outputFile && options_.outputDir) {
            throw UsageError("--output and --output-dir cannot be used together");
        }
        if (options_.outputFile && inputs.size() > 1) {
            throw UsageError("--output takes one input file; use --output-dir for several");
        }
        if (options_.outputDir && std::count(inputs.begin(), inputs.end(), "-") > 0) {
            throw UsageError("--output-dir needs input files, not standard input");
        }
        if (options_.inspect && formatGiven_) {
            throw UsageError("--inspect and --to cannot be used together");
        }
        if (options_.split && options_.inspect) {
            throw UsageError("--split and --inspect cannot be used together");
        }
        if (options_.split && options_.format != OutputFormat::Text) {
            throw UsageError(std::string("--split writes text; it cannot be used with --to ") +
                             (options_.format == OutputFormat::Rtf ? "rtf" : "html"));
        }
        // A read post is written as it reads unless rules are named to tag it for a forum.
        options_.tags = !options_.fromForum || rulesGiven_ || dialectGiven_;
        if (options_.split && !options_.tags) {
            throw UsageError("--split with --from needs --dialect or --rules");
        }
    }

    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;
    Options options_;
    bool formatGiven_ = false;
    bool rulesGiven_ = false;
    bool dialectGiven_ = false;
};

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).parse();
}

PostLimit SplitLimit(const Options& options, const TTextsToFind& rules) {
    PostLimit limit = rules.options.postLimit;
    if (options.postLimit) limit.count = *options.postLimit;
    if (limit.count == 0) throw UsageError("--split needs a post limit: the rules give none (use --post-limit)");
    if (!rules.options.nested) throw UsageError("--split needs rules whose tags nest (#Option Nesting nested)");
    return limit;
}

std::string UsageText() {
    std::vector<std::string_view> dialects;
    for (const Dialect& dialect : Dialects()) dialects.push_back(dialect.name);
    std::vector<std::string_view> formats = ReadFormatNames();
    const std::string_view otherContent = formats.back();
    formats.pop_back();
    return "Usage: tagwright-cli [OPTION]... [FILE]...\n" +
           Wrapped("", "Turn the character formatting of rich-text documents into bracket tags such as [b]text[/b], "
                       "following the rules file. FILE is read as " + ListedWithOr(formats) +
                       " by its content, else as " + std::string(otherContent) +
                       "; with no FILE, or when FILE is -, read standard input.", kHelpWidth) +
           "\n"
           "Mandatory arguments to long options are mandatory for short options too.\n"
           "  -r, --rules=FILE        rules file (default: Format.ini in the working directory)\n" +
           Wrapped("      --dialect=NAME      ", "use the shipped rules for forum NAME instead of a rules file: " +
                   ListedWithOr(dialects) + " ('--dialect help' lists them with their forums)", kHelpWidth) +
           "      --from=NAME         read each FILE as a post on forum NAME (UTF-8\n"
           "                          BBCode, NAME as for --dialect); tagged only with\n"
           "                          --dialect or --rules (forum to forum), else\n"
           "                          written as read\n"
           "  -o, --output=FILE       write the result to FILE (one input only)\n"
           "  -d, --output-dir=DIR    write each result to DIR/NAME.txt, .rtf or .html\n"
           "                          (NAME: the input's file name without its extension;\n"
           "                          DIR/NAME.jsonl with --inspect); a second input of\n"
           "                          the same NAME fails instead of overwriting it\n"
           "  -t, --to=FORMAT         text: UTF-8 with LF line breaks (default);\n"
           "                          rtf: the tagged document as RTF;\n"
           "                          html: the tagged document as one HTML5 page (an\n"
           "                          empty rules file: the document itself)\n"
           "      --inspect           tag nothing: list the document's paragraphs and\n"
           "                          formatting runs as JSON lines (reads no rules file)\n"
           "      --split             cut a result longer than the rules' post limit into\n"
           "                          posts that each stand alone: DIR/NAME.1.txt, NAME.2.txt\n"
           "                          ... with -d; on standard output or -o, posts are\n"
           "                          separated by a line holding the one byte 0xFF\n"
           "      --post-limit=N      split at N (in the unit of the rules' limit, else\n"
           "                          characters) instead of the rules' limit\n"
           "  -q, --quiet             no progress display; only errors are reported\n"
           "  -h, --help              display this help and exit\n"
           "      --version           output version information and exit\n"
           "\n"
           "Exit status:\n"
           " 0  if all went well,\n"
           " 1  if a document, the rules or an output failed (the other files are still\n"
           "    processed),\n"
           " 2  if the command line is wrong.\n"
           "\n"
           "Examples:\n"
           "  tagwright-cli -r Format.ini -t rtf -d tagged/ letters/*.rtf\n"
           "  tagwright-cli --from phpbb --dialect xenforo post.txt\n"
           "  tagwright-cli --from smf -t rtf -o story.rtf post.txt\n"
           "\n"
           "The rules file and the --inspect output are described in tagwright-cli(1)\n"
           "and tagwright(1).\n";
}

std::string VersionText() {
    return "tagwright-cli (Tagwright) " TAGWRIGHT_VERSION "\n"
           "Copyright (C) 2026 The Tagwright developers.\n"
           "License MIT: <https://opensource.org/license/mit>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string DialectListText() {
    std::size_t nameWidth = 0;
    for (const Dialect& dialect : Dialects()) {
        nameWidth = std::max(nameWidth, dialect.name.size());
    }
    std::string text;
    for (const Dialect& dialect : Dialects()) {
        text += dialect.name + std::string(nameWidth + 2 - dialect.name.size(), ' ') + dialect.title + "\n";
    }
    return text;
}

}  // namespace tagwright::cli
