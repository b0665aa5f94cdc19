// The asset-test book with what a change needs: a bank and a cash account, receivables kept by
// customer, the home currency, the words 转 收 付, the change methods 购入 (increasing) and 出售
// (decreasing) with the counter account 1002, and a category and a department for the card.
#pragma once

#include "AssetBook.h"

#include "assets/store/AssetTables.h"
#include "core/OperatorTables.h"
#include "support/ScriptedDialogs.h"
#include "vouchers/entry/VCH_lr_zz.h"

namespace assettest {

class ChangeBookTest : public AssetBookTest {
protected:
    void SetUp() override
    {
        AssetBookTest::SetUp();
        setSettings({{"iJ", 2024}, {"ri", 31}});
        addBankAndReceivables();
        setBalance(QStringLiteral("1002"), {{"kmxz", "银行存款"}});
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{"kmxz", "现金科目"}});
        addCustomer(QStringLiteral("01"), QStringLiteral("甲公司"));
        addCustomer(QStringLiteral("02"), QStringLiteral("乙公司"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲公司"), QStringLiteral("客户"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("02"), QStringLiteral("乙公司"), QStringLiteral("客户"));
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "付"}, {"pzlbsx", "付款凭证"}});
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
        testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "RMB"}, {"biming", "人民币"}});
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcbdb"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk"));
        method(QStringLiteral("购入"), true, QStringLiteral("1002"));
        method(QStringLiteral("出售"), false, QStringLiteral("1002"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzclbb"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bumen"));
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
        testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "01"}, {"bmmc", "一车间"}});
        AssetTables::RefillKjkm();
        OperatorTables::PrepareWorkTable(OperatorTables::kPendingAssetChanges, QStringLiteral("gdzcmxb"));
        OperatorTables::PrepareWorkTable(OperatorTables::kPendingAssetEquipment, QStringLiteral("gdzcfssb"));
    }

    // Detail accounts for a line pair the user adds in the entry form over the card (6603 against
    // 2241), and the methods' counter line on one (1001): the entry form's save asks for detail accounts.
    static void addAccountsForTheEntryForm()
    {
        addAccount(QStringLiteral("6603"), QStringLiteral("财务费用"));
        addAccount(QStringLiteral("2241"), QStringLiteral("其他应付款"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcbdb SET object = '1001'"));
    }

    static void method(const QString& name, bool increase, const QString& counter)
    {
        testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{"name", name}, {"style", increase}, {"credence", "转"},
                                                           {"abstract", name + QStringLiteral("固定资产")}, {"object", counter}});
    }

    // A change record of the open batch, as the card writes it into its work table.
    static void record(const QString& code, const QVariantMap& values) { record(code, values, OperatorTables::kPendingAssetChanges); }
    static void record(const QString& code, const QVariantMap& values, const QString& table)
    {
        QVariantMap row{{"daima", code}, {"kmdm", "660201"}, {"rzrq", "2024-05-31"}, {"fperiod", "202405"}, {"newrecord", true},
                        {"pzzz", "转"},   {"pzzh", "1"},        {"zhaiyao", "购入固定资产"}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(table, row);
    }
    static QVariantMap addition(const QString& counter = QStringLiteral("1002"))
    {
        return {{"bdfs", "增加：购入"}, {"benweibi", "10000.00"}, {"dfljzj", "2000.00"}, {"jingzhi", "8000.00"}, {"pzdykm", counter}};
    }
};

// The entry form 记帐凭证... opens over the card: a pair of 300.00 lines typed below the card's,
// 6603 against 2241, then saved, which closes the form.
inline void expectLinesAddedInTheEntryForm(testsupport::ScriptedDialogs& boxes)
{
    boxes.expectModal(QStringLiteral("VCH_lr_zz"), [](QDialog& d) {
        auto& form = static_cast<VCH_lr_zz&>(d);
        form.Load(); // as its first show does
        const int first = form.State().LineCount;
        const struct {
            QString account, name, debit, credit;
        } added[] = {{QStringLiteral("6603"), QStringLiteral("财务费用"), QStringLiteral("30000"), QStringLiteral("00")},
                     {QStringLiteral("2241"), QStringLiteral("其他应付款"), QStringLiteral("00"), QStringLiteral("30000")}};
        for (int i = 0; i < 2; ++i) {
            form.Lines().Abstract[first + i] = QStringLiteral("运杂费");
            form.Lines().AccoutCode[first + i] = added[i].account;
            form.Lines().AccoutName[first + i] = added[i].name;
            form.Lines().BorrowMoney[first + i] = added[i].debit;
            form.Lines().LendMoney[first + i] = added[i].credit;
        }
        mdlGlobal::gblnVoucherDirty = true;
        form.WhenPressInputNextAccout();
        return form.result();
    });
}

} // namespace assettest
