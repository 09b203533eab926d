// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

#include "application_title.h"
#include "error_box.h"
#include "errors.h"

namespace {

struct TextCase {
    const char* message;
    const char* shown;
};

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersAboveIt) {
    const TextCase cases[] = {
        {"abc", "abc."},          {"abc.", "abc."},     {"abc)", "abc)"}, {"", ""},
        {"1", "1."},              {"abc!", "abc!"},     {"abc ", "abc "}, {"abc,", "abc,"},
        {"abc-", "abc-"},         {"abc/", "abc/."},    {"Café", "Café."},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ErrorBox::Text(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

struct TitleCase {
    const char* programPath;
    const char* title;
};

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotAndLoweredAfterTheFirstCharacter) {
    const TitleCase cases[] = {
        {"/opt/EDITOR.V2.EXE", "Editor"},
        {"/usr/bin/tagwright", "tagwright"},
        {"Tagwright", "Tagwright"},
        {"/home/user/My.App", "My"},
        {"/tmp/.hidden", ""},
        {"/a.b/TOOL", "Tool"},
        {"ÄBC.x", "Äbc"},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.programPath)), QString::fromUtf8(c.title)) << c.programPath;
}

class ErrorBoxGuard : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorBox::SetPresenter([this](const QString& title, const QString& text) { shown_.append(title + u'|' + text); });
    }
    void TearDown() override { ErrorBox::SetPresenter({}); }

    QStringList shown_;
};

// The box is titled after this test program's file name.
TEST_F(ErrorBoxGuard, ShowsAnEscapingErrorWithTheApplicationTitleAndGoesOn) {
    bool ranToTheError = false;
    ErrorBox::Guard([&] {
        ranToTheError = true;
        throw tagwright::EFOpenError("missing.rtf");
    });
    ErrorBox::Guard([] { throw tagwright::EConvertError("x"); });
    ErrorBox::Guard([] {});

    EXPECT_TRUE(ranToTheError);
    EXPECT_EQ(shown_, QStringList({QStringLiteral("error_box_test|Cannot open file missing.rtf."),
                                   QStringLiteral("error_box_test|'x' is not a valid integer value.")}));
}

TEST_F(ErrorBoxGuard, ShowsErrorsFromOutsideTheEngineToo) {
    ErrorBox::Guard([] { throw std::runtime_error("Out of memory"); });
    EXPECT_EQ(shown_, QStringList({QStringLiteral("error_box_test|Out of memory.")}));
}

}  // namespace
