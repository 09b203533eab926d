// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "formats/archive/zip_archive.h"
#include "formats/docx/docx_run_props.h"
#include "formats/docx/docx_theme.h"
#include "model/paragraph_format.h"

namespace tagwright::docx {

// word/numbering.xml and the counters of its lists: the label a numbered paragraph shows, as
// text, the way the RTF reader shows list labels (Word writes them as \listtext).
class Numbering {
public:
    static constexpr int kLevels = 9;

    void read(const ZipArchive& archive, const Theme& theme);

    struct Label {
        std::u16string text;  // with its suffix (a tab, a space or nothing)
        const RunProps* runProps;
    };
    // Counts one paragraph of list numId at level and gives its label; nullopt when it has none.
    std::optional<Label> next(int numId, int level);
    // The list a paragraph of list numId at level is in; nullopt when numId names none.
    std::optional<ListMembership> membership(int numId, int level);

private:
    friend class NumberingHandler;
    struct Level {
        int start = 1;
        std::string format = "decimal";
        std::u16string text;
        std::string suffix = "tab";
        RunProps runProps;
    };
    struct Abstract {
        std::string styleLink;     // w:styleLink: this list defines a numbering style
        std::string numStyleLink;  // w:numStyleLink: this list is the style's list
        std::array<Level, kLevels> levels;
        std::array<std::optional<int>, kLevels> counters;
    };
    struct Instance {
        int abstractId = -1;
        std::array<std::optional<int>, kLevels> startOverrides;
        bool used = false;
    };

    Abstract* resolve(int abstractId);

    std::unordered_map<int, Abstract> abstracts_;
    std::unordered_map<int, Instance> instances_;
};

}  // namespace tagwright::docx
