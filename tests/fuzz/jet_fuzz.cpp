// libFuzzer harness for the engine: each input runs as a statement of the dialect (translated,
// prepared and stepped on a small book, inside a transaction that is rolled back) and as the
// criteria of a recordset's find. The engine's own errors are expected; anything else is a finding.
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

struct Book {
    QTemporaryDir dir;
    std::unique_ptr<jet::Workspace> ws = jet::createWorkspace();
    jet::DatabasePtr db;

    Book()
    {
        db = ws->createDatabase(dir.filePath(QStringLiteral("fuzz.qpl")));
        for (const char* s : {
                 "CREATE TABLE km (kmdm TEXT(20) CONSTRAINT pk PRIMARY KEY, kmmc TEXT(40), jd BIT, ye DOUBLE, "
                 "je CURRENCY, sl LONG, rq DATETIME, bz MEMO)",
                 "INSERT INTO km VALUES ('1001', 'Cash', True, 1.5, 0.1, 3, #2024-3-1#, 'a*b')",
                 "INSERT INTO km VALUES ('1002', '银行存款', False, -2, 922337203685477, -7, Null, Null)",
                 "CREATE TABLE pz (id COUNTER CONSTRAINT pk PRIMARY KEY, kmdm TEXT(20), jf CURRENCY, df CURRENCY)",
                 "INSERT INTO pz (kmdm, jf, df) VALUES ('1001', 10.25, 0)",
                 "CREATE TABLE bm (dm TEXT(10), mc TEXT(20))",
             })
            db->execute(QString::fromUtf8(s));
    }
};

Book& book()
{
    static Book b;
    return b;
}

template <typename F>
void expectingEngineErrors(F&& body)
{
    try {
        body();
    } catch (const jet::JetError&) {
        // refused statements are the engine working as it should
    } catch (const vb::VbError&) {
        // the runtime's errors (type mismatch, overflow …) reach callers as they are
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Book& b = book();
    b.ws->beginTrans();
    expectingEngineErrors([&] {
        const QString head = text.trimmed().left(9).toUpper();
        if (head.startsWith(u"SELECT") || head.startsWith(u"TRANSFORM") || head.startsWith(u"("))
            b.db->openRecordset(text, jet::dbOpenDynaset);
        else
            b.db->execute(text);
    });
    b.ws->rollback();
    expectingEngineErrors([&] {
        auto rs = b.db->openRecordset(QStringLiteral("SELECT * FROM km"));
        rs->findFirst(text);
    });
    return 0;
}
