// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "naive_document.h"
#include "rules/rules.h"
#include "text/text_codec.h"

namespace tagwright::testing {

// The scan of the newer rule kinds and options straight from their definitions, one character
// at a time over the original characters: no look-ahead buffer, no skipping, no editor. Each
// rule's tag text is worked out for every character, its runs trimmed as the definition says,
// and at every character the open tags change as nesting or crossing orders them.
struct NaiveExtendedScan {
    std::u16string text;
    std::u16string lastTag;
};

inline bool naiveBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\u00A0' || unit == u'\r' || unit == u'\n';
}

inline std::int32_t naiveBodySize(const std::vector<NaiveDocument::Cell>& cells) {
    std::map<std::int32_t, std::int64_t> visible;
    std::map<std::int32_t, std::int64_t> all;
    for (const NaiveDocument::Cell& cell : cells) {
        ++all[cell.format.points()];
        if (!naiveBlank(cell.unit)) ++visible[cell.format.points()];
    }
    const auto& counts = visible.empty() ? all : visible;
    std::pair<std::int32_t, std::int64_t> best{0, 0};
    for (const auto& entry : counts) {
        if (entry.second > best.second) best = entry;  // ascending sizes: ties keep the smaller
    }
    return best.first;
}

inline std::optional<std::string> naiveTagText(const TTextToFind& rule, const CharFormat& format, std::int32_t body) {
    const TFontStyles style = format.style();
    if (rule.Kind == RuleKind::Format) return style == rule.Style ? std::optional(rule.TagName) : std::nullopt;
    if (rule.Kind == RuleKind::Size) return format.points() == rule.Size ? std::optional(rule.TagName) : std::nullopt;
    if (rule.Kind == RuleKind::Color) return format.color() == rule.Color ? std::optional(rule.TagName) : std::nullopt;
    if (rule.Kind == RuleKind::Style) return (style & rule.Style) == rule.Style ? std::optional(rule.TagName) : std::nullopt;
    if (rule.Kind == RuleKind::AnyColor) {
        const bool excluded = std::find(rule.ExcludedColors.begin(), rule.ExcludedColors.end(), format.color()) != rule.ExcludedColors.end();
        return excluded ? std::nullopt : std::optional(rule.Template.expandColor(format.color()));
    }
    if (rule.Kind == RuleKind::AnySize) {
        const std::int32_t base = rule.BodySize ? body : rule.Size;
        return format.points() == base ? std::nullopt : std::optional(rule.Template.expandSize(format.points(), base));
    }
    return std::nullopt;
}

inline NaiveExtendedScan naiveExtendedScan(const std::vector<NaiveDocument::Cell>& cells, const TTextsToFind& rules) {
    const RuleOptions& options = rules.options;
    const std::size_t n = cells.size();
    const std::int32_t body = naiveBodySize(cells);
    // tagged[r][i]: the text of rule r's tag over character i, if any; end[r][i]: where that tag closes.
    std::vector<std::vector<std::optional<std::string>>> tagged(rules.size());
    std::vector<std::vector<std::size_t>> end(rules.size(), std::vector<std::size_t>(n, n));
    for (std::size_t r = 0; r < rules.size(); ++r) {
        for (const NaiveDocument::Cell& cell : cells) tagged[r].push_back(naiveTagText(rules[r], cell.format, body));
        if (options.trim) {
            for (std::size_t start = 0; start < n;) {
                std::size_t stop = start + 1;
                while (stop < n && tagged[r][stop] == tagged[r][start]) ++stop;
                std::size_t from = start;
                std::size_t to = stop;
                while (from < to && naiveBlank(cells[from].unit)) ++from;
                while (to > from && naiveBlank(cells[to - 1].unit)) --to;
                for (std::size_t i = start; i < stop; ++i) {
                    if (i < from || i >= to) tagged[r][i].reset();
                }
                start = stop;
            }
        }
        for (std::size_t i = n; i-- > 0;) end[r][i] = i + 1 < n && tagged[r][i + 1] == tagged[r][i] ? end[r][i + 1] : i + 1;
    }

    NaiveExtendedScan result;
    std::vector<std::optional<std::string>> open(rules.size());
    std::vector<std::size_t> stack;  // nested: open rules, outermost first
    const auto closeTag = [&](std::size_t r) {
        const std::string name = options.closeByName ? open[r]->substr(0, open[r]->find_first_of("= \t")) : *open[r];
        result.lastTag = Utf8ToUtf16("[/" + name + "]");
        result.text += result.lastTag;
        open[r].reset();
    };
    const auto openTag = [&](std::size_t r, const std::string& text) {
        result.lastTag = Utf8ToUtf16("[" + text + "]");
        result.text += result.lastTag;
        open[r] = text;
    };
    for (std::size_t i = 0; i <= n; ++i) {
        const auto wanted = [&](std::size_t r) { return i < n ? tagged[r][i] : std::nullopt; };
        const auto mustClose = [&](std::size_t r) { return open[r] && open[r] != wanted(r); };
        if (options.nested) {
            std::size_t deepest = 0;
            while (deepest < stack.size() && !mustClose(stack[deepest])) ++deepest;
            while (stack.size() > deepest) {
                closeTag(stack.back());
                stack.pop_back();
            }
        } else {
            for (std::size_t r = 0; r < rules.size(); ++r) {
                if (mustClose(r)) closeTag(r);
            }
        }
        std::vector<std::size_t> opening;
        for (std::size_t r = 0; r < rules.size(); ++r) {
            if (wanted(r) && open[r] != wanted(r)) opening.push_back(r);
        }
        if (options.nested) {
            std::stable_sort(opening.begin(), opening.end(), [&](std::size_t a, std::size_t b) { return end[a][i] > end[b][i]; });
        }
        for (const std::size_t r : opening) {
            openTag(r, *wanted(r));
            if (options.nested) stack.push_back(r);
        }
        if (i == n) break;
        if (cells[i].unit == u'[' && !options.escape.empty()) {
            result.text += Utf8ToUtf16(options.escape);
        } else {
            result.text += cells[i].unit;
        }
    }
    return result;
}

}  // namespace tagwright::testing
