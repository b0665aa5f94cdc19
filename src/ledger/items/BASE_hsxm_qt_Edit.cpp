// The editor of a user-defined category's items: code and name only, names need not be unique.
#include "ledger/items/BASE_hsxm_qt_Edit.h"

#include "core/FormRegistry.h"
#include "ledger/items/ItemWindows.h"
#include "platform/dialogs/Dialogs.h"

CORVANE_REGISTER_FORM(BASE_hsxm_qt_Edit)

namespace {

ItemEditor::Variant ownItemVariant()
{
    ItemEditor::Variant v;
    // The table is the category's own; the editor learns its name from its members.
    v.codeColumn = QStringLiteral("dm");
    v.nameColumn = QStringLiteral("mc");
    v.orderByCode = false;
    v.fields = {{QStringLiteral("Text1"), QStringLiteral("dm"), QStringLiteral("代码："), ItemEditor::Page::Main,
                 ItemWindows::kCodeRefused},
                {QStringLiteral("Text2"), QStringLiteral("mc"), QStringLiteral("名称："), ItemEditor::Page::Main,
                 ItemWindows::kCodeRefused}};
    v.caption = [](bool addMode, const QString& category) {
        return (addMode ? QStringLiteral("增加") : QStringLiteral("修改")) + category;
    };
    v.addButtons = {QStringLiteral("增加"), QStringLiteral("关闭")};
    v.modifyButtons = {QStringLiteral("确定"), QStringLiteral("取消")};
    v.messageTitle = ItemWindows::kTitle;
    v.messageIcon = dialogs::vbCritical;
    v.codeTaken = [](const QString& c) { return QStringLiteral("代码【") + c + QStringLiteral("】已经存在，请重新输入！"); };
    v.enterMoves = {{QStringLiteral("dm"), QStringLiteral("mc")}, {QStringLiteral("mc"), QStringLiteral("save")}};
    return v;
}

} // namespace

BASE_hsxm_qt_Edit::BASE_hsxm_qt_Edit(QWidget* owner)
    : ItemEditor(ownItemVariant(), QStringLiteral("BASE_hsxm_qt_Edit"), owner)
{
}
