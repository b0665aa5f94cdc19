#include "assets/card/FA_zcbd.h"

#include "assets/FA_fssb.h"
#include "assets/card/FA_bdlb.h"
#include "assets/store/PeriodCardChange.h"
#include "assets/store/AssetTables.h"
#include "assets/store/ChangeRecords.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/OperatorTables.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "inventory/store/KvJxc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AssetKeyBoxes.h"
#include "platform/ui/DateBoxStep.h"
#include "platform/ui/DateMarkers.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ShownRecord.h"
#include "platform/ui/UpDown.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/VoucherMarks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(FA_zcbd)

namespace zcbd {

QString g_isWinShowWhere;

const QString kWorkload = QStringLiteral("工作量法");
const QString kSeparator = QStringLiteral("───────");
const QString kNoItems = QStringLiteral("(无)");
const QString kCaptionTitle = QStringLiteral("Corvane财务软件");
const QString kHint = QStringLiteral("提示：");
const QStringList kMethods = {QStringLiteral("不计提折旧"), QStringLiteral("平均年限法"), kWorkload,
                              QStringLiteral("年数总和法"), QStringLiteral("双倍余额递减法")};

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
// The card's batch while it is open: its change records and its assets' equipment.
QString pending() { return mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetChanges); }
QString equipment() { return mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetEquipment); }
QString textOf(const QVariant& v) { return AssetTables::TextOf(v); }
QString rtrim(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}
QString quoted(const QString& code) { return QStringLiteral("\"") + code + QStringLiteral("\""); }
QString bracketed(const QString& code) { return QStringLiteral("【") + code + QStringLiteral("】"); }

void box(const QString& text, int icon) { mdlGlobal::ShowMsgBox(text, icon, kCaptionTitle); }
void hint(const QString& text, int icon = dialogs::vbInformation) { dialogs::MsgBox(text, icon, kHint); }

constexpr auto rowOf = &ChangeRecords::RowOf;
constexpr auto nonZero = &ChangeRecords::NonZero;
constexpr auto isoDate = &ChangeRecords::IsoDate;

QVariantMap firstRow(const QString& sql)
{
    auto rs = mdlDAO::OpenRecordset(sql);
    return rs->eof() ? QVariantMap() : rowOf(*rs);
}


QString col(const QVariantMap& row, const char* name) { return textOf(row.value(QString::fromLatin1(name))); }


bool shown(const QWidget* w) { return !w->isHidden(); }

void selectText(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    c->setCurrentIndex(i);
    if (i < 0 && c->isEditable())
        c->setEditText(text);
}

QString bookDate()
{
    const QVariantMap s = firstRow(QStringLiteral("SELECT iJ, UE, ri FROM qpls"));
    return QStringLiteral("%1-%2-%3").arg(int(vb::Val(col(s, "ij"))), 4, 10, QChar(u'0'))
        .arg(int(vb::Val(col(s, "ue"))), 2, 10, QChar(u'0'))
        .arg(int(vb::Val(col(s, "ri"))), 2, 10, QChar(u'0'));
}

// Home amounts of 10^13 and more do not fit the stored columns and are refused.
const vb::Cents kAmountLimit = vb::Cents::fromCents(1000000000000000LL);


struct ItemTable {
    QString table, key, name, word;
};
ItemTable itemTableOf(const QString& category)
{
    switch (int(vb::Val(textOf(mdlDAO::GetScalar(QStringLiteral("SELECT icon FROM leibie WHERE lb = ") + q(category)))))) {
    case 6: return {QStringLiteral("GYS"), QStringLiteral("dm"), QStringLiteral("mc"), QStringLiteral("供应商")};
    case 2: return {QStringLiteral("kehu"), QStringLiteral("dm"), QStringLiteral("mc"), QStringLiteral("客户")};
    case 3: return {QStringLiteral("bumen"), QStringLiteral("bmdm"), QStringLiteral("bmmc"), QStringLiteral("部门")};
    case 1: return {QStringLiteral("zhiyuan"), QStringLiteral("职员代码"), QStringLiteral("职员姓名"), QStringLiteral("职员")};
    default: return {category, QStringLiteral("dm"), QStringLiteral("mc"), QString()};
    }
}

// The item's name, or nullopt when the class's table has no such item (or no such table).
std::optional<QString> itemName(const QString& category, const QString& itemCode)
{
    const ItemTable t = itemTableOf(category);
    if (!mdlDAO::TableExists(t.table))
        return std::nullopt;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                        .arg(mdlDAO::QuoteIdentifier(t.name), mdlDAO::QuoteIdentifier(t.table),
                                             mdlDAO::QuoteIdentifier(t.key), q(itemCode)));
    if (rs->eof())
        return std::nullopt;
    return textOf(rs->field(0));
}

} // namespace zcbd

QString FA_zcbd::ChangeableFrom(const QString& scrapped)
{
    const QStringList parts = scrapped.split(u'-');
    int year = int(vb::Val(parts.value(0))), month = int(vb::Val(parts.value(1))) + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    return QStringLiteral("只有在%1年%2月可变动。").arg(year).arg(month);
}

QString FA_zcbd::IsWinShowWhere() { return zcbd::g_isWinShowWhere; }

FA_zcbd::FA_zcbd(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FA_zcbd"));
    shown_ = new ui::ShownRecord(this);
    shown_->setChangedTest([this] { return CardChanged(); });
    buildLayout();
    shown_->exclude(chkbdxx); // shows the change frame, no part of the change
    wireKeys();
}

FA_zcbd::~FA_zcbd()
{
    if (!unloaded_)
        Form_Unload();
}

void FA_zcbd::buildLayout()
{
    const auto edit = [this](const char* name, const QString& text = {}) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto button = [this](const char* name, const QString& caption) {
        // Enter in a field moves on; it never presses a button of the card.
        auto* b = ui::NamedButton(caption, QString::fromLatin1(name), this);
        if (caption == QStringLiteral("..."))
            b->setFixedWidth(28);
        return b;
    };
    const auto label = [this](const QString& caption, const char* name = "") {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };

    txtDaiMa = edit("txtDaiMa");
    txtmingcheng = edit("txtmingcheng");
    txtrzrq = edit("txtrzrq");
    txtxinghao = edit("txtxinghao");
    txtcfdd = edit("txtcfdd");
    txtSymj = edit("txtSymj", QStringLiteral("0.00"));
    txtninxian = edit("txtninxian", QStringLiteral("0"));
    txtgzldw = edit("txtgzldw");
    txtljzj = edit("txtljzj", QStringLiteral("0.00"));
    txtjizi = edit("txtjizi", QStringLiteral("0.00"));
    txtyjjcz = edit("txtyjjcz", QStringLiteral("0.00"));
    txthuilv = edit("txthuilv");
    txtyuanbi = edit("txtyuanbi", QStringLiteral("0.00"));
    txtbenweibi = edit("txtbenweibi", QStringLiteral("0.00"));
    txtkmdm = edit("txtkmdm");
    txthskm = edit("txthskm");
    txtyztz = edit("txtyztz", QStringLiteral("0.00"));
    txtyzyx = edit("txtyzyx", QStringLiteral("0.00"));
    txtljzjtz = edit("txtljzjtz", QStringLiteral("0.00"));
    txtljzjyx = edit("txtljzjyx", QStringLiteral("0.00"));
    txtyjjcztz = edit("txtyjjcztz", QStringLiteral("0.00"));
    txtyjjczyx = edit("txtyjjczyx", QStringLiteral("0.00"));
    txtsynxtz = edit("txtsynxtz", QStringLiteral("0"));
    txtsynxyx = edit("txtsynxyx", QStringLiteral("0"));
    txtgzldwtz = edit("txtgzldwtz");
    txtgzldwyx = edit("txtgzldwyx");
    txtjztz = edit("txtjztz", QStringLiteral("0.00"));
    for (QLineEdit* e : {txtyzyx, txtljzjyx, txtyjjczyx, txtsynxyx, txtgzldwyx, txtjztz, txtjizi})
        e->setReadOnly(true);
    // Codes never hold the characters that the stored texts use as quote and separator.
    for (QLineEdit* e : {txtDaiMa, txtkmdm, txthskm})
        ui::RefuseCharacters(e, QStringLiteral("'|"));

    cmbzjfs = combo("cmbzjfs");
    cmbleibie = combo("cmbleibie");
    cmbsyqk = combo("cmbsyqk");
    cmbsyqk->addItems({QStringLiteral("使用中"), QStringLiteral("未使用"), QStringLiteral("不需用"), QStringLiteral("经营性租出"),
                       QStringLiteral("融资性租出")});
    cmbsyqk->setCurrentIndex(-1);
    cmbsybm = combo("cmbsybm");
    cmbzhejiu = combo("cmbzhejiu");
    cmbzhejiu->addItems(zcbd::kMethods);
    cmbbibie = combo("cmbbibie");
    cmbzjffbd = combo("cmbzjffbd");
    cmbzjffbd->addItems(zcbd::kMethods);
    cmbndsytz = combo("cmbndsytz");
    cmbndsytz->addItems({zcbd::kMethods[0], zcbd::kMethods[1], zcbd::kMethods[2], zcbd::kMethods[4], zcbd::kMethods[3]});
    lstdaima = new QListWidget(this);
    lstdaima->setObjectName(QStringLiteral("lstdaima"));
    const auto upDown = [this](const char* name) {
        auto* u = new UpDown(this);
        u->setObjectName(QString::fromLatin1(name));
        return u;
    };
    spbninxian = upDown("spbninxian");
    spbnxtz = upDown("spbnxtz");
    spbrzrq = upDown("spbrzrq");

    cmdopen = button("cmdopen", QStringLiteral("..."));
    cmdzjfs = button("cmdzjfs", QStringLiteral("..."));
    cmdleibie = button("cmdleibie", QStringLiteral("..."));
    cmdsybm = button("cmdsybm", QStringLiteral("..."));
    cmdkmdm = button("cmdkmdm", QStringLiteral("..."));
    cmdhskm = button("cmdhskm", QStringLiteral("..."));
    cmdappend = button("cmdappend", QStringLiteral("新增"));
    cmddelete = button("cmddelete", QStringLiteral("删除"));
    cmdsure = button("cmdsure", QStringLiteral("确定"));
    cmdcancel = button("cmdcancel", QStringLiteral("取消"));
    cmdjzpz = button("cmdjzpz", QStringLiteral("记帐凭证..."));
    cmdfssb = button("cmdfssb", QStringLiteral("附属设备..."));
    chkbdxx = new QCheckBox(QStringLiteral("显示变动信息"), this);
    chkbdxx->setObjectName(QStringLiteral("chkbdxx"));

    labDate = label(QStringLiteral("入帐日期："));
    labMethod = label(QStringLiteral("增加方式:"));
    labzjkm = label(QString(), "labzjkm");
    khdm = label(QStringLiteral("客户代码:"), "khdm");
    ninxian = label(QStringLiteral("预计使用年限  :"), "ninxian");
    gzldw = label(QStringLiteral("工作量计量单位:"), "gzldw");
    synxtz = label(QStringLiteral("预计使用年限调整:"), "synxtz");
    gzldwtz = label(QStringLiteral("工作量计量单位  :"), "gzldwtz");
    labHuilv = label(QStringLiteral("汇率:"));
    labYuanbi = label(QStringLiteral("原  币:"));

    const auto pair = [](QWidget* a, QWidget* b) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a, 1);
        h->addWidget(b);
        return w;
    };

    auto* head = new QGridLayout;
    head->addWidget(label(QStringLiteral("代码:")), 0, 0);
    head->addWidget(pair(txtDaiMa, cmdopen), 0, 1);
    head->addWidget(label(QStringLiteral("名称:")), 0, 2);
    head->addWidget(txtmingcheng, 0, 3);
    head->addWidget(labDate, 1, 0);
    head->addWidget(pair(txtrzrq, spbrzrq), 1, 1);
    head->addWidget(labMethod, 1, 2);
    head->addWidget(pair(cmbzjfs, cmdzjfs), 1, 3);

    frameBasic = new QGroupBox(QStringLiteral("基本信息"), this);
    auto* basic = new QGridLayout(frameBasic);
    basic->addWidget(label(QStringLiteral("型    号:")), 0, 0);
    basic->addWidget(txtxinghao, 0, 1);
    basic->addWidget(label(QStringLiteral("类    别:")), 0, 2);
    basic->addWidget(pair(cmbleibie, cmdleibie), 0, 3);
    basic->addWidget(label(QStringLiteral("使用情况:")), 1, 0);
    basic->addWidget(cmbsyqk, 1, 1);
    basic->addWidget(label(QStringLiteral("使用部门:")), 1, 2);
    basic->addWidget(pair(cmbsybm, cmdsybm), 1, 3);
    basic->addWidget(label(QStringLiteral("存放地点:")), 2, 0);
    basic->addWidget(txtcfdd, 2, 1);
    basic->addWidget(label(QStringLiteral("使用面积：")), 2, 2);
    basic->addWidget(txtSymj, 2, 3);

    frameValue = new QGroupBox(QStringLiteral("原值"), this);
    auto* valueGrid = new QGridLayout(frameValue);
    valueGrid->addWidget(label(QStringLiteral("币别:")), 0, 0);
    valueGrid->addWidget(cmbbibie, 0, 1);
    valueGrid->addWidget(labHuilv, 0, 2);
    valueGrid->addWidget(txthuilv, 0, 3);
    valueGrid->addWidget(labYuanbi, 1, 0);
    valueGrid->addWidget(txtyuanbi, 1, 1);
    valueGrid->addWidget(label(QStringLiteral("本位币:")), 1, 2);
    valueGrid->addWidget(txtbenweibi, 1, 3);

    frameDepreciation = new QGroupBox(QStringLiteral("折旧信息"), this);
    auto* dep = new QGridLayout(frameDepreciation);
    dep->addWidget(label(QStringLiteral("折旧方法      :")), 0, 0);
    dep->addWidget(cmbzhejiu, 0, 1);
    dep->addWidget(ninxian, 0, 2);
    dep->addWidget(pair(txtninxian, spbninxian), 0, 3);
    dep->addWidget(gzldw, 1, 0);
    dep->addWidget(txtgzldw, 1, 1);
    dep->addWidget(label(QStringLiteral(" 累计折旧 :")), 1, 2);
    dep->addWidget(txtljzj, 1, 3);
    dep->addWidget(label(QStringLiteral(" 净    值 :")), 2, 0);
    dep->addWidget(txtjizi, 2, 1);
    dep->addWidget(label(QStringLiteral("预计净残值:")), 2, 2);
    dep->addWidget(txtyjjcz, 2, 3);
    dep->addWidget(frameValue, 3, 0, 1, 4);

    frameChange = new QGroupBox(QStringLiteral("变动信息"), this);
    auto* change = new QGridLayout(frameChange);
    const auto changeRow = [&](int r, QWidget* caption, QWidget* a, QWidget* b) {
        change->addWidget(caption, r, 0);
        change->addWidget(a, r, 1);
        if (b)
            change->addWidget(b, r, 2);
    };
    changeRow(0, label(QStringLiteral("固定资产原值调整:")), txtyztz, txtyzyx);
    changeRow(1, label(QStringLiteral("累计折旧调整    :")), txtljzjtz, txtljzjyx);
    changeRow(2, label(QStringLiteral("预计净残值调整  :")), txtyjjcztz, txtyjjczyx);
    changeRow(3, synxtz, pair(txtsynxtz, spbnxtz), txtsynxyx);
    changeRow(4, gzldwtz, txtgzldwtz, txtgzldwyx);
    changeRow(5, label(QStringLiteral("折旧方法变动    :")), cmbzjffbd, nullptr);
    changeRow(6, label(QStringLiteral("调整后净值      :")), txtjztz, nullptr);
    changeRow(7, label(QStringLiteral("以前年度损益调整:")), cmbndsytz, nullptr);

    frameAccount = new QGroupBox(QStringLiteral("折旧费用科目"), this);
    auto* account = new QGridLayout(frameAccount);
    account->addWidget(label(QStringLiteral("科目代码:")), 0, 0);
    account->addWidget(pair(txtkmdm, cmdkmdm), 0, 1);
    account->addWidget(labzjkm, 0, 2);
    account->addWidget(khdm, 1, 0);
    account->addWidget(pair(txthskm, cmdhskm), 1, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(head);
    left->addWidget(frameBasic);
    left->addWidget(frameDepreciation);
    left->addWidget(frameChange);
    left->addWidget(frameAccount);
    left->addWidget(chkbdxx);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(lstdaima, 1);
    for (QPushButton* b : {cmdappend, cmddelete, cmdsure, cmdcancel, cmdjzpz, cmdfssb})
        right->addWidget(b);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);
    lstdaima->setFixedWidth(150);
    setWindowTitle(QStringLiteral("固定资产增加"));

    connect(cmdsure, &QPushButton::clicked, this, &FA_zcbd::cmdsure_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &FA_zcbd::cmdcancel_Click);
    connect(cmdjzpz, &QPushButton::clicked, this, &FA_zcbd::cmdjzpz_Click);
    connect(cmdappend, &QPushButton::clicked, this, &FA_zcbd::cmdappend_Click);
    connect(cmddelete, &QPushButton::clicked, this, &FA_zcbd::cmddelete_Click);
    connect(cmdfssb, &QPushButton::clicked, this, [this] {
        FormRegistry::ShowByName(QStringLiteral("FA_fssb"), this,
                                 {{QStringLiteral("ChangeCardCode"), code()},
                                  {QStringLiteral("ModulName"), ModulName},
                                  {QStringLiteral("AppendMode"), AppendMode},
                                  {QStringLiteral("Batched"), ModulName == 1}});
    });
    connect(cmdopen, &QPushButton::clicked, this, [this] {
        FA_bdlb picker(this);
        picker.Card = this;
        dialogs::ShowModal(picker);
        txtDaiMa->setFocus();
    });
    connect(cmdkmdm, &QPushButton::clicked, this, [this] { UIBasic::PickAccountToTextBox(txtkmdm, false); });
    connect(cmdhskm, &QPushButton::clicked, this, [this] {
        mdlGlobal::gstrPickCaller = QStringLiteral("固定资产");
        mdlGlobal::gstrPickClass = remfzhsxm;
        FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this,
                                 {{QStringLiteral("AcctiveItem"), zcbd::rtrim(txthskm->text())}});
        if (!mdlGlobal::gstrPickResult.isEmpty())
            txthskm->setText(mdlGlobal::gstrPickResult);
        mdlGlobal::gstrPickResult.clear();
    });
    connect(cmdsybm, &QPushButton::clicked, this, [this] {
        mdlGlobal::gstrPickCaller = QStringLiteral("固定资产");
        mdlGlobal::gstrPickClass = KvJxc::GetPartyClass(QStringLiteral("部门"));
        mdlGlobal::gstrPickResult.clear();
        FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {});
        // The picker answers with the department's code; the card holds its name.
        const QString picked = mdlGlobal::gstrPickResult;
        mdlGlobal::gstrPickResult.clear();
        QString kept = cmbsybm->currentText();
        if (!picked.isEmpty())
            kept = AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT bmmc FROM bumen WHERE bmdm = ") + mdlDAO::QuoteSql(picked)));
        mdlPUB::FillComboFromTable(cmbsybm, QStringLiteral("bumen"), QStringLiteral("bmmc"), {}, {}, {}, true);
        cmbsybm->setCurrentIndex(cmbsybm->findText(kept));
    });
    const auto maintain = [this](const QString& form, QComboBox* combo, const std::function<void()>& refill) {
        const QString kept = combo->currentText();
        const int position = combo->currentIndex();
        FormRegistry::ShowByName(form, this, {{QStringLiteral("FromMenu"), false}, {QStringLiteral("SelectedName"), kept}});
        refill();
        const int i = combo->findText(kept);
        combo->setCurrentIndex(i >= 0 ? i : qMin(position, combo->count() - 1));
    };
    connect(cmdleibie, &QPushButton::clicked, this, [this, maintain] {
        maintain(QStringLiteral("FA_lb"), cmbleibie, [this] {
            mdlPUB::FillComboFromTable(cmbleibie, QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), QStringLiteral("1=1"),
                                       QStringLiteral("lbmc"), {}, true);
        });
    });
    connect(cmdzjfs, &QPushButton::clicked, this, [this, maintain] {
        maintain(QStringLiteral("FA_bdfs"), cmbzjfs, [this] { fillMethods(false); });
        markVoucher();
    });

    connect(cmbleibie, &QComboBox::activated, this, &FA_zcbd::cmbleibie_Click);
    connect(cmbzhejiu, &QComboBox::currentIndexChanged, this, &FA_zcbd::cmbzhejiu_Click);
    connect(cmbzjffbd, &QComboBox::currentIndexChanged, this, &FA_zcbd::cmbzjffbd_Click);
    connect(cmbbibie, &QComboBox::activated, this, &FA_zcbd::cmbbibie_Click);
    connect(cmbzjfs, &QComboBox::activated, this, &FA_zcbd::cmbzjfs_Click);
    connect(chkbdxx, &QCheckBox::clicked, this, &FA_zcbd::chkbdxx_Click);
    connect(txtkmdm, &QLineEdit::textChanged, this, &FA_zcbd::txtkmdm_Change);
    connect(txthskm, &QLineEdit::textChanged, this, &FA_zcbd::txthskm_Change);
    connect(txtyuanbi, &QLineEdit::textEdited, this, &FA_zcbd::txtyuanbi_Change);
    // Typing a foreign amount marks the voucher also while there is no rate to convert it with.
    connect(txtyuanbi, &QLineEdit::textEdited, this, &FA_zcbd::markVoucher);
    connect(txthuilv, &QLineEdit::textEdited, this, &FA_zcbd::txtyuanbi_Change);
    connect(txtbenweibi, &QLineEdit::textEdited, this, &FA_zcbd::txtbenweibi_Change);
    connect(txtljzj, &QLineEdit::textEdited, this, &FA_zcbd::txtljzj_Change);
    connect(txtyztz, &QLineEdit::textEdited, this, &FA_zcbd::txtyztz_Change);
    connect(txtljzjtz, &QLineEdit::textEdited, this, &FA_zcbd::txtljzjtz_Change);
    connect(txtyjjcztz, &QLineEdit::textEdited, this, &FA_zcbd::txtyjjcztz_Change);
    connect(txtsynxtz, &QLineEdit::textEdited, this, &FA_zcbd::txtsynxtz_Change);
    connect(txtgzldwtz, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            txtgzldwyx->setText(t);
    });
    connect(txtDaiMa, &QLineEdit::editingFinished, this, [this] {
        // the code box loses the focus also as the card closes, after its batch was stored or dropped
        if (!unloaded_)
            Txtdaima_LostFocus();
    });
    connect(txtDaiMa, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (remlstdaimaindex == listIndex() && lstdaima->currentItem())
            lstdaima->currentItem()->setText(t.trimmed());
    });
    connect(txthuilv, &QLineEdit::editingFinished, this, &FA_zcbd::txthuilv_LostFocus);
    connect(lstdaima, &QListWidget::itemClicked, this, [this] { lstdaima_Click(); });
    for (QLineEdit* e : {txtmingcheng, txtxinghao, txtSymj, txtcfdd, txtninxian, txtgzldw, txtyjjcz})
        connect(e, &QLineEdit::textEdited, this, [] { mdlGlobal::gblnVoucherDirty = false; });
}

// ------------------------------------------------------------------------------------------ keyboard

void FA_zcbd::wireKeys()
{
    using AssetKeyBoxes::Editor;
    const std::pair<QLineEdit*, Editor> editors[] = {
        {txtninxian, Editor::Integer},     {txtsynxtz, Editor::SignedInteger}, {txtyjjcz, Editor::Amount},
        {txtSymj, Editor::Amount},         {txtbenweibi, Editor::Amount},      {txtyuanbi, Editor::Amount},
        {txtljzj, Editor::Amount},         {txtyztz, Editor::SignedAmount},    {txtljzjtz, Editor::SignedAmount},
        {txtyjjcztz, Editor::SignedAmount}, {txthuilv, Editor::Rate},      {txtrzrq, Editor::Date}};
    for (const auto& [box, editor] : editors)
        AssetKeyBoxes::Attach(box, editor);
    txtrzrq->setMaxLength(10);

    // Installed after the editors, so that this card sees Enter before them.
    for (QWidget* w : QList<QWidget*>{txtDaiMa, txtmingcheng, txtxinghao, cmbleibie, txtSymj, cmbsyqk, cmbsybm, txtcfdd, txtkmdm,
                                      txthskm, txtrzrq, cmbzhejiu, txtninxian, txtgzldw, cmbbibie, txtyuanbi, txthuilv,
                                      txtbenweibi, txtljzj, txtyjjcz, chkbdxx, cmbzjffbd, txtsynxtz, txtgzldwtz, txtyztz,
                                      txtyjjcztz, txtljzjtz, txtsynxyx, cmbzjfs})
        w->installEventFilter(this);

    connect(spbninxian, &UpDown::UpClick, this, &FA_zcbd::spbninxian_UpClick);
    connect(spbninxian, &UpDown::DownClick, this, &FA_zcbd::spbninxian_DownClick);
    connect(spbnxtz, &UpDown::UpClick, this, &FA_zcbd::spbnxtz_UpClick);
    connect(spbnxtz, &UpDown::DownClick, this, &FA_zcbd::spbnxtz_DownClick);
    connect(spbrzrq, &UpDown::UpClick, this, &FA_zcbd::spbrzrq_UpClick);
    connect(spbrzrq, &UpDown::DownClick, this, &FA_zcbd::spbrzrq_DownClick);

    dateMarkers = new DateMarkers(txtrzrq);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &FA_zcbd::Timer1_Timer);
}

void FA_zcbd::spbninxian_UpClick() { AssetKeyBoxes::StepWhole(txtninxian, true, 0); }
void FA_zcbd::spbninxian_DownClick() { AssetKeyBoxes::StepWhole(txtninxian, false, 0); }
void FA_zcbd::spbnxtz_UpClick() { AssetKeyBoxes::StepWhole(txtsynxtz, true, -99999999); }
void FA_zcbd::spbnxtz_DownClick() { AssetKeyBoxes::StepWhole(txtsynxtz, false, -99999999); }

void FA_zcbd::spbrzrq_UpClick()
{
    DateBoxStep::Step(txtrzrq, true);
    PlaceDateMarkers();
}

void FA_zcbd::spbrzrq_DownClick()
{
    DateBoxStep::Step(txtrzrq, false);
    PlaceDateMarkers();
}

void FA_zcbd::PlaceDateMarkers() { dateMarkers->Place(); }

void FA_zcbd::Timer1_Timer()
{
    dateMarkers->Blink(blinkstate);
    blinkstate = !blinkstate;
}

QWidget* FA_zcbd::EnterTarget(QWidget* from) const
{
    const auto either = [](bool first, QWidget* a, QWidget* b) { return first ? a : b; };
    if (from == txtDaiMa)
        return either(AppendMode == 2, txtrzrq, txtmingcheng);
    if (from == txtrzrq)
        return AppendMode == 2 ? cmbzjfs : either(zcbd::shown(chkbdxx), chkbdxx, cmbzhejiu);
    if (from == chkbdxx)
        return either(zcbd::shown(frameChange), cmbzjffbd, cmdfssb);
    if (from == txtkmdm)
        return either(zcbd::shown(txthskm), txthskm, txtrzrq);
    if (from == txtninxian)
        return either(zcbd::shown(txtgzldw), txtgzldw, cmbbibie);
    if (from == cmbbibie)
        return either(txtyuanbi->isEnabled(), txtyuanbi, txtbenweibi);
    if (from == txtsynxtz)
        return either(zcbd::shown(txtgzldwtz), txtgzldwtz, txtyztz);
    const std::pair<QWidget*, QWidget*> fixed[] = {
        {txtmingcheng, txtxinghao}, {txtxinghao, cmbleibie}, {cmbleibie, txtSymj},    {txtSymj, cmbsyqk},
        {cmbsyqk, cmbsybm},         {cmbsybm, txtcfdd},      {txtcfdd, txtkmdm},      {txthskm, txtrzrq},
        {cmbzhejiu, txtninxian},    {txtgzldw, cmbbibie},    {txtyuanbi, txthuilv},   {txthuilv, txtbenweibi},
        {txtbenweibi, txtljzj},     {txtljzj, txtyjjcz},     {txtyjjcz, cmbzjfs},     {cmbzjffbd, txtsynxtz},
        {txtgzldwtz, txtyztz},      {txtyztz, txtyjjcztz},   {txtyjjcztz, txtljzjtz}, {txtljzjtz, cmbzjfs},
        {txtsynxyx, cmbsybm},       {cmbzjfs, cmdfssb}};
    for (const auto& [field, next] : fixed)
        if (field == from)
            return next;
    return nullptr;
}

bool FA_zcbd::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (ui::keyCode(*static_cast<QKeyEvent*>(event)) == ui::vbKeyReturn) {
            if (QWidget* next = EnterTarget(qobject_cast<QWidget*>(watched))) {
                // Reached as by Tab, a box has its figure selected, so that typing replaces it.
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        } else if (watched == txtDaiMa) {
            // A reduction or change takes an existing asset only through the picker.
            txtDaiMa->setReadOnly(zcbd::shown(cmdopen));
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == txtrzrq)
            dateBoxFocusEvent(event);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == txtrzrq)
            PlaceDateMarkers();
        break;
    case QEvent::EnabledChange: {
        const std::pair<QWidget*, QWidget*> arrows[] = {{txtninxian, spbninxian}, {txtsynxtz, spbnxtz}, {txtrzrq, spbrzrq}};
        for (const auto& [box, upDown] : arrows)
            if (box == watched)
                upDown->setEnabled(box->isEnabled());
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void FA_zcbd::dateBoxFocusEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        dateMarkers->Show();
        return;
    }
    // Another window coming up (a message, a menu) is no leaving of the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // Checked once the focus has settled: the check's message and its refocusing must not run inside
    // the focus change itself.
    QTimer::singleShot(0, this, [this] {
        if (unloaded_ || !isVisible())
            return;
        if (txtrzrq_LostFocus())
            dateMarkers->Hide();
    });
}

// ---------------------------------------------------------------------------------------------- life

void FA_zcbd::showEvent(QShowEvent* event)
{
    if (!loadedOnce_)
        Form_Load();
    Timer1->start();
    Form_Activate();
    QDialog::showEvent(event);
}

void FA_zcbd::done(int result)
{
    Timer1->stop();
    Form_Unload();
    QDialog::done(result);
}

void FA_zcbd::Form_Load()
{
    loadedOnce_ = true;
    IsLoaded = false;
    cancelling_ = false;
    mdlGlobal::FixSystemFonts(this);
    bdfsobject.clear();
    voucher_ = ChangeVoucher();
    voucher_.batch = {AppendMode, OperateMode, CurrentFperiod, CombinePzzh, usetable, {}, {}};
    mdlGlobal::gblnVoucherDirty = false;
    remlstdaimaindex = 0;
    batch_ = ChangeCardBatch{};
    batch_.usetable = usetable;
    batch_.period = CurrentFperiod;
    // Change query only shows and writes nothing; change entry starts its batch empty.
    if (ModulName == 1)
        ChangeCardBatch::Begin();
    khdm->hide();
    txthskm->hide();
    cmdhskm->hide();
    if (OperateMode == 1)
        loadNewVoucher();
    else
        loadExistingVoucher();
    IsLoaded = true;
    rememberShown();
}

// What the card shows once loaded: each box's text and the staged batch.
void FA_zcbd::rememberShown()
{
    shown_->remember();
    batchAtLoad_ = ModulName == 1 ? loadedrecord::Fingerprint(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(zcbd::pending()))
                                  : QByteArray();
}

bool FA_zcbd::CardChanged() const
{
    if (ModulName != 1 || !IsLoaded)
        return false;
    if (shown_->boxesChanged())
        return true;
    return loadedrecord::Fingerprint(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(zcbd::pending())) != batchAtLoad_;
}

// Esc and the close box leave a changed card only after asking, as a changed document does: 是 stores
// it (the card stays open when the store refuses), 否 drops it, 取消 stays. The button 取消 drops it.
void FA_zcbd::reject()
{
    if (cancelling_) {
        QDialog::reject();
        return;
    }
    const auto stored = [this] {
        cmdsure_Click();
        return !isVisible();
    };
    if (!shown_->mayLeave(stored))
        return;
    // still changed after the question: 否, which drops the staged batch as 取消 does
    if (CardChanged())
        cmdcancel_Click();
    else
        QDialog::reject();
}

void FA_zcbd::Form_Activate()
{
    AssetTables::RefillKjkm();
    zcbd::g_isWinShowWhere = QStringLiteral("固定资产");
}

void FA_zcbd::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    zcbd::g_isWinShowWhere.clear();
    if (ModulName != 1 || !loadedOnce_)
        return;
    // The batch of a card left without 确定 goes with it; the book never had it.
    try {
        ChangeCardBatch::Discard();
    } catch (...) {
        // the work tables are this card's alone, and the next card empties them when it opens
    }
}

void FA_zcbd::cmdcancel_Click()
{
    blinkstate = false;
    voucher_.NumberDrawn = false;
    IsSaved = false;
    changeloaded = false;
    cancelling_ = true;
    QDialog::reject();
}

void FA_zcbd::fillMethods(bool separator)
{
    cmbzjfs->clear();
    QString sql;
    if (AppendMode == 1)
        sql = QStringLiteral("SELECT name FROM gdzcbdb WHERE style = True ORDER BY name");
    else if (AppendMode == 2)
        sql = QStringLiteral("SELECT name FROM gdzcbdb WHERE style = False ORDER BY name");
    else if (!separator)
        sql = QStringLiteral("SELECT name FROM gdzcbdb ORDER BY style, name");
    if (!sql.isEmpty()) {
        for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
            cmbzjfs->addItem(zcbd::textOf(rs->field(0)));
        return;
    }
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT name FROM gdzcbdb WHERE style = True ORDER BY name")); !rs->eof();
         rs->moveNext())
        cmbzjfs->addItem(zcbd::textOf(rs->field(0)));
    auto down = mdlDAO::OpenRecordset(QStringLiteral("SELECT name FROM gdzcbdb WHERE style = False ORDER BY name"));
    if (!down->eof())
        cmbzjfs->addItem(zcbd::kSeparator);
    for (; !down->eof(); down->moveNext())
        cmbzjfs->addItem(zcbd::textOf(down->field(0)));
}

void FA_zcbd::applyKindSettings()
{
    static const QStringList captions = {QStringLiteral("固定资产增加"), QStringLiteral("固定资产减少"), QStringLiteral("固定资产变动")};
    const int kind = qBound(1, AppendMode, 3);
    setWindowTitle(captions[kind - 1]);
    labDate->setText(kind == 1 ? QStringLiteral("入帐日期：") : QStringLiteral("变动日期："));
    labMethod->setText(kind == 1 ? QStringLiteral("增加方式:") : kind == 2 ? QStringLiteral("减少方式:") : QStringLiteral("其它方式:"));
    cmdopen->setVisible(kind != 1);
    cmdopen->setHidden(kind == 1);
    frameChange->hide();
    chkbdxx->setHidden(kind != 3);
    const bool workload = cmbzhejiu->currentText() == zcbd::kWorkload;
    QList<QWidget*> locked;
    if (kind == 2)
        locked = {txtxinghao, cmbleibie, cmdleibie, txtSymj, cmbsybm, cmdsybm, cmbsyqk, txtcfdd, txtkmdm, cmdkmdm, txtmingcheng};
    if (kind != 1) {
        locked << cmbzhejiu << txtninxian << cmbbibie << txthuilv << txtyuanbi << txtbenweibi << txtjizi << txtljzj << txtyjjcz;
        if (workload)
            locked << txtgzldw;
    }
    for (QWidget* w : locked)
        w->setEnabled(false);
}

void FA_zcbd::loadNewVoucher()
{
    gzldw->hide();
    txtgzldw->hide();
    cmddelete->setEnabled(false);
    voucher_.ChangeHasValue = false;
    cmbzhejiu->setCurrentIndex(1);
    guardList_ = true;
    lstdaima->addItem(QString());
    lstdaima->setCurrentRow(0);
    guardList_ = false;
    txtrzrq->setText(zcbd::bookDate());
    mdlPUB::FillComboFromTable(cmbsybm, QStringLiteral("bumen"), QStringLiteral("bmmc"), {}, {}, {}, true);
    cmbsybm->setCurrentIndex(-1);
    mdlPUB::FillComboFromTable(cmbleibie, QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), {}, {}, {}, true);
    cmbleibie->setCurrentIndex(-1);
    fillMethods(false);
    cmbzjfs->setCurrentIndex(cmbzjfs->count() > 0 ? 0 : -1);
    if (cmbzjfs->count() > 0)
        cmbzjfs_Click();
    mdlPUB::FillComboFromTable(cmbbibie, QStringLiteral("bibie"), QStringLiteral("biming"), {}, {}, {}, true);
    cmbbibie->setCurrentIndex(cmbbibie->count() > 0 ? 0 : -1);
    cmbbibie_Click();
    applyKindSettings();
    if (AppendMode == 3) {
        cmbzjffbd->setCurrentText(cmbzhejiu->currentText());
        txtsynxyx->setText(txtninxian->text());
        txtyzyx->setText(txtbenweibi->text());
        txtyjjczyx->setText(txtyjjcz->text());
        txtljzjyx->setText(txtljzj->text());
        setAmount(txtjztz, value(txtyzyx) - value(txtljzjyx));
    }
}

void FA_zcbd::loadExistingVoucher()
{
    voucher_.NumberDrawn = true;
    const int cut = int(CombinePzzh.lastIndexOf(u'-'));
    voucher_.VoucherWord = CombinePzzh.left(cut);
    voucher_.getpzh = CombinePzzh.mid(cut + 1);
    const auto entered = vb::toDateTime(CombineRzrq);
    const QDate when = entered ? entered->date() : QDate();
    const QString period = QStringLiteral("%1%2").arg(when.year()).arg(when.month(), 2, 10, QChar(u'0'));
    const QString voucherFilter = QStringLiteral("pzzz = %1 AND pzzh = %2 AND fperiod = %3")
                                      .arg(zcbd::q(voucher_.VoucherWord), zcbd::q(voucher_.getpzh), zcbd::q(period))
                                  + (ModulName == 1 ? QStringLiteral(" AND fposted = False") : QString());
    if (ModulName == 1) {
        batch_.StageVoucher(voucher_.VoucherWord, voucher_.getpzh, period, voucherFilter);
    } else {
        shownVoucher_ = voucherFilter;
    }
    guardList_ = true;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT daima FROM gdzcmxb WHERE ") + voucherFilter); !rs->eof(); rs->moveNext())
        lstdaima->addItem(zcbd::textOf(rs->field(0)));
    for (int i = 0; ModulName == 1 && i < lstdaima->count(); ++i) {
        batch_.loadedCodes << lstdaima->item(i)->text().trimmed();
        takeAssetDigest(batch_.loadedCodes.last());
    }
    if (lstdaima->count() > 0)
        lstdaima->setCurrentRow(0);
    guardList_ = false;

    mdlPUB::FillComboFromTable(cmbbibie, QStringLiteral("bibie"), QStringLiteral("biming"), {}, {}, {}, true);
    mdlPUB::FillComboFromTable(cmbleibie, QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), {}, {}, {}, true);
    mdlPUB::FillComboFromTable(cmbsybm, QStringLiteral("bumen"), QStringLiteral("bmmc"), {}, {}, {}, true);
    fillMethods(AppendMode == 3);

    if (lstdaima->count() == 0) {
        applyKindSettings();
        return;
    }
    const QString first = lstdaima->item(0)->text();
    QVariantMap change = zcbd::firstRow(QStringLiteral("SELECT * FROM gdzcmxb WHERE daima = %1 AND ").arg(zcbd::q(first)) + voucherFilter);
    QVariantMap row = AppendMode == 3 ? cardRow(first) : change;
    if (AppendMode == 3 && row.isEmpty())
        row = change;
    const QString method = AssetTables::ChangeMethod(zcbd::col(change, "bdfs"));
    // The method keeps the word of the voucher it was last confirmed in (written with the batch).
    if (ModulName == 1)
        batch_.loadedMethod = method;
    fillFromRow(row, false);
    if (AppendMode != 3)
        txtrzrq->setText(zcbd::isoDate(zcbd::col(row, "rzrq")));
    else
        txtrzrq->setText(zcbd::isoDate(zcbd::col(change, "rzrq")));
    const QVariantMap m = methodRow(method);
    if (!m.isEmpty() && !m.value(QStringLiteral("object")).isNull())
        bdfsobject = zcbd::col(m, "object");
    if (AppendMode != 3 || zcbd::nonZero(zcbd::col(row, "benweibi")) || zcbd::nonZero(zcbd::col(row, "dfbenweibi")))
        cmbzjfs->setCurrentIndex(cmbzjfs->findText(method));

    applyKindSettings();
    remdaima = first;
    if (ModulName == 1) {
        cmddelete->setEnabled(lstdaima->count() > 1);
        if (AppendMode == 2)
            for (QWidget* w : {static_cast<QWidget*>(txtDaiMa), static_cast<QWidget*>(cmdopen), static_cast<QWidget*>(cmdappend),
                               static_cast<QWidget*>(cmddelete), static_cast<QWidget*>(txtrzrq)})
                w->setEnabled(false);
        if (AppendMode == 3) {
            cmdopen->setEnabled(false);
            fillChangePanelFromRecord(change, true);
        }
    } else {
        for (QWidget* w : QList<QWidget*>{txtmingcheng, txtxinghao, cmbleibie, cmdleibie, txtDaiMa, txtSymj, cmbsybm, cmdsybm,
                                          cmbsyqk, txtcfdd, txtkmdm, cmdkmdm, txtrzrq, cmbzjfs, cmdappend, cmddelete, cmdzjfs,
                                          txthskm, cmdhskm, cmdopen, cmbzhejiu, cmbbibie, txthuilv, txtyuanbi, txtbenweibi,
                                          txtjizi, txtljzj, txtyjjcz, txtninxian, txtgzldw})
            w->setEnabled(false);
        if (AppendMode == 3) {
            fillChangePanelFromRecord(change, false);
            for (QWidget* w : frameChange->findChildren<QWidget*>())
                w->setEnabled(false);
        }
    }
    if (AppendMode == 3)
        panelready = true;
    mdlGlobal::gblnVoucherDirty = true;
    voucher_.ChangeHasValue = true;
}

// ------------------------------------------------------------------------------------------ helpers

QString FA_zcbd::code() const { return txtDaiMa->text().trimmed(); }
int FA_zcbd::listIndex() const { return lstdaima->currentRow(); }
bool FA_zcbd::firstLineSelected() const { return lstdaima->currentRow() == 0; }
QString FA_zcbd::methodName() const { return cmbzjfs->currentIndex() >= 0 ? cmbzjfs->currentText() : QString(); }

QVariantMap FA_zcbd::methodRow(const QString& name) const
{
    return zcbd::firstRow(QStringLiteral("SELECT * FROM gdzcbdb WHERE name = ") + zcbd::q(name));
}

QVariantMap FA_zcbd::cardRow(const QString& assetCode) const { return batch_.CardRow(assetCode); }

QVariantMap FA_zcbd::batchRecord(const QString& assetCode, const QString& kind) const
{
    // In change query the card has no batch: it reads the voucher shown.
    if (ModulName != 1)
        return ChangeCardBatch::ShownRecord(shownVoucher_, assetCode, kind);
    return batch_.PendingRecord(assetCode, kind);
}

QVariantMap FA_zcbd::storedRecordOfKind(const QString& assetCode, const QString& kind) const
{
    return batch_.StoredRecordOfKind(assetCode, kind);
}

QVariantMap FA_zcbd::firstRecordOfKind(const QString& assetCode, const QString& kind) const
{
    const QVariantMap stored = storedRecordOfKind(assetCode, kind);
    return stored.isEmpty() ? batchRecord(assetCode, kind) : stored;
}



// The first time the card shows an asset's stored card: what its confirmation compares.
void FA_zcbd::takeAssetDigest(const QString& assetCode)
{
    if (ModulName == 1 && !assetCode.isEmpty() && !batch_.assetDigests.contains(assetCode))
        batch_.assetDigests.insert(assetCode, batch_.AssetDigest(assetCode));
}

vb::Cents FA_zcbd::value(const QLineEdit* b) const
{
    const auto parsed = vb::Cents::tryParse(b->text());
    return parsed ? *parsed : vb::Cents();
}

// An empty zcbd::box or a lone minus sign counts as 0.
int FA_zcbd::whole(const QLineEdit* b) const { return int(vb::Val(QString(b->text()).remove(u','))); }

void FA_zcbd::setAmount(QLineEdit* b, vb::Cents v) { b->setText(v.toGrouped()); }

QString FA_zcbd::stored(const QLineEdit* b) const { return value(b).toText(); }

bool FA_zcbd::panelWorkload() const { return zcbd::shown(gzldwtz); }

void FA_zcbd::markVoucher()
{
    pzorsure = false;
    mdlGlobal::gblnVoucherDirty = false;
}

void FA_zcbd::fillFromRow(const QVariantMap& row, bool cardValues)
{
    txtDaiMa->setText(zcbd::col(row, "daima"));
    txtxinghao->setText(zcbd::col(row, "xinghao"));
    zcbd::selectText(cmbleibie, zcbd::col(row, "leibie"));
    txtSymj->setText(zcbd::col(row, "symj"));
    zcbd::selectText(cmbsybm, zcbd::col(row, "sybm"));
    zcbd::selectText(cmbsyqk, zcbd::col(row, "syqk"));
    txtcfdd->setText(zcbd::col(row, "cfdd"));
    txtkmdm->setText(zcbd::col(row, "kmdm"));
    labzjkm->setText(zcbd::rtrim(zcbd::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE facctid = ") + zcbd::q(zcbd::col(row, "kmdm"))))));
    remkmname = labzjkm->text();
    if (zcbd::shown(khdm))
        txthskm->setText(zcbd::col(row, "zjid"));
    txtmingcheng->setText(zcbd::col(row, "mingcheng"));
    cmbzhejiu->setCurrentIndex(cmbzhejiu->findText(zcbd::col(row, "zjff")));
    const bool workload = zcbd::col(row, "zjff") == zcbd::kWorkload;
    ninxian->setText(workload ? QStringLiteral("预计工作总量  :") : QStringLiteral("预计使用年限  :"));
    gzldw->setHidden(!workload);
    txtgzldw->setHidden(!workload);
    if (workload)
        txtgzldw->setText(zcbd::col(row, "gzldw"));
    txtninxian->setText(workload ? zcbd::col(row, "yjgzzl") : zcbd::col(row, "yjsynx"));
    zcbd::selectText(cmbbibie, zcbd::col(row, "biming"));
    const bool foreign = cmbbibie->currentIndex() > 0;
    txtyuanbi->setEnabled(foreign);
    txthuilv->setEnabled(foreign);
    txthuilv->setText(foreign ? zcbd::col(row, "huilv") : QString());
    const QVariantMap m = methodRow(AssetTables::ChangeMethod(zcbd::col(row, "bdfs")));
    // An asset's card holds its values as they are; a change record by the side of its method.
    const bool increase = cardValues || vb::CBool(vb::Nz(m.value(QStringLiteral("style")), false));
    const auto showAmount = [this](QLineEdit* b, const QString& stored) {
        const auto parsed = vb::Cents::tryParse(stored);
        if (parsed)
            setAmount(b, *parsed);
        else
            b->setText(stored);
    };
    showAmount(txtbenweibi, increase ? zcbd::col(row, "benweibi") : zcbd::col(row, "dfbenweibi"));
    showAmount(txtljzj, increase ? zcbd::col(row, "dfljzj") : zcbd::col(row, "ljzj"));
    showAmount(txtjizi, zcbd::col(row, "jingzhi"));
    showAmount(txtyjjcz, zcbd::col(row, "yjjcz"));
    showAmount(txtyuanbi, zcbd::col(row, "yuanbi"));
}

void FA_zcbd::fillChangePanelFromRecord(const QVariantMap& change, bool recompute)
{
    panelloading = true;
    cmbzjffbd->setCurrentIndex(cmbzjffbd->findText(zcbd::col(change, "zjff")));
    const bool workload = zcbd::col(change, "zjff") == zcbd::kWorkload;
    synxtz->setText(workload ? QStringLiteral("预计工作总量  :") : QStringLiteral("预计使用年限  :"));
    gzldwtz->setHidden(!workload);
    txtgzldwtz->setHidden(!workload);
    txtgzldwyx->setHidden(!workload);
    txtsynxtz->setText(workload ? zcbd::col(change, "yjgzzl") : zcbd::col(change, "yjsynx"));
    if (workload)
        txtgzldwtz->setText(zcbd::col(change, "gzldw"));
    const QVariantMap m = methodRow(AssetTables::ChangeMethod(zcbd::col(change, "bdfs")));
    const bool increase = vb::CBool(vb::Nz(m.value(QStringLiteral("style")), false));
    txtyztz->setText(zcbd::col(change, "jingzhi"));
    txtyjjcztz->setText(zcbd::col(change, "yjjcz"));
    txtljzjtz->setText(increase ? zcbd::col(change, "dfljzj") : zcbd::col(change, "ljzj"));
    panelloading = false;
    if (recompute) {
        txtgzldwyx->setText(txtgzldwtz->text());
        setAmount(txtyzyx, value(txtyztz) + value(txtbenweibi));
        txtsynxyx->setText(workload && cmbzhejiu->currentText() != zcbd::kWorkload ? txtsynxtz->text()
                                                                              : QString::number(whole(txtsynxtz) + whole(txtninxian)));
        setAmount(txtyjjczyx, value(txtyjjcz) + value(txtyjjcztz));
        setAmount(txtljzjyx, value(txtljzj) + value(txtljzjtz));
    } else {
        txtyzyx->setText(txtbenweibi->text());
        txtyjjczyx->setText(txtyjjcz->text());
        txtljzjyx->setText(txtljzj->text());
        txtsynxyx->setText(txtninxian->text());
    }
    setAmount(txtjztz, value(txtyzyx) - value(txtljzjyx));
}

void FA_zcbd::recomputeChangePanel()
{
    txtgzldwyx->setText(txtgzldwtz->text());
    setAmount(txtyzyx, value(txtyztz) + value(txtbenweibi));
    const bool same = cmbzjffbd->currentIndex() == cmbzhejiu->currentIndex();
    txtsynxyx->setText(same || cmbzjffbd->currentText() != zcbd::kWorkload ? QString::number(whole(txtsynxtz) + whole(txtninxian))
                                                                     : txtsynxtz->text());
    setAmount(txtyjjczyx, value(txtyjjcz) + value(txtyjjcztz));
    setAmount(txtljzjyx, value(txtljzj) + value(txtljzjtz));
    setAmount(txtjztz, value(txtyzyx) - value(txtljzjyx));
}

// ------------------------------------------------------------------------------------------- fields

void FA_zcbd::chkbdxx_Click()
{
    const bool ticked = chkbdxx->isChecked();
    frameChange->setHidden(!ticked);
    frameDepreciation->setHidden(ticked);
    if (!panelready) {
        cmbzjffbd->setCurrentIndex(cmbzhejiu->currentIndex());
        txtsynxyx->setText(txtninxian->text());
        if (cmbzhejiu->currentText() == zcbd::kWorkload) {
            synxtz->setText(QStringLiteral("预计工作总量  :"));
            gzldwtz->show();
            txtgzldwtz->show();
            txtgzldwyx->show();
            txtgzldwtz->setText(txtgzldw->text());
            txtgzldwyx->setText(txtgzldw->text());
        }
        txtsynxtz->setText(QStringLiteral("0"));
        for (QLineEdit* e : {txtyztz, txtljzjtz, txtyjjcztz})
            e->setText(QStringLiteral("0.00"));
        txtyzyx->setText(txtbenweibi->text());
        txtyjjczyx->setText(txtyjjcz->text());
        txtljzjyx->setText(txtljzj->text());
        setAmount(txtjztz, value(txtyzyx) - value(txtljzjyx));
        panelready = true;
        return;
    }
    recomputeChangePanel();
}

void FA_zcbd::cmbleibie_Click()
{
    if (AppendMode != 1)
        return;
    const QVariantMap c = zcbd::firstRow(QStringLiteral("SELECT * FROM gdzclbb WHERE lbmc = ") + zcbd::q(cmbleibie->currentText()));
    if (c.isEmpty())
        return;
    const bool wasWorkload = cmbzhejiu->currentText() == zcbd::kWorkload;
    cmbzhejiu->setCurrentIndex(cmbzhejiu->findText(zcbd::col(c, "zjff")));
    // The category's method counts the other way (work or years): the figure typed for the old one
    // would be read as a life or a total it never was.
    if (wasWorkload != (cmbzhejiu->currentText() == zcbd::kWorkload))
        txtninxian->setText(QStringLiteral("0"));
    if (!cmbleibie->currentText().isEmpty() && !txtbenweibi->text().isEmpty())
        setAmount(txtyjjcz, value(txtbenweibi).times(vb::Val(zcbd::col(c, "jczl"))));
}

void FA_zcbd::cmbzhejiu_Click()
{
    const bool workload = cmbzhejiu->currentText() == zcbd::kWorkload;
    ninxian->setText(workload ? QStringLiteral("预计工作总量  :") : QStringLiteral("预计使用年限  :"));
    gzldw->setHidden(!workload);
    txtgzldw->setHidden(!workload);
    if (ModulName == 2)
        txtgzldw->setEnabled(false);
}

void FA_zcbd::cmbzjffbd_Click()
{
    const bool workload = cmbzjffbd->currentText() == zcbd::kWorkload;
    synxtz->setText(workload ? QStringLiteral("预计工作总量  :") : QStringLiteral("预计使用年限  :"));
    gzldwtz->setHidden(!workload);
    txtgzldwtz->setHidden(!workload);
    txtgzldwyx->setHidden(!workload);
    if (panelloading)
        return;
    if (cmbzjffbd->currentIndex() == cmbzhejiu->currentIndex()) {
        txtljzjyx->setText(txtljzj->text());
        txtyzyx->setText(txtbenweibi->text());
        txtjztz->setText(txtjizi->text());
        txtsynxyx->setText(QString::number(whole(txtninxian) + whole(txtsynxtz)));
        directlife = false;
    } else if (cmbzjffbd->currentIndex() == 2 || cmbzhejiu->currentIndex() == 2) {
        txtsynxtz->setText(QStringLiteral("0"));
        txtsynxyx->setText(QStringLiteral("0"));
        directlife = true;
    } else if (cmbzjffbd->currentIndex() == 0) {
        directlife = false;
    } else {
        txtsynxyx->setText(QString::number(whole(txtninxian) + whole(txtsynxtz)));
        directlife = false;
    }
}

void FA_zcbd::cmbbibie_Click()
{
    if (AppendMode != 1 || cmbbibie->currentIndex() < 0)
        return;
    const bool foreign = cmbbibie->currentIndex() > 0;
    labHuilv->setEnabled(foreign);
    labYuanbi->setEnabled(foreign);
    txthuilv->setEnabled(foreign && ModulName != 2);
    txtyuanbi->setEnabled(foreign && ModulName != 2);
    if (!foreign) {
        txthuilv->clear();
        return;
    }
    int month = int(vb::Val(zcbd::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT UE FROM qpls")))));
    month = month <= 1 ? 13 : month - 1;
    txthuilv->setText(zcbd::textOf(mdlDAO::GetScalar(
        QStringLiteral("SELECT huilv%1 FROM bibie WHERE biming = %2").arg(month).arg(zcbd::q(cmbbibie->currentText())))));
}

void FA_zcbd::cmbzjfs_Click()
{
    if (cmbzjfs->currentText() == zcbd::kSeparator && cmbzjfs->currentIndex() + 1 < cmbzjfs->count())
        cmbzjfs->setCurrentIndex(cmbzjfs->currentIndex() + 1);
    const QVariantMap m = methodRow(cmbzjfs->currentText());
    if (zcbd::col(m, "object") != bdfsobject)
        markVoucher();
    if (!firstLineSelected())
        return;
    const QString credence = zcbd::col(m, "credence");
    if (OperateMode == 1) {
        voucher_.VoucherWord = credence;
    } else if (IsLoaded && credence != voucher_.VoucherWord) {
        zcbd::box(QStringLiteral("不能将凭证类别从【") + voucher_.VoucherWord + QStringLiteral("】修改为【") + credence + QStringLiteral("】"),
            dialogs::vbExclamation);
        cmbzjfs->setCurrentIndex(-1);
    }
}

void FA_zcbd::txtkmdm_Change()
{
    const QVariantMap a = zcbd::firstRow(QStringLiteral("SELECT * FROM kjkm WHERE facctid = ") + zcbd::q(zcbd::rtrim(txtkmdm->text())));
    if (a.isEmpty()) {
        for (QWidget* w : {static_cast<QWidget*>(labzjkm), static_cast<QWidget*>(khdm), static_cast<QWidget*>(txthskm),
                           static_cast<QWidget*>(cmdhskm)})
            w->hide();
        txthskm->clear();
    } else {
        const QString items = zcbd::col(a, "fzhsxm");
        const bool withItems = items != zcbd::kNoItems && !items.isEmpty();
        khdm->setText(items + QStringLiteral("代码:"));
        khdm->setHidden(!withItems);
        txthskm->setHidden(!withItems);
        cmdhskm->setHidden(!withItems);
        if (withItems)
            remfzhsxm = items;
        else
            txthskm->clear();
        labzjkm->show();
        labzjkm->setText(zcbd::col(a, "kmname"));
        remkmname = zcbd::col(a, "kmname");
    }
    markVoucher();
}

void FA_zcbd::txthskm_Change()
{
    const auto name = zcbd::itemName(remfzhsxm, zcbd::rtrim(txthskm->text()));
    if (zcbd::shown(labzjkm))
        labzjkm->setText(name ? remkmname + u'-' + *name : remkmname);
    markVoucher();
}

void FA_zcbd::txtyuanbi_Change()
{
    if (!vb::IsNumeric(txtyuanbi->text()) || !vb::IsNumeric(txthuilv->text()))
        return;
    const QString mode = zcbd::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT ZSFS FROM bibie WHERE biming = ") + zcbd::q(cmbbibie->currentText())));
    const vb::Cents foreign = value(txtyuanbi);
    const double rate = vb::Val(txthuilv->text());
    if (mode != QStringLiteral("*") && rate == 0)
        return;
    const vb::Cents home = mode == QStringLiteral("*") ? foreign.times(rate) : foreign.dividedBy(rate);
    if (home >= zcbd::kAmountLimit) {
        zcbd::box(QStringLiteral("本位币金额过大，请检查原币金额与汇率！"), dialogs::vbExclamation);
        return;
    }
    setAmount(txtbenweibi, home);
    txtbenweibi_Change();
    markVoucher();
}

void FA_zcbd::txtbenweibi_Change()
{
    if (txtbenweibi->text().isEmpty())
        return;
    if (!cmbleibie->currentText().isEmpty()) {
        const QString rate = zcbd::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT jczl FROM gdzclbb WHERE lbmc = ") + zcbd::q(cmbleibie->currentText())));
        if (!rate.isEmpty())
            setAmount(txtyjjcz, value(txtbenweibi).times(vb::Val(rate)));
    }
    setAmount(txtjizi, value(txtbenweibi) - value(txtljzj));
    markVoucher();
}

void FA_zcbd::txtljzj_Change()
{
    setAmount(txtjizi, value(txtbenweibi) - value(txtljzj));
    markVoucher();
}

void FA_zcbd::txtyztz_Change()
{
    markVoucher();
    if (panelloading)
        return;
    const vb::Cents after = value(txtbenweibi) + value(txtyztz);
    if (after >= zcbd::kAmountLimit) {
        zcbd::box(QStringLiteral("固定资产原值调整后金额过大！"), dialogs::vbExclamation);
        return;
    }
    setAmount(txtyzyx, after);
    setAmount(txtjztz, value(txtyzyx) - value(txtljzjyx));
}

void FA_zcbd::txtljzjtz_Change()
{
    markVoucher();
    if (panelloading)
        return;
    setAmount(txtljzjyx, value(txtljzj) + value(txtljzjtz));
    setAmount(txtjztz, value(txtyzyx) - value(txtljzjyx));
}

void FA_zcbd::txtyjjcztz_Change()
{
    markVoucher();
    if (!panelloading)
        setAmount(txtyjjczyx, value(txtyjjcz) + value(txtyjjcztz));
}

void FA_zcbd::txtsynxtz_Change()
{
    if (panelloading)
        return;
    if (directlife) {
        txtsynxyx->setText(txtsynxtz->text());
        return;
    }
    if (whole(txtsynxtz) != 0) {
        txtsynxyx->setText(QString::number(whole(txtninxian) + whole(txtsynxtz)));
        return;
    }
    if (value(txtyztz).isZero() && value(txtljzjtz).isZero() && value(txtyjjcztz).isZero()) {
        txtyzyx->setText(txtbenweibi->text());
        txtljzjyx->setText(txtljzj->text());
        txtyjjczyx->setText(txtyjjcz->text());
        txtjztz->setText(txtjizi->text());
    }
    txtsynxyx->setText(txtninxian->text());
}

bool FA_zcbd::txtrzrq_LostFocus()
{
    const QString book = zcbd::bookDate();
    const QStringList parts = txtrzrq->text().split(u'-');
    const bool same = parts.size() >= 2 && int(vb::Val(parts[0])) == int(vb::Val(book.left(4)))
                      && int(vb::Val(parts[1])) == int(vb::Val(book.mid(5, 2)));
    if (same)
        return true;
    zcbd::hint(QStringLiteral("你输入的日期不在当前会计期间！"));
    txtrzrq->setText(book);
    txtrzrq->setFocus();
    return false;
}

bool FA_zcbd::txthuilv_LostFocus()
{
    QString t = txthuilv->text().trimmed();
    if (t.isEmpty())
        return true;
    if (!vb::IsNumeric(t)) {
        zcbd::hint(QStringLiteral("汇率必须为合法数字！"));
        txthuilv->setFocus();
        return false;
    }
    if (vb::Val(t) <= 0) {
        zcbd::hint(QStringLiteral("汇率必须为一个正数！"));
        txthuilv->setFocus();
        return false;
    }
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    if (t.endsWith(u'.'))
        t.chop(1);
    txthuilv->setText(t);
    return true;
}

// ------------------------------------------------------------------------------------------- checks

bool FA_zcbd::CheckCardBasics(bool forSwitch)
{
    struct Check {
        bool failed;
        const char16_t* message;
        QWidget* focus;
    };
    const QString account = txtkmdm->text().trimmed();
    const Check checks[] = {
        {code().isEmpty(), u"请输入固定资产代码！", txtDaiMa},
        {txtmingcheng->text().trimmed().isEmpty(), u"请输入固定资产名称！", txtmingcheng},
        {cmbleibie->currentText().isEmpty(), u"请选择固定资产类别！", cmbleibie},
        {cmbsyqk->currentText().isEmpty(), u"请选择固定资产使用情况！", cmbsyqk},
        {cmbsybm->currentText().isEmpty(), u"请选择固定资产使用部门！", cmbsybm},
        {account.isEmpty(), u"请输入固定资产折旧费用科目代码！", txtkmdm},
    };
    for (const Check& c : checks)
        if (c.failed) {
            zcbd::box(QString::fromUtf16(c.message), dialogs::vbCritical);
            c.focus->setFocus();
            if (forSwitch)
                lstdaima->setCurrentRow(remlstdaimaindex);
            return true;
        }
    if (!AssetTables::IsDetailAccountInKjkm(account)) {
        zcbd::box(QStringLiteral("折旧费用科目必须是一个明细科目！"), dialogs::vbExclamation);
        txtkmdm->setFocus();
        if (forSwitch)
            lstdaima->setCurrentRow(remlstdaimaindex);
        return true;
    }
    return false;
}

bool FA_zcbd::CheckExpenseItem(bool forSwitch)
{
    if (!zcbd::shown(khdm))
        return false;
    const QString item = txthskm->text().trimmed();
    const QString caption = khdm->text().chopped(1);
    QString message;
    if (item.isEmpty()) {
        message = QStringLiteral("请输入固定资产") + caption + QStringLiteral("！");
        zcbd::box(message, dialogs::vbCritical);
    } else if (!zcbd::itemName(remfzhsxm, zcbd::rtrim(txthskm->text()))) {
        const zcbd::ItemTable t = zcbd::itemTableOf(remfzhsxm);
        zcbd::box((t.word.isEmpty() ? caption : t.word) + zcbd::bracketed(item) + QStringLiteral("不存在！"), dialogs::vbCritical);
    } else {
        return false;
    }
    txthskm->setFocus();
    if (forSwitch)
        lstdaima->setCurrentRow(remlstdaimaindex);
    return true;
}

bool FA_zcbd::ValidateCard(int kind)
{
    const auto refuseAt = [](const char16_t* message, QWidget* focus) {
        zcbd::box(QString::fromUtf16(message), dialogs::vbCritical);
        if (focus)
            focus->setFocus();
        return false;
    };
    switch (kind) {
    case 1:
        if (CheckCardBasics() || CheckExpenseItem())
            return false;
        if (zcbd::shown(txtgzldw) && txtgzldw->text().trimmed().isEmpty())
            return refuseAt(u"请输入工作量单位！", txtgzldw);
        if (txtninxian->text() == QStringLiteral("0"))
            return refuseAt(u"请输入固定资产使用年限！", txtninxian);
        if (txtyuanbi->isEnabled() && txtyuanbi->text() == QStringLiteral("0.00"))
            return refuseAt(u"请输入固定资产原币金额！", txtyuanbi);
        if (txtbenweibi->text() == QStringLiteral("0.00"))
            return refuseAt(u"请输入固定资产本位币金额！", txtbenweibi);
        if (value(txtjizi) < vb::Cents())
            return refuseAt(u"固定资产净值不可以小于0！", txtljzj);
        if (value(txtbenweibi) <= value(txtyjjcz))
            return refuseAt(u"固定资产预计净残值必须小于本位币！", txtyjjcz);
        if (methodName().isEmpty())
            return refuseAt(u"请选择固定资产增加方式！", cmbzjfs);
        return true;
    case 2:
        if (code().isEmpty())
            return refuseAt(u"请输入固定资产代码！", txtDaiMa);
        if (methodName().isEmpty())
            return refuseAt(u"请选择固定资产减少方式！", cmbzjfs);
        return true;
    case 3:
        if (CheckCardBasics() || CheckExpenseItem())
            return false;
        if (methodName().isEmpty() && !value(txtyztz).isZero())
            return refuseAt(u"请选择固定资产变动方式！", cmbzjfs);
        if (panelWorkload() && txtgzldwtz->text().trimmed().isEmpty())
            return refuseAt(u"请输入工作量单位！", nullptr);
        return true;
    default:
        return true;
    }
}

bool FA_zcbd::ValidateCardForSwitch(int kind)
{
    bool ok = true;
    if (kind == 2) {
        ok = ValidateCard(2);
    } else if (kind == 1) {
        ok = !CheckCardBasics(true) && !CheckExpenseItem(true);
        if (ok) {
            const auto refuseAt = [&](const char16_t* m, QWidget* f) {
                zcbd::box(QString::fromUtf16(m), dialogs::vbCritical);
                f->setFocus();
                ok = false;
            };
            if (txtninxian->text() == QStringLiteral("0"))
                refuseAt(u"请输入固定资产使用年限！", txtninxian);
            else if (cmbzhejiu->currentText() == zcbd::kWorkload && txtgzldw->text().trimmed().isEmpty())
                refuseAt(u"请输入工作量单位！", txtgzldw);
            else if (txtyuanbi->isEnabled() && txtyuanbi->text() == QStringLiteral("0.00"))
                refuseAt(u"请输入固定资产原币金额！", txtyuanbi);
            else if (txtbenweibi->text() == QStringLiteral("0.00"))
                refuseAt(u"请输入固定资产本位币金额！", txtbenweibi);
            else if (value(txtjizi) < vb::Cents())
                refuseAt(u"固定资产净值不可以小于0！", txtljzj);
            else if (value(txtbenweibi) <= value(txtyjjcz))
                refuseAt(u"固定资产预计净残值必须小于本位币！", txtyjjcz);
            else if (methodName().isEmpty())
                refuseAt(u"请选择固定资产增加方式！", cmbzjfs);
        }
    } else if (kind == 3) {
        if (methodName().isEmpty() && !value(txtyztz).isZero()) {
            zcbd::box(QStringLiteral("请选择固定资产变动方式！"), dialogs::vbCritical);
            cmbzjfs->setFocus();
            ok = false;
        } else {
            ok = !CheckExpenseItem(true) && !CheckCardBasics(true);
            if (ok && panelWorkload() && txtgzldwtz->text().trimmed().isEmpty()) {
                zcbd::box(QStringLiteral("请输入工作量单位！"), dialogs::vbCritical);
                ok = false;
            }
        }
    }
    if (!ok)
        lstdaima->setCurrentRow(remlstdaimaindex);
    return ok;
}

bool FA_zcbd::CheckAccountNature()
{
    const QString refusal = ChangeCardBatch::ExpenseAccountRefusal(QStringLiteral("kjkm"), zcbd::rtrim(txtkmdm->text()),
                                                                    !value(txtljzjtz).isZero());
    if (refusal.isEmpty())
        return true;
    zcbd::box(refusal, dialogs::vbExclamation);
    return false;
}

// ----------------------------------------------------------------------------- writing the record

void FA_zcbd::collectExpenseItem(QVariantMap& record, bool categoryFromCard) const
{
    const auto set = [&](const char* c, const QVariant& v) { record.insert(QString::fromLatin1(c), v); };
    if (zcbd::shown(khdm)) {
        const QString category = categoryFromCard
                                     ? remfzhsxm
                                     : zcbd::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT Fzhsxm FROM kjkm WHERE facctid = ")
                                                                + zcbd::q(zcbd::rtrim(txtkmdm->text()))));
        set("zjhskm", category);
        set("zjid", zcbd::rtrim(txthskm->text()));
        set("zjkmname", labzjkm->text().mid(int(remkmname.size()) + 1));
    } else {
        set("zjhskm", zcbd::kNoItems);
        set("zjid", QString());
        set("zjkmname", QString());
    }
}

// The columns of a change record as the card shows them.
QVariantMap FA_zcbd::collectRecord(int kind, bool isNew, bool withCode) const
{
    QVariantMap record;
    const auto set = [&](const char* c, const QVariant& v) { record.insert(QString::fromLatin1(c), v); };
    if (withCode)
        set("daima", code());
    set("mingcheng", txtmingcheng->text().trimmed());
    set("xinghao", txtxinghao->text());
    set("leibie", cmbleibie->currentText());
    set("symj", txtSymj->text());
    set("syqk", cmbsyqk->currentText());
    set("sybm", cmbsybm->currentText());
    set("cfdd", txtcfdd->text());
    set("kmdm", zcbd::rtrim(txtkmdm->text()));
    collectExpenseItem(record, kind == 3 && !isNew);
    set("rzrq", txtrzrq->text());
    if (isNew)
        set("fperiod", CurrentFperiod);
    set("biming", cmbbibie->currentText());
    set("huilv", txthuilv->text());
    set("yuanbi", txtyuanbi->text());
    if (kind == 3) {
        set("zjff", cmbzjffbd->currentText());
        if (panelWorkload()) {
            set("yjgzzl", txtsynxtz->text());
            set("gzldw", txtgzldwtz->text());
        } else {
            set("yjsynx", txtsynxtz->text());
            set("gzldw", QVariant());
        }
        return record;
    }
    set("zjff", cmbzhejiu->currentText());
    if (zcbd::shown(gzldw)) {
        set("yjgzzl", txtninxian->text());
        set("gzldw", isNew ? txtgzldw->text() : txtgzldw->text().trimmed());
    } else {
        set("yjsynx", txtninxian->text());
        set("gzldw", QVariant());
    }
    set(kind == 1 ? "benweibi" : "dfbenweibi", stored(txtbenweibi));
    set(kind == 1 ? "dfljzj" : "ljzj", stored(txtljzj));
    set("bdfs", (kind == 1 ? QStringLiteral("增加：") : QStringLiteral("减少：")) + methodName().trimmed());
    set("jingzhi", stored(txtjizi));
    set("yjjcz", stored(txtyjjcz));
    return record;
}

// The value checks of an other change; a refusal reselects the line being edited.
bool FA_zcbd::otherChangeValuesRefused(bool fromAppend, bool sumsOnly, bool signAsError)
{
    const QVariantMap m = methodRow(methodName());
    const bool increase = vb::CBool(vb::Nz(m.value(QStringLiteral("style")), false));
    const vb::Cents costChange = value(txtyztz);
    const auto refuseWith = [&](const QString& message, QWidget* focus, bool asError) {
        if (asError)
            zcbd::box(message, dialogs::vbCritical);
        else
            zcbd::hint(message);
        if (focus)
            focus->setFocus();
        if (!fromAppend)
            lstdaima->setCurrentRow(remlstdaimaindex);
        refused_ = true;
        return true;
    };
    if ((increase && costChange < vb::Cents()) || (!increase && costChange > vb::Cents()))
        return refuseWith(QStringLiteral("固定资产原值调整与固定资产原值变动方式不符！"), cmbzjfs, signAsError);
    if (sumsOnly) {
        if (!increase && value(txtyzyx) <= vb::Cents())
            return refuseWith(QStringLiteral("固定资产原值必须为正数！"), txtyztz, false);
        return false;
    }
    if (whole(txtsynxyx) < 1)
        return refuseWith(panelWorkload() ? QStringLiteral("预计工作总量必须为正数！") : QStringLiteral("预计使用工作时间必须为正数！"),
                          nullptr, false);
    if (value(txtyzyx) <= vb::Cents())
        return refuseWith(QStringLiteral("固定资产原值必须为正数！"), nullptr, false);
    if (value(txtljzjyx) < vb::Cents())
        return refuseWith(QStringLiteral("固定资产累计折旧必须为非负数！"), nullptr, false);
    if (value(txtjztz) <= vb::Cents())
        return refuseWith(QStringLiteral("固定资产净值必须为正数！"), nullptr, false);
    if (value(txtyjjcz) < vb::Cents())
        return refuseWith(QStringLiteral("固定资产预计净残值必须为非负数！"), nullptr, false);
    return false;
}

// An other change as the card and its change panel show it: a new record, or the batch's record of
// the asset on the card (which keeps its counter account's item).
ChangeCardBatch::StagedRecord FA_zcbd::otherChange(bool isNew) const
{
    ChangeCardBatch::StagedRecord staged;
    staged.method = methodRow(methodName());
    staged.takeWord = firstLineSelected();
    staged.kind = QStringLiteral("其他");
    staged.key = isNew ? QString() : code();
    staged.counterItems = isNew;
    staged.columns = collectRecord(3, isNew, isNew);
    const bool increase = vb::CBool(vb::Nz(staged.method.value(QStringLiteral("style")), false));
    const auto set = [&](const QString& c, const QString& v) { staged.columns.insert(c, v); };
    set(increase ? QStringLiteral("benweibi") : QStringLiteral("dfbenweibi"), stored(txtyztz));
    set(increase ? QStringLiteral("dfljzj") : QStringLiteral("ljzj"), stored(txtljzjtz));
    set(QStringLiteral("benweibibd"), stored(txtyzyx));
    set(QStringLiteral("ljzjbd"), stored(txtljzjyx));
    set(QStringLiteral("yjjczbd"), stored(txtyjjczyx));
    set(QStringLiteral("jingzhibd"), stored(txtjztz));
    set(QStringLiteral("jingzhi"), stored(txtyztz));
    set(QStringLiteral("yjjcz"), stored(txtyjjcztz));
    set(QStringLiteral("bdfs"), QStringLiteral("其他：") + methodName());
    return staged;
}

void FA_zcbd::WriteChangeRecord(int kind, int how)
{
    ChangeCardBatch::StagedRecord staged;
    staged.method = methodRow(methodName());
    staged.takeWord = firstLineSelected();
    if (kind == 3) {
        // The checks come first so that a refused change writes nothing.
        if (otherChangeValuesRefused(false, false, how == 1))
            return;
        if (!ChangeCardBatch::StageRecord(voucher_, otherChange(how == 1)))
            return;
        // Its months of use are set on the card when the batch is confirmed.
        if (how == 1)
            batch_.newOtherChanges.insert(code());
        txtDaiMa->setFocus();
        return;
    }

    staged.kind = kind == 1 ? QStringLiteral("增加") : QStringLiteral("减少");
    if (how == 1) {
        staged.columns = collectRecord(kind, true, true);
    } else {
        staged.key = kind == 1 ? code() : remdaima;
        if (kind == 1)
            staged.columns = collectRecord(kind, false, true);
        else
            staged.columns = {{QStringLiteral("rzrq"), txtrzrq->text()}, {QStringLiteral("bdfs"), QStringLiteral("减少：") + methodName().trimmed()}};
    }
    // An addition edited on the first line gives the whole batch its word and number.
    staged.numberAll = kind == 1 && how == 2 && firstLineSelected();
    if (!ChangeCardBatch::StageRecord(voucher_, staged))
        return;
    if (kind == 2 && how == 2 && !txtDaiMa->isEnabled())
        remdaima = code();
    else
        txtDaiMa->setFocus();
}

// ------------------------------------------------------------------------------------------ confirming

// Change query: the stored voucher, shown read-only. The mark lives only while the entry form reads it.
void FA_zcbd::openVoucher(bool viewOnly, const QString& month)
{
    VoucherMarks::MarkVoucher(QStringLiteral("xpzk"), int(vb::Val(month)), voucher_.VoucherWord, voucher_.getpzh);
    ACCT_Pub::OpenVoucherToModify(voucher_.VoucherWord, viewOnly);
    VoucherMarks::UnmarkVoucher(QStringLiteral("xpzk"), int(vb::Val(month)), voucher_.VoucherWord, voucher_.getpzh);
}

// Change entry: the batch's voucher as drafted, completed in the entry form over the card. The form
// saves it back into the draft and closes; until a box of the card feeding the voucher is edited
// (which clears gblnVoucherDirty), the draft is the voucher as the user left it, and 确定 hands it
// over as it stands. A form closed without saving leaves the flag clear: 确定 builds again.
void FA_zcbd::openDraft()
{
    const QString form = ACCT_Pub::EntryFormOfType(ACCT_Pub::VoucherWordType(voucher_.VoucherWord));
    std::unique_ptr<QDialog> window = FormRegistry::Create(form.isEmpty() ? QStringLiteral("VCH_lr_zz") : form, this);
    if (!window
        || !FormRegistry::SetMembers(*window, {{QStringLiteral("CredenceWord"), voucher_.VoucherWord},
                                               {QStringLiteral("JxcCaller"), QStringLiteral("ZC")}}))
        return;
    mdlGlobal::gblnOpenVoucher = true;
    const bool saved = dialogs::ShowModal(*window) == QDialog::Accepted;
    FormRegistry::SetMembers(*window, {{QStringLiteral("JxcCaller"), QString()}});
    mdlGlobal::gblnVoucherDirty = saved;
}

// The kind's own checks of the asset on the card before its record is written (boxes, no transaction);
// how: 1 a new record, 2 the batch's record of the asset.
bool FA_zcbd::kindChecksRefused(bool fromVoucherButton, int& how)
{
    const QString asset = remdaima.isEmpty() ? code() : remdaima;
    const QString reduced = fromVoucherButton ? QStringLiteral("已经减少,不能再录入变动资料！")
                                              : QStringLiteral("已经减少，不能再录入变动资料！");
    how = 1;
    if (AppendMode == 1 || AppendMode == 2) {
        const QString kind = AppendMode == 1 ? QStringLiteral("增加") : QStringLiteral("减少");
        if (!storedRecordOfKind(asset, kind).isEmpty()) {
            zcbd::box(QStringLiteral("固定资产") + zcbd::bracketed(asset) + (AppendMode == 1 ? QStringLiteral("已经存在！") : reduced),
                      dialogs::vbExclamation);
            txtDaiMa->clear();
            txtDaiMa->setFocus();
            return true;
        }
        if (!batchRecord(asset, kind).isEmpty()) {
            if (!ValidateCard(AppendMode))
                return true;
            how = 2;
        }
        return false;
    }
    QString refusal;
    int icon = dialogs::vbExclamation;
    const QVariantMap card = cardRow(asset);
    if (card.isEmpty()) {
        refusal = QStringLiteral("固定资产") + zcbd::bracketed(asset) + QStringLiteral("不存在！");
        icon = dialogs::vbCritical;
    } else if (batch_.ReducedElsewhere(asset)) {
        refusal = QStringLiteral("固定资产") + zcbd::bracketed(asset) + reduced;
    } else if (linesOf(asset) > 1) {
        refusal = QStringLiteral("同一张凭证，固定资产") + zcbd::bracketed(asset) + QStringLiteral("只能变动一次！");
    }
    if (!refusal.isEmpty()) {
        zcbd::box(refusal, icon);
        restoreAfterDuplicate();
        return true;
    }
    if (!fromVoucherButton && lifeUsedUp(card)) {
        zcbd::hint(QStringLiteral("请检验入帐日期与使用年限，如无误则该固定资产已经退役！"));
        return true;
    }
    if (!batchRecord(asset, QStringLiteral("其他：")).isEmpty()) {
        if (!ValidateCard(3))
            return true;
        how = 2;
    }
    return false;
}

// A change that leaves the asset nothing to depreciate: a life whose months since entry are spent, or
// a total of work no larger than the work the card already recorded (never the months formula).
bool FA_zcbd::lifeUsedUp(const QVariantMap& card) const
{
    if (cmbzjffbd->currentText() == zcbd::kWorkload) {
        const bool sameMethod = zcbd::col(card, "zjff") == zcbd::kWorkload;
        return AssetTables::RemainingWork(whole(txtsynxyx), sameMethod ? qint64(vb::Val(zcbd::col(card, "yjgzzl"))) : 0,
                                          sameMethod ? qint64(vb::Val(zcbd::col(card, "sygzl"))) : 0)
               <= 0;
    }
    return whole(txtsynxyx) * 12 - PeriodCardChange::MonthsBetween(zcbd::col(card, "rzrq"), txtrzrq->text()) <= 0;
}

// The draft of the batch's voucher in lsxpzk, built from the batch without writing the book; true after
// a refusal told.
bool FA_zcbd::draftRefused(bool& goOn)
{
    voucher_.batch = {AppendMode, OperateMode, CurrentFperiod, CombinePzzh, usetable, txtrzrq->text(), {}};
    for (int i = 0; i < lstdaima->count(); ++i)
        voucher_.batch.ListCodes << lstdaima->item(i)->text();
    if (voucher_.BuildChangeVoucher(goOn, false))
        return false;
    if (!voucher_.refusal.isEmpty())
        mdlGlobal::ShowMsgBox(voucher_.refusal, dialogs::vbExclamation, dialogs::defaultTitle());
    return true;
}

void FA_zcbd::confirm(bool fromVoucherButton)
{
    voucher_.FromVoucherButton = fromVoucherButton;
    if (!ValidateCard(AppendMode) || !CheckAccountNature())
        return;
    int how = 1;
    if (kindChecksRefused(fromVoucherButton, how))
        return;
    WriteChangeRecord(AppendMode, how);
    if (refused_) {
        refused_ = false;
        return;
    }
    const VoucherSource source = voucherSource(fromVoucherButton);
    bool goOn = true;
    if (source == VoucherSource::Rebuilt && draftRefused(goOn))
        return;
    if (const QString cash = voucher_.CashVoucherAccountsRefusal(); !cash.isEmpty()) {
        dialogs::MsgBox(cash, dialogs::vbOKOnly, QStringLiteral("提示："));
        return;
    }
    if (fromVoucherButton) {
        openDraft();
        return;
    }
    if (!ChangeCardBatch::DraftBalances()) {
        if (dialogs::MsgBox(QStringLiteral("记账凭证中含有错误，是否现在修改记账凭证？"), dialogs::vbYesNo | dialogs::vbExclamation,
                            zcbd::kCaptionTitle)
            == dialogs::vbYes)
            openDraft();
        return;
    }
    writeConfirmedBatch(source);
}

// The voucher is built again from the batch unless nothing on the card changed since the voucher
// was loaded (the stored one stands) or since the entry form saved its draft (the draft stands).
FA_zcbd::VoucherSource FA_zcbd::voucherSource(bool fromVoucherButton) const
{
    if (fromVoucherButton || !mdlGlobal::gblnVoucherDirty)
        return VoucherSource::Rebuilt;
    if (ChangeCardBatch::HasDraft())
        return VoucherSource::SavedDraft;
    return batch_.loadedVoucher.isEmpty() ? VoucherSource::Rebuilt : VoucherSource::Stored;
}

// The batch goes into the book in one transaction, run again from the batch when it loses a race; the
// card closes after it, and stays open with its batch after a refusal.
void FA_zcbd::writeConfirmedBatch(VoucherSource source)
{
    voucher_.batch = {AppendMode, OperateMode, CurrentFperiod, CombinePzzh, usetable, txtrzrq->text(), {}};
    for (int i = 0; i < lstdaima->count(); ++i)
        voucher_.batch.ListCodes << lstdaima->item(i)->text();
    QString refusal;
    bool written = false;
    try {
        written = batch_.Confirm(voucher_, source, CombinePzzh, refusal);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (!written) {
        if (!refusal.isEmpty())
            zcbd::box(refusal, dialogs::vbExclamation);
        return;
    }
    IsSaved = true;
    changeloaded = false;
    accept();
}




void FA_zcbd::cmdsure_Click()
{
    blinkstate = false;
    if (ModulName == 2) {
        IsSaved = false;
        accept();
        return;
    }
    confirm(false);
}

void FA_zcbd::cmdjzpz_Click()
{
    if (ModulName == 2) {
        const QString month = ListPeriodMonth > 0 ? QString::number(ListPeriodMonth) : voucher_.PeriodMonth();
        openVoucher(true, month);
        return;
    }
    confirm(true);
}

// ---------------------------------------------------------------------------------------- 新增 and 删除

void FA_zcbd::restoreAfterDuplicate()
{
    txtDaiMa->setText(remdaima);
    txtDaiMa->setFocus();
    guardList_ = true;
    lstdaima->setCurrentRow(remlistnum);
    if (lstdaima->currentItem())
        lstdaima->currentItem()->setText(remdaima);
    guardList_ = false;
}

void FA_zcbd::startNextAsset(bool withPanel, bool withEquipment)
{
    guardList_ = true;
    lstdaima->addItem(QString());
    lstdaima->setCurrentRow(lstdaima->count() - 1);
    guardList_ = false;
    for (QLineEdit* e : {txtDaiMa, txtmingcheng, txtxinghao, txtcfdd})
        e->clear();
    cmbsyqk->setCurrentIndex(-1);
    txtSymj->setText(QStringLiteral("0.00"));
    txtninxian->setText(QStringLiteral("0"));
    if (zcbd::shown(gzldw))
        txtgzldw->clear();
    if (withPanel) {
        if (zcbd::shown(gzldwtz))
            txtgzldwtz->clear();
        txtsynxtz->setText(QStringLiteral("0"));
        for (QLineEdit* e : {txtyztz, txtljzjtz, txtyjjcztz})
            e->setText(QStringLiteral("0.00"));
        cmbzjffbd->setCurrentIndex(1);
    }
    cmbbibie->setCurrentIndex(cmbbibie->count() > 0 ? 0 : -1);
    cmbzhejiu->setCurrentIndex(1);
    // The net and residual values follow the cost: with the cost cleared they do not stay from the last asset.
    for (QLineEdit* e : {txtyuanbi, txtbenweibi, txtljzj, txtjizi, txtyjjcz})
        e->setText(QStringLiteral("0.00"));
    if (withEquipment)
        ResetAttachedEquipmentCopy();
    cmddelete->setEnabled(true);
    txtDaiMa->setFocus();
    remlstdaimaindex = listIndex();
    remdaima.clear();
    changeloaded = false;
    markVoucher();
}

// The last line is known by its own text; an amended line by the code on screen.
QString FA_zcbd::keyOfLine(bool last) const
{
    if (last && lstdaima->currentItem())
        return lstdaima->currentItem()->text().trimmed();
    return code();
}

int FA_zcbd::linesOf(const QString& assetCode) const
{
    int lines = 0;
    for (int i = 0; i < lstdaima->count(); ++i)
        lines += lstdaima->item(i)->text().trimmed() == assetCode ? 1 : 0;
    return lines;
}

bool FA_zcbd::refusedAsReduced(const QString& assetCode)
{
    if (firstRecordOfKind(assetCode, QStringLiteral("减少")).isEmpty())
        return false;
    zcbd::hint(QStringLiteral("固定资产") + zcbd::quoted(assetCode) + QStringLiteral("已经减少,不能再录入变动资料！"));
    txtDaiMa->setFocus();
    return true;
}

// 新增 on a line of the batch that already has its record: the record takes the card as it stands.
void FA_zcbd::rewriteBatchRecord(const QString& key, int kind, bool withCode)
{
    ChangeCardBatch::StagedRecord staged;
    staged.kind = kind == 1 ? QStringLiteral("增加") : QStringLiteral("减少");
    staged.key = key;
    staged.columns = collectRecord(kind, false, withCode);
    staged.method = methodRow(methodName());
    staged.takeWord = firstLineSelected();
    staged.counterItems = false;
    staged.numbered = false;
    ChangeCardBatch::StageRecord(voucher_, staged);
}

bool FA_zcbd::appendAddition(bool last)
{
    const QString asset = code();
    const QString lineCode = lstdaima->currentItem() ? lstdaima->currentItem()->text().trimmed() : asset;
    const auto exists = [&](const QString& c) { return batch_.AdditionCodeTaken(c); };
    const QString existsMessage = QStringLiteral("固定资产") + zcbd::quoted(asset) + QStringLiteral("已经存在！");
    const bool hasRecords = batch_.HasRecords(lineCode);
    if (!last || hasRecords) {
        if (!last) {
            if (exists(asset)) {
                zcbd::hint(existsMessage);
                txtDaiMa->clear();
                txtDaiMa->setFocus();
                return false;
            }
            if (linesOf(asset) > 1) {
                zcbd::hint(existsMessage);
                restoreAfterDuplicate();
                return false;
            }
        }
        const QString key = last ? lineCode : asset;
        if (batchRecord(key, QStringLiteral("增加")).isEmpty()) {
            if (last) {
                // A code with change records but no addition of this batch is another asset's.
                zcbd::hint(existsMessage);
                txtDaiMa->clear();
                txtDaiMa->setFocus();
                return false;
            }
        } else {
            rewriteBatchRecord(key, 1, last);
        }
        startNextAsset(false, true);
        return true;
    }
    if (exists(asset)) {
        zcbd::hint(existsMessage);
        txtDaiMa->clear();
        txtDaiMa->setFocus();
        return false;
    }
    WriteChangeRecord(1, 1);
    startNextAsset(false, true);
    return true;
}

bool FA_zcbd::appendReduction(bool last)
{
    const QString asset = code();
    const QString key = keyOfLine(last);
    const QVariantMap batchRow = batchRecord(key, QStringLiteral("减少"));
    if (!last || !batchRow.isEmpty()) {
        if (!batchRow.isEmpty())
            rewriteBatchRecord(key, 2, true);
        startNextAsset(false, false);
        return true;
    }
    if (refusedAsReduced(asset))
        return false;
    remdaima = asset;
    WriteChangeRecord(2, 1);
    startNextAsset(false, true);
    return true;
}

bool FA_zcbd::appendOtherChange(bool last)
{
    const QString asset = code();
    const QString key = keyOfLine(last);
    const QVariantMap batchRow = batchRecord(key, QStringLiteral("其他"));
    if (!last || !batchRow.isEmpty()) {
        if (!batchRow.isEmpty()) {
            if (otherChangeValuesRefused(true, false))
                return false;
            WriteChangeRecord(3, 2);
            if (refused_) {
                refused_ = false;
                return false;
            }
        }
        startNextAsset(true, false);
        return true;
    }
    if (refusedAsReduced(asset))
        return false;
    if (linesOf(asset) > 1) {
        zcbd::hint(QStringLiteral("同一张凭证，固定资产") + zcbd::quoted(asset) + QStringLiteral("只能变动一次！"));
        restoreAfterDuplicate();
        return false;
    }
    if (otherChangeValuesRefused(true, true)) {
        refused_ = false;
        return false;
    }
    // 新增 stores the change as it stands; the value checks of 确定 come at the confirmation.
    ChangeCardBatch::StageRecord(voucher_, otherChange(true));
    batch_.newOtherChanges.insert(asset);
    startNextAsset(true, true);
    panelready = false;
    if (chkbdxx->isChecked()) {
        chkbdxx->setChecked(false);
        chkbdxx_Click();
    }
    return true;
}

void FA_zcbd::cmdappend_Click()
{
    voucher_.FromVoucherButton = false;
    if (!ValidateCard(AppendMode))
        return;
    if (AppendMode == 3)
        cmdopen->setEnabled(true);
    const bool last = lstdaima->count() == listIndex() + 1;
    if (AppendMode == 1)
        appendAddition(last);
    else if (AppendMode == 2)
        appendReduction(last);
    else
        appendOtherChange(last);
}

void FA_zcbd::cmddelete_Click()
{
    voucher_.FromVoucherButton = false;
    guardList_ = true;
    const int e = listIndex();
    const QString asset = code();
    const QString kind = AppendMode == 1 ? QStringLiteral("增加") : AppendMode == 2 ? QStringLiteral("减少") : QStringLiteral("其他");
    if (dialogs::MsgBox(QStringLiteral("确实要删除") + zcbd::bracketed(asset) + QStringLiteral("吗？"), dialogs::vbOKCancel | dialogs::vbExclamation,
                        zcbd::kCaptionTitle)
        != dialogs::vbOK) {
        guardList_ = false;
        panelready = true;
        return;
    }
    markVoucher();
    if (!batchRecord(asset, kind).isEmpty()) {
        if (AppendMode == 1)
            ChangeCardBatch::EmptyEquipment(asset);
        ChangeCardBatch::RemoveRecord(asset, kind);
        batch_.newOtherChanges.remove(asset);
        delete lstdaima->takeItem(e);
    } else {
        delete lstdaima->takeItem(lstdaima->count() - 1);
    }
    const int n = lstdaima->count();
    if (n == 1) {
        cmddelete->setEnabled(false);
        lstdaima->setCurrentRow(0);
    } else {
        lstdaima->setCurrentRow(e < n - 1 ? e : n - 1);
    }
    const QString next = lstdaima->currentItem() ? lstdaima->currentItem()->text().trimmed() : QString();
    const QVariantMap r = batchRecord(next, kind);
    if (!r.isEmpty()) {
        if (AppendMode == 3) {
            txtDaiMa->setText(next);
            Txtdaima_LostFocus();
            fillChangePanelFromRecord(r, true);
        } else {
            fillFromRow(r, false);
            txtrzrq->setText(zcbd::isoDate(zcbd::col(r, "rzrq")));
            cmbzjfs->setCurrentIndex(cmbzjfs->findText(AssetTables::ChangeMethod(zcbd::col(r, "bdfs").trimmed())));
        }
        if (AppendMode == 1)
            // The card holds the asset now and writes it again when it is confirmed or left.
            ChangeCardBatch::RemoveRecord(next, QStringLiteral("增加"));
    }
    txtDaiMa->setText(next);
    remdaima = next;
    guardList_ = false;
    panelready = true;
}

// ------------------------------------------------------------------------------------ code and list


void FA_zcbd::refuseCode(const QString& message, const QString& title)
{
    dialogs::MsgBox(message, dialogs::vbInformation, title);
    daimamessage();
}

void FA_zcbd::daimamessage()
{
    txtDaiMa->setText(remdaima);
    guardList_ = true;
    lstdaima->setCurrentRow(remlistnum);
    if (lstdaima->currentItem())
        lstdaima->currentItem()->setText(remdaima);
    guardList_ = false;
}

void FA_zcbd::Txtdaima_LostFocus()
{
    const QString c = code();
    const int listCount = linesOf(c);
    const bool changed = c != remdaima && !changeloaded;
    const QString r1 = QStringLiteral("固定资产") + zcbd::quoted(c) + QStringLiteral("已经存在！");
    const QString r2 = QStringLiteral("固定资产") + zcbd::quoted(c) + QStringLiteral("已经减少,不能再录入变动资料！");
    const QString r3 = QStringLiteral("固定资产") + zcbd::quoted(c) + QStringLiteral("不存在！");
    const QString r4 = QStringLiteral("当月录入的固定资产不可减少或变动！");
    const auto kindOf = [](const QString& bdfs) { return AssetTables::ChangeKind(bdfs); };

    if (AppendMode == 1) {
        if (listCount > 1)
            return refuseCode(r1);
        if (changed) {
            if (!cardRow(c).isEmpty())
                return refuseCode(r1);
            for (const QString& bdfs : batch_.StoredChanges(c)) {
                if (kindOf(bdfs) == QStringLiteral("增加"))
                    return refuseCode(r1);
                ChangeCardBatch::RecodeRecords(remdaima, c);
            }
            ChangeCardBatch::RecodeEquipment(remdaima, c);
        } else if (!storedRecordOfKind(c, QStringLiteral("增加")).isEmpty()) {
            return refuseCode(r1);
        }
        changeloaded = false;
        return;
    }
    if (c.isEmpty())
        return;
    const QVariantMap card = cardRow(c);
    const bool unpostedReduction =
        batch_.ReducedElsewhere(c)
        || (AppendMode != 2 && ChangeCardBatch::ReducedInBatch(c));
    if (AppendMode == 2) {
        if (listCount > 1)
            return refuseCode(r2);
        if (card.isEmpty())
            return refuseCode(r3);
        if (PeriodCardChange::MonthsBetween(zcbd::col(card, "rzrq"), txtrzrq->text()) == 0)
            return refuseCode(r4);
        // Typed as well as picked: an asset reduced before the month's charge would be charged after it left.
        if (const QString first = ChangeCardBatch::DepreciationFirstRefusal(usetable, CurrentFperiod); changed && !first.isEmpty())
            return refuseCode(first);
        if (unpostedReduction)
            return refuseCode(r2);
        if (changed || (c != remdaima && !firstRecordOfKind(c, QStringLiteral("减少")).isEmpty()))
            daimalostsetfocus();
        changeloaded = false;
        return;
    }
    if (!changed && listCount > 1)
        return refuseCode(r2);
    if (card.isEmpty())
        return refuseCode(r3);
    if (PeriodCardChange::MonthsBetween(zcbd::col(card, "rzrq"), txtrzrq->text()) == 0)
        return refuseCode(r4);
    const bool reduced = changed ? unpostedReduction : !firstRecordOfKind(c, QStringLiteral("减少")).isEmpty();
    if (reduced)
        return refuseCode(r2);
    const QString scrapped = zcbd::col(card, "qcgdzcbf");
    if (!scrapped.isEmpty() && vb::Val(scrapped) != 0) {
        return refuseCode(QStringLiteral("固定资产") + zcbd::quoted(c) + QStringLiteral("处于报废状态，不能再录入变动资料。")
                              + ChangeableFrom(scrapped),
                          zcbd::kCaptionTitle);
    }
    if (changed || (c != remdaima && !firstRecordOfKind(c, QStringLiteral("其他")).isEmpty()))
        daimalostsetfocus();
    cmdopen->setEnabled(false);
    chkbdxx->setChecked(false);
    changeloaded = false;
}

void FA_zcbd::daimalostsetfocus()
{
    const QVariantMap row = cardRow(code());
    if (row.isEmpty())
        return;
    takeAssetDigest(code());
    const QString date = txtrzrq->text();
    fillFromRow(row, true);
    if (zcbd::shown(khdm) && AppendMode != 3)
        txthskm->setEnabled(false);
    txtrzrq->setText(zcbd::bookDate().isEmpty() ? date : zcbd::bookDate());
    txtsynxyx->setText(txtninxian->text());
    txtyzyx->setText(txtbenweibi->text());
    txtyjjczyx->setText(txtyjjcz->text());
    txtjztz->setText(txtjizi->text());
    txtljzjyx->setText(txtljzj->text());
    if (AppendMode != 1)
        remdaima = code();
}

void FA_zcbd::ShowChangeInfo()
{
    const QString item = lstdaima->currentItem() ? lstdaima->currentItem()->text().trimmed() : QString();
    const QString kind = AppendMode == 1 ? QStringLiteral("增加") : AppendMode == 2 ? QStringLiteral("减少") : QStringLiteral("其他");
    // An item without a stored row of this voucher (the empty line of a new one) leaves the fields alone.
    const QVariantMap change = batchRecord(item, kind);
    if (item.isEmpty() || change.isEmpty())
        return;
    if (AppendMode == 3) {
        fillFromRow(cardRow(item).isEmpty() ? change : cardRow(item), false);
        const QString method = AssetTables::ChangeMethod(zcbd::col(change, "bdfs"));
        if (!method.isEmpty())
            cmbzjfs->setCurrentIndex(cmbzjfs->findText(method));
        panelready = true;
        fillChangePanelFromRecord(change, true);
        chkbdxx->setChecked(false);
    } else {
        fillFromRow(change, false);
        txtrzrq->setText(zcbd::isoDate(zcbd::col(change, "rzrq")));
        cmbzjfs->setCurrentIndex(cmbzjfs->findText(AssetTables::ChangeMethod(zcbd::col(change, "bdfs").trimmed())));
    }
    txtDaiMa->setText(item);
    remdaima = item;
    changeloaded = true;
}

void FA_zcbd::lstdaima_Click()
{
    if (guardList_)
        return;
    const QString clicked = lstdaima->currentItem() ? lstdaima->currentItem()->text().trimmed() : QString();
    const int target = listIndex();
    if (clicked == code())
        return;
    if (ModulName == 1) {
        // The asset on screen is saved before the clicked one is zcbd::shown.
        guardList_ = true;
        lstdaima->setCurrentRow(remlstdaimaindex);
        guardList_ = false;
        if (!ValidateCardForSwitch(AppendMode))
            return;
        const QString kind = AppendMode == 1 ? QStringLiteral("增加") : AppendMode == 2 ? QStringLiteral("减少") : QStringLiteral("其他");
        const int how = batchRecord(code(), kind).isEmpty() ? 1 : 2;
        if (AppendMode == 1 && how == 1 && !cardRow(code()).isEmpty()) {
            zcbd::hint(QStringLiteral("固定资产") + zcbd::quoted(code()) + QStringLiteral("已经存在！"));
            txtDaiMa->clear();
            txtDaiMa->setFocus();
            return;
        }
        if (AppendMode == 2)
            remdaima = code();
        WriteChangeRecord(AppendMode, how);
        if (refused_) {
            refused_ = false;
            return;
        }
        guardList_ = true;
        lstdaima->setCurrentRow(target);
        guardList_ = false;
    }
    ShowChangeInfo();
    remlstdaimaindex = listIndex();
    if (AppendMode == 1)
        ResetAttachedEquipmentCopy();
}
