/*
 * Lists a supplier's goods-in notes that name no source document and links the selected ones to
 * one purchase document. Gys and Dh must be set before the window is shown: the first showing
 * reads the list for Gys, and Confirm hands Dh to the store. The rows of lstRKD and the entries of
 * notes_ share their index, on which tooltips, browsing and the write-off all rely. A successful
 * write-off closes the window, while a refusal reloads the list and keeps it open.
 */
#include "inventory/lists/Kv_CangKuKeMu.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

JXC_REGISTER_FORM_NAMED(Kv_CangKuKeMu, "Kv_仓库科目")

Kv_CangKuKeMu::Kv_CangKuKeMu(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Kv_仓库科目"));
    setWindowTitle(QStringLiteral("暂估入账资料"));
    auto* heading = new QLabel(QStringLiteral("暂估入账资料"), this);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    lstRKD = new QListWidget(this);
    lstRKD->setSelectionMode(QAbstractItemView::MultiSelection);
    // itemEntered fires without a pressed button only while the mouse is tracked; the tooltips
    // depend on it.
    lstRKD->setMouseTracking(true);
    auto* open = new QPushButton(QStringLiteral("浏览(&D)"), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* exit = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("请选择要核销的入库单："), this));
    layout->addWidget(lstRKD, 1);
    layout->addLayout(buttons);
    resize(480, 320);
    connect(lstRKD, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        const int row = lstRKD->row(item);
        // The tooltip belongs to the whole list, so it is replaced as the mouse reaches another
        // row.
        lstRKD->setToolTip(row >= 0 && row < notes_.size() ? notes_[row].summary : QString());
    });
    connect(open, &QPushButton::clicked, this, [this] { Browse(); });
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

QList<Kv_CangKuKeMu::Note> Kv_CangKuKeMu::ProvisionalNotes(const QString& supplier)
{
    struct Dated {
        QDate date;
        QString number;
        Note note;
    };
    QList<Dated> rows;
    // Both forms of "no source" are asked for, since a comparison of null with the empty string is
    // not true in SQL.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [id], [dh], [fsrq], [zy] FROM [jxcgczb] WHERE [djlx]='J03' AND "
                                                   "[gys]=%1 AND ([ydh]='' OR IsNull([ydh]))")
                                        .arg(JxcSql::q(supplier)));
    for (; !rs->eof(); rs->moveNext()) {
        // A date that cannot be converted becomes an invalid QDate, which shows as empty text and
        // sorts before the real dates.
        const QDate date = vb::toDateTime(rs->field(QStringLiteral("fsrq"))).value_or(QDateTime()).date();
        const QString number = JxcSql::text(rs, QStringLiteral("dh"));
        const QString summary = JxcSql::text(rs, QStringLiteral("zy"));
        const QString text = date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("   ") + number +
                             QStringLiteral("       ") + summary;
        rows.append({date, number, {long(vb::Val(rs->field(QStringLiteral("id")))), text, summary}});
    }
    // The numbers compare as text, so on the same day "10" comes before "9". Notes equal in both
    // keep the order of the query.
    std::stable_sort(rows.begin(), rows.end(), [](const Dated& a, const Dated& b) {
        return a.date != b.date ? a.date < b.date : a.number < b.number;
    });
    QList<Note> out;
    for (const Dated& r : rows)
        out.append(r.note);
    return out;
}

void Kv_CangKuKeMu::Load()
{
    loaded_ = true;
    notes_ = ProvisionalNotes(Gys);
    lstRKD->clear();
    for (const Note& note : notes_)
        lstRKD->addItem(note.text);
}

void Kv_CangKuKeMu::showEvent(QShowEvent* event)
{
    // Reading waits for the first showing because Gys is set after construction. Showing the
    // window again keeps the list and its selection, and an earlier direct call of Load counts as
    // the first read.
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

void Kv_CangKuKeMu::Browse()
{
    // In a multi-selection list a click that deselects a row leaves it current, so the row must
    // also be selected to be opened.
    const int row = lstRKD->currentRow();
    if (row < 0 || row >= notes_.size() || !lstRKD->item(row)->isSelected())
        return;
    mdlGlobal::gstrJxcReportKind = QStringLiteral("库存报表");
    KvJxc::ShowDocument(QStringLiteral("J03"), notes_[row].id);
    mdlGlobal::gstrJxcReportKind.clear();
}

bool Kv_CangKuKeMu::Confirm()
{
    QList<long> ids;
    for (int row = 0; row < lstRKD->count() && row < notes_.size(); ++row)
        if (lstRKD->item(row)->isSelected())
            ids.append(notes_[row].id);
    if (ids.isEmpty())
        return false;
    // The second button, No, is the default, so Enter alone writes nothing off.
    if (dialogs::MsgBox(QStringLiteral("您真的要核销入库单吗？"),
                        dialogs::vbQuestion | dialogs::vbYesNo | dialogs::vbDefaultButton2) != dialogs::vbYes)
        return false;
    try {
        if (const QString refusal = Kv_Jxc::WriteOffProvisionalNotes(ids, Dh); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, QStringLiteral("提示"));
            // The list is read again after a refusal, which also drops the selection; after an
            // exception both stay as they were.
            Load();
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    accept();
    return true;
}
