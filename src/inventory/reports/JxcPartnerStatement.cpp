// The partner statement: balance brought forward, the month's movements and the balance owed.
#include "inventory/reports/JxcPartnerStatement.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The window shows what one customer or supplier owes or is owed for a month, built from the
// opening balance, the documents and the settlements. Every way of choosing a partner, by code,
// name, picker or region list, writes Text1 and Text2 and ends in RefreshGrid, which looks the
// partner up and rebuilds the grid. There row 1 holds the opening balance, the movement rows
// follow, and the balance owed is worked out last from the cells above it. ready_ is false while
// the code itself changes the boxes, so handlers that check it do not start another refresh.
const QString JxcPartnerStatement::kFormName = QStringLiteral("Kv_选择客户");

JXC_REGISTER_FORM_NAMED(JxcPartnerStatement, "Kv_选择客户")

namespace {

using JxcSql::q;

// One kind of movement for both roles. column decides its effect on the balance: addBalanceOwed
// adds column 2 and subtracts column 3.
struct StatementMovementKind {
    const char* supplierType;
    const char* customerType;
    int column;
    QColor colour;
    const char* supplierLabel; // with details
    const char* customerLabel;
    const char* supplierSumLabel; // without
    const char* customerSumLabel;
    bool settlement; // amount in units in ckb, only where it is not 0
};

// The order here is the order of the rows in the grid. For a customer J12 raises the balance,
// while J14 and J16 lower it.
const StatementMovementKind kStatementMovements[] = {
    {"J02", "J12", 2, QColor(255, 255, 192), "采购单", "销售单", "采购费用", "销售费用", false},
    {"J04", "J14", 3, QColor(255, 224, 192), "退货单", "退货单", "退货金额", "退货金额", false},
    {"J06", "J16", 3, QColor(192, 255, 192), "付款单", "收款单", "付款金额", "收款金额", true},
};

// zhj holds the document total in cents.
vb::Cents statementDocumentTotal(const QVariant& zhj) { return vb::Cents::fromCents(qint64(std::llround(vb::Val(zhj)))); }

// A zero amount leaves the cell blank; the sum rows do not use this and show their zero.
QString statementCell(const vb::Cents& amount) { return amount.isZero() ? QString() : amount.toText(); }

// Blank cells, and others that do not parse as an amount, count as zero, so the balance can read
// columns 2 and 3 of every row.
vb::Cents statementCellAmount(const QString& text) { return vb::Cents::tryParse(text).value_or(vb::Cents()); }

} // namespace

JxcPartnerStatement::JxcPartnerStatement(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    auto* outer = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    auto* boxes = new QGridLayout;
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    // ' and | never reach a query, typed or pasted
    for (QLineEdit* box : {Text1, Text2})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'|]*")), box));
    Command1 = new QPushButton(QStringLiteral("…"), this);
    Command1->setAutoDefault(false);
    Command1->setFixedWidth(28);
    NameLabel = new QLabel(QStringLiteral("供应商名称:"), this);
    CmbKjqj = new QComboBox(this);
    for (int m = 1; m <= 12; ++m)
        CmbKjqj->addItem(QStringLiteral("  %1月").arg(m));
    Check1 = new QCheckBox(QStringLiteral("显示明细"), this);
    boxes->addWidget(new QLabel(QStringLiteral("编号："), this), 0, 0);
    boxes->addWidget(Text1, 0, 1);
    boxes->addWidget(Command1, 0, 2);
    boxes->addWidget(NameLabel, 0, 3);
    boxes->addWidget(Text2, 0, 4);
    boxes->addWidget(new QLabel(QStringLiteral("会计期间:"), this), 1, 0);
    boxes->addWidget(CmbKjqj, 1, 1);
    boxes->addWidget(Check1, 1, 3, 1, 2);
    main->addLayout(boxes);
    Grid1 = new ui::FlexGrid(this);
    main->addWidget(Grid1);
    outer->addLayout(main, 1);

    // Holds the region box and the customer list in one widget, so Load can show or hide them
    // together.
    Picture1 = new QWidget(this);
    Picture1->setFixedWidth(ui::twipsToPixels(2400));
    auto* region = new QVBoxLayout(Picture1);
    region->setContentsMargins(0, 0, 0, 0);
    auto* regionRow = new QHBoxLayout;
    regionRow->addWidget(new QLabel(QStringLiteral("地区："), Picture1));
    Text3 = new QLineEdit(Picture1);
    Text3->setReadOnly(true);
    regionRow->addWidget(Text3);
    Command2 = new QPushButton(QStringLiteral("…"), Picture1);
    Command2->setAutoDefault(false);
    Command2->setFixedWidth(28);
    regionRow->addWidget(Command2);
    region->addLayout(regionRow);
    List1 = new QListWidget(Picture1);
    // List2 holds the codes behind the names in List1. It stays hidden, and the two are matched by
    // row number alone.
    List2 = new QListWidget(Picture1);
    List2->hide();
    region->addWidget(List1);
    outer->addWidget(Picture1);

    // textEdited is sent for typing but not for setText, so RefreshGrid can write the partner's
    // code and name into the boxes without calling these handlers again.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& code) { typeCode(code); });
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& name) { typeName(name); });
    connect(Command1, &QPushButton::clicked, this, [this] { PickPartner(); });
    connect(Command2, &QPushButton::clicked, this, [this] { PickRegion(); });
    // Entry 0 is January, so the month is the index plus one.
    connect(CmbKjqj, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseMonth(index + 1); });
    connect(Check1, &QCheckBox::toggled, this, [this] {
        if (ready_)
            RefreshGrid();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { chooseRegionCustomer(List1->row(item)); });
    ClearGrid();
}

void JxcPartnerStatement::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

// Puts the window into its starting state for the role, with no partner chosen, which gives an
// opening balance and a balance owed of zero. The showing event calls it once, after the role
// could be set, so captions and headers drawn earlier by the constructor are written again here.
void JxcPartnerStatement::Load()
{
    loaded_ = true;
    ready_ = false;
    Text3->clear();
    List1->clear();
    List2->clear();
    Picture1->setVisible(IsCustomer());
    resize(ui::twipsToPixels(IsCustomer() ? 8715 : 6100), ui::twipsToPixels(5200));
    // The clamp keeps the month from 1 to 12, so month_ - 1 is always an entry of CmbKjqj.
    month_ = std::clamp(int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [ue] FROM [qpls]")))), 1, 12);
    CmbKjqj->setCurrentIndex(month_ - 1);
    setWindowTitle(IsCustomer() ? QStringLiteral("收款情况") : QStringLiteral("付款情况"));
    NameLabel->setText(IsCustomer() ? QStringLiteral("客户名称:") : QStringLiteral("供应商名称:"));
    Text1->clear();
    Text2->clear();
    RefreshGrid();
    ready_ = true;
}

void JxcPartnerStatement::ClearGrid()
{
    Grid1->Clear();
    Grid1->setCols(4);
    // Row 0 is the header and row 1 the opening balance. Other methods rely on this: movements are
    // appended from row 2, and addBalanceOwed starts its sum there.
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    const QString headers[] = {QStringLiteral("业务类型"), QStringLiteral("单据编号"),
                               IsCustomer() ? QStringLiteral("销售金额") : QStringLiteral("采购金额"), QStringLiteral("冲抵金额")};
    const int widths[] = {1280, 1850, 1340, 1340};
    for (int c = 0; c < 4; ++c) {
        Grid1->setTextMatrix(0, c, headers[c]);
        Grid1->setColWidth(c, widths[c]);
        Grid1->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        Grid1->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    }
    Grid1->setTextMatrix(1, 0, IsCustomer() ? QStringLiteral("期初应收：") : QStringLiteral("期初应付："));
}

// Looks the partner up by exact code, exact name or both, so a half-typed code usually finds
// nothing and shows zeros. When found, the stored code and name replace the typed text, and the
// opening balance and movements are added.
void JxcPartnerStatement::RefreshGrid()
{
    ClearGrid();
    const int year = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [ij] FROM [qpls]"))));
    const QString code = Text1->text();
    const QString name = Text2->text();
    if (!code.isEmpty() || !name.isEmpty()) {
        QString sql = QStringLiteral("SELECT * FROM [%1] WHERE [dm]<>''").arg(IsCustomer() ? QStringLiteral("kehu") : QStringLiteral("gys"));
        if (!code.isEmpty())
            sql += QStringLiteral(" AND [dm]=") + q(code);
        if (!name.isEmpty())
            sql += QStringLiteral(" AND [mc]=") + q(name);
        auto partner = mdlDAO::OpenRecordset(sql);
        if (!partner->eof()) {
            // The earlier state is kept and put back, because callers such as typeCode have
            // already cleared ready_ and set it again themselves.
            const bool wasReady = ready_;
            ready_ = false;
            const QString partnerCode = JxcSql::text(partner, QStringLiteral("dm"));
            // Must come before fillRegionList, which looks at whether Text1 is empty, and before
            // addMovementRows, which takes the partner's code from Text1.
            Text1->setText(partnerCode);
            Text2->setText(JxcSql::text(partner, QStringLiteral("mc")));
            List1->clear();
            List2->clear();
            Text3->clear();
            if (IsCustomer()) {
                const QString region = JxcSql::text(partner, QStringLiteral("Ssdq"));
                // A customer without a region leaves the region box and both lists empty.
                if (!region.isEmpty()) {
                    fillRegionList(region);
                    for (int i = 0; i < List2->count(); ++i) {
                        if (List2->item(i)->text().startsWith(partnerCode)) {
                            List2->setCurrentRow(i);
                            List1->setCurrentRow(i);
                            Text3->setText(region);
                            break;
                        }
                    }
                }
            }
            const QString openingColumn = IsCustomer() ? QStringLiteral("Qcys") : QStringLiteral("Qcyf");
            QString opening = JxcSql::text(partner, openingColumn);
            // An opening balance that was never entered is passed on as "0". The month goes along,
            // so the figure is the one brought forward to the month shown.
            Grid1->setTextMatrix(1, 1, mAccount::GetPartnerOpeningBalance(Role, partnerCode,
                                                                          opening.isEmpty() ? QStringLiteral("0") : opening, month_));
            partner->close();
            addMovementRows(year);
            ready_ = wasReady;
        } else {
            Grid1->setTextMatrix(1, 1, QStringLiteral("0.00"));
        }
    } else {
        Grid1->setTextMatrix(1, 1, QStringLiteral("0.00"));
    }
    // Has to run last, since it sums the rows that are in the grid by then; it also runs when no
    // partner was found, so the last row is never missing.
    addBalanceOwed();
}

// Runs one query per kind for the chosen partner, year and month. With details each document gets
// a row and no sum row follows; without details each kind gets exactly one sum row, even when it
// has no documents.
void JxcPartnerStatement::addMovementRows(int year)
{
    const QString partnerColumn = IsCustomer() ? QStringLiteral("LSZD2") : QStringLiteral("gys");
    const bool details = Check1->isChecked();
    for (const StatementMovementKind& kind : kStatementMovements) {
        const QString type = QString::fromLatin1(IsCustomer() ? kind.customerType : kind.supplierType);
        // Sorting by Val([id]) orders the ids as numbers, so 10 comes after 9. The zero filter is
        // added only for settlements.
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [dh], [zhj], [ckb] FROM [jxcgczb] WHERE [djlx]=%1 AND [%2]=%3 AND Year([fsrq])=%4 "
                           "AND Month([fsrq])=%5%6 ORDER BY Val([id])")
                .arg(q(type), partnerColumn, q(Text1->text()), QString::number(year), QString::number(month_),
                     kind.settlement ? QStringLiteral(" AND Val([ckb])<>0") : QString()));
        vb::Scaled sum = vb::Scaled::fromUnits(0, 6);
        for (; !rs->eof(); rs->moveNext()) {
            // a payment's ckb is in units, a document's zhj in cents
            const vb::Scaled amount = kind.settlement ? vb::ValExact(rs->field(2), 6)
                                                      : statementDocumentTotal(rs->field(1)).toScaled().rescaled(6);
            sum += amount;
            if (!details)
                continue;
            const int row = Grid1->Rows();
            Grid1->setRows(row + 1);
            Grid1->setTextMatrix(row, 0, QString::fromUtf8(IsCustomer() ? kind.customerLabel : kind.supplierLabel));
            Grid1->setTextMatrix(row, 1, JxcSql::text(rs, QStringLiteral("dh")));
            Grid1->setTextMatrix(row, kind.column, statementCell(vb::Cents::fromScaled(amount)));
            colourRow(row, kind.colour);
        }
        if (details)
            continue;
        const int row = Grid1->Rows();
        Grid1->setRows(row + 1);
        Grid1->setTextMatrix(row, 0, QString::fromUtf8(IsCustomer() ? kind.customerSumLabel : kind.supplierSumLabel));
        // Rounded to cents once, after the exact sum of the kind's documents.
        Grid1->setTextMatrix(row, kind.column, vb::Cents::fromScaled(sum).toText());
        colourRow(row, kind.colour);
    }
}

// The balance owed adds the cells as they are shown, so each amount counts with its two decimals.
void JxcPartnerStatement::addBalanceOwed()
{
    // Opening balance plus column 2 minus column 3. With 1000.00 brought forward, sales of 500.00,
    // returns of 50.00 and receipts of 300.00, the result is 1150.00.
    vb::Cents owed = statementCellAmount(Grid1->TextMatrix(1, 1));
    for (int r = 2; r < Grid1->Rows(); ++r)
        owed = owed + statementCellAmount(Grid1->TextMatrix(r, 2)) - statementCellAmount(Grid1->TextMatrix(r, 3));
    // Appended only after the loop, so the result row is not part of its own sum.
    const int row = Grid1->Rows();
    Grid1->setRows(row + 1);
    Grid1->setTextMatrix(row, 0, QStringLiteral("欠款金额："));
    Grid1->setTextMatrix(row, 1, owed.toText());
    // the colouring moved the selection; it rests on the first cell
    Grid1->setRow(1);
    Grid1->setCol(0);
    Grid1->setRowSel(1);
    Grid1->setColSel(0);
}

// Selects columns 0 to 3 of the row and lets flexFillRepeat spread one colour over the selection.
// The fill style goes back to single afterwards, so that later cell settings touch one cell only.
void JxcPartnerStatement::colourRow(int row, const QColor& colour)
{
    Grid1->setRow(row);
    Grid1->setCol(0);
    Grid1->setRowSel(row);
    Grid1->setColSel(3);
    Grid1->setFillStyle(ui::FlexGrid::flexFillRepeat);
    Grid1->setCellBackColor(colour);
    Grid1->setFillStyle(ui::FlexGrid::flexFillSingle);
}

// Keeps the partner in the boxes and only recalculates for the other month.
void JxcPartnerStatement::chooseMonth(int month)
{
    month_ = std::clamp(month, 1, 12);
    if (ready_)
        RefreshGrid();
}

void JxcPartnerStatement::typeCode(const QString& code)
{
    if (!ready_)
        return;
    ready_ = false;
    // The old name has to go: RefreshGrid joins code and name with AND, and a new code with the
    // previous partner's name would find nobody.
    Text2->clear();
    Text1->setText(code);
    RefreshGrid();
    ready_ = true;
}

// The counterpart of typeCode, with the code emptied so that the name alone decides. If several
// partners share the name, the first record returned is shown.
void JxcPartnerStatement::typeName(const QString& name)
{
    if (!ready_)
        return;
    ready_ = false;
    Text1->clear();
    Text2->setText(name);
    RefreshGrid();
    ready_ = true;
}

void JxcPartnerStatement::PickPartner()
{
    // The picker gets its caller and party class through these globals and the current code as a
    // property; its choice is read back from gstrPickResult.
    mdlGlobal::gstrPickCaller = QStringLiteral("进销存");
    mdlGlobal::gstrPickClass = KvJxc::GetPartyClass(Role);
    FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), Text1->text().trimmed()}});
    const QString picked = mdlGlobal::gstrPickResult;
    // No choice, or the same code again, leaves the statement as it is.
    if (picked.isEmpty() || picked == Text1->text())
        return;
    ready_ = false;
    Text2->clear();
    Text1->setText(picked);
    RefreshGrid();
    ready_ = true;
}

// Only fills the customer list of the chosen region. The statement itself changes when a customer
// in that list is double-clicked.
void JxcPartnerStatement::PickRegion()
{
    mdlGlobal::gstrPickCaller = QStringLiteral("进销存");
    RegionId.clear();
    // Emptied before the dialog opens, so a result left by an earlier pick is not taken for this
    // one.
    mdlGlobal::gstrPickResult.clear();
    if (auto picker = FormRegistry::Create(QStringLiteral("BASE_dqzl_Edit_csy"), this)) {
        dialogs::ShowModal(*picker);
        const QVariant id = picker->property("ChosenId");
        // An id that is missing or 0 counts as no region and leaves RegionId empty.
        RegionId = id.isValid() && id.toInt() != 0 ? id.toString() : QString();
    }
    if (mdlGlobal::gstrPickResult.isEmpty())
        return;
    Text3->setText(mdlGlobal::gstrPickResult);
    fillRegionList(mdlGlobal::gstrPickResult);
    mdlGlobal::gstrPickResult.clear();
}

void JxcPartnerStatement::fillRegionList(const QString& region)
{
    List1->clear();
    List2->clear();
    // Each pass adds one code and one name, which keeps List1 and List2 in step even when a name
    // is empty or occurs twice.
    for (auto rs = mdlDAO::OpenRecordset(
             QStringLiteral("SELECT [Dm], [Mc] FROM [kehu] WHERE [Ssdq]=%1 ORDER BY [dm]").arg(q(region)));
         !rs->eof(); rs->moveNext()) {
        const QString code = JxcSql::text(rs, QStringLiteral("Dm"));
        const QString name = JxcSql::text(rs, QStringLiteral("Mc"));
        List2->addItem(code);
        List1->addItem(name);
        List1->item(List1->count() - 1)->setToolTip(QStringLiteral("代码：%1   名称：%2").arg(code, name));
    }
    // The first code is preselected only while no partner is entered; otherwise RefreshGrid looks
    // for the partner's own row.
    if (List2->count() > 0 && Text1->text().isEmpty())
        List2->setCurrentRow(0);
}

// position is a row of List1 and picks the code from the same row of List2.
void JxcPartnerStatement::chooseRegionCustomer(int position)
{
    if (position < 0 || position >= List2->count())
        return;
    ready_ = false;
    // The code is copied into Text1 first, because RefreshGrid clears both lists and refills them
    // from the customer's own region.
    Text1->setText(List2->item(position)->text());
    Text2->clear();
    RefreshGrid();
    ready_ = true;
}
