// SPDX-License-Identifier: MIT
#include <memory>

#include "editor_conformance.h"
#include "model/rich_text.h"
#include "rich_edit.h"

namespace tagwright::testing {
namespace {

struct RichEditEditor {
    static std::unique_ptr<Editor> make(const RichText& document) {
        auto edit = std::make_unique<RichEdit>();
        edit->setRichText(document);
        return edit;
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(RichEdit, EditorConformance, ::testing::Types<RichEditEditor>);

}  // namespace
}  // namespace tagwright::testing
