// The summary-phrase window. Closing it without 确定 leaves gstrPickResult as the caller set it, so a
// voucher's summary stays as it was.
#include "ledger/setup/BASE_pzzy.h"

#include "ledger/setup/BASE_pzzy_Edit.h"
#include "ledger/store/ChartSql.h"
#include "ledger/setup/SetupForms.h"
#include "ledger/store/SummaryPhraseEditor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lists the book's summary phrases and either maintains them or hands one back to the caller. The
// list widget is the working copy: it is filled once in the constructor, the editor window changes
// its lines directly, and Delete removes lines after the database has done so. setMaintainMode
// decides whether a double click edits or picks, and picking stores the phrase in gstrPickResult
// before the window closes.
CORVANE_REGISTER_FORM(BASE_pzzy)

BASE_pzzy::BASE_pzzy(QWidget* owner) : QDialog(owner)
{
    using ui::NamedButton;
    setObjectName(QStringLiteral("BASE_pzzy"));
    setWindowTitle(QStringLiteral("摘要维护"));
    lstZy_ = new QListWidget(this);
    lstZy_->setObjectName(QStringLiteral("lstZy"));
    lstZy_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstZy_->setMinimumSize(320, 260);

    auto* buttons = new QVBoxLayout;
    // The object names given here are the keys by which button() finds the buttons in the connects
    // below and in setMaintainMode, so both places must spell them alike.
    for (const auto& [caption, name] : {std::pair{"确定", "cmdOK"}, std::pair{"增加(&A)...", "cmdAdd"},
                                        std::pair{"修改(&M)...", "cmdModify"}, std::pair{"删除(&D)", "cmdDelete"}})
        buttons->addWidget(NamedButton(QString::fromUtf8(caption), QString::fromLatin1(name), this));
    buttons->addStretch();
    buttons->addWidget(NamedButton(QStringLiteral("关闭"), QStringLiteral("cmdClose"), this));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstZy_, 1);
    layout->addLayout(buttons);

    connect(button(QStringLiteral("cmdOK")), &QPushButton::clicked, this, [this] { Confirm(); });
    connect(button(QStringLiteral("cmdAdd")), &QPushButton::clicked, this, [this] { Add(); });
    connect(button(QStringLiteral("cmdModify")), &QPushButton::clicked, this, [this] { Modify(); });
    connect(button(QStringLiteral("cmdDelete")), &QPushButton::clicked, this, [this] { Delete(); });
    connect(button(QStringLiteral("cmdClose")), &QPushButton::clicked, this, &QDialog::reject);
    connect(lstZy_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* line) {
        // Makes the clicked line the current one first, because Modify works on the current line.
        lstZy_->setCurrentItem(line);
        if (maintainMode_)
            Modify();
        else
            Confirm();
    });

    mdlGlobal::FixSystemFonts(this);
    try {
        lstZy_->addItems(SummaryPhraseEditor::AllPhrases());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // The window starts without a choice; setCurrentSummary may select a line afterwards.
    lstZy_->setCurrentItem(nullptr);
}

BASE_pzzy::~BASE_pzzy() = default;

void BASE_pzzy::setMaintainMode(bool value)
{
    maintainMode_ = value;
    button(QStringLiteral("cmdOK"))->setEnabled(!value);
}

void BASE_pzzy::setCurrentSummary(const QString& summary)
{
    currentSummary_ = summary;
    lstZy_->clearSelection();
    lstZy_->setCurrentItem(nullptr);
    if (summary.isEmpty())
        return;
    // The whole text must match. If the phrase occurs twice, the first line is taken.
    const QList<QListWidgetItem*> found = lstZy_->findItems(summary, Qt::MatchExactly);
    if (!found.isEmpty()) {
        lstZy_->setCurrentItem(found.first());
        lstZy_->scrollToItem(found.first());
    }
}

QString BASE_pzzy::selectedPhrase() const
{
    const QListWidgetItem* line = lstZy_->currentItem();
    // In an extended selection the current line can be unselected, for instance after a Ctrl+click
    // has taken it out, and then there is no phrase to edit.
    return line && line->isSelected() ? line->text() : QString();
}

QPushButton* BASE_pzzy::button(const QString& name) const { return findChild<QPushButton*>(name); }

void BASE_pzzy::Confirm()
{
    if (maintainMode_ || lstZy_->selectedItems().isEmpty())
        return;
    const QString phrase = selectedPhrase();
    // If A and B are selected and B is then deselected by Ctrl+click, B stays current but
    // selectedPhrase() is empty, so A, the first line still selected, is picked.
    mdlGlobal::gstrPickResult = phrase.isEmpty() ? lstZy_->selectedItems().first()->text() : phrase;
    accept();
}

void BASE_pzzy::openEditor(bool modify)
{
    try {
        // The editor reads the selected phrase while it is constructed and updates this list
        // itself, so nothing has to be reloaded when it closes.
        BASE_pzzy_Edit editor(this, modify);
        dialogs::ShowModal(editor);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_pzzy::Add() { openEditor(false); }

void BASE_pzzy::Modify()
{
    if (!selectedPhrase().isEmpty())
        openEditor(true);
}

void BASE_pzzy::Delete()
{
    QList<QListWidgetItem*> lines;
    // Walking the rows collects the lines in list order, whatever order they were selected in.
    for (int row = 0; row < lstZy_->count(); ++row) {
        if (lstZy_->item(row)->isSelected())
            lines << lstZy_->item(row);
    }
    if (lines.isEmpty())
        return;
    if (dialogs::MsgBox(QStringLiteral("真的要删除吗？"), dialogs::vbYesNo | dialogs::vbQuestion, chart::kTitle) != dialogs::vbYes)
        return;
    QStringList phrases;
    for (const QListWidgetItem* line : lines)
        phrases << line->text();
    try {
        // The database comes first: if it fails, the lines stay in the list and still match what
        // is stored.
        SummaryPhraseEditor::DeletePhrases(phrases);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list.
    qDeleteAll(lines);
}
