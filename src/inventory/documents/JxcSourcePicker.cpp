// The source-document picker: which sources a caller type draws from, the listing of a date range
// (for the goods notes only sources with an open line, by the per-line rule of the open quantities),
// and the hand-back of the chosen id.
#include "inventory/documents/JxcSourcePicker.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcOpenLines.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

JXC_REGISTER_FORM_NAMED(Kv_YuanDanJu, "Kv_原单据")

namespace jxcsourcepicker {

using JxcSql::q;

struct CallerType {
    const char* caller;
    const char* caption;
    const char* source;
    bool openTest;  // only sources with an open line
    bool skipVoided; // a voided source no longer executes; returns may still draw from it
};

const CallerType* callerOf(const QString& type)
{
    static const CallerType types[] = {
        {"J02", "选择采购订单:", "J01", false, true},    {"J03", "选择采购单:", "J02", true, true},
        {"J04", "选择采购单:", "J02", false, false},     {"J05", "选择采购退货单:", "J04", true, true},
        {"J12", "选择销售订单:", "J11", false, true},    {"J13", "选择销售单:", "J12", true, true},
        {"J14", "选择销售单:", "J12", false, false},     {"J15", "选择销售退货单:", "J14", true, true},
    };
    for (const CallerType& t : types)
        if (type == QLatin1String(t.caller))
            return &t;
    return nullptr;
}

// A date as the statements of the module write it: year-month-day without leading zeros.
QString dateLiteral(const QDate& day)
{
    return QStringLiteral("#%1-%2-%3#").arg(day.year()).arg(day.month()).arg(day.day());
}

// The party joined as the listing names it: a source whose party is gone is not offered.
QString partyJoin(bool purchase)
{
    return purchase ? QStringLiteral("[jxcgczb] AS h INNER JOIN [gys] AS p ON h.[gys]=p.[dm]")
                    : QStringLiteral("[jxcgczb] AS h INNER JOIN [kehu] AS p ON h.[LSZD2]=p.[dm]");
}

} // namespace jxcsourcepicker

using namespace jxcsourcepicker;

Kv_YuanDanJu::Kv_YuanDanJu(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    buildControls();
    mdlGlobal::FixSystemFonts(this);
}

Kv_YuanDanJu::~Kv_YuanDanJu() = default;

void Kv_YuanDanJu::buildControls()
{
    resize(640, 400);
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("从:"), this));
    const auto dateBox = [this](const char* name) {
        auto* box = new QDateEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        box->setCalendarPopup(true);
        return box;
    };
    dpBegin = dateBox("dpBegin");
    dpEnd = dateBox("dpEnd");
    dates->addWidget(dpBegin);
    dates->addWidget(new QLabel(QStringLiteral("到"), this));
    dates->addWidget(dpEnd);
    dates->addStretch();
    Check1 = new QCheckBox(QStringLiteral("现款销售单"), this);
    dates->addWidget(Check1);
    layout->addLayout(dates);

    auto* middle = new QHBoxLayout;
    Frame2 = new QGroupBox(this);
    auto* partyBox = new QVBoxLayout(Frame2);
    List1 = new QListWidget(Frame2);
    List1->setMouseTracking(true);
    partyBox->addWidget(List1);
    middle->addWidget(Frame2, 1);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* gridBox = new QVBoxLayout(frame1);
    MSFlexGrid1 = new ui::FlexGrid(frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    gridBox->addWidget(MSFlexGrid1);
    middle->addWidget(frame1, 3);
    layout->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    Command4 = new QPushButton(QStringLiteral("查找"), this);
    Command1 = new QPushButton(QStringLiteral("浏览..."), this);
    Command2 = new QPushButton(QStringLiteral("确定"), this);
    Command3 = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(Command4);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    layout->addLayout(buttons);
    Command2->setDefault(true);
    layOutGrid();

    const auto guarded = [this](void (Kv_YuanDanJu::*command)()) {
        return [this, command] {
            try {
                (this->*command)();
            } catch (const std::exception& error) {
                mdlGlobal::ShowError(error);
            }
        };
    };
    connect(Command4, &QPushButton::clicked, this, guarded(&Kv_YuanDanJu::Find));
    connect(Check1, &QCheckBox::clicked, this, guarded(&Kv_YuanDanJu::Find));
    connect(Command1, &QPushButton::clicked, this, guarded(&Kv_YuanDanJu::Browse));
    connect(Command2, &QPushButton::clicked, this, guarded(&Kv_YuanDanJu::Confirm));
    connect(MSFlexGrid1, &ui::FlexGrid::DblClick, this, guarded(&Kv_YuanDanJu::Confirm));
    connect(Command3, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        try {
            PickParty(List1->row(item));
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    });
}

std::optional<Kv_YuanDanJu::Choice> Kv_YuanDanJu::ChooseSource(QWidget* owner, const QString& callerType,
                                                               const QString& callerId, const QString& callerNumber)
{
    Kv_YuanDanJu picker(owner);
    picker.gstrDjlx = callerType;
    picker.IniLoad = kLoadMarker;
    picker.Str_Id = callerId;
    picker.str_Dh = callerNumber;
    dialogs::ShowModal(picker);
    if (picker.Str_Id.isEmpty())
        return std::nullopt;
    return Choice{picker.Str_Id, picker.Str_Month, callerType == QLatin1String("J14") ? picker.str_Dh : picker.SourceType()};
}

void Kv_YuanDanJu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        Activate();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void Kv_YuanDanJu::Activate()
{
    if (IniLoad != kLoadMarker)
        return;
    Check1->setVisible(gstrDjlx == QLatin1String("J14"));
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    const int year = period->eof() ? QDate::currentDate().year() : int(vb::Val(period->field(0)));
    const int month = period->eof() ? 12 : std::clamp(int(vb::Val(period->field(1))), 1, 12);
    dpBegin->setDate(QDate(year, 1, 1));
    dpEnd->setDate(QDate(year, month, int(vb::Val(Maxday(year, month)))));
    if (const CallerType* caller = callerOf(gstrDjlx)) {
        setWindowTitle(QString::fromUtf8(caller->caption));
        sourceType_ = QString::fromLatin1(caller->source);
        Frame2->setTitle(purchaseSide() ? QStringLiteral("供应商") : QStringLiteral("客户"));
    }
    kv_Sql(QString());
    kv_List();
    IniLoad.clear();
}

QString Kv_YuanDanJu::Maxday(int year, int month)
{
    if (month == 12)
        return QStringLiteral("31");
    const QDate first(year, month, 1);
    return QString::number(first.daysTo(first.addMonths(1)));
}

bool Kv_YuanDanJu::purchaseSide() const
{
    return gstrDjlx == QLatin1String("J02") || gstrDjlx == QLatin1String("J03") || gstrDjlx == QLatin1String("J04") ||
           gstrDjlx == QLatin1String("J05");
}

QString Kv_YuanDanJu::SourceType() const
{
    if (gstrDjlx == QLatin1String("J14"))
        return Check1->isChecked() ? QStringLiteral("J17") : QStringLiteral("J12");
    return sourceType_;
}

// ---- Filling

void Kv_YuanDanJu::layOutGrid()
{
    MSFlexGrid1->Clear();
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(5);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    const QString party = purchaseSide() ? QStringLiteral("            供应商") : QStringLiteral("             客户");
    const QStringList heads = {QStringLiteral("          单号"), QStringLiteral(" 发生日期"), party, QStringLiteral("id"), QString()};
    const int widths[] = {1900, 1200, 3000, 600, 0};
    for (int c = 0; c < 5; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, heads.at(c));
        MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setFixedAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
        if (c >= 1 && c <= 3)
            MSFlexGrid1->setColAlignment(c, ui::FlexGrid::flexAlignLeftBottom);
    }
}

void Kv_YuanDanJu::fillGrid(const QList<QStringList>& rows)
{
    layOutGrid();
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            MSFlexGrid1->setTextMatrix(r + 1, c, rows[r].value(c));
    if (!rows.isEmpty())
        MSFlexGrid1->setRow(1);
}

QString Kv_YuanDanJu::sourceConditions(const QString& partyCode, const QDate& begin, const QDate& end) const
{
    QString where = QStringLiteral("h.[djlx]=%1 AND CDate(h.[fsrq]) BETWEEN %2 AND %3")
                        .arg(q(SourceType()), dateLiteral(begin), dateLiteral(end));
    if (!partyCode.isEmpty())
        where += QStringLiteral(" AND h.[%1]=%2").arg(purchaseSide() ? QStringLiteral("gys") : QStringLiteral("LSZD2"), q(partyCode));
    const CallerType* caller = callerOf(gstrDjlx);
    if (caller && caller->skipVoided)
        where += QStringLiteral(" AND (IsNull(h.[ddzz]) OR h.[ddzz]=0)");
    return where;
}

void Kv_YuanDanJu::NotCheck(const QString& partyCode, const QDate& begin, const QDate& end)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT h.[dh], h.[fsrq], p.[mc], h.[id] FROM %1 WHERE %2 ORDER BY Val(h.[id])")
                                        .arg(partyJoin(purchaseSide()), sourceConditions(partyCode, begin, end)));
    QList<QStringList> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.append({vb::CStr(vb::Nz(rs->field(0), QString())), vb::CStr(vb::Nz(rs->field(1), QString())),
                     vb::CStr(vb::Nz(rs->field(2), QString())), vb::CStr(vb::Nz(rs->field(3), QString()))});
    fillGrid(rows);
}

// Each source's lines take what the caller's documents drew of their goods in line order, as the
// open quantities are shared out; the caller's own stored document is left out of the drawn sums.
QList<QStringList> Kv_YuanDanJu::openSources(const QString& partyCode, const QDate& begin, const QDate& end) const
{
    using namespace KvJxc::OpenLines;
    struct Source {
        QStringList row;
        std::vector<SourceLine> lines;
    };
    std::vector<Source> sources;
    QHash<QString, size_t> indexOf; // by the number folded
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT h.[dh], h.[fsrq], p.[mc], h.[id], l.[hwdm], l.[sl], l.[oldsl] FROM (%1) INNER JOIN [jxcgcfb] AS l "
                       "ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE %2 ORDER BY h.[dh], Val(l.[sxh]), l.rowid")
            .arg(partyJoin(purchaseSide()), sourceConditions(partyCode, begin, end)));
    for (; !rs->eof(); rs->moveNext()) {
        const QString number = vb::CStr(vb::Nz(rs->field(0), QString()));
        auto found = indexOf.constFind(JxcSql::foldedCode(number));
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(JxcSql::foldedCode(number), sources.size());
            sources.push_back({{number, vb::CStr(vb::Nz(rs->field(1), QString())), vb::CStr(vb::Nz(rs->field(2), QString())),
                                vb::CStr(vb::Nz(rs->field(3), QString()))},
                               {}});
        }
        sources[*found].lines.push_back({0, JxcSql::text(rs, QStringLiteral("hwdm")), quantityOf(rs->field(QStringLiteral("sl"))),
                                         quantityOf(rs->field(QStringLiteral("oldsl"))), vb::Scaled::fromUnits(0, kQuantityDecimals)});
    }
    if (sources.empty())
        return {};

    // Losses booked on a note count as drawn, as the note's own open quantities count them.
    QHash<QString, QHash<QString, vb::Scaled>> drawn; // source number → goods → drawn
    auto lines = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT h.[ydh], l.[hwdm], l.[sl], l.[sh] FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h "
                       "ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE h.[djlx]=%1 AND h.[ydh]<>'' AND h.[dh]<>%2")
            .arg(q(gstrDjlx), q(str_Dh)));
    for (; !lines->eof(); lines->moveNext()) {
        // A note names its source as the book compares numbers, without case.
        const QString source = JxcSql::foldedCode(vb::CStr(vb::Nz(lines->field(0), QString())));
        if (!indexOf.contains(source))
            continue;
        vb::Scaled& sum = drawn[source][JxcSql::text(lines, QStringLiteral("hwdm"))];
        sum = sum + quantityOf(lines->field(QStringLiteral("sl"))) + quantityOf(lines->field(QStringLiteral("sh")));
    }

    QList<QStringList> open;
    for (Source& source : sources) {
        shareOut(source.lines, drawn.value(JxcSql::foldedCode(source.row.at(0))));
        if (std::any_of(source.lines.begin(), source.lines.end(), [](const SourceLine& l) { return isOpen(l); }))
            open.append(source.row);
    }
    return open;
}

void Kv_YuanDanJu::kv_Sql(const QString& partyCode)
{
    app::Hourglass hourglass;
    const CallerType* caller = callerOf(gstrDjlx);
    if (caller && caller->openTest)
        fillGrid(openSources(partyCode, dpBegin->date(), dpEnd->date()));
    else if (caller)
        NotCheck(partyCode, dpBegin->date(), dpEnd->date());
    else
        fillGrid({});
}

void Kv_YuanDanJu::kv_List()
{
    List1->clear();
    partyCodes_.clear();
    const bool customers = Frame2->title() == QStringLiteral("客户");
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dm], [mc] FROM [%1] ORDER BY [dm]")
                                        .arg(customers ? QStringLiteral("kehu") : QStringLiteral("gys")));
    for (; !rs->eof(); rs->moveNext()) {
        const QString name = JxcSql::text(rs, QStringLiteral("mc"));
        auto* item = new QListWidgetItem(name, List1);
        item->setToolTip(name); // a long name shows whole under the mouse
        partyCodes_ << JxcSql::text(rs, QStringLiteral("dm"));
    }
}

QList<QStringList> Kv_YuanDanJu::ListedRows() const
{
    QList<QStringList> rows;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        rows.append({MSFlexGrid1->TextMatrix(r, 0), MSFlexGrid1->TextMatrix(r, 1), MSFlexGrid1->TextMatrix(r, 2),
                     MSFlexGrid1->TextMatrix(r, 3)});
    return rows;
}

// ---- Commands

void Kv_YuanDanJu::Find()
{
    kv_Sql(QString());
    List1->clearSelection();
    List1->setCurrentRow(-1);
}

void Kv_YuanDanJu::PickParty(int row)
{
    if (row >= 0 && row < partyCodes_.size())
        kv_Sql(partyCodes_.at(row));
}

bool Kv_YuanDanJu::hasDocumentRow() const { return MSFlexGrid1->Rows() > 1 && MSFlexGrid1->Row() >= 1; }

void Kv_YuanDanJu::Choose_调用(const QString& sourceType, const QString& number, bool& ok, QString& id, QString& month)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [id], [fsrq] FROM [jxcgczb] WHERE [djlx]=%1 AND [dh]=%2")
                                        .arg(q(sourceType), q(number)));
    ok = !rs->eof();
    if (!ok)
        return;
    id = vb::CStr(vb::Nz(rs->field(0), QString()));
    const auto day = vb::toDateTime(rs->field(1));
    month = day ? QStringLiteral("%1").arg(day->date().month(), 2, 10, QChar(u'0')) : QString();
}

void Kv_YuanDanJu::Confirm()
{
    if (!hasDocumentRow())
        return;
    bool ok = false;
    QString id;
    QString month;
    Choose_调用(SourceType(), MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 0), ok, id, month);
    Str_Id = ok ? id : QString();
    Str_Month = ok ? month : QString();
    if (gstrDjlx == QLatin1String("J14"))
        str_Dh = SourceType();
    chosen_ = true;
    accept();
}

void Kv_YuanDanJu::Cancel()
{
    Str_Id.clear();
    reject();
}

void Kv_YuanDanJu::Browse()
{
    if (!hasDocumentRow())
        return;
    KvJxc::ShowDocument(SourceType(), long(vb::Val(MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 3))));
}

// The close box and Escape are no choice either: the caller's own id must not come back as a source.
void Kv_YuanDanJu::done(int result)
{
    if (!chosen_)
        Str_Id.clear();
    IniLoad.clear();
    partyCodes_.clear();
    QDialog::done(result);
}
