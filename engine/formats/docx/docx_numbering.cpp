// SPDX-License-Identifier: MIT
#include "formats/docx/docx_numbering.h"

#include "formats/docx/docx_namespaces.h"
#include "formats/docx/docx_run_props_scope.h"
#include "formats/reading/list_label.h"
#include "formats/reading/xml_part.h"
#include "text/text_codec.h"

namespace tagwright::docx {
namespace {

bool ValidLevel(std::optional<int> level) { return level && *level >= 0 && *level < Numbering::kLevels; }

}  // namespace

class NumberingHandler : public XmlHandler {
public:
    NumberingHandler(Numbering& numbering, const Theme& theme) : numbering_(numbering), theme_(theme) {}

    void startElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (scope_.start(name, attributes, theme_) || name.ns != W) return;
        const std::string_view local = name.local;
        if (local == "abstractNum") {
            abstract_ = nullptr;
            if (const auto id = attributes.getInt(W, "abstractNumId")) abstract_ = &numbering_.abstracts_[*id];
        } else if (local == "num") {
            instance_ = nullptr;
            if (const auto id = attributes.getInt(W, "numId")) instance_ = &numbering_.instances_[*id];
        } else if (local == "lvl") {
            const auto level = attributes.getInt(W, "ilvl");
            level_ = abstract_ != nullptr && ValidLevel(level) ? &abstract_->levels[static_cast<std::size_t>(*level)]
                                                               : nullptr;
        } else if (local == "lvlOverride") {
            const auto level = attributes.getInt(W, "ilvl");
            override_ = ValidLevel(level) ? *level : -1;
        } else if (abstract_ != nullptr && level_ == nullptr && (local == "styleLink" || local == "numStyleLink")) {
            (local == "styleLink" ? abstract_->styleLink : abstract_->numStyleLink) =
                std::string(attributes.get(W, "val").value_or(""));
        } else if (instance_ != nullptr && local == "abstractNumId") {
            instance_->abstractId = attributes.getInt(W, "val").value_or(-1);
        } else if (instance_ != nullptr && override_ >= 0 && local == "startOverride") {
            instance_->startOverrides[static_cast<std::size_t>(override_)] = attributes.getInt(W, "val");
        } else if (level_ != nullptr) {
            readLevel(local, attributes);
        }
    }

    void endElement(const XmlName& name) override {
        if (scope_.end() || name.ns != W) return;
        if (name.local == "lvl") level_ = nullptr;
        if (name.local == "lvlOverride") override_ = -1;
    }

    void characters(std::string_view) override {}

private:
    void readLevel(std::string_view local, const XmlAttributes& attributes) {
        const std::string value(attributes.get(W, "val").value_or(""));
        if (local == "start") {
            level_->start = attributes.getInt(W, "val").value_or(1);
        } else if (local == "numFmt") {
            level_->format = value;
        } else if (local == "lvlText") {
            level_->text = Utf8ToUtf16(value);
        } else if (local == "suff") {
            level_->suffix = value;
        } else if (local == "rPr") {
            scope_.begin(level_->runProps);
        }
    }

    Numbering& numbering_;
    const Theme& theme_;
    RunPropsScope scope_;
    Numbering::Abstract* abstract_ = nullptr;
    Numbering::Instance* instance_ = nullptr;
    Numbering::Level* level_ = nullptr;
    int override_ = -1;
};

void Numbering::read(const ZipArchive& archive, const Theme& theme) {
    NumberingHandler handler(*this, theme);
    ParseXmlMember(archive, "word/numbering.xml", Namespaces(), handler);
}

// A list that only names a numbering style (w:numStyleLink) takes the levels of the list that
// defines that style (w:styleLink).
Numbering::Abstract* Numbering::resolve(int abstractId) {
    const auto found = abstracts_.find(abstractId);
    if (found == abstracts_.end()) return nullptr;
    if (found->second.numStyleLink.empty()) return &found->second;
    for (auto& [id, candidate] : abstracts_) {
        if (candidate.styleLink == found->second.numStyleLink) return &candidate;
    }
    return &found->second;
}

std::optional<Numbering::Label> Numbering::next(int numId, int level) {
    const auto instance = instances_.find(numId);
    if (instance == instances_.end() || level < 0 || level >= kLevels) return std::nullopt;
    Abstract* abstract = resolve(instance->second.abstractId);
    if (abstract == nullptr) return std::nullopt;
    Abstract& list = *abstract;
    const auto index = static_cast<std::size_t>(level);
    // A list instance with a start override begins again the first time it is used.
    if (!instance->second.used) {
        instance->second.used = true;
        for (std::size_t i = 0; i < kLevels; ++i) {
            if (instance->second.startOverrides[i]) list.counters[i].reset();
        }
    }
    auto& counter = list.counters[index];
    const int start = instance->second.startOverrides[index].value_or(list.levels[index].start);
    counter = counter ? *counter + 1 : start;
    for (std::size_t deeper = index + 1; deeper < kLevels; ++deeper) list.counters[deeper].reset();

    const Level& shown = list.levels[index];
    std::u16string text;
    const std::u16string& pattern = shown.text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
            const auto referenced = static_cast<std::size_t>(pattern[i + 1] - u'1');
            const Level& format = list.levels[referenced];
            const int value = list.counters[referenced].value_or(format.start);
            text += FormatListNumber(value, format.format == "bullet" ? "decimal" : format.format);
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    if (text.empty()) return std::nullopt;
    if (shown.suffix == "space") {
        text.push_back(u' ');
    } else if (shown.suffix != "nothing") {
        text.push_back(u'\t');
    }
    return Label{std::move(text), &shown.runProps};
}

std::optional<ListMembership> Numbering::membership(int numId, int level) {
    const auto instance = instances_.find(numId);
    if (instance == instances_.end() || level < 0 || level >= kLevels) return std::nullopt;
    const Abstract* list = resolve(instance->second.abstractId);
    if (list == nullptr) return std::nullopt;
    const auto index = static_cast<std::size_t>(level);
    const Level& shown = list->levels[index];
    ListMembership membership;
    membership.level = level + 1;
    membership.kind = shown.format == "bullet" || shown.format == "none" ? ListKind::Bullet : ListKind::Number;
    membership.style = NumberStyleOf(shown.format);
    membership.start = instance->second.startOverrides[index].value_or(shown.start);
    membership.id = instance->second.abstractId;  // instances of one definition count on together
    return membership;
}

}  // namespace tagwright::docx
