// The customer and supplier split: the window that asks which accounts of the old category keep
// customers and which suppliers, and the data work that splits the book.
#include "bookadmin/SYS_AcctBook_wldw_Split.h"

#include "core/basFile.h"
#include "bookadmin/store/mdlUpgrade.h"
#include "bookadmin/store/mdlUpgradeSteps.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace mdlUpgrade::detail;

namespace {

const QString kCustomer = QStringLiteral("客户");
const QString kSupplier = QStringLiteral("供应商");

std::function<void()>& programEnd()
{
    static std::function<void()> end = [] { std::exit(0); };
    return end;
}

// A column holding a category name, with the column holding the account code it belongs to.
struct CategoryReference {
    QString table;
    QString categoryColumn;
    QString accountColumn;
    bool subAccounts = false;  // the account code is the prefix of an item sub-account's code
    bool renamed = true;       // also rewritten when a category gets a free name
};

const std::vector<CategoryReference>& categoryReferences()
{
    static const std::vector<CategoryReference> refs = [] {
        std::vector<CategoryReference> r{
            {QStringLiteral("qpyeyjlj"), QStringLiteral("fzhsxm"), QStringLiteral("Facctid")},
            {QStringLiteral("qpyeyjlj"), QStringLiteral("kmbj"), QStringLiteral("Facctid"), true},
            {QStringLiteral("xpzk"), QStringLiteral("fclsname1"), QStringLiteral("Facctid")},
            {QStringLiteral("gdzcmxb"), QStringLiteral("zjhskm"), QStringLiteral("kmdm")},
            {QStringLiteral("gdzcmxb"), QStringLiteral("fclsname"), QStringLiteral("pzdykm")},
            {QStringLiteral("gdzcbdb"), QStringLiteral("fclsname"), QStringLiteral("object")},
        };
        for (int i = 0; i <= 12; ++i)
            r.push_back({QStringLiteral("gdzc%1").arg(i), QStringLiteral("zjhskm"), QStringLiteral("kmdm")});
        r.push_back({QStringLiteral("Jxcgczb"), QStringLiteral("HSXML"), QStringLiteral("Kjkm")});
        r.push_back({QStringLiteral("Cunhuodaima"), QStringLiteral("CHHSXML1"), QStringLiteral("Chxscbkm")});
        r.push_back({QStringLiteral("Cunhuodaima"), QStringLiteral("CHHSXML2"), QStringLiteral("Chxssrkm")});
        r.push_back({QStringLiteral("Cunhuodaima"), QStringLiteral("CHHSXML3"), QStringLiteral("Chxxsekm")});
        r.push_back({QStringLiteral("Cunhuoleibie"), QStringLiteral("CHHSXML"), QStringLiteral("Chlbdykm"), false, false});
        r.push_back({QStringLiteral("GZ_FYFP"), QStringLiteral("hsxml1"), QStringLiteral("kjkm1")});
        r.push_back({QStringLiteral("GZ_FYFP"), QStringLiteral("hsxml2"), QStringLiteral("kjkm2")});
        return r;
    }();
    return refs;
}

struct Category {
    QString name;
    QString icon;
};

std::vector<Category> readCategories()
{
    std::vector<Category> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb], [icon] FROM [leibie]"));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({vb::CStr(rs->field(0)), vb::Trim(vb::CStr(rs->field(1)))});
    rs->close();
    return out;
}

bool userCategoryNamed(const QString& name)
{
    for (const Category& c : readCategories())
        if (c.icon == u"4" && c.name.toUpper() == name.toUpper())
            return true;
    return false;
}

// Rows of the chart that are accounts: every book also holds the totals row "合计", whose code is Null.
const QString kHasCode = QStringLiteral("[Facctid] IS NOT NULL");

// The codes of the real accounts (item sub-accounts hold a "-").
QStringList realAccountCodes()
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Facctid] FROM [qpyeyjlj] WHERE ") + kHasCode);
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(rs->field(0));
        if (!code.contains(QLatin1Char('-')))
            out << code;
    }
    return out;
}

const char* const kRegions = "DqId LONG NN; DqMc TEXT(255) ZL; Csy TEXT(255) ZL; Sign BIT; CsyId LONG";
const char* const kAutoBackup = "IntervalDays BYTE; LastBakDate TEXT(50)";
const char* const kSuppliers =
    "dm TEXT(50) ZL; mc TEXT(100) ZL; dz TEXT(100) ZL; yb,dh,lxr,zzsswdjh,zzskhyhjzh TEXT(50) ZL;"
    "gysje,khje DOUBLE =0; CGJE,XSJE TEXT(50) ZL=''; Cz,Xyed,Ssdq,Bz,Qcys,Yhzh,Qcyf TEXT(255) ZL";
const char* const kPartnerColumns = "Cz,Xyed,Ssdq,Bz,Qcys,Yhzh,Qcyf TEXT(255) ZL";

} // namespace

// ---- CustomerSupplierSplit

QString CustomerSupplierSplit::OldCategory()
{
    for (const Category& c : readCategories())
        if (vb::Val(c.icon) == 2)
            return c.name;
    return QString();
}

void CustomerSupplierSplit::FillGrid(const QString& category)
{
    accounts_.clear();
    parents_.clear();
    if (category.isEmpty())
        return;
    const QStringList realCodes = realAccountCodes();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Facctid] FROM [qpyeyjlj] WHERE [fzhsxm]=%1 AND %2 ORDER BY [Facctid]")
                                        .arg(mdlDAO::QuoteSql(category), kHasCode));
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(rs->field(0));
        if (code.contains(QLatin1Char('-')))
            continue;
        const bool hasSubAccounts = std::any_of(realCodes.begin(), realCodes.end(), [&](const QString& other) {
            return other.size() > code.size() && other.startsWith(code);
        });
        if (hasSubAccounts)
            parents_ << code;
        else
            accounts_.push_back({code, mAccount::GetAccountFullName(code), QString()});
    }
    rs->close();
}

void CustomerSupplierSplit::EditHsxmName(const QString& iKmDm, const QString& iHsxmName)
{
    const QString category = mdlDAO::QuoteSql(vb::RTrim(iHsxmName));
    for (const CategoryReference& ref : categoryReferences()) {
        QString where;
        if (ref.subAccounts)
            where = QStringLiteral("Left([%1],%2)=%3")
                        .arg(ref.accountColumn)
                        .arg(iKmDm.size() + 1)
                        .arg(mdlDAO::QuoteSql(iKmDm + QLatin1Char('-')));
        else
            where = QStringLiteral("[%1]=%2").arg(ref.accountColumn, mdlDAO::QuoteSql(iKmDm));
        mdlDAO::ExecuteSql(
            QStringLiteral("UPDATE [%1] SET [%2]=%3 WHERE %4").arg(ref.table, ref.categoryColumn, category, where));
    }
}

void CustomerSupplierSplit::RenameCategory(const QString& name)
{
    const std::vector<Category> categories = readCategories();
    const auto taken = [&](const QString& candidate) {
        return std::any_of(categories.begin(), categories.end(),
                           [&](const Category& c) { return c.name.toUpper() == candidate.toUpper(); });
    };
    if (!taken(name))
        return;
    QString freeName;
    for (int i = 1;; ++i) {
        freeName = name + QString::number(i);
        if (!taken(freeName))
            break;
    }
    for (const Category& c : categories) {
        if (c.name.toUpper() == name.toUpper() && c.icon == u"4") {
            mdlDAO::RenameTable(c.name, freeName);
            break;
        }
    }
    const QString from = mdlDAO::QuoteSql(name);
    const QString to = mdlDAO::QuoteSql(freeName);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [leibie] SET [lb]=%1 WHERE [lb]=%2").arg(to, from));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [name]=%1 WHERE [name]=%2").arg(to, from));
    QStringList done;
    for (const CategoryReference& ref : categoryReferences()) {
        const QString key = ref.table + QLatin1Char('.') + ref.categoryColumn;
        if (!ref.renamed || done.contains(key))
            continue;
        done << key;
        mdlDAO::ExecuteSql(
            QStringLiteral("UPDATE [%1] SET [%2]=%3 WHERE [%2]=%4").arg(ref.table, ref.categoryColumn, to, from));
    }
}

void CustomerSupplierSplit::Apply()
{
    for (const QString& parent : parents_)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET [fzhsxm]='(无)' WHERE [Facctid]=%1")
                               .arg(mdlDAO::QuoteSql(parent)));

    if (userCategoryNamed(QStringLiteral("DiQu")))
        RenameCategory(QStringLiteral("DiQu"));
    createTable(QStringLiteral("DiQu"), QString::fromLatin1(kRegions));
    createPrimaryKey(QStringLiteral("DiQu"), QStringLiteral("DqIdPK"), {QStringLiteral("DqId")});

    if (!mdlDAO::TableExists(QStringLiteral("AutoBakInfo"))) {
        createTable(QStringLiteral("AutoBakInfo"), QString::fromLatin1(kAutoBackup));
        mdlDAO::ExecuteSql(
            QStringLiteral("INSERT INTO [AutoBakInfo] ([IntervalDays], [LastBakDate]) VALUES (1, '2000-01-01')"));
    }

    addColumns(QStringLiteral("zhiyuan"), QStringLiteral("[业 务 员],[在 职] BIT"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [Tcolor]='&H0' WHERE [name]='gdzcfybmb' AND [Tcolor]='&H)'"));

    if (userCategoryNamed(QStringLiteral("Gys")))
        RenameCategory(QStringLiteral("Gys"));
    createTable(QStringLiteral("Gys"), QString::fromLatin1(kSuppliers));
    addColumns(QStringLiteral("kehu"), QString::fromLatin1(kPartnerColumns));
    QStringList supplierColumns;
    for (const jet::Field& f : parseColumns(QString::fromLatin1(kSuppliers)))
        supplierColumns << f.name;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [Gys] (%1) SELECT %1 FROM [kehu]").arg(bracketList(supplierColumns)));

    const QString old = OldCategory();
    const auto nameOldCategoryCustomer = [] {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [leibie] SET [lb]='客户' WHERE [icon]='2'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [tablename]='客户表' WHERE [name]='kehu'"));
    };
    if (old == kSupplier) {
        RenameCategory(kCustomer);
        nameOldCategoryCustomer();
    } else if (old == kCustomer) {
        RenameCategory(kSupplier);
    } else {
        RenameCategory(kCustomer);
        nameOldCategoryCustomer();
        RenameCategory(kSupplier);
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [leibie] ([lb], [icon]) VALUES ('供应商', '6')"));
    copyYmszRow(QStringLiteral("kehu"), QStringLiteral("gys"), QStringLiteral("供应商表"), false);

    for (const Account& a : accounts_)
        EditHsxmName(a.code, a.category);

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [LSZD2]=[GYS], [GYS]='' WHERE [DJLX] IN "
                                      "('J11', 'J12', 'J13', 'J14', 'J15', 'J16', 'J17')"));
    addColumns(QStringLiteral("jxckcgcb"), QStringLiteral("rkrq TEXT(50) ZL=''"));
    addColumns(QStringLiteral("jxcinitialize"), QStringLiteral("zzsxsws TEXT(50)"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [zzsxsws]='6'"));
}

// ---- SYS_AcctBook_wldw_Split

SYS_AcctBook_wldw_Split::SYS_AcctBook_wldw_Split(QWidget* parent) : QDialog(parent)
{
    const QString bookPath = mdlDAO::AcctBook() ? mdlDAO::AcctBook()->name() : QString();
    setWindowTitle(QStringLiteral("账套升级(当前打开账套：") + bookPath + QLatin1Char(')'));
    oldCategory_ = CustomerSupplierSplit::OldCategory();
    buildWindow();
    lblInfo_->setText(infoText());
    FillGrid(oldCategory_);
}

SYS_AcctBook_wldw_Split::~SYS_AcctBook_wldw_Split() = default;

QString SYS_AcctBook_wldw_Split::infoText() const
{
    const QString c = oldCategory_;
    return QStringLiteral("在此次升级过程中，原核算项目类【") + c + QStringLiteral("】被分拆成【客户】与【供应商】。"
                                                                            "如果账套中有进行【") +
           c + QStringLiteral("】核算的会计科目，请先指定该科目的核算项目是【客户】还是【供应商】；"
                              "如果没有，直接点击升级即可。");
}

QString SYS_AcctBook_wldw_Split::showText() const
{
    return lblShow_->text();
}

void SYS_AcctBook_wldw_Split::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    lblInfo_ = new QLabel(this);
    lblInfo_->setWordWrap(true);
    layout->addWidget(lblInfo_);

    grid_ = new QTableWidget(0, 3, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("科目代码"), QStringLiteral("科目名称"), QStringLiteral("核算项目")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont font(QStringLiteral("宋体"), 11);
    font.setBold(false);
    grid_->setFont(font);
    grid_->setColumnWidth(0, 1500 / 15);
    grid_->setColumnWidth(1, 4150 / 15);
    grid_->setColumnWidth(2, 150);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRow(row); });
    layout->addWidget(grid_, 1);

    lblShow_ = new QLabel(this);
    layout->addWidget(lblShow_);
    lblRemark_ = new QLabel(
        QStringLiteral("提示：如果升级后发现某些科目分拆时选择错误，可以通过“账套恢复”功能将自动备份的账套文件"
                       "(文件名中含有“分拆往来单位”的字样)重新恢复为工作主账套。"),
        this);
    lblRemark_->setWordWrap(true);
    layout->addWidget(lblRemark_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    command1_ = new QPushButton(QStringLiteral("升级"), this);
    command2_ = new QPushButton(QStringLiteral("不升级"), this);
    command1_->setDefault(true);
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    layout->addLayout(buttons);
    connect(command1_, &QPushButton::clicked, this, [this] { Upgrade(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Decline(); });
    command1_->setFocus();
    resize(620, 420);
}

void SYS_AcctBook_wldw_Split::FillGrid(const QString& category)
{
    split_.FillGrid(category);
    grid_->setRowCount(0);
    options_.clear();
    const auto& rows = split_.accounts();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        grid_->setItem(i, 0, new QTableWidgetItem(rows[static_cast<size_t>(i)].code));
        grid_->setItem(i, 1, new QTableWidgetItem(rows[static_cast<size_t>(i)].fullName));
        grid_->setItem(i, 2, new QTableWidgetItem(QString()));
        auto* frame = new QWidget(grid_);
        frame->setAutoFillBackground(true); // lies over the cell's text, as the choice frame did
        auto* h = new QHBoxLayout(frame);
        h->setContentsMargins(2, 0, 2, 0);
        auto* customer = new QRadioButton(kCustomer, frame);
        auto* provider = new QRadioButton(kSupplier, frame);
        h->addWidget(customer);
        h->addWidget(provider);
        connect(customer, &QRadioButton::clicked, this, [this, i] { ChooseCategory(i, kCustomer); });
        connect(provider, &QRadioButton::clicked, this, [this, i] { ChooseCategory(i, kSupplier); });
        grid_->setCellWidget(i, 2, frame);
        options_.emplace_back(customer, provider);
    }
    if (!rows.empty())
        grid_->setCurrentCell(0, 0);
}

void SYS_AcctBook_wldw_Split::ChooseCategory(int row, const QString& category)
{
    auto& rows = split_.accounts();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    rows[static_cast<size_t>(row)].category = category;
    grid_->item(row, 2)->setText(category);
    const auto& [customer, provider] = options_[static_cast<size_t>(row)];
    customer->setChecked(category == kCustomer);
    provider->setChecked(category == kSupplier);
    ClickRow(row);
}

void SYS_AcctBook_wldw_Split::ClickRow(int row)
{
    const auto& rows = split_.accounts();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const auto& a = rows[static_cast<size_t>(row)];
    lblShow_->setText(QStringLiteral("科目【") + a.code + QStringLiteral("】的辅助核算项目选定为：") + a.category);
}

bool SYS_AcctBook_wldw_Split::Upgrade()
{
    const QString title = dialogs::defaultTitle();
    for (const auto& a : split_.accounts()) {
        if (a.category.isEmpty()) {
            mdlGlobal::ShowMsgBox(QStringLiteral("请选择会计科目【") + a.code + QStringLiteral("：") + a.fullName +
                                      QStringLiteral("】的核算项目是“客户”还是“供应商”！"),
                                  dialogs::vbExclamation, title);
            return false;
        }
    }
    if (dialogs::MsgBox(QStringLiteral("真的要进行升级吗？"),
                        dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2, title) != dialogs::vbYes)
        return false;

    std::optional<app::Hourglass> hourglass(std::in_place);
    const QString year = mdlGlobal::GetPeriodText(1).left(4);
    const QString bookPath = mdlDAO::AcctBook()->name();
    mdlDAO::CloseAccountBook();
    const int backup = basFile::BackupBook(bookPath, year, QStringLiteral("分拆往来单位"), 0);
    mdlDAO::OpenAccountBook(bookPath);
    if (backup != 0) {
        hourglass.reset();
        mdlGlobal::ShowMsgBox(QStringLiteral("对欲升级的账套备份失败，暂时不能升级！"), dialogs::vbCritical, title);
        endProgram();
        return false;
    }

    try {
        mdlDAO::runInTransaction([this] { split_.Apply(); });
    } catch (const std::exception& e) {
        hourglass.reset();
        mdlGlobal::ShowMsgBox(mdlGlobal::ReportError(e).description, dialogs::vbCritical, title);
        endProgram();
        return false;
    }
    hourglass.reset();
    accept();
    return true;
}

void SYS_AcctBook_wldw_Split::Decline()
{
    endProgram();
}

void SYS_AcctBook_wldw_Split::endProgram()
{
    mdlDAO::CloseAccountBook();
    mdlDAO::CloseWorkspace();
    reject();
    programEnd()();
}

void SYS_AcctBook_wldw_Split::SetProgramEnd(std::function<void()> end)
{
    programEnd() = end ? std::move(end) : std::function<void()>([] { std::exit(0); });
}

void SYS_AcctBook_wldw_Split::RunUnattended()
{
    CustomerSupplierSplit split;
    split.FillGrid(CustomerSupplierSplit::OldCategory());
    if (!split.accounts().empty())
        throw mdlUpgrade::detail::StepError(
            mdlUpgrade::ErrSplitNotDone,
            QStringLiteral("有%1个会计科目需要指定核算项目是“客户”还是“供应商”，不能自动分拆往来单位。")
                .arg(split.accounts().size()));
    mdlDAO::runInTransaction([&split] { split.Apply(); });
}
