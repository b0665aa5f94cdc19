// The shared item editor. Nothing is written before every check has passed, and each item's writes
// (its row, its sub-accounts or the propagation of a changed code and name) are one transaction.
#include "ledger/items/ItemEditor.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/items/ItemBoxes.h"
#include "ledger/items/ItemWindows.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/PlainText.h"
#include "platform/vb/vb.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString sqlLiteral(const QString& value) { return mdlDAO::QuoteSql(value); }
// A user-defined category's name serves as a table name, so names are quoted as identifiers and
// values as literals; the two are not interchangeable.
QString identifier(const QString& name) { return mdlDAO::QuoteIdentifier(name); }

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The width of a text column, 0 when the table does not have it (the save then reports the missing column).
// An editor opened without its category has no table to ask: its boxes take any length.
int columnWidth(const QString& table, const QString& column)
{
    return !table.isEmpty() && mdlDAO::FieldExists(table, column) ? mdlDAO::GetField(table, column).size : 0;
}

} // namespace

// Builds no controls: the table, the captions and the mode depend on members the opener sets after
// construction, so that work waits for Form_Load.
ItemEditor::ItemEditor(Variant variant, const QString& formName, QWidget* owner)
    : QDialog(owner), variant_(std::move(variant))
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(formName);
}

ItemEditor::~ItemEditor() = default;

// Save and MoveTo call this too, so the controls exist even if the opener has not run it. The flag
// makes later calls do nothing, which keeps the controls from being built twice and the edits from
// being overwritten.
void ItemEditor::Form_Load()
{
    if (loaded_once_)
        return;
    loaded_once_ = true;
    // Must come before buildControls, which asks this table for the column widths.
    if (variant_.table.isEmpty()) // a user-defined category's items stand in the table named after it
        variant_.table = categoryName_;
    buildControls();
    mdlGlobal::FixSystemFonts(this);
    setWindowTitle(variant_.caption(addMode_, categoryName_));
    const QStringList& captions = addMode_ ? variant_.addButtons : variant_.modifyButtons;
    // value() yields an empty caption when the variant lists fewer than two, where indexing would
    // fail.
    command1_->setText(captions.value(0));
    command2_->setText(captions.value(1));
    navigator_->setVisible(!addMode_);
    // A read error is reported and the window still opens, with whatever was filled in by then.
    try {
        if (!addMode_ && !variant_.table.isEmpty()) {
            loadCodes();
            // The match is exact. A code that is not in the table gives -1: nothing is loaded and
            // the boxes stay empty.
            current_ = codes_.indexOf(itemCode_);
            if (current_ >= 0)
                LoadCurrentRecord();
            choosePage();
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Needed in add mode as well, where nothing was loaded: it records the blank state, including
    // the empty code that CheckNameUnique relies on.
    rememberLoaded();
    updateSaveButton();
    boxes_.value(variant_.codeColumn)->setFocus();
}

// ---------------------------------------------------------------- controls

void ItemEditor::buildControls()
{
    // Every layout has its owner from the start, so a fault half way leaks none.
    auto* layout = new QVBoxLayout(this);
    auto* mainForm = new QFormLayout;
    layout->addLayout(mainForm);
    // Indexed by Page: Main 0, Contact 1, Other 2. The last two stay null without tabs, so a
    // variant with neither region nor amount column must keep its fields on Main.
    QFormLayout* pageForms[3] = {mainForm, nullptr, nullptr};
    const bool paged = variant_.hasRegion || !variant_.amountColumn.isEmpty();
    if (paged) {
        pages_ = new QTabWidget(this);
        pages_->setObjectName(QStringLiteral("TabStrip1"));
        const char16_t* titles[] = {u"联系信息", u"其他信息"};
        const char* names[] = {"FraLxxx", "FraQtxx"};
        // Tab i holds page i + 1, since Main stands above the tabs and has none of its own.
        for (int i = 0; i < 2; ++i) {
            auto* frame = new QWidget(pages_);
            frame->setObjectName(QString::fromLatin1(names[i]));
            pageForms[i + 1] = new QFormLayout(frame);
            pages_->addTab(frame, QString::fromUtf16(titles[i]));
        }
    }
    for (const Field& field : variant_.fields) {
        auto* box = new QLineEdit(this);
        box->setObjectName(field.box);
        if (!field.refused.isEmpty())
            itemboxes::RefuseCharacters(box, field.refused);
        // A maxLength of its own wins: 10 gives 10 even if the column is wider. With 0 the
        // column's width counts, and if that is 0 too the box keeps Qt's default limit.
        const int width = field.maxLength > 0 ? field.maxLength : columnWidth(variant_.table, field.column);
        if (width > 0)
            box->setMaxLength(width);
        // Routes Enter in the box through eventFilter, which moves the focus or saves.
        box->installEventFilter(this);
        // Keyed by column, not by object name, so two fields of one variant must not share a
        // column.
        boxes_.insert(field.column, box);
        pageForms[int(field.page)]->addRow(field.label, box);
        if (field.column == variant_.codeColumn || field.column == variant_.nameColumn)
            connect(box, &QLineEdit::textChanged, this, [this] { updateSaveButton(); });
    }
    if (!variant_.amountColumn.isEmpty()) {
        amount_ = new ui::AmountBox(this);
        amount_->setObjectName(QStringLiteral("TxtQcyf"));
        mainForm->addRow(variant_.amountLabel, amount_);
        // Sets the stored and the shown text together from the start, so an untouched box reads
        // back as empty and not as its formatted text.
        showAmount(QString());
    }
    if (variant_.hasRegion) {
        labSsdq_ = new QLabel(this);
        labSsdq_->setObjectName(QStringLiteral("LabSsdq"));
        labSsdq_->setFrameShape(QFrame::StyledPanel);
        labSsdq_->setMinimumWidth(160);
        auto* pick = new QToolButton(this);
        pick->setObjectName(QStringLiteral("CmdSsdq"));
        pick->setText(QStringLiteral("..."));
        connect(pick, &QToolButton::clicked, this, [this] { PickRegion(); });
        auto* row = new QHBoxLayout;
        // The contact form exists here, because hasRegion alone already makes the window paged.
        pageForms[int(Page::Contact)]->addRow(QStringLiteral("所属地区:"), row);
        row->addWidget(labSsdq_, 1);
        row->addWidget(pick);
    }

    navigator_ = new ui::NavigationBar(this);
    navigator_->setObjectName(QStringLiteral("Data1"));
    // The bar sends a plain number, so Move must keep the order of the bar's moves.
    connect(navigator_, &ui::NavigationBar::moveRequested, this, [this](int move) { MoveTo(Move(move)); });

    command1_ = itemboxes::NamedButton(QString(), QStringLiteral("Command1"), this);
    command2_ = itemboxes::NamedButton(QString(), QStringLiteral("Command2"), this);
    connect(command1_, &QPushButton::clicked, this, [this] { Save(); });
    connect(command2_, &QPushButton::clicked, this, [this] { CloseWindow(); });
    // Connected after the tabs were added, since adding the first one already changes the current
    // page.
    if (pages_)
        connect(pages_, &QTabWidget::currentChanged, this, [this] {
            if (QWidget* first = pages_->currentWidget()->findChild<QLineEdit*>())
                first->setFocus();
        });

    if (pages_)
        layout->addWidget(pages_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(navigator_);
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
}

// Takes the object name, unlike boxes_, which is keyed by column. Null when no such box exists.
QLineEdit* ItemEditor::box(const QString& objectName) const { return findChild<QLineEdit*>(objectName); }

void ItemEditor::updateSaveButton()
{
    // Both boxes are used without a null test, so a variant's fields must include its code and its
    // name column.
    command1_->setEnabled(!isBlank(boxes_.value(variant_.codeColumn)->text())
                          && !isBlank(boxes_.value(variant_.nameColumn)->text()));
}

// ---------------------------------------------------------------- records

QString ItemEditor::shown(const QString& column) const
{
    // The box shows an empty or short figure formatted: untouched, the stored text is what it holds.
    if (column == variant_.amountColumn)
        return amount_->Text() == amountShown_ ? amountStored_ : amount_->Text();
    // The region stands in a label and has no entry in boxes_.
    if (variant_.hasRegion && column == QStringLiteral("Ssdq"))
        return labSsdq_->text();
    return boxes_.value(column)->text();
}

// The values as they would be written: right-trimmed and without control characters (a pasted tab or
// line break would break every one-line list and export of the party), the code trimmed at both ends,
// the region as shown.
QHash<QString, QString> ItemEditor::shownValues() const
{
    QHash<QString, QString> values;
    for (const Field& field : variant_.fields) {
        const QString text = vb::WithoutControlChars(shown(field.column));
        values.insert(field.column, field.column == variant_.codeColumn ? ItemServices::ItemCode(text) : vb::RTrim(text));
    }
    if (amount_)
        values.insert(variant_.amountColumn, vb::RTrim(shown(variant_.amountColumn)));
    if (variant_.hasRegion)
        values.insert(QStringLiteral("Ssdq"), labSsdq_->text());
    return values;
}

// Sets two baselines that must move together after a load or a save in modify mode: loaded_ serves
// changed() and supplies the old code for the next write, shown_ decides whether closing has to
// ask.
void ItemEditor::rememberLoaded()
{
    loaded_ = shownValues();
    shown_->remember();
}

// Compares cleaned values on both sides, so a blank typed after a name, "Abc " against "Abc", is
// no change and causes no write.
bool ItemEditor::changed() const { return shownValues() != loaded_; }

// Reads just the codes; the record itself is fetched when it is shown. A null code becomes an
// empty string, so positions still match the rows read.
void ItemEditor::loadCodes()
{
    codes_.clear();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(identifier(variant_.codeColumn), identifier(variant_.table));
    if (variant_.orderByCode)
        sql += QStringLiteral(" ORDER BY ") + identifier(variant_.codeColumn);
    auto rs = mdlDAO::OpenRecordset(sql);
    for (; !rs->eof(); rs->moveNext())
        codes_ << vb::Nz(rs->field(0)).toString();
}

// current_ must be a valid position in codes_; callers check for an empty list or a code not
// found.
void ItemEditor::LoadCurrentRecord()
{
    // before the read: a change another operator makes while it is read counts as one
    loadedDigest_ = ItemServices::ItemDigest({variant_.table, variant_.codeColumn, {}}, codes_[current_]);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
                                        .arg(identifier(variant_.table), identifier(variant_.codeColumn), sqlLiteral(codes_[current_])));
    // A row deleted since the codes were read gives empty text for its columns, so the boxes are
    // blanked and do not keep the previous record.
    const auto value = [&](const QString& column) { return rs->eof() ? QString() : vb::Nz(rs->field(column)).toString(); };
    for (const Field& field : variant_.fields)
        boxes_.value(field.column)->setText(value(field.column));
    if (amount_)
        showAmount(value(variant_.amountColumn));
    if (labSsdq_)
        labSsdq_->setText(value(QStringLiteral("Ssdq")));
    itemCode_ = ItemServices::ItemCode(value(variant_.codeColumn));
    rememberLoaded();
}

void ItemEditor::ClearFields()
{
    for (QLineEdit* box : std::as_const(boxes_))
        box->clear();
    if (amount_)
        showAmount(QString());
    if (labSsdq_)
        labSsdq_->clear();
}

// The box may reformat what it is given, so its text is read back after setting. If it turned 5
// into 5.00, shown() would still return 5 until the user edits the figure, and the record would
// not count as changed.
void ItemEditor::showAmount(const QString& stored)
{
    amountStored_ = stored;
    amount_->setText(stored);
    amountShown_ = amount_->Text();
}

// The page whose fields hold something, contacts first.
void ItemEditor::choosePage()
{
    if (!pages_)
        return;
    const auto filled = [this](Page page) {
        for (const Field& field : variant_.fields)
            if (field.page == page && !isBlank(boxes_.value(field.column)->text()))
                return true;
        return false;
    };
    // Opens the second tab when the contact boxes are all blank and one of the others is filled.
    // With both filled or both blank the first tab wins.
    pages_->setCurrentIndex(!filled(Page::Contact) && filled(Page::Other) ? 1 : 0);
}

// ---------------------------------------------------------------- checks

void ItemEditor::refuse(QLineEdit* box, const QString& message)
{
    mdlGlobal::ShowMsgBox(message, variant_.messageIcon, variant_.messageTitle);
    if (box) {
        box->selectAll();
        box->setFocus();
    }
    // The uniqueness checks return nothing, so this flag is how their callers learn of a refusal;
    // they clear it before checking.
    error_ = true;
}

// The checks that need no comparison with other items. They stop at the first refusal, so the user
// sees one message at a time.
bool ItemEditor::checkBeforeUniqueness()
{
    QLineEdit* code = boxes_.value(variant_.codeColumn);
    QLineEdit* name = boxes_.value(variant_.nameColumn);
    if (variant_.checksEmpty && isBlank(code->text())) {
        refuse(code, QStringLiteral("代码不能为空！"));
        return false;
    }
    if (variant_.checksEmpty && isBlank(name->text())) {
        refuse(name, QStringLiteral("名称不能为空！"));
        return false;
    }
    // Names, not ids: a region deleted after it was picked is caught here.
    if (variant_.hasRegion && !labSsdq_->text().isEmpty()
        && !mdlDAO::RecordExists(QStringLiteral("DiQu"), QStringLiteral("DqMc = ") + sqlLiteral(labSsdq_->text()))) {
        refuse(nullptr, QStringLiteral("所属地区不存在，请重新输入！"));
        return false;
    }
    return true;
}

void ItemEditor::CheckCodeUnique(const QString& code)
{
    // Looks at all rows, the item's own included, so in modify mode it may run only for a changed
    // code.
    if (mdlDAO::RecordExists(variant_.table, ItemServices::ItemCodeFilter(variant_.codeColumn, code)))
        refuse(boxes_.value(variant_.codeColumn), variant_.codeTaken(code));
}

// The item's own row does not count: in add mode the loaded code is empty, so every row does.
void ItemEditor::CheckNameUnique(const QString& name)
{
    // Skipped after a refused code, which would otherwise bring up a second message, and for
    // variants whose names may repeat.
    if (error_ || !variant_.nameTaken)
        return;
    const QString filter = QStringLiteral("%1 = %2 AND NOT (%3)")
                               .arg(identifier(variant_.nameColumn), sqlLiteral(name),
                                    ItemServices::ItemCodeFilter(variant_.codeColumn, loaded_.value(variant_.codeColumn)));
    if (mdlDAO::RecordExists(variant_.table, filter))
        refuse(boxes_.value(variant_.nameColumn), variant_.nameTaken(name));
}

// ---------------------------------------------------------------- writes

void ItemEditor::insertItem(const QHash<QString, QString>& values)
{
    ItemServices::AddItem({variant_.table, variant_.codeColumn, variant_.nameColumn}, categoryName_, values);
}

void ItemEditor::saveChange(const QHash<QString, QString>& values)
{
    // The old code comes from loaded_ and the new one stands in values. loaded_ must therefore
    // stay untouched until the write has succeeded.
    ItemServices::RewriteItem({variant_.table, variant_.codeColumn, variant_.nameColumn}, categoryName_, variant_.party,
                              loaded_.value(variant_.codeColumn), values);
}

bool ItemEditor::saveShownRecord()
{
    error_ = false;
    if (!checkBeforeUniqueness())
        return false;
    const QHash<QString, QString> values = shownValues();
    const QString code = values.value(variant_.codeColumn);
    // An unchanged code would find its own row and be refused as taken. The name check excludes
    // that row itself and so can run each time.
    if (code != loaded_.value(variant_.codeColumn))
        CheckCodeUnique(code);
    CheckNameUnique(values.value(variant_.nameColumn));
    if (error_)
        return false;
    // Comes after the checks, so a record nobody edited is still refused if, for example, its
    // region has been deleted meanwhile.
    if (!changed())
        return true;
    QString refusal;
    try {
        // The write is handed over as a callback together with the old code, the new code and the
        // digest taken at loading. A returned text is a refusal, an exception a failure; either
        // way loaded_ keeps the old values and the edits stay on screen.
        refusal = ItemServices::SaveShownItem({variant_.table, variant_.codeColumn, {}}, loaded_.value(variant_.codeColumn), code,
                                              loadedDigest_, [&] { saveChange(values); }, values.value(QStringLiteral("Ssdq")));
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
        error_ = true;
        return false;
    }
    if (!refusal.isEmpty()) {
        refuse(nullptr, refusal);
        return false;
    }
    // Keeps the navigator's list in step with a changed code, without sorting it again. With 01,
    // 02, 03, changing 02 to 09 leaves it in second place, and Next still leads to 03. Without
    // this, returning to the item would look for 02.
    if (current_ >= 0)
        codes_[current_] = code;
    itemCode_ = code;
    rememberLoaded();
    return true;
}

// In modify mode a successful save closes the window; in add mode it empties the boxes and waits
// for the next item.
bool ItemEditor::Save()
{
    Form_Load();
    // Closing the window can lead here without the button, so its state is tested again: a blank
    // code or name ends the save without a message.
    if (!command1_->isEnabled())
        return false;
    if (!addMode_) {
        if (!saveShownRecord())
            return false;
        accept();
        return true;
    }
    error_ = false;
    if (!checkBeforeUniqueness())
        return false;
    const QHash<QString, QString> values = shownValues();
    // A new item has no row of its own, so here the code is checked without a condition.
    CheckCodeUnique(values.value(variant_.codeColumn));
    CheckNameUnique(values.value(variant_.nameColumn));
    if (error_)
        return false;
    try {
        // For a variant without a region the lookup gives an empty string. insertItem is virtual,
        // so a derived editor can replace the write and keep these checks.
        if (const QString refusal = ItemServices::AddShownItem(values.value(QStringLiteral("Ssdq")), [&] { insertItem(values); });
            !refusal.isEmpty()) {
            refuse(nullptr, refusal);
            return false;
        }
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
        return false;
    }
    // Taken from the copied values, since the boxes are cleared next; the opener reads the last
    // added code from here.
    itemCode_ = values.value(variant_.codeColumn);
    ClearFields();
    command1_->setEnabled(false);
    // Marks the emptied boxes as the state to compare with, so closing now does not ask. loaded_
    // needs no update, as it has held blanks since Form_Load.
    shown_->remember();
    boxes_.value(variant_.codeColumn)->setFocus();
    return true;
}

bool ItemEditor::MoveTo(Move move)
{
    Form_Load();
    if (addMode_ || codes_.isEmpty())
        return false;
    // Has to come before current_ changes, because saving writes the new code to codes_[current_].
    if (!saveShownRecord())
        return false;
    current_ = ui::NavigationBar::Target(int(move), current_, int(codes_.size()));
    try {
        LoadCurrentRecord();
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
    }
    return true;
}

void ItemEditor::CloseWindow() { reject(); }

void ItemEditor::PickRegion()
{
    const auto regions = ItemWindows::ShowModalByName(QStringLiteral("BASE_dqzl"),
                                                      {{QStringLiteral("sDblicked"), QStringLiteral("增加客户")}}, this);
    const QString chosen = regions ? regions->property("ChosenRegion").toString() : QString();
    // Leaving the region window without a choice keeps the region already shown.
    if (regions && regions->result() == QDialog::Accepted && !chosen.isEmpty())
        labSsdq_->setText(chosen);
    // Back in the editor, as at every activation, typing starts at the code.
    boxes_.value(variant_.codeColumn)->setFocus();
}

// ---------------------------------------------------------------- keys

bool ItemEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Enter is passed on and does not move the focus.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                           && !(key->modifiers() & Qt::ShiftModifier);
        if (enter) {
            // Finds the column from the box by a reverse lookup. enterMoves maps that column to
            // the next one, and the word "save" is reserved for saving.
            const QString column = boxes_.key(qobject_cast<QLineEdit*>(watched));
            QString target = variant_.enterMoves.value(column);
            // The name leads to the first field of the page on view.
            if (target.isEmpty() && column == variant_.nameColumn && pages_)
                target = pages_->currentIndex() == 0 ? QStringLiteral("lxr") : QStringLiteral("zzskhyhjzh");
            if (target == QStringLiteral("save")) {
                // With the code or the name still blank, Enter at the last box does nothing.
                if (command1_->isEnabled())
                    Save();
            } else if (QLineEdit* next = boxes_.value(target)) {
                next->setFocus();
            }
            // Swallowed even when no target was found, so the box itself never handles a plain
            // Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ItemEditor::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the boxes; the dialog's default button would otherwise save from any of them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Other keys keep the dialog's own handling; Esc reaches reject() this way.
    QDialog::keyPressEvent(event);
}

void ItemEditor::reject()
{
    // Save reports whether the record was stored. If mayLeave returns false, the window stays open
    // with its edits.
    if (shown_->mayLeave([this] { return Save(); }))
        QDialog::reject();
}
