// SPDX-License-Identifier: MIT
#include "rules_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>

#include "error_box.h"
#include "rules/dialects.h"

RulesMenu::RulesMenu(tagwright::Memo& memo, tagwright::TTextsToFind& table, QWidget* parent)
    : QMenu(QStringLiteral("Rules"), parent), memo_(memo), table_(table), sets_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("Rules1"));
    for (const tagwright::Dialect& dialect : tagwright::Dialects()) {
        const QString title = QString::fromStdString(dialect.title);
        addSet(DialectItemName(dialect.name), title,
               [this, name = dialect.name, title] { use(tagwright::DialectPath(name), title, name); });
    }
    addSeparator()->setObjectName(QStringLiteral("N3"));
    RulesFormatIni1 = addSet(QStringLiteral("RulesFormatIni1"), QString::fromUtf8(tagwright::kRulesFileName),
                             [this] { use(tagwright::kRulesFileName, RulesFormatIni1->text()); });
    OpenRulesFile1 = addSet(QStringLiteral("OpenRulesFile1"), QStringLiteral("Open Rules File…"),
                            [this] { OpenRulesFile1Click(); });
    addSeparator()->setObjectName(QStringLiteral("N4"));
    Preview1 = addAction(QStringLiteral("Preview"));
    Preview1->setObjectName(QStringLiteral("Preview1"));

    active_ = RulesFormatIni1;
    active_->setChecked(true);
    activeName_ = active_->text();
}

QString RulesMenu::DialectItemName(const std::string& name) {
    QString word = QString::fromStdString(name);
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return QStringLiteral("Rules") + word + QStringLiteral("1");
}

void RulesMenu::setChoosingEnabled(bool enabled) { sets_->setEnabled(enabled); }

// A checkable item of the exclusive group: triggering it checks it before `choose` runs.
QAction* RulesMenu::addSet(const QString& objectName, const QString& caption, const std::function<void()>& choose) {
    QAction* item = addAction(caption);
    item->setObjectName(objectName);
    item->setCheckable(true);
    sets_->addAction(item);
    connect(item, &QAction::triggered, this, [choose] { ErrorBox::Guard(choose); });
    return item;
}

void RulesMenu::OpenRulesFile1Click() {
    if (!OpenRulesDialog1.Execute(parentWidget())) {
        active_->setChecked(true);  // the set in the table stays the checked one
        return;
    }
    const QString path = OpenRulesDialog1.FileName();
    use(path.toStdString(), QFileInfo(path).fileName());
}

void RulesMenu::use(const std::string& path, const QString& name, const std::optional<std::string>& forum) {
    active_ = sets_->checkedAction();
    activeName_ = name;
    activeForum_ = forum;
    table_.clear();
    tagwright::LoadRules(memo_, table_, path);
}
