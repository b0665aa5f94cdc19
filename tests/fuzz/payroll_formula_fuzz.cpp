// libFuzzer harness for the payroll formula language: each input is a formula text, checked and run
// on a small book of staff inside a transaction that is rolled back, and also compiled alone as an
// expression. A fault returned is the language working as it should; a crash, a sanitizer report or
// an escaping exception is a finding.
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "payroll/store/PayrollFormula.h"
#include "payroll/store/WageItems.h"
#include "platform/jet/Jet.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

struct Book {
    QTemporaryDir dir;
    std::vector<WageItems::Item> items;

    Book()
    {
        qputenv("CORVANE_HOME", QFile::encodeName(dir.path()));
        jet::createSecurityFile(dir.filePath(QStringLiteral("System.mdw")), QStringLiteral("Tamblin"), QString());
        mdlDAO::OpenWorkgroupSession();
        const QString path = dir.filePath(QStringLiteral("fuzz.qpl"));
        auto db = mdlDAO::workspace().createDatabase(path);
        db->execute(QStringLiteral("CREATE TABLE [qpls3] ([gc] TEXT(50))"));
        db->execute(QStringLiteral("CREATE TABLE [zhiyuan] ([职员代码] TEXT(50), [职员姓名] TEXT(50), [部门] TEXT(50), "
                                   "[职员类别] TEXT(50), [基本工资] CURRENCY, [奖金] CURRENCY, [扣款] CURRENCY, "
                                   "[应发工资] CURRENCY, [级别] TEXT(50))"));
        for (const char* row : {"('01', '甲', '办公室', '管理人员', 2500, 300, 10, 0, '一')",
                                "('02', '乙', '车间', '车间', 1000, 0, 0, 0, Null)",
                                "('03', Null, Null, '不参与工资核算', Null, Null, Null, Null, '')"})
            db->execute(QStringLiteral("INSERT INTO [zhiyuan] VALUES ") + QString::fromUtf8(row));
        mdlDAO::CloseDatabase(db);
        mdlDAO::OpenAccountBook(path);
        WageItems::EnsureFixedItemTable();
        items = {{QStringLiteral("职员类别"), {}},
                 {QStringLiteral("部门"), {}},
                 {QStringLiteral("基本工资"), WageItems::kNumber},
                 {QStringLiteral("奖金"), WageItems::kNumber},
                 {QStringLiteral("扣款"), WageItems::kNumber},
                 {QStringLiteral("应发工资"), WageItems::kNumber},
                 {QStringLiteral("级别"), WageItems::kText}};
    }
    ~Book() { mdlDAO::CloseWorkspace(); } // the book and its lock go before their folder
};

Book& book()
{
    static Book b;
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Book& b = book();
    PayrollFormula::ParseExpression(text, b.items);
    mdlDAO::Transaction outer; // rolled back: every input starts from the same book
    PayrollFormula::PayrollRun run(b.items, 2);
    run.RunPayrollFormulas(text);
    return 0;
}
