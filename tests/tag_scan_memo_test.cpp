// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "model/rich_text.h"
#include "support/document_builder.h"
#include "support/rule_builder.h"
#include "support/scan_harness.h"

namespace tagwright::testing {
namespace {

// Memo1 is written once when a scan ends, not at every insertion; what it then holds must be
// what the last insertion through it left: that tag alone, on one line.
TEST(TagScanMemoTest, MemoHoldsTheLastTagInserted) {
    RichText document = documentOf({{u"a", format(fsBold)}, {u"b", format(0, 280)}});
    ScanHarness harness(document, {formatRule(fsBold, "b"), sizeRule(14, "big")});
    harness.memo1.SetLine0("earlier");
    harness.scan.ScanAllText();
    EXPECT_EQ(document.Text(), u"[b]a[/b][big]b[/big]");
    EXPECT_EQ(harness.memo1.Text(), "[/big]");
    EXPECT_EQ(harness.memo1.Count(), 1u);

    harness.scan.NotFoundText("x");
    EXPECT_EQ(harness.memo1.Text(), "[x]") << "a single insertion outside a scan";
}

TEST(TagScanMemoTest, ScanWithoutTagsLeavesTheMemoAlone) {
    RichText document = documentOf({{u"plain", format()}});
    ScanHarness harness(document, {formatRule(fsBold, "b")});
    harness.memo1.SetLine0("earlier");
    harness.scan.ScanAllText();
    EXPECT_EQ(harness.memo1.Text(), "earlier");
}

}  // namespace
}  // namespace tagwright::testing
