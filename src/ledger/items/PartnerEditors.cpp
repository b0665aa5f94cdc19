// The customer and supplier editors' common variant.
#include "ledger/items/PartnerEditors.h"

#include "ledger/items/ItemWindows.h"
#include "platform/dialogs/Dialogs.h"

namespace PartnerEditors {

// Fills one variant and lets the customer flag choose what differs between the two editors. The
// table and the word are taken as given, so the caller must pass ones that match the flag.
ItemEditor::Variant partnerVariant(const QString& table, const QString& word, bool customer)
{
    using Page = ItemEditor::Page;
    const QString code = ItemWindows::kCodeRefused;
    const QString contact = ItemWindows::kContactRefused;
    ItemEditor::Variant v;
    v.table = table;
    v.codeColumn = QStringLiteral("dm");
    v.nameColumn = QStringLiteral("mc");
    v.fields = {
        {QStringLiteral("TxtDm"), QStringLiteral("dm"), QStringLiteral("代码："), Page::Main, code},
        {QStringLiteral("TxtMc"), QStringLiteral("mc"), QStringLiteral("名称："), Page::Main, code},
        {QStringLiteral("TxtLxr"), QStringLiteral("lxr"), QStringLiteral("联系人:"), Page::Contact, contact},
        // Suppliers' telephone boxes refuse like the contacts; customers' faxes too.
        {QStringLiteral("TxtDh"), QStringLiteral("dh"), QStringLiteral("电话:"), Page::Contact, contact},
        {QStringLiteral("TxtCz"), QStringLiteral("Cz"), QStringLiteral("传真:"), Page::Contact,
         customer ? contact : QString()},
        {QStringLiteral("TxtYb"), QStringLiteral("yb"), QStringLiteral("邮编:"), Page::Contact, contact},
        {QStringLiteral("TxtDz"), QStringLiteral("dz"), QStringLiteral("地址:"), Page::Contact, contact},
        {QStringLiteral("TxtKhyh"), QStringLiteral("zzskhyhjzh"), QStringLiteral("开户银行:"), Page::Other, contact},
        {QStringLiteral("TxtYhzh"), QStringLiteral("Yhzh"), QStringLiteral("银行帐号:"), Page::Other, {}},
        {QStringLiteral("TxtNsh"), QStringLiteral("zzsswdjh"), QStringLiteral("纳税号:"), Page::Other, contact},
        {QStringLiteral("TxtBz"), QStringLiteral("Bz"), QStringLiteral("备注:"), Page::Other, {}},
    };
    // Seven fields, 0 to 6, belong to the Main and Contact pages, so index 7 puts TxtXyed ahead of
    // TxtKhyh as the first field of the Other page. Adding or removing a field before that point
    // means changing the 7.
    if (customer)
        v.fields.insert(v.fields.begin() + 7,
                        ItemEditor::Field{QStringLiteral("TxtXyed"), QStringLiteral("Xyed"), QStringLiteral("信誉额度:"), Page::Other, {}});
    v.amountColumn = customer ? QStringLiteral("Qcys") : QStringLiteral("Qcyf");
    v.amountLabel = customer ? QStringLiteral("期初应收:") : QStringLiteral("期初应付:");
    v.hasRegion = customer;
    v.checksEmpty = true;
    const QString caption = word + QStringLiteral("信息");
    // The caption is captured by value because the variant outlives this call. Both arguments are
    // ignored, so the text is the same whatever is passed.
    v.caption = [caption](bool, const QString&) { return caption; };
    v.addButtons = {QStringLiteral("增加(&A)"), QStringLiteral("关闭(&C)")};
    v.modifyButtons = {QStringLiteral("确认(&O)"), QStringLiteral("取消(&C)")};
    v.messageTitle = QStringLiteral("输入提示！");
    v.messageIcon = dialogs::vbExclamation;
    // The word is copied into the closure, since the parameter is a reference that may be gone
    // when the message is built.
    v.codeTaken = [word](const QString& c) { return word + QStringLiteral("代码‘") + c + QStringLiteral("’已经存在，请重新输入！"); };
    v.nameTaken = [word](const QString& n) { return word + u'‘' + n + QStringLiteral("’已经存在，请重新输入！"); };
    v.party = customer ? ItemServices::PartyColumn::Customer : ItemServices::PartyColumn::Supplier;
    // Keys are column names from the fields above, and "save" stands as the target where a chain
    // ends. From dz the moves run to yb and then dh; zzsswdjh leads to zzskhyhjzh and then to
    // "save".
    v.enterMoves = {{QStringLiteral("dm"), QStringLiteral("mc")},     {QStringLiteral("dz"), QStringLiteral("yb")},
                    {QStringLiteral("yb"), QStringLiteral("dh")},     {QStringLiteral("zzsswdjh"), QStringLiteral("zzskhyhjzh")},
                    {QStringLiteral("lxr"), QStringLiteral("save")},  {QStringLiteral("zzskhyhjzh"), QStringLiteral("save")}};
    // For suppliers the chain from dz goes one step further, from dh to Cz; for customers dh has
    // no entry.
    if (!customer)
        v.enterMoves.insert(QStringLiteral("dh"), QStringLiteral("Cz"));
    return v;
}

} // namespace PartnerEditors
