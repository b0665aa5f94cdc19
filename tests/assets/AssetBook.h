// A voucher-test book (May 2024, March and April closed) with the fixed-asset module started in March,
// a chart with the fixed-asset, depreciation and expense accounts, the transfer word 转 and the
// user's asset rights; cases add the month's asset cards they need.
#pragma once

#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "support/BookFixture.h"

namespace assettest {

class AssetBookTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        startAssets({{QStringLiteral("daima"), QStringLiteral("__none__")}});
        // The opening cards come with the upgrade chain; a book made straight from the model lacks them.
        if (!mdlDAO::TableExists(QStringLiteral("gdzc0")))
            mdlDAO::ExecuteSql(QStringLiteral("SELECT * INTO gdzc0 FROM gdzc1 WHERE 1 = 0"));
        for (const char* table : {"gdzc5", "gdzc0", "gdzcmxb", "m4box", "gdzcfssb", "lsgdzcfssb"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        addAccount(QStringLiteral("1601"), QStringLiteral("固定资产"), {}, {{"kmxz", "固定资产"}});
        addAccount(QStringLiteral("1602"), QStringLiteral("累计折旧"), {}, {{"kmxz", "累计折旧"}});
        addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"));
        addAccount(QStringLiteral("660201"), QStringLiteral("折旧费"), QStringLiteral("6602"));
        addAccount(QStringLiteral("5101"), QStringLiteral("制造费用"), {}, {{"fzhsxm", "部门"}});
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "收"}, {"pzlbsx", "收款凭证"}});
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "转"}, {"pzlbsx", "转帐凭证"}});
        grantRights(true);
    }

    // No category or change method and one department 生产部; with the category 机器设备 (straight line,
    // 5 % residual) and the increasing method 购入 (word 转) when asked.
    static void baseData(bool withCategoryAndMethod)
    {
        for (const char* table : {"gdzclbb", "gdzcbdb", "bumen"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        if (!mdlDAO::RecordExists(QStringLiteral("leibie"), QStringLiteral("lb = '部门'")))
            testsupport::InsertRow(QStringLiteral("leibie"), {{"lb", "部门"}, {"icon", 3}});
        testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "01"}, {"bmmc", "生产部"}});
        if (!withCategoryAndMethod)
            return;
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
        testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{"name", "购入"}, {"style", true}, {"credence", "转"}, {"abstract", "购入"},
                                                           {"object", ""}});
    }

    static void grantRights(bool granted)
    {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xyyhglk"));
        testsupport::InsertRow(QStringLiteral("xyyhglk"), {{"UserName", mdlGlobal::gstrUserName},
                                                           {"UserPID", mdlGlobal::gstrUserPID},
                                                           {"x18", granted}, {"x19", granted}, {"x20", granted}});
    }

    // A straight-line asset in use, B 12,000.00, R 600.00, 60 months from 2024-01-31, on 660201.
    static void addAsset(const QString& code, const QVariantMap& overrides = {})
    {
        QVariantMap row{{"daima", code},           {"mingcheng", QStringLiteral("资产") + code},
                        {"leibie", "机器设备"},     {"syqk", "使用中"},
                        {"zjff", "平均年限法"},     {"qczjff", "平均年限法"},
                        {"qcinhertyz", "12000.00"}, {"qcyjjcz", "600.00"},
                        {"qcjtzjue", "60"},         {"jtzjue", "60"},
                        {"jingzhi", "12000.00"},    {"yjjcz", "600.00"},
                        {"benweibi", "12000.00"},   {"changerq", "2024-01-31"},
                        {"rzrq", "2024-01-31"},     {"kmdm", "660201"},
                        {"zjhskm", "(无)"}};
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("gdzc5"), row);
    }

    static QString card(const QString& code, const QString& column)
    {
        return text(QStringLiteral("SELECT %1 FROM gdzc5 WHERE daima = %2").arg(column, mdlDAO::QuoteSql(code)));
    }
};

} // namespace assettest
