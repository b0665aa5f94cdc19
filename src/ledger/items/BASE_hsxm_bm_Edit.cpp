// The department editor: the item editor's design with the department services behind it.
#include "ledger/items/BASE_hsxm_bm_Edit.h"

#include "core/FormRegistry.h"
#include "ledger/items/ItemWindows.h"
#include "platform/dialogs/Dialogs.h"

// Describes the department table to ItemEditor through a Variant and overrides its two writing
// steps. The column names bmdm and bmmc serve as keys throughout: in the field list, the Enter
// moves and the value hashes.
CORVANE_REGISTER_FORM(BASE_hsxm_bm_Edit)

namespace {

ItemEditor::Variant departmentVariant()
{
    ItemEditor::Variant v;
    v.table = QStringLiteral("bumen");
    v.codeColumn = QStringLiteral("bmdm");
    v.nameColumn = QStringLiteral("bmmc");
    v.fields = {{QStringLiteral("txtCode"), QStringLiteral("bmdm"), QStringLiteral("代码："), ItemEditor::Page::Main,
                 ItemWindows::kCodeRefused, 8},
                {QStringLiteral("txtName"), QStringLiteral("bmmc"), QStringLiteral("名称："), ItemEditor::Page::Main,
                 ItemWindows::kCodeRefused, 20}};
    // The caption depends on the mode alone; the string argument is ignored.
    v.caption = [](bool addMode, const QString&) {
        return addMode ? QStringLiteral("部门增加") : QStringLiteral("部门修改");
    };
    v.addButtons = {QStringLiteral("增加"), QStringLiteral("关闭")};
    v.modifyButtons = {QStringLiteral("确定"), QStringLiteral("取消")};
    v.messageTitle = ItemWindows::kTitle;
    v.messageIcon = dialogs::vbCritical;
    v.codeTaken = [](const QString& c) { return QStringLiteral("部门代码【") + c + QStringLiteral("】已经存在，请重新输入！"); };
    v.nameTaken = [](const QString& n) { return QStringLiteral("部门名称【") + n + QStringLiteral("】已经存在，请重新输入！"); };
    v.party = ItemServices::PartyColumn::Department;
    // The moves form a chain: bmdm to bmmc, then bmmc to save.
    v.enterMoves = {{QStringLiteral("bmdm"), QStringLiteral("bmmc")}, {QStringLiteral("bmmc"), QStringLiteral("save")}};
    return v;
}

} // namespace

BASE_hsxm_bm_Edit::BASE_hsxm_bm_Edit(QWidget* owner)
    : ItemEditor(departmentVariant(), QStringLiteral("BASE_hsxm_bm_Edit"), owner)
{
}

void BASE_hsxm_bm_Edit::insertItem(const QHash<QString, QString>& values)
{
    // QHash::value gives an empty string for an unknown key, so a key that differs from the
    // variant's column name would pass a blank without an error.
    ItemServices::AddDepartment(categoryName(), values.value(QStringLiteral("bmdm")), values.value(QStringLiteral("bmmc")));
}

void BASE_hsxm_bm_Edit::saveChange(const QHash<QString, QString>& values)
{
    // Old code and name go before the new pair. Changing code 01 to 02 passes 01 with the old
    // name, then 02 with the name now entered.
    ItemServices::SaveDepartmentChange(categoryName(), loadedValues().value(QStringLiteral("bmdm")),
                                       loadedValues().value(QStringLiteral("bmmc")), values.value(QStringLiteral("bmdm")),
                                       values.value(QStringLiteral("bmmc")));
}
