#include "vouchers/query/VCH_cx_List.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherQueryOps.h"
#include "vouchers/store/VoucherTables.h"

#include <QSet>
#include <memory>

namespace {

const QString kColumns = VoucherQueryOps::ListedColumns();

QString listText(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

// "###0.00" of a stored amount text; an empty or Null amount shows nothing.
QString listAmountText(const QVariant& stored)
{
    const QString raw = listText(stored).trimmed();
    if (raw.isEmpty())
        return {};
    if (const auto cents = vb::Cents::tryParse(raw))
        return cents->toText();
    return vb::Format(vb::Val(raw), QStringLiteral("###0.00"));
}

} // namespace

const QStringList& VoucherListModel::Titles()
{
    static const QStringList titles = {
        QStringLiteral("审核人"), QStringLiteral("日期"), QStringLiteral("凭证字"), QStringLiteral("凭证号"),
        QStringLiteral("摘要"), QStringLiteral("会计科目"), QStringLiteral("会计名称"), QStringLiteral("合同编号"),
        QStringLiteral("币别"), QStringLiteral("汇率"), QStringLiteral("原币金额"), QStringLiteral("借方金额"),
        QStringLiteral("贷方金额")};
    return titles;
}

VoucherListModel::VoucherListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString VoucherListModel::MonthStatement(const QString& table, int month)
{
    const QString words = VoucherTables::WordOrder(QStringLiteral("Fgroup"));
    if (month >= 1 && month <= 12)
        return kColumns + u'[' + table
               + QStringLiteral("] WHERE Val(Ue) = %1 ORDER BY %2, Fgroup, Val(Fnum), Val([FCash])").arg(QString::number(month), words);
    return kColumns + u'[' + table + QStringLiteral("] ORDER BY Val(Ue), %1, Fgroup, Val(Fnum), Val([FCash])").arg(words);
}

QString VoucherListModel::FoundStatement(const QString& table, const QString& where)
{
    return kColumns + u'[' + table + u']' + where
           + QStringLiteral(" ORDER BY [Fperiod], %1, [fgroup], Val([fnum]), Val([FCash])").arg(VoucherTables::WordOrder(QStringLiteral("[fgroup]")));
}

namespace {

// The list's statements order by month, word and number first, so one voucher's lines come together:
// a digest a voucher, fed line by line. Lines of a voucher met in two runs would give two digests of
// part of it each, and a delete of it would be refused: never one unchecked.
class ListedDigests {
public:
    // The index of the digest of the row's voucher, after feeding it the row.
    int add(const jet::Recordset& rs)
    {
        // month and number by value, as the operations select a voucher's rows
        const auto byValue = [&](int column) { return QString::number(qint64(vb::Val(listText(rs.field(column))))); };
        const QString key = byValue(VoucherQueryOps::kListedMonthColumn) + u'|' + listText(rs.field(2)) + u'|' + byValue(3);
        if (!digest_ || key != key_) {
            finish();
            key_ = key;
            digest_ = std::make_unique<loadedrecord::RowDigest>();
        }
        digest_->addRow(rs);
        return int(digests_.size());
    }

    std::vector<QByteArray> take()
    {
        finish();
        return std::move(digests_);
    }

private:
    void finish()
    {
        if (digest_)
            digests_.push_back(digest_->result());
        digest_.reset();
    }

    QString key_;
    std::unique_ptr<loadedrecord::RowDigest> digest_;
    std::vector<QByteArray> digests_;
};

} // namespace

void VoucherListModel::Load(const QString& statement)
{
    std::vector<Line> lines;
    ListedDigests digests;
    auto rs = mdlDAO::OpenRecordset(statement);
    for (; !rs->eof(); rs->moveNext()) {
        Line line;
        line.voucher = digests.add(*rs);
        for (int c = ColChecker; c < ColForeign; ++c)
            line.texts << listText(rs->field(c));
        const QVariant borrow = rs->field(10);
        line.texts << listAmountText(listText(borrow).trimmed().isEmpty() ? rs->field(11) : borrow);
        line.texts << listAmountText(rs->field(12)) << listAmountText(rs->field(13));
        line.serial = listText(rs->field(14));
        line.foreignDebit = borrow;
        line.debit = rs->field(12);
        line.credit = rs->field(13);
        lines.push_back(std::move(line));
    }
    rs->close();
    beginResetModel();
    lines_ = std::move(lines);
    digests_ = digests.take();
    totals_.clear();
    hasTotals_ = false;
    endResetModel();
}

void VoucherListModel::AppendTotals()
{
    QStringList totals;
    for (int c = 0; c < ColumnCount; ++c)
        totals << QString();
    totals[ColSummary] = QStringLiteral("合计");
    if (!lines_.empty()) {
        vb::Cents foreign, debit, credit;
        for (const Line& line : lines_) {
            foreign += VoucherTables::ReadCents(line.foreignDebit);
            debit += VoucherTables::ReadCents(line.debit);
            credit += VoucherTables::ReadCents(line.credit);
        }
        totals[ColForeign] = foreign.toText();
        totals[ColDebit] = debit.toText();
        totals[ColCredit] = credit.toText();
    }
    const int row = int(lines_.size()) + (hasTotals_ ? 1 : 0);
    beginInsertRows({}, row, row);
    totals_ = totals;
    hasTotals_ = true;
    endInsertRows();
}

int VoucherListModel::DistinctVouchers() const
{
    QSet<QString> serials;
    for (const Line& line : lines_)
        serials.insert(line.serial);
    return int(serials.size());
}

QString VoucherListModel::Text(int row, int column) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (row < int(lines_.size()))
        return lines_[size_t(row)].texts.value(column);
    if (hasTotals_ && row == int(lines_.size()))
        return totals_.value(column);
    return {};
}

QByteArray VoucherListModel::ListedDigest(int row) const
{
    if (row < 0 || row >= int(lines_.size()))
        return {};
    return digests_[size_t(lines_[size_t(row)].voucher)];
}

int VoucherListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size()) + (hasTotals_ ? 1 : 0);
}

int VoucherListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant VoucherListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        if (c == ColWord || c == ColNumber)
            return int(Qt::AlignCenter);
        return int((c >= ColCurrency ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant VoucherListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return Titles().value(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}
