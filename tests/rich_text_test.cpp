// SPDX-License-Identifier: MIT
#include "model/rich_text.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "errors.h"
#include "support/document_builder.h"
#include "support/naive_document.h"
#include "support/random_document.h"

namespace tagwright::testing {
namespace {

// The run stream as a list: text pieces with their format, and breaks (text "\n").
class RunRecorder : public RunSink {
public:
    struct Call {
        std::u16string text;
        CharFormat format;
        bool operator==(const Call&) const = default;
    };
    void text(std::u16string_view units, const CharFormat& format) override { calls.push_back({std::u16string(units), format}); }
    void paragraphBreak(const CharFormat& format) override { calls.push_back({u"\n", format}); }

    std::vector<Call> calls;
};

TEST(RichTextTest, WriteRunsEmitsMaximalRunsAndEachBreak) {
    const CharFormat a = format(fsBold);
    const CharFormat b = format(0, 240);
    RichText document;
    document.text(u"x", a);
    document.text(u"y", a);
    document.paragraphBreak(a);
    document.text(u"z", b);
    document.text(u"", a);
    document.paragraphBreak(b);
    document.paragraphBreak(a);
    document.text(u"w", a);
    EXPECT_EQ(document.Text(), u"xy\r\nz\r\n\r\nw");

    RunRecorder recorder;
    document.writeRuns(recorder);
    const std::vector<RunRecorder::Call> expected{{u"xy", a}, {u"\n", a}, {u"z", b}, {u"\n", b}, {u"\n", a}, {u"w", a}};
    EXPECT_EQ(recorder.calls, expected);

    RichText copy;
    document.writeRuns(copy);
    EXPECT_EQ(copy.Text(), document.Text());
    for (std::int32_t p = 0; p < document.TextLength(); ++p) EXPECT_EQ(copy.formatAt(p), document.formatAt(p)) << "at " << p;
}

TEST(RichTextTest, CopiesAndClearLeaveOtherDocumentsAlone) {
    RichText original = documentOf({{u"ab", format(fsBold)}});
    RichText copy = original;
    copy.SetSelStart(1);
    copy.InsertText(u"x");
    EXPECT_EQ(original.Text(), u"ab");
    EXPECT_EQ(copy.Text(), u"axb");

    copy.clear();
    EXPECT_EQ(copy.TextLength(), 0);
    EXPECT_EQ(copy.insertionFormatAt(0), CharFormat{});
    EXPECT_EQ(original.formatAt(1), format(fsBold));
}

// Every observable of the document against the naive model.
void expectSameDocument(const RichText& document, const NaiveDocument& reference) {
    ASSERT_EQ(document.Text(), reference.units());
    const auto length = static_cast<std::int32_t>(reference.cells.size());
    for (std::int32_t p = 0; p < length; ++p) {
        ASSERT_EQ(document.formatAt(p), reference.cells[p].format) << "at " << p;
        ASSERT_EQ(document.insertionFormatAt(p), reference.insertionFormat(p)) << "caret at " << p;
        std::int32_t runEnd = p + 1;
        const CharFormat& here = reference.cells[p].format;
        while (runEnd < length && reference.cells[runEnd].format.style() == here.style() &&
               reference.cells[runEnd].format.points() == here.points() && reference.cells[runEnd].format.color() == here.color()) {
            ++runEnd;
        }
        ASSERT_EQ(document.AttributeRunEnd(p), runEnd) << "at " << p;
    }
    ASSERT_EQ(document.insertionFormatAt(length), reference.insertionFormat(length));
}

TEST(RichTextTest, EditsMatchANaiveModel) {
    RandomDocuments random(77);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RichText document;
        NaiveDocument reference;
        TeeSink both(document, reference);
        random.fill(both, random.below(10));
        std::size_t caret = 0;
        for (int edit = 0; edit < 300; ++edit) {
            const std::size_t length = reference.cells.size();
            // Mostly just behind the previous insertion, as the scan inserts; now and then
            // anywhere, over a selection, or appended through the run stream.
            switch (random.below(8)) {
            case 0: {
                caret = static_cast<std::size_t>(random.below(static_cast<int>(length) + 1));
                const std::size_t selected = std::min<std::size_t>(static_cast<std::size_t>(random.below(4)), length - caret);
                document.SetSelStart(static_cast<std::int32_t>(caret));
                document.SetSelLength(static_cast<std::int32_t>(selected));
                reference.cells.erase(reference.cells.begin() + static_cast<std::ptrdiff_t>(caret),
                                      reference.cells.begin() + static_cast<std::ptrdiff_t>(caret + selected));
                break;
            }
            case 1:
                random.fill(both, 1);
                caret = length;
                document.SetSelStart(static_cast<std::int32_t>(caret));
                continue;
            default:
                caret = std::min(caret + static_cast<std::size_t>(random.below(3)), length);
                document.SetSelStart(static_cast<std::int32_t>(caret));
                break;
            }
            const std::u16string inserted = random.text(4);
            document.InsertText(inserted);
            reference.insert(caret, inserted);
            caret += inserted.size();
            ASSERT_EQ(document.SelStart(), static_cast<std::int32_t>(caret));
            ASSERT_EQ(document.SelLength(), 0);
            if (edit % 50 == 0) expectSameDocument(document, reference);
        }
        expectSameDocument(document, reference);
    }
}

// Reads nothing: the length checks come before any unit is copied. The pages are reserved,
// never touched, so the test costs no memory.
class HugeText {
public:
    explicit HugeText(std::size_t units) : bytes_(units * sizeof(char16_t)) {
        address_ = ::mmap(nullptr, bytes_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    }
    ~HugeText() {
        if (address_ != MAP_FAILED) ::munmap(address_, bytes_);
    }
    HugeText(const HugeText&) = delete;
    HugeText& operator=(const HugeText&) = delete;

    bool mapped() const { return address_ != MAP_FAILED; }
    std::u16string_view view() const { return {static_cast<const char16_t*>(address_), bytes_ / sizeof(char16_t)}; }

private:
    std::size_t bytes_;
    void* address_;
};

TEST(RichTextTest, GrowingPastInt32PositionsThrowsAndKeepsTheDocument) {
    constexpr std::size_t kMax = std::numeric_limits<std::int32_t>::max();
    const HugeText oneTooMany(kMax - 1);    // "ab" plus these is one position too many
    const HugeText wrapsTo32Bits(1ull << 32);  // would look like 0 units when cut to 32 bits
    if (!oneTooMany.mapped() || !wrapsTo32Bits.mapped()) GTEST_SKIP() << "cannot reserve address space";

    for (const HugeText* huge : {&oneTooMany, &wrapsTo32Bits}) {
        RichText document = documentOf({{u"ab", format(fsBold)}});
        document.SetSelStart(1);
        EXPECT_THROW(document.InsertText(huge->view()), EInvalidOperation);
        EXPECT_THROW(document.text(huge->view(), format()), EInvalidOperation);
        EXPECT_EQ(document.Text(), u"ab");
        EXPECT_EQ(document.SelStart(), 1);
        EXPECT_EQ(document.formatAt(1), format(fsBold));
    }
}

}  // namespace
}  // namespace tagwright::testing
