// SPDX-License-Identifier: MIT
#include <memory>

#include "editor_conformance.h"
#include "model/rich_text.h"

namespace tagwright::testing {
namespace {

struct RichTextEditor {
    static std::unique_ptr<Editor> make(const RichText& document) { return std::make_unique<RichText>(document); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(RichText, EditorConformance, ::testing::Types<RichTextEditor>);

}  // namespace
}  // namespace tagwright::testing
