// What the document forms share when they hand a document to the store.
#include "inventory/documents/JxcFormSave.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcSql.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "platform/dialogs/Dialogs.h"

#include <QDialog>

#include <memory>

namespace JxcFormSave {

// Carries a document from the sheet to the store and deals with what comes back. TakeSheet copies
// the sheet's labels, header fields and filled cells into the input a saver takes, and ShowRefusal
// turns a failed result into a message. The remaining functions serve the voucher: consent to
// losing it, rereading its word and number after a save, and choosing the account behind it. They
// keep no state between calls; what they find goes back through reference arguments or the return
// value.
void TakeSheet(JxcSave::DocumentInput& doc, const QString& type, const jxcsheet::JxcSheetModel& m, int firstField,
               int lastField)
{
    doc.type = type;
    doc.date = m.Label(1) + QLatin1Char('-') + m.Label(2) + QLatin1Char('-') + m.TextRect(11);
    doc.preparer = m.Label(4);
    for (int i = firstField; i <= lastField; ++i)
        doc.setField(i, m.TextRect(i));
    // The column loop includes Cols() itself, one past the last shown column, because the sheet
    // keeps the line's goods code there.
    for (int row = 1; row <= jxcsheet::kLastLine; ++row)
        for (int col = 0; col <= m.Cols(); ++col)
            if (!m.TextArray(row, col).isEmpty())
                doc.grid.set(row, col, m.TextArray(row, col));
}

void ShowRefusal(int result, JxcSave::Form form, const JxcSave::Grid& grid,
                 const std::vector<Kv_Jxc::VoucherLine>& voucher)
{
    const QString message = JxcSave::ResultMessage(result, form, grid, voucher);
    // the voucher check's refusal (another operator removed what the voucher names) comes as the
    // 提示 warning, a server out of reach in a plain box, only a fault in the error box
    if (message.isEmpty())
        mdlGlobal::ShowSaveError(JxcSave::LastError());
    else
        dialogs::MsgBox(message, dialogs::vbCritical, dialogs::defaultTitle());
}

bool AgreesToDropVoucher()
{
    return dialogs::MsgBox(QStringLiteral("进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？"),
                           dialogs::vbYesNo | dialogs::vbExclamation, dialogs::defaultTitle())
        == dialogs::vbYes;
}

void ReadStoredVoucher(const QString& type, const QString& id, QString& word, QString& number)
{
    // An id that is not a number becomes NULL; a comparison with NULL matches no row, so word and
    // number come back empty.
    const QString key = vb::IsNumeric(id) ? QString::number(qint64(vb::Val(id))) : QStringLiteral("NULL");
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [pzlx], [pzh] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                        .arg(mdlDAO::QuoteSql(type), key));
    word = rs->eof() ? QString() : JxcSql::text(rs, QStringLiteral("pzlx"));
    number = rs->eof() ? QString() : JxcSql::text(rs, QStringLiteral("pzh"));
}

bool ChooseDocumentAccount(QWidget* owner, const QString& setting, bool readOnly, const QString& djlx)
{
    const QVariantMap members{{QStringLiteral("KjkmName"), setting}, {QStringLiteral("ReadOnly"), readOnly},
                              {QStringLiteral("Djlx"), djlx}};
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_会计科目"), owner);
    if (!window) {
        FormRegistry::ShowByName(QStringLiteral("Kv_会计科目"), owner, members);
        return false;
    }
    FormRegistry::SetMembers(*window, members);
    // A read-only opening gives false even when the window was accepted, so the caller does not
    // count the form as changed.
    return dialogs::ShowModal(*window) == QDialog::Accepted && !readOnly;
}

} // namespace JxcFormSave
